#include "match_hud/HealthBar.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match_hud/EnemyHealthBarController.h"
#include "vehicles/MatchVehicleFixture.h"
#include "vehicles/TankOutliner.h"

namespace zv::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// The HUD's bar on the test map, the own vehicle seeing 300 m, an enemy and a friend ahead.
class HealthBarTest : public MatchVehicleFixture {
protected:
    void SetUp() override {
        MatchVehicleFixture::SetUp();
        own = &Own({50, 0, 50});
        own->viewRange = 300;
        enemy = &Join(1, {50, 0, 80}, false, true);
        friendly = &Join(2, {56, 0, 70}, false, false);
        Gm().isGameStarted = true;
        bar = HealthBar::Instance();
        ASSERT_NE(bar, nullptr);
        RunFrames(1);
        ASSERT_TRUE(bar->clone);
    }
    void Outline(VehicleController& v) {
        TankOutliner::GetInstance().ActivateTankOutline(&v.GetTransform(), v.IsEnemy(), false, &v);
        RunFrames(1);
    }
    EnemyHealthBarController& Fills() const { return *bar->clone->GetComponent<EnemyHealthBarController>(); }
    float Main() const { return Fills().progressbar->FillAmount(); }
    float Chunk() const { return Fills().partProgressbar->FillAmount(); }
    Vector2 Size() const { return bar->clone->GetComponent<engine::RectTransform>()->SizeDelta(); }
    bool Shown() const { return bar->clone->ActiveSelf(); }
    // Where the bar belongs: the camera target point raised by the offset, on the screen.
    Vector2 ScreenAbove(VehicleController& v, float offset) const {
        const Vector3 p = v.CameraTarget()->GetTransform().Position() + Vector3{0, offset, 0};
        const Vector3 s = engine::Camera::Main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    Vector2 At() const {
        const Vector3 p = bar->clone->GetTransform().Position();
        return {p.x, p.y};
    }
    // The enemy `distance` metres straight ahead of the own vehicle.
    void EnemyAt(float distance) {
        enemy->GetTransform().SetPosition(own->GetTransform().Position() + Vector3{0, 0, distance});
        RunFrames(1);
    }
    static void ExpectNear(Vector2 a, Vector2 b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
    }
    VehicleController* own = nullptr;
    VehicleController* enemy = nullptr;
    VehicleController* friendly = nullptr;
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, BarFollowsTheOutlinedVehicleShrinkingAndRisingWithDistance) {
    EXPECT_FALSE(Shown()) << "no health-bar vehicle";
    Outline(*enemy);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Fills().progressbar->color, bar->EnemyColor);

    EnemyAt(0);
    ExpectNear(Size(), {120, 12});
    EnemyAt(150);
    ExpectNear(Size(), {60, 6});
    EnemyAt(300);
    ExpectNear(Size(), {40, 4});
    EXPECT_EQ(Fills().progressbar->GetComponent<engine::RectTransform>()->SizeDelta(), Size());

    Gm().ActivateSniper();
    ASSERT_TRUE(Gm().IsActiveSniper());
    RunFrames(1);
    ExpectNear(Size(), {120, 12});
}

