/*
 * Checks the enlarged trigger box that assisted aiming puts around enemy vehicles: who gets one,
 * how large it is, and when it switches itself off. The fixture joins an own vehicle with a known
 * view range and one enemy, and the tests read the box through that enemy. The size is the enemy's
 * clash collider times a factor that grows with distance relative to the own view range and with
 * limits at both ends. The box works out its size in a frame, so a test has to place the enemy,
 * select it, activate the box and then run a frame before reading.
 */
#include "weapons/AimingTrigger.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vehicles/MatchVehicleFixture.h"
#include "content/TargetMarkersContent.h"
#include "core/GameObjectUtils.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "vehicles/TankManager.h"
#include "weapons/AssistedAimingController.h"

namespace zv::test {
namespace {

using engine::Vector3;

// An enemy in front of the own vehicle with its aiming box, the own view range 300 m.
class AimingTriggerTest : public MatchVehicleFixture {
protected:
    void SetUp() override {
        MatchVehicleFixture::SetUp();
        controller = &content::BuildAssistedAimingController();
        // The own vehicle joins before the enemy, so the enemy's side is known at once and it gets
        // its box on joining. In the opposite order the box would come with the own vehicle's
        // arrival.
        own = &Own();
        own->viewRange = 300;
        enemy = &Join(1, {50, 0, 150}, false, true);
    }
    // The enemy's box made again, after the test changed what its size depends on.
    AimingTrigger& MakeBox() {
        // The joined box was sized from the settings of that moment, so a changed coefficient,
        // tier or view range calls for a new one. Immediate destruction keeps the old box from
        // lingering beside the new one until the frame ends.
        if (AimingTrigger* joined = enemy->AssistedAimingTrigger()) {
            engine::Engine::Current().DestroyImmediate(joined->GetGameObject());
            enemy->AssistedAimingTrigger(nullptr);
        }
        enemy->SetAssistetTrigger();
        EXPECT_NE(enemy->AssistedAimingTrigger(), nullptr);
        return *enemy->AssistedAimingTrigger();
    }
    Vector3 Clash() const {
        return enemy->GetTransform().Find("TankClashCollider")->GetGameObject().GetComponent<engine::BoxCollider>()->Size();
    }
    // The enemy at `distance` metres straight ahead, selected, after one frame.
    Vector3 SizeAt(AimingTrigger& box, float distance) {
        // The distance is measured from the own vehicle, so the enemy is placed relative to it.
        // Selection comes before the frame because a box whose vehicle is not selected switches
        // itself off in that frame.
        enemy->GetTransform().SetPosition(own->GetTransform().Position() + Vector3{0, 0, distance});
        Cam().SelectedAssistedAimTank(enemy);
        box.ActivateAimingArea();
        RunFrames(1);
        return box.aiming_trigger->Size();
    }
    float& TierCoefficient(int tier) {
        // Returns a reference into the controller, so a test can assign to it. The tier must be 1
        // to 10: tier 0 would index before the array.
        float* byTier[] = {&controller->TierCoeficient001, &controller->TierCoeficient002, &controller->TierCoeficient003,
                           &controller->TierCoeficient004, &controller->TierCoeficient005, &controller->TierCoeficient006,
                           &controller->TierCoeficient007, &controller->TierCoeficient008, &controller->TierCoeficient009,
                           &controller->TierCoeficient010};
        return *byTier[tier - 1];
    }
    static void ExpectSize(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
        EXPECT_NEAR(actual.z, expected.z, 1e-3);
    }
    AssistedAimingController* controller = nullptr;
    VehicleController* own = nullptr;
    VehicleController* enemy = nullptr;
};

int BoxesNamed(VehicleController& v, const std::string& name) {
    int n = 0;
    // Inactive children are searched too, so a box that is present but switched off still counts.
    for (engine::Transform* t : GameObjectUtils::GetAllChildrenIncludeInactive(v.GetTransform()))
        n += t->GetGameObject().Name() == name;
    return n;
}

TEST_F(AimingTriggerTest, EveryEnemyHasItsBoxFromItsJoiningOnBeforeAndAfterTheBattleStart) {
    VehicleController& friendly = Join(2, {80, 0, 150}, false, false);
    EXPECT_EQ(BoxesNamed(*enemy, "AssistedAimingCollider"), 1) << "joined before the start";
    ASSERT_NE(enemy->AssistedAimingTrigger(), nullptr);
    EXPECT_EQ(enemy->AssistedAimingTrigger()->this_vehicle, enemy);
    EXPECT_EQ(BoxesNamed(friendly, "AssistedAimingCollider"), 0);
    EXPECT_EQ(BoxesNamed(*own, "AssistedAimingCollider"), 0);
    // The enemy already has its box here, so this guards against the battle start adding a second
    // one to vehicles that joined early.
    Gm().StartTheGame();
    EXPECT_EQ(BoxesNamed(*enemy, "AssistedAimingCollider"), 1) << "the start makes no second box";
    VehicleController& late = Join(3, {20, 0, 150}, false, true);
    EXPECT_EQ(BoxesNamed(late, "AssistedAimingCollider"), 1) << "joined after the start";
    EXPECT_NE(late.AssistedAimingTrigger(), nullptr);
}

// Before the own vehicle is there, no side is known: its arrival gives the earlier enemies their boxes.
using AimingBoxesBeforeTheOwnVehicleTest = MatchVehicleFixture;

TEST_F(AimingBoxesBeforeTheOwnVehicleTest, EnemiesJoinedEarlierGetTheirBoxesWhenTheOwnVehicleJoins) {
    content::BuildAssistedAimingController();
    VehicleController& early = Join(1, {50, 0, 150}, false, true);
    EXPECT_EQ(early.AssistedAimingTrigger(), nullptr);
    // Called for its effect alone: the own vehicle's arrival settles which side the earlier
    // vehicle is on.
    Own();
    EXPECT_EQ(BoxesNamed(early, "AssistedAimingCollider"), 1);
    EXPECT_NE(early.AssistedAimingTrigger(), nullptr);
}

TEST_F(AimingTriggerTest, SelectedTargetsBoxScalesWithDistanceBetweenTwoAndAHalfAndFiveClashColliders) {
    AimingTrigger& box = MakeBox();
    ExpectSize(box.aiming_trigger->Size(), Clash() * 5);
    // With a view range of 300 m the factor is 5 * distance / 300, held between 2.5 and 5. So 225
    // m gives 3.75, 100 m would give 1.67 but is raised to 2.5, and 400 m would give 6.67 but is
    // cut to 5.
    const struct { float distance, factor; } cases[] = {{10, 2.5f}, {100, 2.5f}, {150, 2.5f}, {225, 3.75f}, {300, 5}, {400, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectSize(SizeAt(box, c.distance), Clash() * c.factor);
        EXPECT_NEAR(box.actual_distance, c.distance, 1e-3);
        EXPECT_TRUE(box.IsAreaActive());
    }
}

TEST_F(AimingTriggerTest, BoxSwitchesItselfOffTheFrameAfterItsVehicleIsNoLongerSelectedOrIsCulled) {
    AimingTrigger& box = MakeBox();
    RunFrames(1);
    EXPECT_FALSE(box.IsAreaActive()) << "only the selected target's box is enabled";
    SizeAt(box, 100);
    EXPECT_TRUE(box.IsAreaActive());
    Cam().SelectedAssistedAimTank(nullptr);
    RunFrames(1);
    EXPECT_FALSE(box.IsAreaActive());
    EXPECT_FALSE(box.aiming_trigger->Enabled());

    SizeAt(box, 100);
    // Hiding the most detailed model is what makes the vehicle count as culled. It stays selected,
    // so culling alone must switch the box off.
    enemy->Lod0()->GetGameObject().SetActive(false);
    ASSERT_TRUE(enemy->IsCulled());
    RunFrames(1);
    EXPECT_FALSE(box.IsAreaActive());
}

TEST_F(AimingTriggerTest, UnknownViewRangeKeepsTheLargestBox) {
    // The distance is taken relative to the view range, so zero must not end in a division that
    // leaves infinite or undefined sizes.
    own->viewRange = 0;
    AimingTrigger& box = MakeBox();
    const Vector3 size = SizeAt(box, 100);
    ExpectSize(size, Clash() * 5);
    EXPECT_TRUE(std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z));
}

TEST_F(AimingTriggerTest, TierWithoutCoefficientSwitchesTheBoxOffForGood) {
    // The coefficient is cleared before the box is made, since the box takes it up at creation.
    // Selecting and activating it later does not bring it back.
    TierCoefficient(TankManager::Instance().ResolveTierById(enemy->TankId())) = 0;
    AimingTrigger& box = MakeBox();
    EXPECT_TRUE(box.OFF);
    EXPECT_EQ(box.aiming_trigger->Size(), Vector3::zero());
    EXPECT_EQ(SizeAt(box, 225), Vector3::zero());
}

TEST_F(AimingTriggerTest, TierOutsideOneToTenUsesCoefficientOneForBothSizes) {
    enemy->TankId(-1);  // no such vehicle: tier 0
    AimingTrigger& box = MakeBox();
    EXPECT_EQ(box.Tier, 0);
    ExpectSize(box.aiming_trigger->Size(), Clash() * 5);
    // Smallest size 1 clash collider: at 30 m of 300 the scale would be half of one.
    ExpectSize(SizeAt(box, 30), Clash());
    // 5 * 100 / 300 gives 5/3, which lies between the limits 1 and 5, so here the plain proportion
    // shows.
    ExpectSize(SizeAt(box, 100), Clash() * (5.0f / 3));
    EXPECT_NEAR(box.actual_distance, 100, 1e-3);
}

} // namespace
} // namespace zv::test
