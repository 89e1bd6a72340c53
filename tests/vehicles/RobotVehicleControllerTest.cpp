/*
 * Follows robot vehicles from set-up to destruction: joint lookup, engine sound, graphics quality,
 * collider layers and the wreck. Tests usually get a placed and set-up robot from Robot.
 * DestroyTank draws one of two variants, so tests that need a given one repeat with fresh robots,
 * mostly through DestroyedAs. Variant 1 leaves no wreck; variant 2 shows one, which then falls
 * with a flying robot, is detached from a walking one or stands still with a riding one. The timed
 * parts depend on how many simulated seconds the test lets pass.
 */
#include "vehicles/RobotVehicleController.h"

#include <string>
#include <vector>

#include "RobotFixture.h"
#include "core/GameLayerUtils.h"
#include "core/GameObjectUtils.h"
#include "content/WreckTemplates.h"
#include "engine/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/presentation/Audio.h"
#include "vehicles/FlyingVehicleParameters.h"
#include "vehicles/PlayerWheelsController.h"
#include "vehicles/RidingVehicleController.h"
#include "vehicles/StepController.h"
#include "vehicles/TrackStrafeController.h"
#include "vehicles/WalkingVehicleController.h"
#include "weapons/Weapon.h"

namespace zv::test {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

class RobotVehicleControllerTest : public RobotFixture {
protected:
    void SetUp() override {
        RobotFixture::SetUp();
        content::BuildExplosionManager();
    }

    // Places the prefab, lets one frame pass and only then applies the settings. The cast gives
    // null, reported as a failure, if the prefab carries some other vehicle controller. The scene
    // owns the result, so the reference is good only until the object is destroyed.
    RobotVehicleController& Robot(const std::string& path, Vector3 at = {50, 0, 50}, bool isMine = false) {
        SceneObject& obj = Place(path, at);
        RunFrames(1);
        auto* robot = dynamic_cast<RobotVehicleController*>(&SetUpVehicle(obj, isMine));
        EXPECT_NE(robot, nullptr);
        return *robot;
    }

    // Destroys fresh robots until one ends the given way.
    RobotVehicleController& DestroyedAs(const std::string& path, int variant, Vector3 at = {50, 0, 50}) {
        // The limit keeps a variant that is never drawn from hanging the test. If both were
        // equally likely, 40 misses in a row would have a chance of about one in 10^12.
        for (int attempt = 0; attempt < 40; ++attempt) {
            RobotVehicleController& robot = Robot(path, at);
            robot.DestroyTank();
            if (robot.DestroyVariant() == variant) return robot;
            // The rejected robot is removed and a frame is run before the next one is placed on
            // the same spot.
            engine::Destroy(&robot.GetGameObject());
            RunFrames(1);
        }
        ADD_FAILURE() << "variant " << variant << " never drawn";
        // The failure is already recorded; this intact robot only gives the caller a valid
        // reference to go on with.
        return Robot(path, at);
    }

