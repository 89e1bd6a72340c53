/*
 * Runs a walking rig and a six-wheeled riding rig on flat ground and checks how injected keys and
 * axes turn into speed, position, animation and rigidbody state. Each test spawns its rig through
 * Rig, injects input, advances frames and then reads the controller, the animator and the
 * transform. Injected input stays in force until it is set again, so the order of presses,
 * releases and frames is part of what is tested.
 */
#include "vehicles/RobotRideController.h"
#include "vehicles/RobotWalkController.h"

#include <cmath>
#include <string>

#include "EngineTest.h"
#include "content/RobotRigTemplates.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/presentation/Animator.h"
#include "vehicles/RobotCollider.h"

namespace zv::test {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::SceneObject;
using engine::Vector3;

// Flat ground and the keyboard rigs placed on it.
class RobotRigTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& ground = SceneObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a rig's y is its
        // height over the ground.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});
    }

    SceneObject& Rig(const char* path, Vector3 at) {
        engine::Ref<SceneObject> prefab = engine::Resources::Load(path);
        EXPECT_TRUE(prefab);
        SceneObject* obj = engine::Instantiate(*prefab, at, engine::Quaternion::identity());
        EXPECT_NE(obj, nullptr);
        return *obj;
    }
};

TEST_F(RobotRigTest, WalkerWalksAtItsSpeedAtOnceAndReversesItsGaitAtTheSameTime) {
    SceneObject& obj = Rig(content::RobotWalkRigPath, {0, 0.2f, 0});
    auto& walk = *obj.GetComponent<RobotWalkController>();
    auto& animator = *obj.GetComponent<engine::Animator>();
    RunFrames(2);
    engine::Transform& t = obj.GetTransform();
    const float dt = 1.0f / 60.0f;

    Input::InjectKey(KeyCode::W, true);
    // The first frame takes in the key press; the step is then measured over the second frame
    // alone.
    RunFrames(1);
    float z = t.Position().z;
    RunFrames(1);
    // Only the sign of speed counts: full walking speed from the first frames.
    EXPECT_NEAR(t.Position().z - z, walk.MaxSpeed * dt, 1e-4f);
    EXPECT_GT(walk.speed, 0);
    // The position is checked at once, but the animator state only after another 40 frames, about
    // two thirds of a second.
    RunFrames(40);
    EXPECT_EQ(animator.GetInteger(RobotWalkController::ANIMATOR_WALKING_PROPERTY), RobotWalkController::WALK_FORWARD);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(RobotWalkController::WalkForwardState));
    const float phase = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;

    // W is still held here, so this also fixes the precedence: with both keys down, S wins and the
    // sign flips within one frame.
    Input::InjectKey(KeyCode::S, true);
    z = t.Position().z;
    RunFrames(1);
    EXPECT_LT(walk.speed, 0);
    EXPECT_NEAR(t.Position().z - z, -walk.MaxSpeed * dt, 1e-4f);
    const engine::AnimatorStateInfo now = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(now.IsName(RobotWalkController::WalkBackwardState)) << now.name;
    // The gait keeps its phase: at most one frame further on.
    EXPECT_NEAR(now.normalizedTime, phase, 2 * dt / 1.2f);

    // Released, it coasts to rest and stands.
    Input::InjectKey(KeyCode::W, false);
    Input::InjectKey(KeyCode::S, false);
    RunFor(3);
    // Both comparisons at rest are exact: the coasting has to end at a true zero, not at a small
    // remainder that still moves the rig.
    EXPECT_EQ(walk.speed, 0);
    z = t.Position().z;
    RunFrames(5);
    EXPECT_EQ(t.Position().z, z);
}

TEST_F(RobotRigTest, WalkerHoversAtItsHeightOverTheGround) {
    SceneObject& obj = Rig(content::RobotWalkRigPath, {10, 0.9f, 0});
    // Three frames are 0.05 s, in which free fall covers only about 0.012 m. Coming down from 0.9
    // to 0.2 in that time means the height is set, not fallen to.
    RunFrames(3);
    EXPECT_NEAR(obj.GetTransform().Position().y, 0.2f, 1e-3f);  // 0.2 m over the ground
}

TEST_F(RobotRigTest, WakeTriggerMakesTheBodyDynamicWhileSomethingIsInside) {
    SceneObject& obj = Rig(content::RobotWalkRigPath, {0, 0.2f, 0});
    // The walker stands still: no key is held, so the rig keeps its place.
    RunFrames(2);
    auto& body = *obj.GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body.IsKinematic());

    SceneObject& crate = SceneObject::Create("crate");
    crate.GetTransform().SetPosition({0, 1.8f, 0});
    crate.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    // Being kinematic, the crate hangs at 1.8 instead of dropping, so it leaves the trigger only
    // when the test moves it.
    crate.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    RunFrames(3);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "Enter colider: crate (BoxCollider)"));

    crate.GetTransform().SetPosition({20, 1.8f, 0});
    RunFrames(3);
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "Exit colider: crate (BoxCollider)"));
}

TEST_F(RobotRigTest, RideRigIsParkedAtRestAndAnyThrottleReleasesIt) {
    SceneObject& obj = Rig(content::RobotRideRigPath, {0, 0.6f, 0});
    auto& ride = *obj.GetComponent<RobotRideController>();
    auto& body = *obj.GetComponent<engine::Rigidbody>();
    RunFor(1);
    EXPECT_TRUE(body.IsKinematic());
    ASSERT_EQ(ride.wheelsData.size(), 6u);
    const Vector3 parked = obj.GetTransform().Position();
    RunFor(1);
    // An exact comparison: a parked rig may not even creep or settle on its suspension.
    EXPECT_EQ(obj.GetTransform().Position(), parked);

    Input::InjectAxis("Vertical", 1);
    Input::InjectAxis("Horizontal", 1);
    RunFor(1);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_GT(ride.speed, 0);
    for (size_t i = 0; i < ride.wheelColliders.size(); ++i) {
        const engine::WheelCollider& col = *ride.wheelColliders[i];
        EXPECT_FLOAT_EQ(col.MotorTorque(), ride.speed * 10);
        EXPECT_FLOAT_EQ(col.BrakeTorque(), 0);
        EXPECT_FLOAT_EQ(col.ForwardFriction().extremumValue, 20000);
        // Only the first two of the six wheels steer, by 30 degrees at full axis; the motor torque
        // above applies to every wheel alike.
        EXPECT_FLOAT_EQ(col.SteerAngle(), i < 2 ? 30.0f : 0.0f);
    }
    EXPECT_GT(obj.GetTransform().Position().z, parked.z + 0.5f);

    // Pulling back against the travel brakes.
    Input::InjectAxis("Vertical", -1);
    RunFrames(3);
    // Braking means throttle against the travel, so the rig must still be rolling forwards after
    // these frames for the brake torque to say anything.
    ASSERT_GT(ride.speed, 0);
    EXPECT_FLOAT_EQ(ride.wheelColliders[0]->BrakeTorque(), 1000);
}

} // namespace
} // namespace zv::test
