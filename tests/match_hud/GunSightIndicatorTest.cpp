/*
 * Exercises the aiming reticle first as a bare object and then with a vehicle's own weapon on the
 * test map. A dimension report sets the size limits and the rate; fire, movement and speed then
 * feed an aspect between 0 and 1, and frames move that aspect toward its target. Away from an
 * enemy, the size is the base size times the larger of maximum times aspect and minimum. The
 * result is read twice, as the drawn rectangle and as the width used for shot scatter, because the
 * two differ once an enemy is in the sight.
 */
#include "match_hud/GunSightIndicator.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "TestMapHudFixture.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "weapons/AssistedAimingController.h"
#include "weapons/Shell.h"
#include "weapons/Weapon.h"

namespace zv::test {

using engine::Vector2;

// A lone reticle 70 by 50 with its reload ring, outside a match: no camera, no auto-aim factor.
class GunSightIndicatorTest : public EngineTest {
protected:
    // The image gets its size and colour before any frame runs, because the indicator takes its
    // base size and basic colour from what the image shows when it starts. Both image pointers are
    // also set before that first frame.
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject& obj = engine::SceneObject::Create("Reticle");
        auto& image = obj.AddComponent<engine::Image>();
        image.GetRectTransform()->SizeDelta({70, 50});
        image.color = startColour;
        engine::SceneObject& ring = engine::SceneObject::Create("Ring");
        indicator = &obj.AddComponent<GunSightIndicator>();
        indicator->sprite = &image;
        indicator->spriteReload = &ring.AddComponent<engine::Image>();
        RunFrames(1);
    }
    // Max 2, sniper max 3 and min 1.5, on-enemy 0.5 to 1, sniper multiplier 2, rate 0.5.
    void Dimensions(int barrel = 0, float burstDuration = 0, float share = 0, bool burst = false) {
        // The limits arrive in pairs: maximum 2 and sniper maximum 3, rate 0.5, minimum 1 and
        // sniper minimum 1.5, on-enemy minimum 0.5 and maximum 1, then the sniper multiplier 2. A
        // call takes effect in full only when the barrel differs from the last one reported.
        indicator->SetGunSightDimesions(barrel, 2, 3, 0.5f, 1, 1.5f, 0.5f, 1, 2, burstDuration, share, burst);
    }
    Vector2 Drawn() const { return indicator->sprite->GetRectTransform()->SizeDelta(); }
    Vector2 Ring() const { return indicator->spriteReload->GetRectTransform()->SizeDelta(); }

    GunSightIndicator* indicator = nullptr;
    static constexpr engine::Color startColour{0.2f, 0.9f, 0.3f, 1};
};

TEST_F(GunSightIndicatorTest, SingleShotOpensTheReticleFullyAndItShrinksBackAtItsRate) {
    Dimensions();
    indicator->SetFireAspect();
    EXPECT_EQ(indicator->actualFireAspect, 1);
    // One frame is a sixtieth of a second, so the aspect falls from 1 to 1 - 0.5 / 60, about
    // 0.9917, and the width from 140 to about 138.8.
    RunFrames(1);
    EXPECT_NEAR(Drawn().x, 70 * 2 * (1 - 0.5f / 60), 1e-3f);
    EXPECT_NEAR(indicator->ReticleSizeForFire(), 70 * 2 * (1 - 0.5f / 60), 1e-3f);
    EXPECT_EQ(Ring(), Drawn());
    RunFor(1);
    EXPECT_NEAR(indicator->actualAspect, 0.5f - 0.5f / 60, 0.02f);
    // Closing from 1 at 0.5 a second takes two seconds; 2.1 have now passed, so the aspect is
    // exactly 0 and the minimum of 1 decides the size.
    RunFor(1.1);
    EXPECT_EQ(indicator->actualAspect, 0);
    // The drawn size and the fire size never go below the minimum.
    EXPECT_EQ(Drawn(), Vector2(70, 50));
    EXPECT_EQ(indicator->ReticleSizeForFire(), 70);
}

