/*
 * Drives a placed walker with injected input, direct calls and hand-made collisions, and checks
 * its speed, gait value, animator state, heading and height. OwnWalker places and sets up the
 * vehicle and fills the fixture's pointers, so it has to run before RunRecording, which reads the
 * walker through them. The expected numbers count on frames of 1/60 second. The control mode is
 * global in PropertiesManager, so tests that inject input choose it first. Tests of remote copies
 * set the vehicle up as not owned and feed it through UpdateWheelsVisualOnlyNet instead of input.
 */
#include "vehicles/WalkParameters.h"

#include <cmath>
#include <string>
#include <vector>

#include "RobotFixture.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animator.h"
#include "profile/PropertiesManager.h"
#include "vehicles/WalkingVehicleController.h"

namespace zv::test {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

class WalkParametersTest : public RobotFixture {
protected:
    // The frame between placing and SetUpVehicle lets the new object's components start first. The
    // argument true makes the vehicle the player's own; the remote tests pass false. With the
    // default rotation the walker faces +z, which is why many tests read forward progress from z.
    WalkParameters& OwnWalker(Vector3 at = {50, 0, 50}, Quaternion rotation = Quaternion::identity()) {
        obj = &Place(WalkerPath(), at, rotation);
        RunFrames(1);
        vehicle = &SetUpVehicle(*obj, true);
        walker = obj->GetComponent<WalkParameters>();
        return *walker;
    }

    // Runs frames and records every change of the gait value and of the animator's state.
    void RunRecording(int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            const int w = walker->Walking();
            // Only changes are stored, so a long steady walk adds one entry, and successive calls
            // continue the same lists.
            if (walks.empty() || walks.back() != w) walks.push_back(w);
            const std::string state = walker->animator->CurrentStateName(0);
            if (states.empty() || states.back() != state) states.push_back(state);
            // Checked on every frame, so an overshoot that is gone again by the end of the run
            // still fails.
            EXPECT_LE(walker->speed(), walker->maxSpeed);
            EXPECT_GE(walker->speed(), -walker->maxReverseSpeed);
        }
    }

    SceneObject* obj = nullptr;
    VehicleController* vehicle = nullptr;
    WalkParameters* walker = nullptr;
    // Both lists start with the standing state, so expected sequences begin with 0 and Idle
    // although no change led there.
    std::vector<int> walks{0};
    std::vector<std::string> states{content::WalkerIdleState};
};

TEST_F(WalkParametersTest, DigitalWalkGoesForwardThenBackwardThroughTheGaitStatesInOrder) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    WalkParameters& w = OwnWalker();
    const Vector3 start = obj->GetTransform().Position();

    Input::InjectAxis("Vertical", 1);
    RunRecording(240);
    EXPECT_FLOAT_EQ(w.speed(), 36.0f);
    const Vector3 ahead = obj->GetTransform().Position();
    EXPECT_GT(ahead.z - start.z, 15.0f);
    // The playback speed follows the walking speed so the feet do not slide.
    EXPECT_FLOAT_EQ(w.animator->speed, 36.0f * w.FootSlideCompensation);
    // For a walker the two track fields carry the playback speed and the gait value, 1 for
    // forward. They are the same pair, in the same order, that UpdateWheelsVisualOnlyNet takes on
    // a remote copy.
    EXPECT_FLOAT_EQ(w.leftTrackRpm, w.animator->speed);
    EXPECT_FLOAT_EQ(w.rightTrackRpm, 1.0f);

    // The walker still moves forward when the axis flips, so it may carry on past the recorded
    // point before it turns back; the position check leaves 15 units for that.
    Input::InjectAxis("Vertical", -1);
    RunRecording(480);
    EXPECT_FLOAT_EQ(w.speed(), -30.0f);
    EXPECT_LT(obj->GetTransform().Position().z, ahead.z + 15.0f);

    Input::InjectAxis("Vertical", 0);
    bool heldStopStep = false;
    // One frame per pass, because the stop step shows only while the animator blends. Blending,
    // gait 0 and exactly the negative first-step speed must all hold in the same frame.
    for (int i = 0; i < 240; ++i) {
        RunRecording(1);
        if (w.animator->IsInTransition(0) && w.Walking() == 0 && w.speed() == -w.FirstStepSpeed) heldStopStep = true;
    }
    // The stop step runs at the first-step speed, backwards after walking backwards.
    EXPECT_TRUE(heldStopStep);
    EXPECT_EQ(w.speed(), 0.0f);
    // No 0 stands between 1 and -1: flipping the axis takes the gait straight from forward to
    // backward.
    EXPECT_EQ(walks, (std::vector<int>{0, 1, -1, 0}));
    EXPECT_EQ(states, (std::vector<std::string>{"Idle", "Walk", "WalkBack", "Idle"}));
}