// Raised over the camera target point by an offset that grows with the distance over the view range.
TEST_F(HealthBarTest, BarSitsOnScreenOverTheVehicleByItsOffsetAndIsLargestBesideTheOwnVehicle) {
    Outline(*enemy);
    const struct { float distance, offset; } cases[] = {{0, 1.5f}, {150, 18.25f}, {300, 35}, {600, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EnemyAt(c.distance);
        ExpectNear(At(), ScreenAbove(*enemy, c.offset));
    }
    // Beside the own vehicle in the sniper view: the largest bar, three times over.
    Gm().ActivateSniper();
    ASSERT_TRUE(Gm().IsActiveSniper());
    EnemyAt(0);
    ExpectNear(Size(), {360, 36});
    // The sniper view's own, lower offsets, with the enemy where the sniper camera looks. The camera
    // settles on its sniper pose first: the bar is placed with the pose of its own frame, so it is
    // read after a frame that moved nothing.
    RunFrames(30);
    Vector3 ahead = engine::Camera::Main()->GetTransform().Forward();
    ahead.y = 0;
    ahead = ahead.Normalized();
    const struct { float distance, offset; } sniperCases[] = {{150, 5.25f}, {300, 10}};
    for (const auto& c : sniperCases) {
        SCOPED_TRACE(c.distance);
        enemy->GetTransform().SetPosition(own->GetTransform().Position() + ahead * c.distance);
        RunFrames(2);
        const Vector2 expected = ScreenAbove(*enemy, c.offset);
        ASSERT_TRUE(expected.x > 0 && expected.x < engine::Screen::Width()) << "in the sniper camera's view";
        ExpectNear(At(), expected);
    }
}

TEST_F(HealthBarTest, BarIsOffWhileTheVehicleIsCulledAndAfterTheOutlineGoes) {
    Outline(*enemy);
    ASSERT_TRUE(Shown());
    enemy->Lod0()->GetGameObject().SetActive(false);
    RunFrames(1);
    EXPECT_FALSE(Shown());
    enemy->Lod0()->GetGameObject().SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(Shown());
    TankOutliner::GetInstance().DeactivateTankOutline();
    RunFrames(1);
    EXPECT_FALSE(Shown());
}

TEST_F(HealthBarTest, HitDropsTheMainFillAtOnceAndTheChunkCatchesUpAfterItsDelays) {
    enemy->MaxHP(1000);
    enemy->CurrentHP(300);
    Outline(*enemy);
    EXPECT_FLOAT_EQ(Main(), 0.3f);
    RunFor(0.6);
    bar->UpdateValue(30);
    enemy->CurrentHP(270);
    EXPECT_NEAR(Main(), 0.27f, 1e-5);
    EXPECT_NEAR(Chunk(), 0.3f, 1e-5) << "the chunk keeps the old value";
    EXPECT_EQ(Fills().partProgressbar->GetComponent<engine::Animator>()->CurrentStateName(),
              EnemyHealthBarController::PartAnimationState);
    // A second hit within half a second: the chunk holds.
    RunFor(0.3);
    bar->UpdateValue(30);
    enemy->CurrentHP(240);
    EXPECT_NEAR(Main(), 0.24f, 1e-5);
    EXPECT_NEAR(Chunk(), 0.3f, 1e-5);
    // Its animation may start again, but the last hit was less than half a second ago: it still holds.
    RunFor(0.3);
    bar->UpdateValue(10);
    enemy->CurrentHP(230);
    EXPECT_NEAR(Main(), 0.23f, 1e-5);
    EXPECT_NEAR(Chunk(), 0.3f, 1e-5) << "held by the per-hit delay";
    // Half a second after the last hit the chunk takes the value it was handed.
    RunFor(0.6);
    bar->UpdateValue(10);
    EXPECT_NEAR(Main(), 0.22f, 1e-5);
    EXPECT_NEAR(Chunk(), 0.23f, 1e-5);
}

TEST_F(HealthBarTest, NewHealthBarVehicleShowsItsOwnHitPointsAtOnceInItsSideColour) {
    Outline(*enemy);
    bar->UpdateValue(enemy->CurrentHP() / 2);
    friendly->MaxHP(400);
    friendly->CurrentHP(100);
    Outline(*friendly);
    EXPECT_FLOAT_EQ(Main(), 0.25f);
    EXPECT_EQ(Fills().progressbar->color, bar->FriendColor);
}

TEST_F(HealthBarTest, MatchHitsMoveTheBarByTheDamageBeforeItIsTakenAndARefusedHitMovesNothing) {
    Outline(*friendly);
    Gm().LocalTankHitTank(own, friendly, 40);
    EXPECT_FLOAT_EQ(Main(), 1.0f) << "a shot at the own side takes nothing";
    enemy->MaxHP(100);
    Outline(*enemy);
    RunFor(0.6);
    Gm().HitTankByMagma(enemy, 30);
    EXPECT_EQ(enemy->CurrentHP(), 70);
    EXPECT_NEAR(Main(), 0.7f, 1e-5);
    RunFor(0.6);
    Gm().LocalTankHitTank(own, enemy, 20);
    EXPECT_NEAR(Main(), 0.5f, 1e-5);
}

TEST_F(HealthBarTest, NoHitPointsOrViewRangeDivideNothingByZero) {
    enemy->MaxHP(0);
    Outline(*enemy);
    EXPECT_FLOAT_EQ(Main(), 0.0f);
    own->viewRange = 0;
    EnemyAt(0);
    ExpectNear(Size(), {40, 4});
}

} // namespace
} // namespace zv::test