TEST_F(GunSightIndicatorTest, ContinuousFireStartsAtTheMinimumAndReachesFullSpreadAfterItsShareOfTheDuration) {
    // Five seconds of fire with a share of 0.5: full spread is due after 2.5 seconds.
    Dimensions(0, 5, 0.5f, true);
    indicator->SetFireAspect();  // not firing yet: nothing
    EXPECT_EQ(indicator->actualFireAspect, 0);
    indicator->SetStartFire();
    // The start value is minimum over maximum, 1 / 2 = 0.5. The remaining half is gained evenly
    // over 2.5 seconds, so 1.25 seconds give 0.75 and another 1.25 give 1. The waits add up; they
    // are not measured from the start.
    const struct { double after; float aspect; } steps[] = {{0, 0.5f}, {1.25, 0.75f}, {1.25, 1}};
    for (const auto& s : steps) {
        RunFor(s.after);
        indicator->SetFireAspect();
        EXPECT_NEAR(indicator->actualFireAspect, s.aspect, 0.01f) << s.after;
    }
    // Together with the 2.5 seconds above this passes the full duration of 5, which ends the
    // growth and clears the start time. A further call must then leave the aspect as it is.
    RunFor(2.6);
    indicator->SetFireAspect();  // five seconds of fire: the spread only shrinks from now on
    EXPECT_EQ(indicator->start_fire_time, 0);
    const float now = indicator->actualFireAspect;
    indicator->SetFireAspect();
    EXPECT_EQ(indicator->actualFireAspect, now);
}

TEST_F(GunSightIndicatorTest, MovementAndSpeedPartsFollowTheirTargetsAtTheRateAndTheSumIsAtMostOne) {
    Dimensions();
    // The sign is dropped: a target of -1 is held as 1, so driving backwards would open the
    // reticle as much as driving forwards.
    indicator->SetMoveAspect(-1);
    indicator->SetSpeedAspect(0.3f);
    EXPECT_EQ(indicator->moveAspect, 1);
    // At 0.5 a second the movement part is halfway to 1, while the speed part reached its 0.3
    // after 0.6 seconds and stays there.
    RunFor(1);
    EXPECT_NEAR(indicator->actualMoveAspect, 0.5f, 0.01f);
    EXPECT_NEAR(indicator->actualSpeedAspect, 0.3f, 0.01f);
    // The parts are now 1 and 0.3. Their sum of 1.3 is cut to 1, so the reticle cannot grow past
    // its maximum.
    RunFor(2);
    EXPECT_EQ(indicator->actualMoveAspect, 1);
    EXPECT_EQ(indicator->actualAspect, 1);
    indicator->SetMoveAspect(0);
    indicator->SetSpeedAspect(0);
    RunFor(2.2);
    EXPECT_EQ(indicator->actualMoveAspect, 0);
    EXPECT_EQ(indicator->actualSpeedAspect, 0);
    // Takes effect at once, without a frame, unlike a target given through SetMoveAspect.
    indicator->SetMaxMoveAspect();
    EXPECT_EQ(indicator->actualMoveAspect, 1);
}

TEST_F(GunSightIndicatorTest, TargetColourAndSniperViewPutTheirSizePairsInForceAndTheEnemyReticleIsDrawnSmaller) {
    Dimensions();
    EXPECT_EQ(indicator->basicColor, startColour);  // whatever the image showed at the start
    // Set by hand to full spread. No frame runs in the loop below, so it does not shrink, and each
    // size seen comes from the colour and sniper calls alone.
    indicator->actualAspect = 1;
    struct Case { bool enemy; bool sniper; float max, min; Vector2 drawn; };
    // On an enemy the limits are the on-enemy pair, doubled in the sniper view by the multiplier.
    // The drawn size ignores that pair: it is 0.8 of the size without an enemy, so 140 becomes 112
    // while the fire width drops to 70. The cases run on one reticle, so each also tests the
    // change from the case before.
    const Case cases[] = {
        {false, false, 2, 1, {140, 100}},
        {false, true, 3, 1.5f, {210, 150}},
        {true, false, 1, 0.5f, {140 * 0.8f, 100 * 0.8f}},
        {true, true, 2, 1, {210 * 0.8f, 150 * 0.8f}},
        {false, false, 2, 1, {140, 100}},  // leaving the enemy redraws at the full size
    };
    for (const Case& c : cases) {
        if (c.sniper) indicator->ActivateSniper(); else indicator->DeactivateSniper();
        if (c.enemy) indicator->SetTargetColor(); else indicator->SetBasicColor();
        EXPECT_EQ(indicator->IsTargetColor(), c.enemy);
        EXPECT_EQ(indicator->sprite->color, c.enemy ? indicator->targetColor : indicator->basicColor);
        EXPECT_EQ(indicator->actualMaxDimension, c.max) << c.enemy << c.sniper;
        EXPECT_EQ(indicator->actualMinDimension, c.min) << c.enemy << c.sniper;
        EXPECT_NEAR(Drawn().x, c.drawn.x, 1e-3f) << c.enemy << c.sniper;
        EXPECT_NEAR(Drawn().y, c.drawn.y, 1e-3f) << c.enemy << c.sniper;
        EXPECT_NEAR(indicator->ReticleSizeForFire(), 70 * c.max, 1e-3f) << c.enemy << c.sniper;
    }
}