TEST_F(WalkParametersTest, ReleasedThrottleDecaysIntoTheStopStepAndThenStands) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    WalkParameters& w = OwnWalker();
    Input::InjectAxis("Vertical", 1);
    RunFrames(240);
    // Once the axis is released the speed falls by 20 a second: two frames take 2 * 20 / 60 = 0.67
    // off 36 and leave about 35.33.
    Input::InjectAxis("Vertical", 0);
    RunFrames(2);
    // Decay, not during an animator transition.
    EXPECT_NEAR(w.speed(), 36.0f - 2 * 20.0f / 60.0f, 0.01f);
    bool sawStep = false;
    // Ends as soon as the step was seen and the speed is 0; 300 frames, 5 seconds, is the upper
    // limit.
    for (int i = 0; i < 300 && !(sawStep && w.speed() == 0); ++i) {
        RunFrames(1);
        if (w.speed() == w.FirstStepSpeed && w.animator->IsInTransition(0)) sawStep = true;
    }
    EXPECT_TRUE(sawStep);
    EXPECT_EQ(w.speed(), 0.0f);
    EXPECT_EQ(w.Walking(), WalkParameters::WALK_IDLE);
}

TEST_F(WalkParametersTest, AnalogControlNeverWalksBackwards) {
    PropertiesManager::JoyType(JoyTypeEnum::Analog);
    WalkParameters& w = OwnWalker();
    // The stick is pulled fully back, yet in analog mode the speed comes out positive and the gait
    // goes from 0 to 1 and stays there.
    Input::InjectAxis("Vertical", -1);
    RunRecording(180);
    EXPECT_GT(w.speed(), 0.0f);
    EXPECT_EQ(walks, (std::vector<int>{0, 1}));
}

TEST_F(WalkParametersTest, DigitalSteeringAloneWalksTheTurnAtHalfTopSpeed) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    WalkParameters& w = OwnWalker();
    const Vector3 start = obj->GetTransform().Position();
    // Half of the top speed 36 is 18, and the expected 18.2 adds one frame's gain of 12 / 60 =
    // 0.2. One second at 40 degrees a second turns the body by about 40, inside the bounds of 30
    // and 45.
    Input::InjectAxis("Horizontal", 1);
    RunFrames(60);
    EXPECT_NEAR(w.speed(), 18.0f + 12.0f / 60.0f, 0.01f);
    EXPECT_EQ(w.Walking(), WalkParameters::WALK_FORWARD);
    // Clockwise at the template's 40 degrees a second, while walking.
    const float yaw = obj->GetTransform().EulerAngles().y;
    EXPECT_GT(yaw, 30.0f);
    EXPECT_LT(yaw, 45.0f);
    EXPECT_GT(Vector3::Distance(obj->GetTransform().Position(), start), 3.0f);
}

