#include "vehicles/DriveGotchaParameters.h"

#include "RobotFixture.h"
#include "content/RobotTemplates.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "vehicles/RolloParameters.h"

namespace zv::test {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

constexpr int GotchaRow = 2;
constexpr int RolloRow = 3;

// Robots whose own steps do nothing: remote copies that have received no state.
class DriveGotchaParametersTest : public RobotFixture {
protected:
    DriveParameters& Inert(int row, Vector3 at) {
        SceneObject& obj = Place(DrivePath(row), at);
        RunFrames(1);
        SetUpVehicle(obj, false);
        return *obj.GetComponent<DriveParameters>();
    }
};

TEST_F(DriveGotchaParametersTest, NormalComesFromTheCornerDiagonalsAndTheWheelsKeepTheirPlaces) {
    DriveParameters& g = Inert(GotchaRow, {150, GroundAt({150, 0, 50}), 50});
    ASSERT_NE(dynamic_cast<DriveGotchaParameters*>(&g), nullptr);
    std::vector<Vector3> wheels;
    for (const CarAxle& axle : g.axles) wheels.push_back(axle.leftWheelJoint->LocalPosition());
    const Vector3 slope = Vector3(-0.4f, 1, 0).Normalized();
    EXPECT_LT(Vector3::Angle(g.UpdateWheelsPositionRotation(0, 0), slope), 0.1f);
    // Stored pointing down, as it is smoothed.
    EXPECT_LT(Vector3::Angle(g.lastAverageNormal, -slope), 0.1f);

    // Driving it moves the body, but neither the wheels nor the two values its copies receive.
    for (int i = 0; i < 60; ++i) {
        g.UpdateWheels(1, 0);
        RunFrames(1);
    }
    EXPECT_GT(g.speed(), 0);
    for (size_t i = 0; i < g.axles.size(); ++i) {
        EXPECT_EQ(g.axles[i].leftWheelJoint->LocalPosition(), wheels[i]);
        EXPECT_EQ(g.axles[i].leftWheelJoint->LocalRotation(), Quaternion::identity());
    }
    EXPECT_FLOAT_EQ(g.leftTrackRpm, 0);
    EXPECT_FLOAT_EQ(g.rightTrackRpm, 0);
}

struct EdgeCase {
    const char* name;
    int row;
    float height;  // of the body above the flat ground; the corner rays are 1.5 longer
    bool centre;
};

TEST_F(DriveGotchaParametersTest, CornerNormalFallsBackToTheCentreRayOverAnEdge) {
    const EdgeCase cases[] = {
        {"GOTCHA, corners 2.65 above the ground", GotchaRow, 1.15f, true},
        {"rolling robot, corners 2.65 above the ground", RolloRow, 1.15f, false},
        {"rolling robot, corners 3 above the ground", RolloRow, 1.5f, true},
        {"GOTCHA, corners 2.3 above the ground", GotchaRow, 0.8f, false},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A small ramp under the body's centre only, tilted 20 degrees.
        SceneObject& ramp = SceneObject::Create("Ramp");
        const Quaternion tilt = Quaternion::AngleAxis(20, Vector3::forward());
        ramp.GetTransform().SetPositionAndRotation({50, c.height - 0.3f, 50}, tilt);
        ramp.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.2f, 0.6f});
        engine::Physics::SyncTransforms();
        DriveParameters& d = Inert(c.row, {50, c.height, 50});
        const Vector3 n = d.UpdateWheelsPositionRotation(0, 0);
        const Vector3 expected = c.centre ? tilt * Vector3::up() : Vector3::up();
        EXPECT_LT(Vector3::Angle(n, expected), 0.1f);
        engine::Destroy(&d.GetGameObject());
        engine::Destroy(&ramp);
        RunFrames(1);
    }
}

} // namespace
} // namespace zv::test
