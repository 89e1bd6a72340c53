/*
 * Checks the reticle drawn around the selected enemy: its size, colour, spin and hiding. SetUp
 * switches the active visual on, gives the enemy an aiming box and makes it the camera's selected
 * target before it activates the reticle, which hides itself without a target. The tests then
 * change the box, the animation or the selection and read the outcome from the gunsight image and
 * the animator.
 */
#include "match_hud/AssistedAimingActiveIndicator.h"

#include <gtest/gtest.h>

#include "content/TargetMarkersContent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "vehicles/MatchVehicleFixture.h"
#include "weapons/AimingTrigger.h"
#include "weapons/AssistedAimingController.h"

namespace zv::test {
namespace {

using engine::Vector3;

class AssistedAimingActiveIndicatorTest : public MatchVehicleFixture {
protected:
    void SetUp() override {
        MatchVehicleFixture::SetUp();
        controller = &content::BuildAssistedAimingController();
        controller->ActiveVisual._UseActiveVisual = true;
        own = &Own({50, 0, 50});
        enemy = &Join(1, {50, 0, 100}, false, true);
        // Provides the aiming trigger whose box the size test changes.
        enemy->SetAssistetTrigger();
        Cam().SelectedAssistedAimTank(enemy);
        reticle = Gui().gameNguiController->assistedActiveAiming.Get();
        RunFrames(1);
        reticle->Activate();
        ASSERT_TRUE(reticle->IsShown());
    }
    float Side() const { return reticle->gunsight->GetRectTransform()->SizeDelta().x; }
    // The screen height of the box's projected square, as the reticle measures it.
    float Projected(float boxSide) const {
        // Takes two opposite corners of the near face of a cube around the enemy's position. For a
        // side of 12 they lie 6 above and 6 below it, and their distance in screen height is the
        // expected size.
        const float h = boxSide / 2;
        const Vector3 p = enemy->GetTransform().Position();
        engine::Camera* camera = engine::Camera::Main();
        return std::abs(camera->WorldToScreenPoint({p.x + h, p.y + h, p.z - h}).y -
                        camera->WorldToScreenPoint({p.x - h, p.y - h, p.z - h}).y);
    }
    AssistedAimingController* controller = nullptr;
    VehicleController* own = nullptr;
    VehicleController* enemy = nullptr;
    AssistedAimingActiveIndicator* reticle = nullptr;
};

TEST_F(AssistedAimingActiveIndicatorTest, SizedFromTheProjectedBoxWithinOneHundredFiftyAndOneThousandPixels) {
    EXPECT_EQ(reticle->animator->GetInteger("state"), 1);
    EXPECT_EQ(reticle->gunsight->SpriteName(), "AssistedAimingActiveReticle");
    engine::BoxCollider& box = *enemy->AssistedAimingTrigger()->aiming_trigger;
    const float sides[] = {0.5f, 12, 400};
    for (float side : sides) {
        SCOPED_TRACE(side);
        // The value handed to Projected is the longest of the three sides, so a match shows that
        // the shorter two do not affect the size.
        box.SetSize({side, side / 2, side / 3});
        reticle->UpdateSize(0, enemy);
        const float expected = std::min(std::max(Projected(side), 150.0f), 1000.0f);
        EXPECT_NEAR(Side(), expected, 1e-2);
    }
    box.SetSize({0.5f, 0.5f, 0.5f});
    reticle->UpdateSize(0, enemy);
    EXPECT_FLOAT_EQ(Side(), 150);
    // One long side is enough to reach the upper limit, even with the other two at 1.
    box.SetSize({400, 1, 1});
    reticle->UpdateSize(0, enemy);
    EXPECT_FLOAT_EQ(Side(), 1000);
}

TEST_F(AssistedAimingActiveIndicatorTest, SpinsInItsActiveColourWhileLeadingAndResetsWhenStopped) {
    reticle->StartAnimation();
    EXPECT_EQ(reticle->gunsight->color, controller->ActiveVisual.ActiveColor);
    RunFor(1);
    // The angle is measured from the unrotated state: about 10 degrees after RunFor(1).
    EXPECT_NEAR(engine::Quaternion::Angle(reticle->gunsight->GetTransform().LocalRotation(), engine::Quaternion::identity()), 10, 0.5f);
    reticle->StopAnimation();
    EXPECT_EQ(reticle->gunsight->color, controller->ActiveVisual.DefaultColor);
    EXPECT_EQ(reticle->gunsight->GetTransform().LocalRotation(), engine::Quaternion::identity());
    // Time passes after the stop to show that the spin has ended and was not merely set back once.
    RunFor(0.5);
    EXPECT_EQ(reticle->gunsight->GetTransform().LocalRotation(), engine::Quaternion::identity());
}

TEST_F(AssistedAimingActiveIndicatorTest, HidesWithoutASelectedTargetAndSetsItsAnimatorBack) {
    Cam().SelectedAssistedAimTank(nullptr);
    // The reticle notices the lost target by itself within a frame; the test calls none of its
    // methods.
    RunFrames(1);
    EXPECT_FALSE(reticle->IsShown());
    EXPECT_FALSE(reticle->gunsight->Enabled());
    EXPECT_EQ(reticle->animator->GetInteger("state"), 0);
}

} // namespace
} // namespace zv::test