    // Row 4 has to stay the template with two weapon hubs, since the barrel numbering test counts
    // on exactly two.
    static std::string TwinGunPath() { return content::StrafingVehicleRows()[4].prefabPath; }
    static bool Active(const engine::Ref<SceneObject>& obj) { return obj && obj->ActiveInHierarchy(); }
};

TEST_F(RobotVehicleControllerTest, JointsComeFromTheTemplateFieldsAndBarrelsAreNumberedAcrossWeapons) {
    RobotVehicleController& twin = Robot(TwinGunPath());
    ASSERT_NE(twin.TorsoJoint.Get(), nullptr);
    EXPECT_EQ(twin.GetJointTurret(), twin.TorsoJoint.Get());
    EXPECT_EQ(twin.GetJointGunMantlet(), twin.WeaponJoint.Get());
    EXPECT_EQ(twin.GetJointGunBarrel(), twin.PointForGunSightRaycast.Get());
    ASSERT_EQ(twin.WeaponHubs.size(), 2u);
    EXPECT_EQ(twin.WeaponHubs[0].weapon->barrel.barrelIndex, 0);
    // The index runs on across the hubs; counting anew in each weapon would give 0 here as well.
    EXPECT_EQ(twin.WeaponHubs[1].weapon->barrel.barrelIndex, 1);

    // Without a gun-sight point the ray starts at the weapon joint.
    RobotVehicleController& walker = Robot(WalkerPath(), {70, 0, 50});
    EXPECT_EQ(walker.PointForGunSightRaycast.Get(), nullptr);
    EXPECT_EQ(walker.GetJointGunBarrel(), walker.WeaponJoint.Get());
    EXPECT_EQ(walker.GetJointTurret(), walker.TorsoJoint.Get());
    // The blob shadow is found beside the detailed model.
    EXPECT_TRUE(walker.BlobShadow);
    EXPECT_EQ(walker.Lod0(), &walker.lod0_tank->GetTransform());
}

TEST_F(RobotVehicleControllerTest, MissingJointFieldsAreLoggedAndTheRobotCarriesOnToItsEnd) {
    SceneObject& obj = SceneObject::Create("bare");
    obj.AddComponent<engine::Rigidbody>();
    obj.AddComponent<TrackStrafeController>();
    auto& robot = obj.AddComponent<RobotVehicleController>();
    // The errors are expected straight after AddComponent, before any frame has run, so the joints
    // are looked up while the component is being added. The rigidbody and the strafe controller
    // therefore go on first.
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Failed to find PointForGunSightRaycast"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Failed to find jointGunMantlet"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "not find joint turret:joint_turret"));
    RunFrames(2);
    // SetupSettings is not called here; the robot has to become ready by itself within two frames,
    // in spite of the logged errors.
    EXPECT_TRUE(robot.isSetupReady);
    // Neither wreck, smoke nor joints: both ends skip what is missing.
    robot.DestroyTank();
    // Eleven seconds also cover the ten-second mark at which a flying wreck freezes, so delayed
    // steps due by then run with the parts missing.
    RunFor(11);
    EXPECT_EQ(robot.CurrentHP(), 0);
    EXPECT_TRUE(robot.isTankParalized());
}

TEST_F(RobotVehicleControllerTest, EngineKeepsItsBusySoundWhileOnlySteeredAndFadesWithoutInput) {
    RobotVehicleController& robot = Robot(TwinGunPath(), {50, 0, 50}, true);
    engine::AudioSource& busy = *robot.engineBusy;
    engine::AudioSource& idle = *robot.engineIdle;
    ASSERT_GT(robot.engineBusyVolume, 0);

    // The arguments are elapsed time, speed, throttle and steering. Here the robot stands and is
    // only steered.
    robot.UpdateEngineAudioAccordingToSpeed(0.1f, 0, 0, 1);
    EXPECT_FLOAT_EQ(busy.Volume(), robot.engineBusyVolume * 0.9f);
    EXPECT_FALSE(busy.mute);
    EXPECT_TRUE(idle.mute);
    EXPECT_FLOAT_EQ(busy.Pitch(), robot.engineBusyPitch);

    // Revving on the spot with the throttle alone works the busy engine too.
    busy.Volume(0.1f);
    // One call lifts the volume from 0.1 straight to nine tenths of the busy volume: it rises at
    // once and only its fading takes time.
    robot.UpdateEngineAudioAccordingToSpeed(0.1f, 0, 1, 0);
    EXPECT_FLOAT_EQ(busy.Volume(), robot.engineBusyVolume * 0.9f);

    // Standing with no input: 0.3 x 2 per second.
    busy.Volume(0.7f);
    // Half a second at 0.6 per second takes off 0.3, so 0.7 becomes 0.4.
    robot.UpdateEngineAudioAccordingToSpeed(0.5f, 0, 0, 0);
    EXPECT_NEAR(busy.Volume(), 0.4f, 1e-5f);

    // Moving, the own robot's steering alone raises the pitch; without a top speed there is no rise
    // by speed.
    robot.maxSpeed = 0;
    // The speed is 100 with a top speed of 0, so a plain ratio of the two would divide by zero.
    // The pitch must rise by the 0.3 for steering alone.
    robot.UpdateEngineAudioAccordingToSpeed(0.1f, 100, 0, 1);
    EXPECT_FLOAT_EQ(busy.Pitch(), robot.engineBusyPitch + 0.3f);
    robot.UpdateEngineAudioAccordingToSpeed(0.1f, 100, 0, 0);
    EXPECT_FLOAT_EQ(busy.Pitch(), robot.engineBusyPitch);

    // Destroyed: silenced and switched off for good.
    robot.DestroyTank();
    RunFrames(2);
    EXPECT_TRUE(busy.mute && idle.mute);
    EXPECT_FALSE(busy.GetGameObject().ActiveSelf());
    EXPECT_FALSE(idle.GetGameObject().ActiveSelf());
    // More frames after the switch-off make sure that the regular per-frame sound update does not
    // bring the idle source back.
    RunFrames(4);
    EXPECT_FALSE(idle.GetGameObject().ActiveSelf());
}

