/*
 * Checks the walker as a complete vehicle: the parts its template supplies, what its feet do on
 * ground contact, and how its engine loops follow speed. Walker places and sets up the vehicle and
 * fills obj, which Foot needs to find a foot by its path. Foot contacts are produced by moving a
 * foot's transform and running frames, while the engine sound is tested by calling
 * UpdateEngineAudioAccordingToSpeed directly with a squared speed. SniperView switches the HUD
 * over for the tests in which the step sound comes from the vehicle and not from the feet.
 */
#include "vehicles/WalkingVehicleController.h"

#include <cmath>
#include <string>

#include "RobotFixture.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "profile/PropertiesManager.h"
#include "vehicles/FootPrintManager.h"
#include "vehicles/StepController.h"
#include "vehicles/WalkParameters.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class WalkingVehicleControllerTest : public RobotFixture {
protected:
    WalkingVehicleController& Walker(bool isMine = true) {
        // Footprints are a high-quality effect.
        PropertiesManager::IsGameGraphicsLowQuality(false);
        obj = &Place(WalkerPath(), {50, 0, 50});
        RunFrames(1);
        auto* walker = dynamic_cast<WalkingVehicleController*>(&SetUpVehicle(*obj, isMine));
        EXPECT_NE(walker, nullptr);
        return *walker;
    }

    // The HUD set up for the walker, in the sniper view.
    static void SniperView(VehicleController& own) {
        // The HUD gets its vehicle before the sniper view is switched on. A failed ASSERT in here
        // leaves only this helper; the calling test runs on.
        GameGuiManager::Instance()->Setup(&own);
        GameGuiManager::Instance()->ActivateSniper();
        ASSERT_TRUE(GameManager::Instance()->IsActiveSniper());
    }

    StepController& Foot(const std::string& name) {
        return *obj->GetTransform().Find("lod/lod0_tank/" + name)->GetGameObject().GetComponent<StepController>();
    }

    // Returns -1 when there is no trail of this type, so a missing trail cannot pass for one with
    // 0 prints.
    static int Prints(FootPrintEnum type) {
        for (const auto& trail : FootPrintManager::Instance()->footTrails)
            if (trail && trail->footPrintType == type) return trail->footprintCount;
        return -1;
    }

    // The animation lifts the foot and sets it down again.
    void Step(StepController& foot) {
        // The resting position is saved and put back exactly, so repeated steps do not drift.
        // Frames run after both moves so that the foot is seen off the ground before it is seen on
        // it again.
        engine::Transform& t = foot.GetTransform();
        const Vector3 down = t.LocalPosition();
        t.SetLocalPosition(down + Vector3(0, 1.0f, 0));
        RunFrames(3);
        t.SetLocalPosition(down);
        RunFrames(3);
    }

    SceneObject* obj = nullptr;
};

TEST_F(WalkingVehicleControllerTest, WalkerTemplateHasEveryPartUnderTheWalkersNames) {
    WalkingVehicleController& w = Walker();
    EXPECT_EQ(w.TankCulledColliderName(), "CulledCollider");
    EXPECT_EQ(w.TankClashColliderName(), "ClashCollider");
    EXPECT_EQ(w.CollidersName(), "Hitcollider");
    // Barrel and mantlet share one node on a walker.
    EXPECT_EQ(w.JointGunBarrelName(), "gunhands_art");
    EXPECT_EQ(w.JointGunMantletName(), "gunhands_art");
    ASSERT_NE(w.GetJointTurret(), nullptr);
    EXPECT_EQ(w.GetJointTurret()->GetGameObject().Name(), "torso_art");
    ASSERT_NE(w.GetColliders(), nullptr);
    ASSERT_TRUE(w.tankCulledCollider);
    EXPECT_FALSE(w.tankCulledCollider->ActiveSelf());
    EXPECT_TRUE(w.BlobShadow);
    EXPECT_FALSE(log->ContainsSubstring("Failed to find"));
    EXPECT_FALSE(log->ContainsSubstring("not find joint turret"));
    // The first foot to wake gives the vehicle its sniper-view step sound.
    EXPECT_EQ(w.StepAudio.Get(), Foot("foot_FL").stepSound.Get());
    EXPECT_TRUE(w.can_step);
}

