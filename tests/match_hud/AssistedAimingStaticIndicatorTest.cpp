/*
 * Checks the reticle that marks the nearest enemy: its size from box and distance, its colours and
 * spin, and the cases in which it stays hidden. SetUp makes the enemy the camera's nearest tank
 * and runs one frame, after which the gunsight must be present. It leaves the reticle inactive, so
 * the tests activate it themselves once the settings they depend on are in place. UpdateSize is
 * called directly where a test needs a size or colour at once.
 */
#include "match_hud/AssistedAimingStaticIndicator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/TargetMarkersContent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match_hud/AssistedAimingActiveIndicator.h"
#include "netmatch/GameNetwork.h"
#include "vehicles/MatchVehicleFixture.h"
#include "vehicles/TankManager.h"
#include "weapons/AimingTrigger.h"
#include "weapons/AssistedAimingController.h"

namespace zv::test {
namespace {

using engine::Vector3;

// The test map's HUD reticles with the scene's assisted-aiming settings and an enemy whose aiming
// box is 10 m at its longest side.
class AssistedAimingStaticIndicatorTest : public MatchVehicleFixture {
protected:
    void SetUp() override {
        MatchVehicleFixture::SetUp();
        controller = &content::BuildAssistedAimingController();
        own = &Own({50, 0, 50});
        enemy = &Join(1, {50, 0, 150}, false, true);
        enemy->SetAssistetTrigger();
        ASSERT_NE(enemy->AssistedAimingTrigger(), nullptr);
        enemy->AssistedAimingTrigger()->aiming_trigger->SetSize({4, 10, 6});
        Cam().NearestTank(enemy);
        reticle = Gui().gameNguiController->assistedStaticAiming.Get();
        RunFrames(1);
        ASSERT_TRUE(reticle->gunsight);
    }
    void EnemyAt(float distance) {
        // Measured along z from the own vehicle, so a distance of 100 puts the enemy at z 150.
        enemy->GetTransform().SetPosition(own->GetTransform().Position() + Vector3{0, 0, distance});
    }
    float Side() const { return reticle->gunsight->GetRectTransform()->SizeDelta().x; }
    AssistedAimingController* controller = nullptr;
    VehicleController* own = nullptr;
    VehicleController* enemy = nullptr;
    AssistedAimingStaticIndicator* reticle = nullptr;
};

TEST_F(AssistedAimingStaticIndicatorTest, SizedByTheBoxAndTheClampedDistanceAndHiddenWithinItsMinimum) {
    reticle->Activate();
    ASSERT_TRUE(reticle->IsShown());
    EXPECT_EQ(reticle->gunsight->SpriteName(), "AssistedAimingStaticReticle");
    // The sides fit 900 times the box's 10, divided by a distance held between 30 and 2000: 9000 /
    // 100 is 90, 9000 / 30 is 300 for distance 10 as well, and 9000 / 2000 is 4.5 for 3000 as
    // well.
    const struct { float distance, side; } cases[] = {{100, 90}, {10, 300}, {30, 300}, {2000, 4.5f}, {3000, 4.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EnemyAt(c.distance);
        reticle->UpdateSize(enemy);
        EXPECT_NEAR(Side(), c.side, 1e-3);
        EXPECT_EQ(reticle->gunsight->color, controller->StaticVisual.DefaultColor);
    }
    controller->StaticVisual.IsLocked(true);
    // The lock colour reaches the gunsight with the next size update.
    reticle->UpdateSize(enemy);
    EXPECT_EQ(reticle->gunsight->color, controller->StaticVisual.LockColor);

    // At 5 the reticle is dropped altogether, whereas at 10 it was still drawn at the clamped
    // size.
    EnemyAt(5);
    reticle->UpdateSize(enemy);
    EXPECT_FALSE(reticle->IsShown());
    EXPECT_FALSE(reticle->gunsight->Enabled());
}

TEST_F(AssistedAimingStaticIndicatorTest, SniperViewMakesItThreeTimesLargerAtItsSniperOpacity) {
    Gm().ActivateSniper();
    ASSERT_TRUE(Gm().IsActiveSniper());
    reticle->Activate();
    EnemyAt(100);
    reticle->UpdateSize(enemy);
    // Three times the 90 that the same box and distance give outside the sniper view.
    EXPECT_NEAR(Side(), 270, 1e-3);
    EXPECT_NEAR(reticle->gunsight->color.a, 127.0f / 255, 1e-5);
}

TEST_F(AssistedAimingStaticIndicatorTest, SpinsWhileShownAndHidesWithoutAMarkedVehicle) {
    reticle->Activate();
    RunFor(1);
    // Activation alone starts this spin, with no separate animation call: about 25 degrees after
    // RunFor(1).
    EXPECT_NEAR(engine::Quaternion::Angle(reticle->gunsight->GetTransform().LocalRotation(), engine::Quaternion::identity()), 25, 1.5f);
    Cam().NearestTank(nullptr);
    RunFrames(1);
    EXPECT_FALSE(reticle->IsShown());
}

TEST_F(AssistedAimingStaticIndicatorTest, OnlyOneReticleShowsAtATime) {
    // The other reticle needs its visual switched on and a selected target; without them it would
    // be hidden for a reason unrelated to this test.
    controller->ActiveVisual._UseActiveVisual = true;
    Cam().SelectedAssistedAimTank(enemy);
    AssistedAimingActiveIndicator& active = *Gui().gameNguiController->assistedActiveAiming;
    RunFrames(1);
    reticle->Activate();
    active.Activate();
    EXPECT_TRUE(active.IsShown());
    EXPECT_FALSE(reticle->IsShown());
    reticle->Activate();
    EXPECT_TRUE(reticle->IsShown());
    EXPECT_FALSE(active.IsShown());
}

TEST_F(AssistedAimingStaticIndicatorTest, NeverShownInAVeteranLeagueMatchEvenWhenLocked) {
    int veteran = 0;
    // The loop has no break, so the last matching id is kept. 0 stands for none found, which the
    // next assertion rules out.
    for (int id : TankManager::Instance().GetAvailableTankIdList())
        if (GameNetwork::ResolveMatchMakingId(id) == static_cast<int>(MatchMakingLevel::Veteran)) veteran = id;
    ASSERT_NE(veteran, 0);
    // The vehicle has to change before the first Activate, because the league is not looked up
    // again after that.
    own->TankId(veteran);
    controller->StaticVisual.IsLocked(true);
    reticle->Activate();
    EXPECT_FALSE(reticle->IsShown());
    RunFrames(2);
    EXPECT_FALSE(reticle->IsShown());
    // Worked out once: the answer holds for the match.
    own->TankId(10101);
    reticle->Activate();
    EXPECT_FALSE(reticle->IsShown());
}

TEST_F(AssistedAimingStaticIndicatorTest, WithoutTheStaticVisualItIsNeverShown) {
    auto& fresh = engine::SceneObject::Create("Fresh").AddComponent<AssistedAimingStaticIndicator>();
    engine::SceneObject& image = engine::SceneObject::Create("FreshImage");
    image.AddComponent<engine::Image>();
    image.GetTransform().SetParent(&fresh.GetTransform(), false);
    // Switched off before the new reticle runs its first frame. The one from the HUD has already
    // run a frame with the setting on, hence the separate object with an image of its own.
    controller->StaticVisual._UseStaticVisual = false;
    RunFrames(1);
    fresh.Activate();
    EXPECT_FALSE(fresh.IsShown());
}

} // namespace
} // namespace zv::test