TEST_F(RobotVehicleControllerTest, LowGraphicsQualityHidesTheQualityObjectsUntilSwitchedBack) {
    RobotVehicleController& robot = Robot(WalkerPath());
    // With an empty list both loops below would pass without checking anything.
    ASSERT_FALSE(robot.graphicQualityObject.empty());
    robot.ApplyGraphicsQuality(true);
    EXPECT_TRUE(robot.isGfxLowQuality);
    for (auto& obj : robot.graphicQualityObject) EXPECT_FALSE(obj->ActiveSelf());
    robot.ApplyGraphicsQuality(false);
    for (auto& obj : robot.graphicQualityObject) EXPECT_TRUE(obj->ActiveSelf());
}

TEST_F(RobotVehicleControllerTest, OwnRobotsCollidersAndFeetSitOnTheOwnVehicleLayer) {
    const int myLayer = GameLayerUtils::GetMyTankColliderLayer();
    RobotVehicleController& own = Robot(WalkerPath(), {50, 0, 50}, true);
    RobotVehicleController& other = Robot(WalkerPath(), {80, 0, 50}, false);
    auto layersOf = [&](RobotVehicleController& robot, bool expectOwn) {
        int colliders = 0, feet = 0;
        // Inactive children are included, so a part that is hidden now cannot turn up later on the
        // wrong layer.
        for (engine::Transform* t : GameObjectUtils::GetAllChildrenIncludeInactive(robot.GetTransform())) {
            SceneObject& obj = t->GetGameObject();
            const bool isColliders = obj.Name() == robot.CollidersName();
            const bool isFoot = obj.GetComponent<StepController>() != nullptr;
            colliders += isColliders;
            feet += isFoot;
            if (isColliders || isFoot) {
                // Comparing with expectOwn tests both directions: on the own robot each of these
                // objects must be on the layer, on the other robot none may be.
                EXPECT_EQ(obj.Layer() == myLayer, expectOwn) << obj.Name();
                for (engine::Transform* below : GameObjectUtils::GetAllChildrenIncludeInactive(*t))
                    EXPECT_EQ(below->GetGameObject().Layer() == myLayer, expectOwn) << below->GetGameObject().Name();
            }
        }
        // The hull's and the torso's hit colliders, and four feet.
        EXPECT_EQ(colliders, 2);
        EXPECT_EQ(feet, 4);
    };
    layersOf(own, true);
    layersOf(other, false);
}

