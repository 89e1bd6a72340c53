/*
 * Steps two timed movers through frames of known length: MoveCameraPath, which carries a camera
 * path together with the point it is oriented by, and MoveObject, which carries the local position
 * of one object. A move call only sets the targets; the frames that follow do the moving, so
 * positions are read after RunFrames or RunFor. The move flag stays true while a move is under way
 * and drops when the object lands on its target.
 */
#include "garage/MoveCameraPath.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "garage/MoveObject.h"
#include "platform/CameraPathAnimator.h"

namespace zv::test {
namespace {

class MoveCameraPathTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& camera = engine().CreateObject("Camera");
        auto& pathObj = engine().CreateObject("Path");
        path = &pathObj.AddComponent<platform::CameraPathAnimator>();
        path->animationObject = &camera.GetTransform();
        auto& quad = engine().CreateObject("Quad");
        quad.GetTransform().SetPosition({0, 2, 0});
        auto& point = engine().CreateObject("Point");
        mover = &engine().CreateObject("Mover").AddComponent<MoveCameraPath>();
        mover->cameraPath = path;
        mover->quad = &quad;
        mover->tank = &quad;
        mover->orientationCameraPathPoint = &point;
        // The frame runs only after the mover has all its references, so its first update already
        // finds the quad 2 above the path. The tests below rely on that offset.
        RunFrames(1);
    }
    platform::CameraPathAnimator* path = nullptr;
    MoveCameraPath* mover = nullptr;
};

TEST_F(MoveCameraPathTest, MoveEndsExactlyAtItsTargetsWhateverTheFrameRate) {
    for (float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
        SCOPED_TRACE(dt);
        mover->moveTime = 1;
        // x depends on the frame time, about 1.67 in the first pass and 5 in the second, so the
        // second pass has a distance left to cover.
        const engine::Vector3 to{dt * 100, 3, -7.3f};
        mover->MoveCameraPathObject(to, {1, 1, 1});
        RunFrames(2, dt);
        // Under way, at most one 0.02 s step a frame.
        EXPECT_TRUE(mover->move);
        EXPECT_NE(path->GetTransform().Position(), to);
        RunFor(1.2, dt);
        EXPECT_FALSE(mover->move);
        EXPECT_EQ(path->GetTransform().Position(), to);
        EXPECT_EQ(mover->orientationCameraPathPoint->GetTransform().Position(), engine::Vector3(1, 1, 1));
        EXPECT_EQ(mover->deltaMove, engine::Vector3());
    }
}

TEST_F(MoveCameraPathTest, ZeroDurationPlacesAtOnce) {
    mover->moveTime = 0;
    mover->MoveCameraPathObject({5, 5, 5}, {2, 2, 2});
    // Even a move of no duration is carried out by the next frame, not inside the call.
    RunFrames(1);
    EXPECT_FALSE(mover->move);
    EXPECT_EQ(path->GetTransform().Position(), engine::Vector3(5, 5, 5));
}

// The camera starts 2 below the vehicle and the orientation point on it.
TEST_F(MoveCameraPathTest, MovingToAVehicleKeepsTheCamerasOffsetAndReturningGoesBackToTheStart) {
    mover->moveTime = 0;
    mover->MoveCameraPathToTank({10, 2, 4});
    RunFrames(1);
    // The path started at y = 0 with the quad at y = 2, so a vehicle at (10, 2, 4) puts the path 2
    // lower, at (10, 0, 4), and the orientation point on the vehicle itself.
    EXPECT_EQ(path->GetTransform().Position(), engine::Vector3(10, 0, 4));
    EXPECT_EQ(mover->orientationCameraPathPoint->GetTransform().Position(), engine::Vector3(10, 2, 4));
    mover->ReturnCameraPathToStart();
    RunFrames(1);
    EXPECT_EQ(path->GetTransform().Position(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(mover->orientationCameraPathPoint->GetTransform().Position(), engine::Vector3(0, 2, 0));
}

TEST_F(MoveCameraPathTest, FixedOrientationTurnsTheCameraWithoutATarget) {
    mover->SetFixedOrientation({0, 90, 0});
    path->Seek(0);
    EXPECT_NEAR(path->animationObject->EulerAngles().y, 90, 1e-3f);
}

class MoveObjectTest : public EngineTest {};

TEST_F(MoveObjectTest, LinearMoveEndsAtTheTargetAndIgnoresANewOneWhileRunning) {
    auto& obj = engine().CreateObject("Pointer");
    auto& mover = engine().CreateObject("Mover").AddComponent<MoveObject>();
    mover.objectToMove = &obj;
    mover.moveTime = 0.5f;
    mover.MoveObjectFromTo({0, 0, 1}, {10, 20, 3});
    RunFor(0.25);
    const engine::Vector3 half = obj.GetTransform().LocalPosition();
    EXPECT_NEAR(half.x, 5, 0.4f);
    EXPECT_NEAR(half.y, 10, 0.8f);
    // Only x and y advance on the way; z keeps its starting 1 and has the target's 3 once the move
    // has ended.
    EXPECT_FLOAT_EQ(half.z, 1);
    mover.MoveObjectTo({-50, -50, -50});
    RunFor(0.3);
    EXPECT_FALSE(mover.move);
    EXPECT_EQ(obj.GetTransform().LocalPosition(), engine::Vector3(10, 20, 3));

    mover.moveTime = 0;
    mover.MoveObjectTo({1, 1, 1});
    RunFrames(1);
    EXPECT_EQ(obj.GetTransform().LocalPosition(), engine::Vector3(1, 1, 1));
}

// Frames of 0.25 and 0.3 s over a one-second move: the last one overruns the time left.
TEST_F(MoveObjectTest, MoveStartsWhereTheObjectStandsAndLandsOnTheFrameItsTimeRunsOut) {
    auto& obj = engine().CreateObject("Pointer");
    obj.GetTransform().SetLocalPosition({4, 0, 7});
    auto& mover = engine().CreateObject("Mover").AddComponent<MoveObject>();
    mover.objectToMove = &obj;
    mover.moveTime = 1;
    mover.MoveObjectTo({14, 10, 7});
    RunFrames(1, 0.25f);
    // A quarter of the second covers a quarter of the way: x = 4 + 10 * 0.25 = 6.5. The later
    // frames bring the elapsed time to 0.5 s and 0.8 s, hence 9 and 12.
    EXPECT_NEAR(obj.GetTransform().LocalPosition().x, 6.5f, 1e-4f);
    EXPECT_NEAR(obj.GetTransform().LocalPosition().y, 2.5f, 1e-4f);
    // A new move with its own start waits for this one too.
    mover.MoveObjectFromTo({0, 0, 0}, {-5, -5, -5});
    RunFrames(1, 0.25f);
    EXPECT_NEAR(obj.GetTransform().LocalPosition().x, 9, 1e-4f);
    RunFrames(1, 0.3f);
    EXPECT_NEAR(obj.GetTransform().LocalPosition().x, 12, 1e-4f);
    EXPECT_TRUE(mover.move);
    RunFrames(1, 0.3f);
    // The elapsed time is now 1.1 s, which unclamped would carry x to 15; the move stops at 14.
    EXPECT_FALSE(mover.move);
    EXPECT_EQ(obj.GetTransform().LocalPosition(), engine::Vector3(14, 10, 7));
}

} // namespace
} // namespace zv::test
