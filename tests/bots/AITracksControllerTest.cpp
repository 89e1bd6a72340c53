#include "bots/AITracksController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineTest.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float Deg = 3.14159265f / 180.0f;

// The movement model's inputs of the last step.
struct RecordingModel : TrackController {
    float accel = 99, steer = 99;
    int calls = 0;
    void UpdateWheels(float a, float s) override {
        accel = a;
        steer = s;
        ++calls;
    }
    bool onTheSpot = true;
    bool TurnsOnTheSpot() const override { return onTheSpot; }
};

struct SpeedVehicle : VehicleController {
    float speed = 0;
    float CurrentSpeed() const override { return speed; }
};

// A bot body at the origin heading along +z, its steering set up on a recording model.
class AITracksControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        body = &engine::SceneObject::Create("Bot");
        body->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        vehicle = &body->AddComponent<SpeedVehicle>();
        model = &body->AddComponent<RecordingModel>();
        model->maxSpeed = 10;
        steering = &body->AddComponent<AITracksController>();
        steering->SetUp(model);
    }
    void Step() { steering->FixedUpdate(); }
    void DriveTo(Vector3 p, Vector3 target) {
        body->GetTransform().SetPosition(p);
        steering->FollowNewPath({p, target});
        Step();
    }
    engine::SceneObject* body = nullptr;
    SpeedVehicle* vehicle = nullptr;
    RecordingModel* model = nullptr;
    AITracksController* steering = nullptr;
};

TEST_F(AITracksControllerTest, ThrottleOnlyWithinTwentyDegreesAndSteeringOnlyBeyondOne) {
    struct Case {
        float degrees;
        float accel, steer;
    } cases[] = {
        {19.9f, 1, 1}, {20.05f, 0, 1}, {-19.9f, 1, -1}, {-20.05f, 0, -1}, {0.95f, 1, 0}, {-0.95f, 1, 0}, {1.05f, 1, 1}, {90, 0, 1},
    };
    for (const Case& c : cases) {
        const Vector3 target{50 * std::sin(c.degrees * Deg), 0, 50 * std::cos(c.degrees * Deg)};
        DriveTo(Vector3::zero(), target);
        EXPECT_EQ(model->accel, c.accel) << c.degrees;
        EXPECT_EQ(model->steer, c.steer) << c.degrees;
        EXPECT_EQ(model->Brake(), 1.0f);
        EXPECT_TRUE(steering->CurrentTargetPosValid());
    }
}

// A car steers with its wheels: held still while it turns it never comes round, and rolls off
// downhill without its brakes. It keeps the throttle through the turn.
TEST_F(AITracksControllerTest, AVehicleThatCannotTurnOnTheSpotKeepsRollingThroughATurn) {
    model->onTheSpot = false;
    const struct {
        float degrees;
        float accel, steer;
    } cases[] = {{90, 1, 1}, {-150, 1, -1}, {20.05f, 1, 1}, {0.5f, 1, 0}};
    for (const auto& c : cases) {
        DriveTo(Vector3::zero(), {50 * std::sin(c.degrees * Deg), 0, 50 * std::cos(c.degrees * Deg)});
        EXPECT_EQ(model->accel, c.accel) << c.degrees;
        EXPECT_EQ(model->steer, c.steer) << c.degrees;
        EXPECT_EQ(model->Brake(), 1.0f);
    }
}