TEST_F(RobotVehicleControllerTest, DestructionDrawsBothVariantsAndTheLogNamesEach) {
    // Indexed by variant, so slot 0 stays unused. The two assertions in the loop keep the index
    // within the array.
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        // The robots stand on a 4 by 4 grid with 4 between neighbours: i = 5 gives x = 40 + 4 * 1
        // and z = 40 + 4 * 1, that is (44, 44).
        RobotVehicleController& robot = Robot(TwinGunPath(), {40.0f + 4 * (i % 4), 0, 40.0f + 4 * (i / 4)});
        robot.DestroyTank();
        ASSERT_GE(robot.DestroyVariant(), 1);
        ASSERT_LE(robot.DestroyVariant(), 2);
        ++counts[robot.DestroyVariant()];
        EXPECT_FALSE(GameObjectUtils::GetChildByName(robot.GetTransform(), robot.TankClashColliderName())->ActiveSelf());
        EXPECT_TRUE(robot.isTankParalized());
        engine::Destroy(&robot.GetGameObject());
    }
    // With an even draw, the chance that 16 robots all end the same way is 2 / 2^16, about 1 in
    // 33,000.
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);
    // Equal counts mean one log line for each destruction, carrying the variant that was really
    // used.
    EXPECT_EQ(log->Count("Destroy: 1"), counts[1]);
    EXPECT_EQ(log->Count("Destroy: 2"), counts[2]);
}

TEST_F(RobotVehicleControllerTest, BurstVariantLeavesNoWreck) {
    RobotVehicleController& robot = DestroyedAs(TwinGunPath(), 1);
    EXPECT_FALSE(robot.lod0_tank->ActiveSelf());
    EXPECT_FALSE(robot.lod0_wreck->ActiveSelf());
    EXPECT_FALSE(robot.BlobShadow->ActiveSelf());
    EXPECT_TRUE(robot.rigidbody()->IsKinematic());
    EXPECT_FALSE(robot.smokeEffect);
    // A repeated report ends nothing a second time.
    robot.DestroyTank();
    EXPECT_FALSE(robot.lod0_wreck->ActiveSelf());
}

TEST_F(RobotVehicleControllerTest, FlyingWreckFallsForTenSecondsAndFreezes) {
    auto& robot = DestroyedAs(FlyerPath(), 2, {50, 12, 50});
    ASSERT_NE(dynamic_cast<FlyingVehicleParameters*>(&robot), nullptr);
    engine::Rigidbody& body = *robot.rigidbody();
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.UseGravity());
    EXPECT_FLOAT_EQ(body.Drag(), 0);
    EXPECT_TRUE(robot.lod0_wreck->ActiveSelf());
    EXPECT_FALSE(robot.lod0_tank->ActiveSelf());
    // A flying wreck stays with its body.
    EXPECT_TRUE(robot.IsItMyChild(&robot.lod0_wreck->GetTransform()));
    const float startY = robot.GetTransform().Position().y;
    RunFor(1);
    // Free fall covers almost 5 m in the first second, so a drop of 1 leaves ample room for the
    // step size.
    EXPECT_LT(robot.GetTransform().Position().y, startY - 1);
    // Together with the second before, 10.1 s have passed, just beyond the moment of freezing.
    RunFor(9.1);
    EXPECT_TRUE(body.IsKinematic());
    const Vector3 rest = robot.GetTransform().Position();
    RunFor(1);
    EXPECT_EQ(robot.GetTransform().Position(), rest);
}