TEST_F(WalkParametersTest, KeyboardStrafeTurnsWhileWalkingThenStepsSidewaysAndSettlesOnRelease) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    WalkParameters& w = OwnWalker();
    const Vector3 start = obj->GetTransform().Position();

    Input::InjectKey(KeyCode::Q, true);
    RunFrames(2);
    EXPECT_TRUE(w.LeftStrafing);
    EXPECT_TRUE(w.IsStrafe);
    // The walker walks while it turns, at the strafe speed every frame.
    EXPECT_FLOAT_EQ(w.speed(), w.strafeSpeed);
    EXPECT_LT(w.actualStrafe, 0.0f);
    // actualStrafe counts negative to the left. A quarter turn from facing +z is -90 there, which
    // the Euler angle reports as 270.
    RunFrames(240);
    EXPECT_LE(w.actualStrafe, -90.0f);
    EXPECT_FLOAT_EQ(w.speed(), w.strafeSpeed);
    EXPECT_EQ(w.Walking(), WalkParameters::WALK_FORWARD);
    const Vector3 sideways = obj->GetTransform().Position();
    EXPECT_LT(sideways.x, start.x - 10.0f);  // a left strafe from facing +z
    EXPECT_NEAR(obj->GetTransform().EulerAngles().y, 270.0f, 2.0f);

    Input::InjectKey(KeyCode::Q, false);
    // One frame after the key goes up LeftStrafing is off, but IsStrafe stays set: it marks the
    // sideways pose, not the key.
    RunFrames(1);
    EXPECT_FALSE(w.LeftStrafing);
    RunFrames(120);
    // The pose is held; the speed decays and the gait settles.
    EXPECT_TRUE(w.IsStrafe);
    EXPECT_EQ(w.speed(), 0.0f);
    EXPECT_EQ(w.Walking(), WalkParameters::WALK_IDLE);
    EXPECT_NEAR(obj->GetTransform().EulerAngles().y, 270.0f, 2.0f);
}

TEST_F(WalkParametersTest, HudStopStrafingClearsTheFlagsWithoutRunningTheGait) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    WalkParameters& w = OwnWalker();
    w.SetRightStrafing();
    RunFrames(30);
    ASSERT_EQ(w.Walking(), WalkParameters::WALK_FORWARD);
    // The type of the reference decides which StopStrafing runs. Through TrackController the flag
    // and the speed are cleared but the gait value stays at forward; the call on WalkParameters
    // further down also brings the gait to idle.
    TrackController& asModel = w;
    asModel.StopStrafing();
    EXPECT_FALSE(w.RightStrafing);
    EXPECT_EQ(w.speed(), 0.0f);
    EXPECT_EQ(w.Walking(), WalkParameters::WALK_FORWARD);

    w.SetRightStrafing();
    RunFrames(1);
    w.StopStrafing();
    EXPECT_EQ(w.Walking(), WalkParameters::WALK_IDLE);
}

TEST_F(WalkParametersTest, RemoteCopyReplaysTheGaitFromTheReceivedValues) {
    obj = &Place(WalkerPath(), {50, 0, 50});
    RunFrames(1);
    SetUpVehicle(*obj, false);
    WalkParameters& w = *obj->GetComponent<WalkParameters>();

    struct Case {
        float animationSpeed;
        int state;
        float speed;
        float playback;
    };
    // In the walking rows the speed is the playback value times 20, signed by the state: 0.9 gives
    // 18, and 1.0 with state -1 gives -20. The rows run in order on one walker, so the 18 in the
    // second row is left over from the first.
    const Case cases[] = {
        {0.9f, 1, 18.0f, 0.9f},
        {0.2f, 0, 18.0f, 0.5f},  // standing keeps the last speed; the playback never drops below 0.5
        {1.0f, -1, -20.0f, 1.0f},
        {0.1f, 1, 2.0f, 0.5f},
    };
    for (const Case& c : cases) {
        w.UpdateWheelsVisualOnlyNet(c.animationSpeed, c.state);
        EXPECT_FLOAT_EQ(w.speed(), c.speed) << c.state;
        EXPECT_EQ(w.Walking(), c.state);
        EXPECT_FLOAT_EQ(w.animator->speed, c.playback);
    }
    // The last row asked for walking, so after one frame the animator still names Idle as its
    // current state but is already blending away from it.
    RunFrames(1);
    EXPECT_EQ(w.animator->CurrentStateName(0), "Idle");
    EXPECT_TRUE(w.animator->IsInTransition(0));
}

