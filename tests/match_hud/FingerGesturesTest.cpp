/*
 * Checks the pinch gesture on a camera: PinchToZoom takes two touches, works out from their deltas
 * how far apart they were a frame earlier, and adds half of the lost distance to the view angle
 * or, on an orthographic camera, to its size. The tests inject the touches, run one frame so that
 * they become current, and then call the method themselves.
 */
#include "match_hud/FingerGestures.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Camera.h"

namespace zv::test {
namespace {

class FingerGesturesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject& obj = engine().CreateObject("Main Camera");
        obj.SetTag("MainCamera");
        camera = &obj.AddComponent<engine::Camera>();
        gestures = &obj.AddComponent<FingerGestures>();
    }
    // A finger's earlier place is its position minus its delta, so both have to be given to
    // describe a pinch.
    static engine::Touch Finger(int id, engine::Vector2 at, engine::Vector2 moved) {
        engine::Touch t;
        t.fingerId = id;
        t.position = at;
        t.deltaPosition = moved;
        t.phase = engine::TouchPhase::Moved;
        return t;
    }
    // Two fingers this frame, each moved by its delta since the last one, then the pinch.
    void Pinch(engine::Vector2 a, engine::Vector2 aMoved, engine::Vector2 b, engine::Vector2 bMoved) {
        engine::Input::InjectTouch(Finger(0, a, aMoved));
        engine::Input::InjectTouch(Finger(1, b, bMoved));
        RunFrames(1);
        gestures->PinchToZoom();
    }
    engine::Camera* camera = nullptr;
    FingerGestures* gestures = nullptr;
};

TEST_F(FingerGesturesTest, PinchChangesTheViewAngleByHalfTheSpreadChangeWithinItsLimits) {
    EXPECT_EQ(gestures->perspectiveZoomSpeed, 0.5f);
    EXPECT_EQ(gestures->orthoZoomSpeed, 0.5f);
    camera->fieldOfView = 60;
    // 100 px apart before, 60 apart now: closing by 40 widens the view by 20 degrees.
    Pinch({100, 0}, {20, 0}, {160, 0}, {-20, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
    // Opening from 60 to 100 px narrows it by 20.
    Pinch({80, 0}, {-20, 0}, {180, 0}, {20, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    camera->fieldOfView = 179;
    // From 360 px apart to 40: 179 + 320 / 2 would be 339, so the upper limit of 179.9 holds.
    Pinch({100, 0}, {-200, 0}, {140, 0}, {200, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 179.9f);
    camera->fieldOfView = 1;
    // From 100 px apart to 1000: 1 - 900 / 2 is far below zero, so the lower limit of 0.1 holds.
    Pinch({0, 0}, {0, 0}, {1000, 0}, {900, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 0.1f);
}

TEST_F(FingerGesturesTest, PinchChangesAnOrthographicSizeDownToATenth) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    // From 8 px apart to 4: 5 + 4 / 2 = 7. The view angle stays at 60, since an orthographic
    // camera changes its size instead.
    Pinch({100, 0}, {2, 0}, {104, 0}, {-2, 0});
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    Pinch({0, 0}, {0, 0}, {500, 0}, {400, 0});
    EXPECT_FLOAT_EQ(camera->orthographicSize, 0.1f);
}

TEST_F(FingerGesturesTest, OneOrThreeFingersLeaveTheCameraAlone) {
    engine::Input::InjectTouch(Finger(0, {100, 0}, {-50, 0}));
    RunFrames(1);
    gestures->PinchToZoom();
    // Fingers 0 and 1 alone would be a pinch from 60 px to 40 and widen the view to 70; the third
    // finger must prevent that.
    engine::Input::InjectTouch(Finger(0, {100, 0}, {-50, 0}));
    engine::Input::InjectTouch(Finger(1, {140, 0}, {50, 0}));
    engine::Input::InjectTouch(Finger(2, {300, 0}, {50, 0}));
    RunFrames(1);
    gestures->PinchToZoom();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

} // namespace
} // namespace zv::test
