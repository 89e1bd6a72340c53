/*
 * Checks a joined vehicle's engine sound, culling, model hiding and water spray, and separately
 * the shifting of mass into a keel that steadies a tipping vehicle. The tests call the vehicle's
 * update methods directly with chosen speeds, angles and time steps, so the expected values can be
 * worked out by hand. The match cases use vehicles joined through the fixture, while the keel
 * cases build two bare bodies with round masses.
 */
#include <gtest/gtest.h>

#include "MatchVehicleFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Renderer.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class KeelAudioCullingTest : public MatchVehicleFixture {
protected:
    // The flag and the shadow are both checked, because a vehicle marked as shown but left without
    // its shadow would be half restored.
    static bool Visible(const VehicleController& v) { return !v.IsCulled() && v.BlobShadow->ActiveSelf(); }
    static bool CulledColliderOn(const VehicleController& v) { return v.tankCulledCollider->ActiveSelf(); }
};

TEST_F(KeelAudioCullingTest, EngineLoopsFollowTheSpeed) {
    VehicleController& own = Own();
    engine::AudioSource& idle = *own.engineIdle;
    engine::AudioSource& busy = *own.engineBusy;
    ASSERT_EQ(own.maxSpeed, 36);
    const float dt = 0.05f;

    // A quarter of the top speed squared, with throttle: the working loop rises and pitches up.
    own.UpdateEngineAudioAccordingToSpeed(dt, 36 * 36 / 4.0f, 1, 0);
    EXPECT_TRUE(idle.mute);
    EXPECT_FALSE(busy.mute);
    // The speed arrives squared and is compared with the squared top speed: 324 / 1296 = 0.25 adds
    // 0.125 to the pitch, and throttle adds another 0.3.
    EXPECT_FLOAT_EQ(busy.Pitch(), own.engineBusyPitch + 0.5f * 0.25f + 0.3f);
    EXPECT_FLOAT_EQ(busy.Volume(), 5 * dt * 2);
    // Twenty steps are enough for the volume to reach its ceiling and stay there. Without throttle
    // the extra 0.3 is gone, leaving 0.5 at full speed.
    for (int i = 0; i < 20; ++i) own.UpdateEngineAudioAccordingToSpeed(dt, 36 * 36, 0, 0);
    EXPECT_FLOAT_EQ(busy.Volume(), own.engineBusyVolume);
    EXPECT_FLOAT_EQ(busy.Pitch(), own.engineBusyPitch + 0.5f);

    // Standing: the idle loop comes back and the working loop fades by 0.6 x the time step.
    own.UpdateEngineAudioAccordingToSpeed(dt, 0, 0, 0);
    EXPECT_FALSE(idle.mute);
    EXPECT_FLOAT_EQ(idle.Pitch(), own.engineIdlePitch);
    // One step takes off 0.6 x 0.05 = 0.03, so the working loop fades out instead of breaking off.
    EXPECT_NEAR(busy.Volume(), own.engineBusyVolume - 0.6f * dt, 1e-5f);
    // Turning on the spot works the engine at its base pitch.
    own.UpdateEngineAudioAccordingToSpeed(dt, 0, 0, 1);
    EXPECT_TRUE(idle.mute);
    EXPECT_FLOAT_EQ(busy.Pitch(), own.engineBusyPitch);
    EXPECT_FLOAT_EQ(busy.Volume(), own.engineBusyVolume * 0.9f);
}

TEST_F(KeelAudioCullingTest, DestroyedVehiclesEngineStopsForGood) {
    VehicleController& own = Own();
    own.CurrentHP(0);
    // Speed and throttle are passed on purpose: zero health has to win over both.
    own.UpdateEngineAudioAccordingToSpeed(0.05f, 100, 1, 0);
    EXPECT_TRUE(own.engineIdle->mute);
    EXPECT_TRUE(own.engineBusy->mute);
    EXPECT_FALSE(own.engineIdle->GetGameObject().ActiveSelf());
    EXPECT_FALSE(own.engineBusy->GetGameObject().ActiveSelf());
}

TEST_F(KeelAudioCullingTest, TemplateWithoutTopSpeedKeepsTheBasePitch) {
    VehicleController& own = Own();
    // A speed share cannot be formed with a top speed of zero, so the pitch must stay at its base
    // instead of becoming infinite.
    own.maxSpeed = 0;
    own.UpdateEngineAudioAccordingToSpeed(0.05f, 0.5f, 0, 0);
    EXPECT_FLOAT_EQ(own.engineIdle->Pitch(), own.engineIdlePitch);
    EXPECT_EQ(own.CurrentSpeedOriginal(), 0);
}