TEST_F(WalkParametersTest, PeerPlaybackSpeedThatIsNotANumberIsIgnored) {
    obj = &Place(WalkerPath(), {50, 0, 50});
    RunFrames(1);
    SetUpVehicle(*obj, false);
    WalkParameters& w = *obj->GetComponent<WalkParameters>();
    // A valid replay first sets known values, 0.5 * 20 = 10 and gait 1. The second call must
    // change neither, so its state -1 is dropped together with the bad speed.
    w.UpdateWheelsVisualOnlyNet(0.5f, 1);
    w.UpdateWheelsVisualOnlyNet(std::nanf(""), -1);
    EXPECT_FLOAT_EQ(w.speed(), 10.0f);
    EXPECT_EQ(w.Walking(), 1);
    EXPECT_TRUE(log->Contains("Ignored a walk replay with a playback speed that is not a number"));
}

TEST_F(WalkParametersTest, LevelGroundGivesAnUprightNormalAndNoStep) {
    WalkParameters& w = OwnWalker();
    const Vector3 n = w.UpdateWheelsPositionRotation(0, 0);
    EXPECT_NEAR(n.y, 1.0f, 1e-4f);
    EXPECT_NEAR(w.GetDynamicHeight().y, 0.0f, 1e-4f);
}

TEST_F(WalkParametersTest, WalkingAlongTheSlopeTiltsTheBodyOntoIt) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    const Vector3 at{140, 0, 40};
    OwnWalker({at.x, GroundAt(at), at.z});
    // Forward is +z while the ground rises by 0.4 per unit of x, so the walker crosses the slope
    // and has to lean sideways by about 21.8 degrees.
    Input::InjectAxis("Vertical", 1);
    RunFrames(360);
    const engine::Transform& body = obj->GetTransform();
    const Vector3 slopeNormal = Vector3(-0.4f, 1, 0).Normalized();
    EXPECT_LT(Vector3::Angle(body.Up(), slopeNormal), 1.5f);
    EXPECT_NEAR(body.Position().y, GroundAt(body.Position()), 0.1f);
    EXPECT_GT(body.Position().z, at.z + 20.0f);
}

TEST_F(WalkParametersTest, WalkingUpTheSlopeRaisesTheBodyWithTheGround) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    // A yaw of 90 degrees turns forward to +x, the direction in which the slope rises.
    OwnWalker({95, 0, 50}, Quaternion::Euler(0, 90, 0));
    Input::InjectAxis("Vertical", 1);
    RunFrames(900);
    const Vector3 p = obj->GetTransform().Position();
    ASSERT_GT(p.x, 110.0f);
    EXPECT_GT(p.y, 3.0f);
    EXPECT_NEAR(p.y, GroundAt(p), 1.0f);
}

TEST_F(WalkParametersTest, PointsOverALedgeLeaveTheNormalToTheBodyProbeAndStayOutOfTheHeight) {
    SceneObject& platform = SceneObject::Create("Platform");
    // The box is centred at y 1.5 and is 3 high, so its top lies at 3; it covers x from 47 to 53.
    // A walker at x 52 stands with its right points beyond that edge.
    platform.GetTransform().SetPosition({50, 1.5f, 50});
    platform.AddComponent<engine::BoxCollider>().SetSize({6, 3, 6});
    engine::Physics::SyncTransforms();
    WalkParameters& w = OwnWalker({52, 3, 50});
    engine::Physics::SyncTransforms();

    const Vector3 n = w.UpdateWheelsPositionRotation(0, 0);
    EXPECT_NEAR(n.y, 1.0f, 1e-4f);
    // The two right points are 3 below the others: left out, the body keeps its height.
    EXPECT_NEAR(w.GetDynamicHeight().y, 0.0f, 1e-4f);

    // The body is now 1.5 above the platform's top. It drops at 20 units a second, which is 20 /
    // 60 = 0.33 in one frame.
    obj->GetTransform().SetPosition({52, 4.5f, 50});
    // More than 1.0 above the target: it drops fast.
    EXPECT_NEAR(w.GetDynamicHeight().y, -20.0f / 60.0f, 1e-3f);
}