TEST_F(WalkingVehicleControllerTest, EachFootContactLeavesAPrintPlaysItsStepAndRaisesDust) {
    Walker();
    // The walker under test uses the first row's print type. Three frames are well inside the 0.3
    // seconds, so the count must still be 0; the half second after that ends the hold.
    const FootPrintEnum type = content::WalkingVehicleRows()[0].footPrint;
    // Standing on the ground from the start is not a step: the foot's first 0.3 seconds are held back.
    RunFrames(3);
    EXPECT_EQ(Prints(type), 0);
    RunFor(0.5);

    // The feet add to one shared trail, so the expected count grows by one per foot, while the
    // sound and dust counters belong to the single foot and stay at 1. The wait of 0.35 seconds
    // before each step is longer than the 0.3 second hold.
    int prints = 0;
    for (const char* name : {"foot_FL", "foot_FR", "foot_RL", "foot_RR"}) {
        StepController& foot = Foot(name);
        RunFor(0.35);
        Step(foot);
        ++prints;
        EXPECT_EQ(Prints(type), prints) << name;
        EXPECT_EQ(foot.stepSound->PlayCount(), 1) << name;
        EXPECT_EQ(foot.FootPrintEffects[0]->PlayCount(), 1) << name;
    }
}

TEST_F(WalkingVehicleControllerTest, InTheSniperViewFeetLeavePrintsAndDustButStaySilent) {
    WalkingVehicleController& w = Walker();
    RunFor(0.5);
    SniperView(w);
    StepController& foot = Foot("foot_RR");
    // The same step as in the test above, so the print and the dust prove that the contact was
    // noticed and only the sound was held back.
    Step(foot);
    EXPECT_EQ(Prints(content::WalkingVehicleRows()[0].footPrint), 1);
    EXPECT_EQ(foot.FootPrintEffects[0]->PlayCount(), 1);
    EXPECT_EQ(foot.stepSound->PlayCount(), 0);
}

TEST_F(WalkingVehicleControllerTest, EngineLoopsFollowTheSpeed) {
    WalkingVehicleController& w = Walker();
    engine::AudioSource& idle = *w.engineIdle;
    engine::AudioSource& busy = *w.engineBusy;
    struct Case {
        float sqrSpeed;
        float accelG;
        bool idleMuted;
        float idlePitch;  // checked while the idle loop plays
        bool busyMuted;
        float busyPitch;
    };
    // The pitch rises with squared speed over squared top speed, not with speed. At half the top
    // speed the share is 0.25, so the busy pitch is 1.2 + 0.5 * 0.25 = 1.325; at top speed it is
    // 1.7, and full throttle adds 0.3 to make 2.0.
    const float top = 36.0f * 36.0f;
    const Case cases[] = {
        {0, 0, false, 1.0f, true, 1.2f},
        // 0.5 km/h: the busy loop plays and the idle loop is still on below 1 km/h.
        {0.25f, 0, false, 1.0f + 0.5f * 0.25f / top, false, 1.2f + 0.5f * 0.25f / top},
        {top / 4, 0, true, 0, false, 1.2f + 0.5f * 0.25f},
        {top, 0, true, 0, false, 1.7f},
        {top, 1, true, 0, false, 2.0f},  // the own vehicle's throttle raises the busy pitch
    };
    // The rows run in order on one vehicle, and the volume checks after the loop continue from the
    // state they leave.
    for (const Case& c : cases) {
        w.UpdateEngineAudioAccordingToSpeed(0.02f, c.sqrSpeed, c.accelG, 0);
        EXPECT_EQ(idle.mute, c.idleMuted) << c.sqrSpeed;
        if (!c.idleMuted) {
            EXPECT_FLOAT_EQ(idle.Pitch(), c.idlePitch) << c.sqrSpeed;
        }
        EXPECT_EQ(busy.mute, c.busyMuted) << c.sqrSpeed;
        EXPECT_FLOAT_EQ(busy.Pitch(), c.busyPitch) << c.sqrSpeed;
    }
    // The busy loop fades in toward its full volume, 10 a second.
    w.UpdateEngineAudioAccordingToSpeed(0.0f, 0, 0, 0);
    // Standing still puts the busy loop back to 0.9 of its full volume, the point from which the
    // next fade starts.
    EXPECT_FLOAT_EQ(busy.Volume(), w.engineBusyVolume * 0.9f);
    // 0.005 seconds at 10 a second adds 0.05. The following 0.1 seconds would add 1, so the volume
    // stops at its full value.
    w.UpdateEngineAudioAccordingToSpeed(0.005f, top, 0, 0);
    EXPECT_FLOAT_EQ(busy.Volume(), w.engineBusyVolume * 0.9f + 0.05f);
    w.UpdateEngineAudioAccordingToSpeed(0.1f, top, 0, 0);
    EXPECT_FLOAT_EQ(busy.Volume(), w.engineBusyVolume);
}