TEST_F(GunSightIndicatorTest, HiddenReticleKeepsStretchingAndShowsAtItsSizeAgain) {
    Dimensions();
    // Only the image is switched off. The object stays active, so its per-frame update goes on and
    // the size is already right when the image returns.
    indicator->Hide();
    EXPECT_FALSE(indicator->sprite->Enabled());
    EXPECT_TRUE(indicator->GetGameObject().ActiveSelf());
    indicator->SetFireAspect();
    RunFrames(1);
    EXPECT_GT(Drawn().x, 70 * 1.9f);
    indicator->Show();
    EXPECT_TRUE(indicator->sprite->Enabled());
}

TEST_F(GunSightIndicatorTest, ReportFromTheSameBarrelChangesOnlyTheContinuousFireFlag) {
    Dimensions(3);
    // Every number differs from the first report, so any that leaked through would show. The
    // duration of 9 would also outlast the later ones, yet the value checked below is 2.
    indicator->SetGunSightDimesions(3, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, true);
    EXPECT_TRUE(indicator->is_burst);
    EXPECT_EQ(indicator->maxDimension, 2);
    EXPECT_EQ(indicator->actualMaxDimension, 2);
    // A new barrel number lets the sizes through: the maximum becomes 6 and the duration 2. The
    // false flag does not clear the one set before.
    indicator->SetGunSightDimesions(4, 6, 9, 1, 2, 9, 1, 3, 1, 2, 0.5f, false);
    EXPECT_TRUE(indicator->is_burst);  // once set it stays
    EXPECT_EQ(indicator->actualMaxDimension, 6);
    EXPECT_EQ(indicator->max_fire_duration, 2);
    indicator->SetGunSightDimesions(5, 6, 9, 1, 2, 9, 1, 3, 1, 1, 0.5f, false);
    EXPECT_EQ(indicator->max_fire_duration, 2);  // the longest duration reported stays
}

TEST_F(GunSightIndicatorTest, ReticleWithoutSizeTakesTheFullFireSpreadAndAnUnchangedSpreadIsNotRedrawn) {
    // Maximum and minimum are both 0, so the usual start value would be 0 / 0. The aspect is
    // expected to be 1 instead of an undefined number.
    indicator->SetGunSightDimesions(0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 5, 0.5f, true);
    indicator->SetStartFire();
    RunFrames(1);
    indicator->SetFireAspect();
    EXPECT_EQ(indicator->actualFireAspect, 1);

    // A barrel other than 0 is needed here, or the real sizes would be ignored as a repeated
    // report.
    Dimensions(1);
    RunFor(3);  // settled at rest
    // A marker size that the reticle never computes itself: any redraw would replace it with 70 by
    // 50.
    indicator->sprite->GetRectTransform()->SizeDelta({1, 1});
    RunFrames(2);
    EXPECT_EQ(Drawn(), Vector2(1, 1));
}

// The own vehicle's first weapon on the test map, firing at a wall 30 m ahead: the shell's angle
// off the aimed point is its share of the spread.
class GunSightIndicatorOnTheMapTest : public TestMapHudFixture {
protected:
    static GunSightIndicator& Reticle() { return *Gui().gameNguiController->gunSightIndicator; }
    // Fires once and returns the angle between the new shell's direction and the line from it to
    // the aimed point. Earlier shells are switched off first, so that the search after the shot
    // does not pick them up.
    double FireOneShotAndTakeItsDeviation(Weapon& w) {
        for (Shell* s : engine::FindObjectsOfType<Shell>()) s->GetGameObject().SetActive(false);
        // Puts the last shot far in the past, so the reload time does not hold back this one.
        w.lastShotTime = w.lastLaunchedShellTime = -100;
        w.FireShell(true);
        // Stays negative if no shell was found, which no real angle can be; the caller checks for
        // this on the rested shot.
        double angle = -1;
        for (Shell* s : engine::FindObjectsOfType<Shell>())
            angle = Vector3::Angle(s->GetTransform().Forward(), w.gunSightTarget.point - s->GetTransform().Position());
        return angle;
    }
};

