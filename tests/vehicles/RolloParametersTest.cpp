/*
 * Tests how the rolling robot turns input, ground and contacts into speed, heading, tilt and
 * height. Own prepares a player-driven robot for a chosen joystick type, and Inert a remote copy
 * whose movement methods the tests call by hand. Both refill the shared obj, vehicle and model
 * pointers, so these stand for the robot placed last. Tests that loop over cases destroy that
 * robot and run a frame before placing the next.
 */
#include "vehicles/RolloParameters.h"

#include "RobotFixture.h"
#include "core/GameObjectUtils.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Camera.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

using engine::Input;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// An index into the drive templates, so it has to follow if their rows are reordered.
constexpr int RolloRow = 3;

class RolloParametersTest : public RobotFixture {
protected:
    RolloParameters& Own(JoyTypeEnum joy, Vector3 at = {50, 0, 50}) {
        // The joystick type is a global setting, not part of the robot. It is chosen before the
        // robot is placed, so that no frame runs under the type of an earlier case.
        PropertiesManager::JoyType(joy);
        obj = &Place(DrivePath(RolloRow), at);
        RunFrames(1);
        vehicle = &SetUpVehicle(*obj, true);
        model = obj->GetComponent<RolloParameters>();
        return *model;
    }
    RolloParameters& Inert(Vector3 at = {50, 0, 50}) {
        obj = &Place(DrivePath(RolloRow), at);
        RunFrames(1);
        vehicle = &SetUpVehicle(*obj, false);
        model = obj->GetComponent<RolloParameters>();
        return *model;
    }
    float Yaw() const { return obj->GetTransform().EulerAngles().y; }

    // None of the three owns its target. After engine::Destroy(obj) they are stale until the next
    // placing.
    SceneObject* obj = nullptr;
    VehicleController* vehicle = nullptr;
    RolloParameters* model = nullptr;
};

TEST_F(RolloParametersTest, StrafeButtonsChangeNothing) {
    RolloParameters& r = Own(JoyTypeEnum::Digital);
    const Vector3 start = obj->GetTransform().Position();
    // The calls are repeated for 120 frames, two seconds, as with buttons held down, so even a
    // tiny drift per frame would add up.
    for (int i = 0; i < 120; ++i) {
        r.SetLeftStrafing();
        r.MoveLeft();
        r.MoveRight();
        RunFrames(1);
    }
    EXPECT_FALSE(r.IsStrafe);
    EXPECT_FLOAT_EQ(r.actualStrafe, 0);
    EXPECT_FLOAT_EQ(r.speed(), 0);
    EXPECT_NEAR(Vector3::Distance(obj->GetTransform().Position(), start), 0, 1e-3f);
    EXPECT_NEAR(Yaw(), 0, 1e-3f);
}

TEST_F(RolloParametersTest, DigitalReverseReachesTheReverseLimit) {
    RolloParameters& r = Own(JoyTypeEnum::Digital);
    Input::InjectAxis("Vertical", -1);
    RunFrames(1);
    // One frame at 60 per second adds a sixtieth of the acceleration, with a negative sign for
    // reverse.
    EXPECT_NEAR(r.speed(), -r.AccelerationSpeed / 60, 1e-3f);
    RunFor(4.0);
    // The limit is the default maxReverse of SetUpVehicle; the speed must stop exactly there.
    EXPECT_FLOAT_EQ(r.speed(), -30);
    EXPECT_LT(obj->GetTransform().Position().z, 40);
}

struct HeadingCase {
    const char* name;
    float accel;
    float steer;
    float yaw;  // where the body ends up with the camera facing 30 degrees
};

TEST_F(RolloParametersTest, AnalogHeadingIsTakenFromTheCamera) {
    const HeadingCase cases[] = {
        {"steer only: the camera's heading turned to the steer side", 0, 1, 120},
        {"no input: the camera's heading", 0, 0, 30},
        {"throttle only: where the camera looks", 1, 0, 30},
        {"throttle back: away from the camera", -1, 0, 210},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        RolloParameters& r = Own(JoyTypeEnum::Analog);
        // The turn rates are raised so that the longest turn, 150 degrees for a yaw of 210, is
        // finished within the 1.5 s below.
        r.VehicleRotationSpeed = 600;
        r.VehicleAutoRotationSpeed = 600;
        GameObjectUtils::GetMainCamera()->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
        Input::InjectAxis("Vertical", c.accel);
        Input::InjectAxis("Horizontal", c.steer);
        RunFor(1.5);
        // The angle between rotations is compared, not the yaw, since 210 and -150 degrees are the
        // same heading. With steering only, the target is 30 + 90 = 120.
        EXPECT_LT(Quaternion::Angle(obj->GetTransform().Rotation(), Quaternion::Euler(0, c.yaw, 0)), 1.0f);
        // Pulling back never reverses.
        EXPECT_GE(r.speed(), 0);
        // Injected axes outlast the robot, so they are reset before the next case.
        Input::InjectAxis("Vertical", 0);
        Input::InjectAxis("Horizontal", 0);
        engine::Destroy(obj);
        RunFrames(1);
    }
}