TEST_F(WalkingVehicleControllerTest, RemoteWalkersThrottleNeverRaisesTheBusyPitch) {
    WalkingVehicleController& w = Walker(false);
    // Same speed and throttle as the last row of the test above, which gave 2.0 on the own
    // vehicle; here the pitch stays at 1.7.
    w.UpdateEngineAudioAccordingToSpeed(0.02f, 36.0f * 36.0f, 1, 0);
    EXPECT_FLOAT_EQ(w.engineBusy->Pitch(), 1.7f);
}

TEST_F(WalkingVehicleControllerTest, ZeroSpeedLimitGivesNoPitchRiseInsteadOfADivisionByZero) {
    WalkingVehicleController& w = Walker();
    // With no limit to divide by, the speed share counts as 0 and both loops keep their base
    // pitch. The squared speed 0.5 is below 1 km/h but not 0, the range in which both loops play.
    w.maxSpeed = 0;
    w.UpdateEngineAudioAccordingToSpeed(0.02f, 0.5f, 0, 0);
    EXPECT_FLOAT_EQ(w.engineIdle->Pitch(), 1.0f);
    EXPECT_FLOAT_EQ(w.engineBusy->Pitch(), 1.2f);
}

TEST_F(WalkingVehicleControllerTest, DestroyedWalkerSilencesAndHidesItsEngineLoops) {
    WalkingVehicleController& w = Walker();
    w.CurrentHP(0);
    // A squared speed of 100 would keep the busy loop playing on a living walker, so the silence
    // comes from the hit points being 0.
    w.UpdateEngineAudioAccordingToSpeed(0.02f, 100, 0, 0);
    EXPECT_TRUE(w.engineIdle->mute);
    EXPECT_TRUE(w.engineBusy->mute);
    EXPECT_FALSE(w.engineIdle->GetGameObject().ActiveSelf());
    EXPECT_FALSE(w.engineBusy->GetGameObject().ActiveSelf());
}

TEST_F(WalkingVehicleControllerTest, SniperViewStepFollowsTheBusyLoopOncePerCycle) {
    WalkingVehicleController& w = Walker();
    SniperView(w);
    engine::AudioSource& busy = *w.engineBusy;
    ASSERT_TRUE(busy.clip);
    // The step is tied to the playback position of the busy clip: halfway through is too early,
    // three quarters is late enough.
    busy.Time(0.5f * busy.clip->length);
    w.UpdateEngineAudioAccordingToSpeed(0.02f, 100, 0, 0);
    EXPECT_EQ(w.StepAudio->PlayCount(), 0);

    busy.Time(0.75f * busy.clip->length);
    w.UpdateEngineAudioAccordingToSpeed(0.02f, 100, 0, 0);
    // The position has not moved between the two calls, so only can_step, cleared by the first
    // one, prevents a second sound.
    w.UpdateEngineAudioAccordingToSpeed(0.02f, 100, 0, 0);
    EXPECT_EQ(w.StepAudio->PlayCount(), 1);
    EXPECT_FALSE(w.can_step);
    // 0.3 of the busy clip's length later the step may sound again.
    RunFor(0.2 * busy.clip->length);
    EXPECT_FALSE(w.can_step);
    RunFor(0.15 * busy.clip->length);
    EXPECT_TRUE(w.can_step);
}

} // namespace
} // namespace zv::test
