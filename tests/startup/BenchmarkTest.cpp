/*
 * Checks a waypoint run by placing the vehicle by hand, stepping frames and reading back the
 * Benchmark's public state. The fixture sets up the tagged camera, the vehicle and two waypoints
 * before a frame runs, and each test then alternates moves with frames, since arrival and turning
 * show up only after a frame.
 */
#include "startup/Benchmark.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/presentation/Camera.h"
#include "match_hud/PlayerCamera.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::SceneObject;
using engine::Vector3;

class BenchmarkTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        playerCamera = &cam.AddComponent<PlayerCamera>();
        vehicle = &SceneObject::Create("Vehicle");
        bench = &vehicle->AddComponent<Benchmark>();
        bench->points = {Vector3(0, 0, 20), Vector3(-20, 0, 20)};
        bench->enable = true;
    }
    void MoveTo(Vector3 p) { vehicle->GetTransform().SetPosition(p); }
    float Yaw() const { return vehicle->GetTransform().EulerAngles().y; }

    SceneObject* vehicle = nullptr;
    Benchmark* bench = nullptr;
    PlayerCamera* playerCamera = nullptr;
};

TEST_F(BenchmarkTest, FollowsThePathOnceAndTurnsTheCameraWithTheVehicle) {
    RunFrames(2);  // first point straight ahead: the turn ends at once and the heading holds
    EXPECT_EQ(bench->accel, 1);
    EXPECT_FALSE(bench->rotateToNextPosition);
    ASSERT_EQ(bench->pointsVector2.size(), 2u);
    // Height is dropped: x and z become the 2D x and y.
    EXPECT_EQ(bench->pointsVector2[1], engine::Vector2(-20, 20));

    MoveTo(Vector3(0, 0, 18));  // within 5 units: the next point, a new turn
    RunFrames(1);
    EXPECT_EQ(bench->index, 1);
    EXPECT_EQ(bench->accel, 0);
    EXPECT_TRUE(bench->rotateToNextPosition);

    RunFrames(2);  // to the left: the heading is set straight to the point
    // From (0, 18) to (-20, 20) the offset is x -20, z 2; atan2(-20, 2) is -84.29 degrees, read
    // back as 275.71.
    EXPECT_NEAR(Yaw(), 275.71f, 0.01f);
    EXPECT_NEAR(playerCamera->y, Yaw(), 1e-3);
    EXPECT_NEAR(playerCamera->x, 0, 1e-3);

    MoveTo(Vector3(-18, 0, 20));  // last point: the lap ends the run
    RunFrames(1);
    // The log carries the raised lap count, while the field is back at 1 once the run ends.
    EXPECT_TRUE(log->Contains("actual loop 2"));
    EXPECT_FALSE(bench->enable);
    EXPECT_EQ(bench->index, 0);
    EXPECT_EQ(bench->actualLoop, 1);
    EXPECT_EQ(bench->steer, 0);
}

TEST_F(BenchmarkTest, LoopsRunTheirCountThenStop) {
    bench->loop = true;
    bench->numberLoops = 2;
    for (int lap = 0; lap < 2; ++lap) {
        for (Vector3 p : bench->points) {
            RunFrames(2);
            MoveTo(p);
            // One frame registers the arrival, as the vehicle now stands on the point.
            RunFrames(1);
        }
    }
    EXPECT_TRUE(log->Contains("actual loop 2"));
    // The count reaches 3 after the second lap, past numberLoops, which ends the run.
    EXPECT_TRUE(log->Contains("actual loop 3"));
    EXPECT_FALSE(bench->enable);
}

TEST_F(BenchmarkTest, WithoutPointsNothingMoves) {
    bench->points.clear();
    RunFrames(3);
    // An empty path idles; it does not count as a finished run.
    EXPECT_TRUE(bench->enable);
    EXPECT_EQ(bench->index, 0);
    // 270 wraps to 270 - 360 = -90, while 180 itself stays positive.
    EXPECT_EQ(Benchmark::AngleTo360(270), -90);
    EXPECT_EQ(Benchmark::AngleTo360(180), 180);
}

} // namespace
} // namespace zv