TEST_F(AITracksControllerTest, NearTheTargetTheAllowedSpeedFallsToZero) {
    // 3 units from the target with a top speed of 10: up to 6 allowed.
    const struct {
        float angle, distance, speed, throttle;
    } cases[] = {{0, 3, 6, 1}, {0, 3, 6.01f, 0}, {0, 5, 10, 1}, {0, 5.01f, 50, 1}, {0, 0, 0, 1}, {0, 0, 0.01f, 0}, {0.35f, 50, 0, 0},
                   // At the limit itself no throttle, either side.
                   {AITracksController::AngleToMove, 50, 0, 0}, {-AITracksController::AngleToMove, 50, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AITracksController::ThrottleFor(c.angle, c.distance, c.speed, 10), c.throttle) << c.distance << " " << c.speed;
}

TEST_F(AITracksControllerTest, AShortPathIsConsumedAtOnceAndTheVehicleHolds) {
    DriveTo(Vector3::zero(), {0, 0, 9});
    EXPECT_TRUE(steering->HasReachedPathTarget());
    EXPECT_EQ(model->accel, 0);
    EXPECT_EQ(model->steer, 0);
    EXPECT_EQ(model->Brake(), 1.0f);
    // Without a path the same.
    steering->ClearPath();
    Step();
    EXPECT_EQ(model->accel, 0);
    EXPECT_TRUE(steering->HasReachedPathTarget());
}

TEST_F(AITracksControllerTest, FarOffASegmentItSteersAtItsProjectionMovedForwardButNotPastTheEnd) {
    Vector2 target, dir;
    // 15 to the side of a 100-long segment.
    body->GetTransform().SetPosition({15, 0, 20});
    steering->path = {{0, 0, 0}, {0, 0, 100}};
    ASSERT_TRUE(steering->GetPathTarget({15, 20}, target, dir));
    EXPECT_NEAR(target.x, 0, 1e-4f);
    EXPECT_NEAR(target.y, 22, 1e-4f);
    EXPECT_NEAR(dir.y, 1, 1e-5f);
    // Near the end the look-ahead would pass it: the end itself.
    ASSERT_TRUE(steering->GetPathTarget({15, 99}, target, dir));
    EXPECT_NEAR(target.y, 100, 1e-4f);
    EXPECT_EQ(steering->path.size(), 2u);
    // Close to the line the end of the segment is the target.
    ASSERT_TRUE(steering->GetPathTarget({5, 20}, target, dir));
    EXPECT_NEAR(target.y, 100, 1e-4f);
}

TEST_F(AITracksControllerTest, WaypointsAreConsumedFromTheFrontAsTheyAreReachedOrTheNextLegIsJoined) {
    Vector2 target, dir;
    steering->path = {{0, 0, 0}, {0, 0, 50}, {50, 0, 50}, {50, 0, 100}};
    // Within reach of the first leg's end.
    ASSERT_TRUE(steering->GetPathTarget({1, 45}, target, dir));
    EXPECT_EQ(steering->path.size(), 3u);
    EXPECT_NEAR(target.x, 50, 1e-4f);
    EXPECT_NEAR(target.y, 50, 1e-4f);
    // Beyond a leg's end with another leg after it: that leg is driven.
    steering->path = {{0, 0, 0}, {0, 0, 50}, {50, 0, 50}, {50, 0, 100}};
    ASSERT_TRUE(steering->GetPathTarget({20, 70}, target, dir));
    EXPECT_LE(steering->path.size(), 3u);
    // Beyond the last point: it stays the target.
    steering->path = {{0, 0, 0}, {0, 0, 50}};
    ASSERT_TRUE(steering->GetPathTarget({0, 70}, target, dir));
    EXPECT_NEAR(target.y, 50, 1e-4f);
    EXPECT_EQ(steering->path.size(), 2u);
    // Near both legs' lines though not within reach of their corner: the first point goes.
    steering->path = {{0, 0, 0}, {0, 0, 50}, {50, 0, 50}};
    ASSERT_TRUE(steering->GetPathTarget({8, 42}, target, dir));
    EXPECT_EQ(steering->path.size(), 2u);
    EXPECT_NEAR(target.x, 50, 1e-4f);
}

TEST_F(AITracksControllerTest, ClosestPointTellsBeforeOnAndPastTheSegment) {
    Vector2 out, dir;
    const struct {
        Vector2 pos;
        int result;
        Vector2 point;
    } cases[] = {{{3, -5}, -1, {0, 0}}, {{3, 4}, 0, {0, 4}}, {{3, 10}, 1, {0, 10}}, {{0, 12}, 1, {0, 10}}, {{0, 0}, -1, {0, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(AITracksController::GetClosestPoint(c.pos, {0, 0}, {0, 10}, out, dir), c.result);
        EXPECT_NEAR(out.x, c.point.x, 1e-5f);
        EXPECT_NEAR(out.y, c.point.y, 1e-5f);
    }
    // A segment of no length gives its start.
    EXPECT_EQ(AITracksController::GetClosestPoint({5, 5}, {1, 1}, {1, 1}, out, dir), -1);
    EXPECT_EQ(out.x, 1);
    const Vector2 clamped = AITracksController::GetClosestPoint({0, 20}, {0, 0}, {0, 10});
    EXPECT_EQ(clamped.y, 10);
}

TEST_F(AITracksControllerTest, FlagsGoBeforeThePathInTheirOrderAndANewPathClearsThem) {
    const struct {
        bool stop, back, left, right;
        float accel, steer, brake;
    } cases[] = {
        {true, true, true, true, 0, 0, 1}, {false, true, true, false, -0.8f, 0, 0}, {false, false, true, true, 0, -1, 0},
        {false, false, false, true, 0, 1, 0},
    };
    for (const auto& c : cases) {
        DriveTo(Vector3::zero(), {0, 0, 50});
        steering->Stop = c.stop, steering->MoveBack = c.back, steering->RotateLeft = c.left, steering->RotateRight = c.right;
        Step();
        EXPECT_EQ(model->accel, c.accel);
        EXPECT_EQ(model->steer, c.steer);
        EXPECT_EQ(model->Brake(), c.brake);
    }
    steering->FollowNewPath({{0, 0, 0}, {0, 0, 50}});
    EXPECT_FALSE(steering->Stop || steering->MoveBack || steering->RotateLeft || steering->RotateRight);
    Step();
    EXPECT_EQ(model->accel, 1);
}

TEST_F(AITracksControllerTest, AStoppedModelGetsZeroInputsWhateverTheFlagsAndTheNotReadyStepLogsOnce) {
    DriveTo(Vector3::zero(), {0, 0, 50});
    model->IsStopped(true);
    model->Brake(0.5f);
    steering->MoveBack = true;
    Step();
    EXPECT_EQ(model->accel, 0);
    EXPECT_EQ(model->steer, 0);
    EXPECT_EQ(model->Brake(), 0.5f);

    engine::SceneObject& other = engine::SceneObject::Create("NotReady");
    other.AddComponent<engine::Rigidbody>();
    auto& idle = other.AddComponent<AITracksController>();
    for (int i = 0; i < 5; ++i) idle.FixedUpdate();
    EXPECT_EQ(log->CountSubstring("AITracksController Setup Not Ready"), 1);
}

TEST_F(AITracksControllerTest, NoRigidBodyNoInput) {
    engine::Destroy(body->GetComponent<engine::Rigidbody>());
    RunFrames(1);
    model->calls = 0;
    steering->FollowNewPath({{0, 0, 0}, {0, 0, 50}});
    Step();
    EXPECT_EQ(model->calls, 0);
}

} // namespace
} // namespace zv::test