TEST_F(WalkParametersTest, LargeSwingOfTheGroundNormalCreepsUntilWithinTwentyDegrees) {
    WalkParameters& w = OwnWalker();
    const Vector3 tilted = Quaternion::AngleAxis(30, Vector3::forward()) * Vector3::up();
    // The field holds the opposite of the normal that is returned, hence the minus sign. At 30
    // degrees from level one call moves the normal by only 0.01 radian, about 0.57 degrees; at 15
    // degrees, further down, one call reaches upright.
    w.lastAverageNormal = -tilted;
    const Vector3 first = w.UpdateWheelsPositionRotation(0, 0);
    EXPECT_NEAR(Vector3::Angle(first, tilted), 0.01f * engine::Mathf::Rad2Deg, 1e-3f);

    w.lastAverageNormal = -(Quaternion::AngleAxis(15, Vector3::forward()) * Vector3::up());
    EXPECT_NEAR(w.UpdateWheelsPositionRotation(0, 0).y, 1.0f, 1e-4f);
}

TEST_F(WalkParametersTest, BumpingIntoAnythingButTerrainStopsTheWalker) {
    WalkParameters& w = OwnWalker();
    w.speed(20);
    engine::Collider* hit = obj->GetTransform().Find("Hitcollider")->GetGameObject().GetComponent<engine::Collider>();
    ASSERT_NE(hit, nullptr);
    SceneObject& rock = SceneObject::Create("Rock");
    auto& rockBox = rock.AddComponent<engine::BoxCollider>();

    engine::Collision touch;
    // The contact normal points along -z, so a push along it gives the negative z velocity checked
    // at the end.
    touch.contacts.push_back({Vector3::zero(), Vector3::back(), hit, &rockBox, 0});
    rock.SetTag("Terrain");
    w.OnCollisionStay(touch);
    EXPECT_EQ(w.speed(), 20.0f);

    rock.SetTag("Untagged");
    w.OnCollisionStay(touch);
    EXPECT_EQ(w.speed(), 0.0f);

    // A dynamic body is pushed back at the start of the contact.
    auto* rb = obj->GetComponent<engine::Rigidbody>();
    // Forces do not move a kinematic body, so without this the push would leave no velocity to
    // check.
    rb->SetIsKinematic(false);
    w.OnCollisionEnter(touch);
    RunFrames(1);
    EXPECT_LT(rb->Velocity().z, 0.0f);
}

TEST_F(WalkParametersTest, WalkerWithoutVehicleControllerSaysSo) {
    SceneObject& bare = SceneObject::Create("BareWalker");
    bare.AddComponent<engine::Rigidbody>();
    bare.AddComponent<WalkParameters>();
    RunFrames(1);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Missing VehicleController"));
}

TEST_F(WalkParametersTest, MissingReferencePointIsLoggedOnceAndTheWalkerStillWalks) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    WalkParameters& w = OwnWalker();
    // Cleared after set-up, so the gap is met while frames run. The 120 frames must leave one log
    // line, not one per frame.
    w.robotBase.lastRight = nullptr;
    const Vector3 start = obj->GetTransform().Position();
    Input::InjectAxis("Vertical", 1);
    RunFrames(120);
    EXPECT_GT(obj->GetTransform().Position().z, start.z + 3.0f);
    EXPECT_EQ(log->Count("Missing robotBase reference point on " + obj->Name()), 1);
}

} // namespace
} // namespace zv::test