TEST_F(RobotVehicleControllerTest, WalkingWreckKeepsTheAimSmokesUpwardsAndVanishesWithItsShadowAfterTwoMinutes) {
    // The torso and guns were turned when the robot went down.
    RobotVehicleController* robot = nullptr;
    // DestroyedAs does not fit here, because the joints must be turned between the set-up and
    // DestroyTank. This loop repeats its search with that step added.
    for (int attempt = 0; attempt < 40 && !robot; ++attempt) {
        RobotVehicleController& r = Robot(WalkerPath());
        r.TorsoJoint->SetLocalRotation(Quaternion::Euler(0, 40, 0));
        r.WeaponJoint->SetLocalRotation(Quaternion::Euler(-5, 0, 0));
        r.DestroyTank();
        if (r.DestroyVariant() == 2) robot = &r;
        else engine::Destroy(&r.GetGameObject());
    }
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(dynamic_cast<WalkingVehicleController*>(robot), nullptr);
    EXPECT_TRUE(robot->rigidbody()->IsKinematic());
    EXPECT_FALSE(robot->rigidbody()->UseGravity());
    EXPECT_TRUE(robot->lod0_wreck->ActiveSelf());
    EXPECT_FALSE(robot->BlobShadow->ActiveSelf());
    // Unlike a flying wreck, this one is moved out of the robot's hierarchy and hangs under the
    // object named "Temp".
    EXPECT_EQ(robot->lod0_wreck->GetTransform().Parent()->GetGameObject().Name(), "Temp");
    // The wreck has joints of its own, so the torso and weapon angles must be carried over or the
    // guns would jump back to their rest pose.
    EXPECT_TRUE(robot->WreckTorsoJoint->LocalRotation() == Quaternion::Euler(0, 40, 0));
    EXPECT_TRUE(robot->WreckWeaponJoint->LocalRotation() == Quaternion::Euler(-5, 0, 0));

    ASSERT_TRUE(robot->smokeEffect);
    EXPECT_EQ(robot->smokeEffect->GetTransform().Parent(), robot->jointWreckSmokeEffect.Get());
    // Whatever the wreck's attitude, the smoke rises.
    robot->smokeEffect->GetTransform().SetRotation(Quaternion::Euler(30, 70, 10));
    // The effect was just tilted by hand. Within these frames its forward axis must point up
    // again, so the direction is corrected while running and not only when the smoke is created.
    RunFrames(3);
    const Vector3 up = robot->smokeEffect->GetTransform().Forward();
    EXPECT_NEAR(up.y, 1, 1e-4f);

    // Quarter-second steps keep the long wait cheap. About 115 s have passed at the first check
    // and 120.5 s at the second, one on either side of the two minutes.
    RunFor(115, 0.25f);
    EXPECT_TRUE(robot->lod0_wreck->ActiveSelf());
    RunFor(5.5, 0.25f);
    EXPECT_FALSE(robot->lod0_wreck->ActiveSelf());
    EXPECT_FALSE(robot->BlobShadow->ActiveSelf());
}

TEST_F(RobotVehicleControllerTest, RidingWreckStopsItsWheelsAndFreezesWhereItStands) {
    auto& robot = DestroyedAs(content::RidingVehiclePrefabPath, 2);
    ASSERT_NE(dynamic_cast<RidingVehicleController*>(&robot), nullptr);
    auto* wheels = dynamic_cast<PlayerWheelsController*>(robot.ParametersController);
    ASSERT_NE(wheels, nullptr);
    ASSERT_EQ(wheels->wheels.size(), 6u);
    // The base class looked up the riding names.
    EXPECT_TRUE(robot.tankCulledCollider);
    EXPECT_EQ(robot.GetColliders()->Name(), "Hitcollider");

    // The wheel colliders must be off already when DestroyTank returns, before another frame runs.
    for (const auto& wheel : wheels->wheels) EXPECT_FALSE(wheel.col->Enabled());
    EXPECT_TRUE(robot.lod0_wreck->ActiveSelf());
    ASSERT_TRUE(robot.smokeEffect);
    robot.smokeEffect->GetTransform().SetRotation(Quaternion::Euler(20, 0, 40));
    RunFrames(3);
    EXPECT_NEAR(robot.smokeEffect->GetTransform().Forward().y, 1, 1e-4f);
    // The freeze is checked only after three frames, unlike the walking wreck, which is kinematic
    // right after DestroyTank.
    EXPECT_TRUE(robot.rigidbody()->IsKinematic());
    const Vector3 at = robot.GetTransform().Position();
    RunFor(2);
    EXPECT_EQ(robot.GetTransform().Position(), at);
    // By now over 122 s have passed, so the two-minute removal of walking wrecks must not apply to
    // riding ones.
    RunFor(120, 0.25f);
    EXPECT_TRUE(robot.lod0_wreck->ActiveSelf());
}

} // namespace
} // namespace zv::test