TEST_F(RolloParametersTest, TheNormalChangeLimitIsTenDegreesWhateverTheTemplateSays) {
    RolloParameters& r = Inert();
    r.maxDeltaAngleAverageNormal = 30;
    EXPECT_EQ(r.UpdateWheelsPositionRotation(0, 0), Vector3::up());
    // The call itself puts the limit back to 10, overriding the 30 set above.
    EXPECT_FLOAT_EQ(r.maxDeltaAngleAverageNormal, 10);
    // A jump of 15 degrees is now beyond the limit and creeps.
    r.lastAverageNormal = Quaternion::AngleAxis(15, Vector3::forward()) * Vector3::up();
    const Vector3 before = r.lastAverageNormal;
    // The creep is 0.01 radian for each call, about 0.57 of the 15 degrees, so the normal does not
    // jump to the ground's.
    EXPECT_NEAR(Vector3::Angle(before, r.UpdateWheelsPositionRotation(0, 0)), 0.01f * engine::Mathf::Rad2Deg, 1e-3f);
}

TEST_F(RolloParametersTest, HeightFollowsTheRayUnderTheCentre) {
    RolloParameters& r = Inert({50, -0.3f, 50});
    r.verticalCompensationTime = 50;
    // The frame fixes the time step at 0.02, which the height changes below are worked out with.
    RunFrames(1, 0.02f);
    // The ground 1.2 under the ray's start: 0.3 above the body.
    EXPECT_NEAR(r.GetDynamicHeight().y, 0.3f * 0.02f / 50, 1e-6f);
    obj->GetTransform().SetPosition({50, 3, 50});
    // Three above the ground the robot comes down at 20 per second instead, which is 0.4 in one
    // step.
    EXPECT_NEAR(r.GetDynamicHeight().y, -20 * 0.02f, 1e-5f);
    // Over nothing on a map without terrain the height stays.
    obj->GetTransform().SetPosition({50, 300, 50});
    engine::Terrain::ActiveTerrain()->GetGameObject().SetActive(false);
    // Brings the physics scene up to date with the move, as no frame runs before the ray is cast.
    engine::Physics::SyncTransforms();
    EXPECT_FLOAT_EQ(r.GetDynamicHeight().y, 0);
}

TEST_F(RolloParametersTest, ACornerWhoseRayFindsNoGroundStandsOnTheTerrainBelowIt) {
    RolloParameters& r = Inert();
    auto normal = [&] {
        r.lastAverageNormal = Vector3::zero();  // no creeping from an earlier normal
        return r.UpdateWheelsPositionRotation(0, 0);
    };
    const Vector3 level = normal();
    // Sunk three metres, the corner's ray starts under the ground and meets nothing.
    engine::Transform& corner = *r.robotBase.firstLeft;
    const Vector3 at = corner.LocalPosition();
    corner.SetLocalPosition({at.x, at.y - 3, at.z});
    const Vector3 sunk = normal();
    // The corner must count with the terrain height below it. Taken as three metres low, or left
    // out as zero, it could tilt the normal far beyond 0.05 degrees.
    EXPECT_LT(Vector3::Angle(sunk, level), 0.05f);
}

TEST_F(RolloParametersTest, ContactStopsTheRollWithoutAPush) {
    RolloParameters& r = Inert();
    engine::Collider* clash =
        obj->GetTransform().Find("TankClashCollider")->GetGameObject().GetComponent<engine::Collider>();
    SceneObject& rock = SceneObject::Create("Rock");
    auto& rockBox = rock.AddComponent<engine::BoxCollider>();
    engine::Collision touch;
    // The contact is made up by hand: its normal points back along z, against a robot rolling
    // forwards.
    touch.contacts.push_back({Vector3::zero(), Vector3::back(), clash, &rockBox, 0});
    auto* body = obj->GetComponent<engine::Rigidbody>();
    // The body is made dynamic so that a push would show in its velocity, and gravity is off to
    // keep it from falling meanwhile.
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    r.speed(20);
    r.OnCollisionEnter(touch);
    EXPECT_FLOAT_EQ(r.speed(), 0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(body->Velocity().z, 0);
}

struct BodyTurnCase {
    const char* name;
    int row;
    bool turns;
};

TEST_F(RolloParametersTest, TheAimTurnsARollingRobotsTurretButNotItsBody) {
    const BodyTurnCase cases[] = {{"driven robot", 0, true}, {"rolling robot", RolloRow, false}};
    PropertiesManager::JoyType(JoyTypeEnum::Analog);
    for (const BodyTurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        obj = &Place(DrivePath(c.row), {50, 0, 50});
        RunFrames(1);
        vehicle = &SetUpVehicle(*obj, true);
        TrackController* m = vehicle->ParametersController;
        m->RobotRotate = true;
        m->FollowUp = true;
        // The target lies 30 along x from a robot facing z, so 90 degrees to its right. Ten calls
        // of 0.1 s give the body a full second to follow.
        for (int i = 0; i < 10; ++i) vehicle->RotateTurretAccordingToCamera(0.1f, {80, 1, 50});
        // Comparing with c.turns checks both cases: the driven body must have turned by more than
        // a degree, the rolling one must not.
        EXPECT_EQ(Yaw() > 1.0f, c.turns) << Yaw();
        engine::Destroy(obj);
        RunFrames(1);
    }
}

} // namespace
} // namespace zv::test