TEST_F(KeelAudioCullingTest, FarVehiclesAreCulledAndComeBack) {
    Gm().isGameStarted = true;
    // As after the first enemy the minimap saw.
    Gm().isCanTurnCullOn = true;
    VehicleController& enemy = Join(1, {80, 0, 80}, false, true);
    ASSERT_TRUE(Visible(enemy));
    enemy.Cull(true);
    EXPECT_TRUE(enemy.IsCulled());
    EXPECT_FALSE(enemy.BlobShadow->ActiveSelf());
    EXPECT_TRUE(CulledColliderOn(enemy));
    enemy.Cull(false);
    EXPECT_TRUE(Visible(enemy));
    EXPECT_FALSE(CulledColliderOn(enemy));
    // Where the match does not allow culling, no stand-in collider either.
    Gm().isCanTurnCullOn = false;
    enemy.Cull(true);
    EXPECT_FALSE(CulledColliderOn(enemy));
}

TEST_F(KeelAudioCullingTest, HostedBotStaysVisibleAndEnemiesStayHiddenBeforeTheBattle) {
    VehicleController& enemy = Join(1, {80, 0, 80}, false, true);
    VehicleController& bot = Join(2, {20, 0, 80}, false, false);
    bot.IsAI(true);
    enemy.Cull(false);
    // Before the start a request to show the enemy has no effect; the same call works below once
    // isGameStarted is set.
    EXPECT_TRUE(enemy.IsCulled());
    // A bot run by this device refuses culling altogether.
    bot.Cull(true);
    EXPECT_TRUE(Visible(bot));
    Gm().isGameStarted = true;
    enemy.Cull(false);
    EXPECT_TRUE(Visible(enemy));
}

TEST_F(KeelAudioCullingTest, NewcomerStaysHiddenForASecond) {
    Gm().isGameStarted = true;
    VehicleController& enemy = Join(1, {80, 0, 80}, false, true);
    enemy.StopCullingAndHideLod();
    EXPECT_TRUE(enemy.IsCulled());
    // While the one-second hold lasts, a request to show the vehicle is ignored. The call is
    // repeated after 1.05 seconds, just past the hold.
    enemy.Cull(false);
    EXPECT_TRUE(enemy.IsCulled());
    RunFor(1.05);
    enemy.Cull(false);
    EXPECT_TRUE(Visible(enemy));
}

TEST_F(KeelAudioCullingTest, SniperViewHidesAndShowsTheOwnModel) {
    VehicleController& own = Own();
    auto* renderer = own.lod0_tank->GetComponent<engine::Renderer>();
    own.HideMesh();
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_FALSE(own.BlobShadow->ActiveSelf());
    own.ShowMesh();
    EXPECT_TRUE(renderer->Enabled());
    // Closed after the vehicle became a wreck: the wreck shows.
    own.HideMesh();
    own.DestroyTank();
    // The wreck is a separate object, so the intact model's renderer must stay off or both would
    // be drawn together.
    own.ShowMesh();
    EXPECT_TRUE(own.lod0_wreck->ActiveSelf());
    EXPECT_FALSE(renderer->Enabled());
}

TEST_F(KeelAudioCullingTest, WaterSprayFollowsTheDirectionOfTravel) {
    VehicleController& own = Own();
    auto playing = [](const ParticlesController& p) { return p.particlesState == ParticlesController::State::Started; };
    // With no backward motion the front emitter is used. An amount of 20 starts the spray and 9
    // stops it, so the threshold lies between them.
    own.UpdateWaterEmitters(20);
    EXPECT_TRUE(playing(*own.frontWaterController));
    EXPECT_FALSE(playing(*own.backWaterController));
    own.UpdateWaterEmitters(9);
    EXPECT_FALSE(playing(*own.frontWaterController));
    EXPECT_FALSE(playing(*own.backWaterController));

    // Reversing through water throws the spray off the back.
    own.rigidbody()->SetIsKinematic(false);
    // The body is made dynamic first because a kinematic one does not take a velocity. The local
    // backward direction is turned into world space so the case holds for any heading.
    own.rigidbody()->SetVelocity(own.GetTransform().TransformDirection({0, 0, -5}));
    own.UpdateWaterEmitters(20);
    EXPECT_FALSE(playing(*own.frontWaterController));
    EXPECT_TRUE(playing(*own.backWaterController));
}

