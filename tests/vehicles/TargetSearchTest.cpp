#include <gtest/gtest.h>

#include <cmath>

#include "MatchVehicleFixture.h"
#include "content/VehicleAimingContent.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "match_hud/AssistedAimingStaticIndicator.h"
#include "weapons/AimingTrigger.h"
#include "weapons/AssistedAimingController.h"

namespace zv::test {
namespace {

using engine::Vector3;

class TargetSearchTest : public MatchVehicleFixture {
protected:
    void SetUp() override {
        MatchVehicleFixture::SetUp();
        Gm().isGameStarted = true;
        PropertiesManager::AutomaticGunSight(2);
        own = &Own();
        Cam().GetTransform().SetPosition({50, 8, 38});
    }
    // A vehicle whose lock point lies `degrees` to the right of the camera's forward line, 40 away.
    VehicleController& At(int row, float degrees, bool enemy) {
        const float r = degrees * engine::Mathf::Deg2Rad;
        const Vector3 lock{50 + 40 * std::sin(r), 8, 38 + 40 * std::cos(r)};
        return Join(row, lock - Vector3{0, 1.2f, 0}, false, enemy);
    }
    // The gun sight straight ahead of the camera.
    void Search() { own->SetGunSightToNearestTank({50, 8, 138}); }
    VehicleController* own = nullptr;
};

TEST_F(TargetSearchTest, AutomaticModeLocksOnTheNearestLiveEnemyInsideTheWindow) {
    VehicleController& far = At(1, 10, true);
    VehicleController& nearest = At(2, -5, true);
    VehicleController& dead = At(3, 1, true);
    At(4, 2, false);  // a friend nearer still
    dead.CurrentHP(0);
    Search();
    EXPECT_EQ(Cam().SelectedAutoAimTank(), &nearest);
    EXPECT_TRUE(Cam().IsAutoAim());
    (void)far;
}

TEST_F(TargetSearchTest, FollowingCameraKeepsTurningTowardItsTargetWithNoEnemyInTheWindow) {
    Cam().rotationSpeedFactor = 2;
    VehicleController& target = At(1, 10, true);
    // The camera turns on the spot, so the target's bearing from it is the same after each turn.
    engine::SceneObject& pivot = engine::SceneObject::Create("Pivot");
    pivot.GetTransform().SetPosition({50, 8, 38});
    Cam().GetTransform().SetPosition({50, 8, 38});
    Cam().SetTarget(&pivot.GetTransform());
    Cam().ChangeOptimalDistance(0);
    Cam().SetTargetDistanceNow(0);
    Search();
    ASSERT_EQ(Cam().SelectedAutoAimTank(), &target);
    // The gun sight stays ahead while the target sits 10 degrees to the right: each search nudges
    // the camera's yaw by the rotation speed factor times those degrees.
    for (int frame = 0; frame < 3; ++frame) {
        const float yaw = Cam().y;
        Cam().GetTransform().SetRotation(engine::Quaternion::identity());
        Search();
        EXPECT_EQ(Cam().SelectedAutoAimTank(), &target);
        EXPECT_NEAR(Cam().y - yaw, 2 * 10.0f, 0.01f) << frame;
    }
    // Once the camera no longer follows, nothing turns it.
    Cam().IsAutoAim(false);
    const float yaw = Cam().y;
    Search();
    EXPECT_EQ(Cam().y, yaw);
}

TEST_F(TargetSearchTest, NothingIsAcquiredOutsideTheWindow) {
    At(1, 16, true);
    At(2, -20, true);
    Search();
    EXPECT_EQ(Cam().SelectedAutoAimTank(), nullptr);
    EXPECT_FALSE(Cam().IsAutoAim());
}

TEST_F(TargetSearchTest, FollowEndsWhenTheTargetIsCulledAndTheNextFrameSearchesAgain) {
    VehicleController& first = At(1, 3, true);
    VehicleController& second = At(2, 8, true);
    Search();
    ASSERT_EQ(Cam().SelectedAutoAimTank(), &first);
    first.Lod0()->GetGameObject().SetActive(false);
    Search();
    EXPECT_EQ(Cam().SelectedAutoAimTank(), &second);
}

TEST_F(TargetSearchTest, EqualAnglesGoToTheEarlierJoinedEnemy) {
    VehicleController& left = At(1, -4, true);
    At(2, 4, true);
    Search();
    EXPECT_EQ(Cam().SelectedAutoAimTank(), &left);
}

TEST_F(TargetSearchTest, NearestVehicleForTheLabelsCountsFriendsToo) {
    At(1, 10, true);
    VehicleController& friendly = At(2, 2, false);
    Search();
    EXPECT_EQ(Cam().NearestTankToOTM(), &friendly);
}

TEST_F(TargetSearchTest, NoSearchBeforeTheBattleStarts) {
    Gm().isGameStarted = false;
    At(1, 3, true);
    Search();
    EXPECT_EQ(Cam().SelectedAutoAimTank(), nullptr);
}

class AimingTriggerAreasTest : public TargetSearchTest {
protected:
    void SetUp() override {
        TargetSearchTest::SetUp();
        auto& obj = engine::SceneObject::Create("AssistedAiming");
        assisted = &obj.AddComponent<AssistedAimingController>();
        assisted->_UseAssistedAiming = true;
        assisted->_UseLeadingAiming = true;
        assisted->TriggerPrefab = content::AimingTriggerPrefabPath;
    }
    static engine::BoxCollider* Area(VehicleController& v, const std::string& name) {
        engine::Transform* t = v.GetTransform().Find(name);
        return t ? t->GetGameObject().GetComponent<engine::BoxCollider>() : nullptr;
    }
    // A vehicle has its areas from its joining on: a test that changes its clash collider afterwards
    // takes them away to have them made again.
    void ForgetAreas(VehicleController& v) {
        for (AimingTrigger* area : {v.AssistedAimingTrigger(), v.LeadingAimingTrigger()})
            if (area) engine::Engine::Current().DestroyImmediate(area->GetGameObject());
        v.AssistedAimingTrigger(nullptr);
        v.LeadingAimingTrigger(nullptr);
    }
    AssistedAimingController* assisted = nullptr;
};

TEST_F(AimingTriggerAreasTest, EveryEnemyGetsItsTwoAreasSizedFromItsClashCollider) {
    VehicleController& enemy = At(1, 10, true);
    VehicleController& friendly = At(2, 20, false);
    // A capsule longer than the box decides, with its height along its axis.
    auto& capsule = enemy.GetTransform().Find("TankClashCollider")->GetGameObject().AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(1);
    capsule.SetHeight(5);
    capsule.SetDirection(2);
    capsule.SetCenter({0, 1, 0.5f});
    ForgetAreas(enemy);

    own->SetAssistedColliders();

    for (const char* name : {"AssistedAimingCollider", "LeadingAimingCollider"}) {
        engine::BoxCollider* area = Area(enemy, name);
        ASSERT_NE(area, nullptr) << name;
        // The full box is five times the clash collider.
        EXPECT_EQ(area->Size(), (Vector3{10, 10, 25}));
        EXPECT_EQ(area->Center(), (Vector3{0, 1, 0.5f}));
        EXPECT_TRUE(area->IsTrigger());
    }
    ASSERT_NE(enemy.AssistedAimingTrigger(), nullptr);
    EXPECT_FALSE(enemy.AssistedAimingTrigger()->IsLeading());
    ASSERT_NE(enemy.LeadingAimingTrigger(), nullptr);
    EXPECT_TRUE(enemy.LeadingAimingTrigger()->IsLeading());
    EXPECT_EQ(Area(friendly, "AssistedAimingCollider"), nullptr);
    EXPECT_EQ(friendly.AssistedAimingTrigger(), nullptr);
}

TEST_F(AimingTriggerAreasTest, BoxClashColliderGivesItsOwnSizeTimesTheFullScale) {
    VehicleController& enemy = At(1, 10, true);
    enemy.SetAssistetTrigger();
    engine::BoxCollider* area = Area(enemy, "AssistedAimingCollider");
    ASSERT_NE(area, nullptr);
    auto* clash = enemy.GetTransform().Find("TankClashCollider")->GetGameObject().GetComponent<engine::BoxCollider>();
    EXPECT_EQ(area->Size(), clash->Size() * 5);
    EXPECT_EQ(area->Center(), clash->Center());
}

TEST_F(AimingTriggerAreasTest, SemiAutomaticAssistSwitchesTheSlowTargetsArea) {
    PropertiesManager::AutomaticGunSight(1);
    VehicleController& enemy = At(1, 3, true);
    own->SetAssistedColliders();
    enemy.AssistedAimingTrigger()->DeactivateAimingArea();
    // The line of sight from the own lock point reaches the enemy's colliders.
    Search();
    EXPECT_EQ(Cam().SelectedAssistedAimTank(), &enemy);
    EXPECT_TRUE(enemy.AssistedAimingTrigger()->IsAreaActive());
    EXPECT_FALSE(enemy.LeadingAimingTrigger()->IsAreaActive());
}

// The alternative style marks the candidate nearest the sight within a fixed window, whatever the
// aim mode and however narrow the mode's own window is.
TEST_F(AimingTriggerAreasTest, AlternativeStyleMarksACandidateWithinEightyDegreesInEveryAimMode) {
    ASSERT_TRUE(assisted->StaticVisual.UseStaticVisual() && assisted->StaticVisual.UseTrelmStyle());
    VehicleController& enemy = At(1, 0, true);
    AssistedAimingStaticIndicator* reticle = Gui().gameNguiController->assistedStaticAiming.Get();
    ASSERT_NE(reticle, nullptr);
    for (int mode : {0, 1, 2})
        for (const auto& [degrees, marked] : {std::pair{79.5f, true}, std::pair{80.5f, false}}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << degrees << " degrees");
            PropertiesManager::AutomaticGunSight(mode);
            Cam().IsAutoAim(false);
            Cam().SelectedAutoAimTank(nullptr);
            Cam().SelectedAssistedAimTank(nullptr);
            const float r = degrees * engine::Mathf::Deg2Rad;
            enemy.GetTransform().SetPosition(Vector3{50 + 40 * std::sin(r), 8, 38 + 40 * std::cos(r)} - Vector3{0, 1.2f, 0});
            // Shown, as a vehicle off the camera's view but not yet culled is.
            enemy.Lod0()->GetGameObject().SetActive(true);
            Cam().GetTransform().SetPosition({50, 8, 38});
            Search();
            EXPECT_EQ(Cam().NearestTank(), marked ? &enemy : nullptr);
            EXPECT_EQ(reticle->IsShown(), marked);
        }
}

} // namespace
} // namespace zv::test