// The reticle at rest and the reticle a shot has just opened, as the weapon reads them for the
// next shot: with and without assisted aiming, the contracted reticle scatters far less.
TEST_F(GunSightIndicatorOnTheMapTest, ShotsScatterLessWithTheReticleContractedThanJustAfterAShotOpenedIt) {
    Weapon& w = *own->WeaponHubs.front().weapon;
    const engine::Transform& body = own->GetTransform();
    Wall("Backstop", body.Position() + body.Forward() * 30 + Vector3(0, 2, 0), {30, 10, 1});
    for (bool assisted : {false, true}) {
        SCOPED_TRACE(assisted ? "assisted aiming" : "plain aiming");
        if (assisted) engine::SceneObject::Create("AssistedAiming").AddComponent<AssistedAimingController>()._UseAssistedAiming = true;
        double contracted = 0, open = 0;
        for (int i = 0; i < 6; ++i) {
            // Gives the reticle time to close after the previous round, since the shot at the end
            // of each round opens it again.
            RunFor(2.2);
            ASSERT_LT(Reticle().actualAspect, 0.05f);
            const double rested = FireOneShotAndTakeItsDeviation(w);
            ASSERT_GE(rested, 0);
            contracted += rested;
            // The weapon must run for a frame before the opened reticle can be read; waiting
            // longer would let it shrink.
            RunFrames(1);
            ASSERT_GT(Reticle().actualAspect, 0.95f);  // the shot itself opened the reticle
            open += FireOneShotAndTakeItsDeviation(w);
        }
        EXPECT_GT(open, 0);
        // Six deviations of each kind are summed, so no single shot decides, and the open sum must
        // be more than four times the contracted one.
        EXPECT_LT(contracted * 4, open) << contracted << " " << open;
    }
}

// Under full auto-aim on an enemy the fire size carries the vehicle's auto-aim factor, except
// where assisted aiming is in use; the drawn size never does.
TEST_F(GunSightIndicatorOnTheMapTest, FullAutoAimOnAnEnemyScalesTheFireSizeUnlessAssistedAimingIsInUse) {
    GunSightIndicator& reticle = Reticle();
    RunFor(3);
    // Barrel 99 makes this count as a new report. No frame runs from here on, so the aspect of 0.5
    // set below does not move between the cases.
    reticle.SetGunSightDimesions(99, 2, 3, 0.5f, 1, 1.5f, 0.25f, 1, 1, 0, 0, false);
    own->AutoAimShellDispersionMultiplier = 1.5f;
    reticle.actualAspect = 0.5f;
    const float w0 = reticle.baseDimension.x;
    ASSERT_GT(w0, 0);
    struct Case { const char* name; bool autoAim, enemy, assisted; float fireSize; };
    // With an enemy the maximum of 1 times the aspect gives 0.5, above the minimum of 0.25, and
    // full auto-aim multiplies it by 1.5 to 0.75 of the base width. Without an enemy 2 * 0.5
    // equals the minimum of 1, and no factor applies.
    const Case cases[] = {
        {"auto-aim on an enemy", true, true, false, w0 * 0.5f * 1 * 1.5f},
        {"auto-aim, no enemy", true, false, false, w0 * 1},
        {"manual aim on an enemy", false, true, false, w0 * 0.5f},
        {"assisted aiming", true, true, true, w0 * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssistedAimingController::Instance()->_UseAssistedAiming = c.assisted;
        Cam().IsAutoAim(c.autoAim);
        // Clears the enemy state left by the previous case before the current one may set it
        // again.
        reticle.SetBasicColor();
        if (c.enemy) reticle.SetTargetColor();
        reticle.DeactivateSniper();  // resized with the pair in force
        EXPECT_NEAR(reticle.ReticleSizeForFire(), c.fireSize, 1e-3f);
    }
}

} // namespace zv::test