TEST_F(KeelAudioCullingTest, GraphicsQualityObjectsAreNoFiringEffect) {
    VehicleController& own = Own();
    SceneObject& quality = SceneObject::Create("dust for high quality");
    SceneObject& muzzle = SceneObject::Create("muzzle flash");
    own.graphicQualityObject.emplace_back(&quality);
    EXPECT_FALSE(own.CanUseEffect(&quality));
    EXPECT_TRUE(own.CanUseEffect(&muzzle));
}

class KeelTest : public EngineTest {
protected:
    // The body gets its 1000 before the controller is added, since that mass becomes
    // origRigidbodyMass. The keel starts inactive with a mass of 1, the state it must return to.
    VehicleController& Make() {
        SceneObject& obj = SceneObject::Create("tipping");
        obj.AddComponent<engine::Rigidbody>().SetMass(1000);
        SceneObject& keelObj = SceneObject::Create("keel");
        keelObj.GetTransform().SetParent(&obj.GetTransform(), false);
        keelObj.AddComponent<engine::Rigidbody>().SetMass(1);
        keelObj.SetActive(false);
        auto& v = obj.AddComponent<VehicleController>();
        v.keel = &keelObj;
        return v;
    }
    static float KeelMass(const VehicleController& v) { return v.keel->GetComponent<engine::Rigidbody>()->Mass(); }
};

TEST_F(KeelTest, TiltedVehicleTakesUpToThirtyPercentIntoTheKeelAndGivesItBack) {
    VehicleController& v = Make();
    ASSERT_FLOAT_EQ(v.origRigidbodyMass, 1000);
    // A tilt of 31 degrees engages the keel. The full share is 30% of 1000, or 300, moved at 300
    // per second: 0.04 s shifts 12.
    v.ApplyAntiTurnOverIfNeeded(0.04f, 31, 0);
    EXPECT_TRUE(v.keel->ActiveSelf());
    EXPECT_FLOAT_EQ(KeelMass(v), 1 + 12);
    EXPECT_FLOAT_EQ(v.rigidbody()->Mass(), 988);
    // Forty steps could move 480, so this shows the cap: the keel stops at 300 and the body at
    // 700. The tilt is now on the other angle, which counts as well.
    for (int i = 0; i < 40; ++i) v.ApplyAntiTurnOverIfNeeded(0.04f, 0, 45);
    EXPECT_FLOAT_EQ(KeelMass(v), 300);
    EXPECT_FLOAT_EQ(v.rigidbody()->Mass(), 700);

    v.ApplyAntiTurnOverIfNeeded(0.04f, 5, 5);
    EXPECT_FLOAT_EQ(KeelMass(v), 288);
    EXPECT_FLOAT_EQ(v.rigidbody()->Mass(), 712);
    // The remaining mass returns at 12 a step, 24 steps or so. The surplus calls show that the
    // body does not grow past 1000 and the keel keeps its own 1.
    for (int i = 0; i < 40; ++i) v.ApplyAntiTurnOverIfNeeded(0.04f, 5, 5);
    EXPECT_FALSE(v.keel->ActiveSelf());
    EXPECT_FLOAT_EQ(KeelMass(v), 1);
    EXPECT_FLOAT_EQ(v.rigidbody()->Mass(), 1000);
}

TEST_F(KeelTest, FastReversingEngagesTheKeelOnFlatGroundButDrivingForwardDoesNot) {
    VehicleController& v = Make();
    v.isMine = true;
    v.rigidbody()->SetIsKinematic(false);
    v.rigidbody()->SetUseGravity(false);
    // Both angles are zero in this case, so the direction of travel alone decides whether the keel
    // engages.
    v.rigidbody()->SetVelocity({0, 0, 1});
    v.ApplyAntiTurnOverIfNeeded(0.04f, 0, 0);
    EXPECT_FALSE(v.keel->ActiveSelf());
    v.rigidbody()->SetVelocity({0, 0, -1});
    v.ApplyAntiTurnOverIfNeeded(0.04f, 0, 0);
    EXPECT_TRUE(v.keel->ActiveSelf());
}

} // namespace
} // namespace zv::test
