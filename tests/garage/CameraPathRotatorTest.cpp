/*
 * Plays finger touches and direct calls against the showroom orbit, its pinch zoom and the swipe
 * detector, then reads back angle, height, field of view or selected slot. The showroom tests run
 * in the full garage scene, where injected touches reach the rotator and the zoom frame by frame,
 * so each touch is followed by a frame. The bare tests build a rotator around a centre at the
 * origin and call it directly, which makes the geometry easy to work out by hand. Flings depend on
 * a measured frame rate, so the showroom fixture runs a few frames before any test starts.
 */
#include "garage/CameraPathRotator.h"

#include <cmath>

#include <gtest/gtest.h>

#include "GarageSceneTest.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/presentation/Camera.h"
#include "garage/ShowRoomZoom.h"
#include "garage/TouchGestManager.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

// One full turn in radians, the unit of the rotator's angle.
constexpr float kTwoPi = 6.2831853f;

// The showroom of the real menu on a 1000 x 500 screen.
class ShowroomTest : public GarageSceneTest {
protected:
    // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
    // asked for here before garage is used.
    void SetUp() override {
        GarageSceneTest::SetUp();
        if (HasFatalFailure()) return;
        garage->ShowRoomTankInMainMenu();
        rotator = garage->showRoomRotator.Get();
        zoom = ShowRoomZoom::Instance();
        ASSERT_NE(rotator, nullptr);
        ASSERT_NE(zoom, nullptr);
        // The touch tests act through the zoom and read the rotator, so both must refer to the
        // same orbit.
        ASSERT_EQ(zoom->showRoomRotator.Get(), rotator);
        // Let the orbit take its geometry and the frame rate be measured.
        RunFrames(3);
        // With a rate of 0 no fling starts, and the fling sums below divide by it.
        ASSERT_GT(rotator->fps, 0);
    }
    // Injects the state of one finger for the frame that follows. A finger that rests during a
    // pinch is injected again as Stationary.
    void Finger(int id, engine::Vector2 at, engine::TouchPhase phase) {
        engine::Touch t;
        t.fingerId = id;
        t.position = at;
        t.phase = phase;
        engine::Input::InjectTouch(t);
    }
    // The straight distance in space, height included, which is why it is compared with radius3,
    // the radius of the sphere.
    float DistanceFromCentre() const {
        return (rotator->GetTransform().Position() - rotator->orbitPath->orientationTarget->Position()).Magnitude();
    }
    CameraPathRotator* rotator = nullptr;
    ShowRoomZoom* zoom = nullptr;
};

TEST_F(ShowroomTest, OrbitTurnsByItselfPausesFourSecondsAfterATouchAndRestartsWhenStarted) {
    float before = rotator->angle;
    RunFrames(10);
    // The orbit turns by 0.01 per frame, so ten frames give 0.1.
    EXPECT_NEAR(rotator->angle - before, 0.1f, 1e-4f);
    // A tap: too few positions for a fling.
    Finger(0, {500, 250}, engine::TouchPhase::Began);
    RunFrames(1);
    Finger(0, {500, 250}, engine::TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(rotator->frameToStopRoll, 0);
    before = rotator->angle;
    // 3.9 and then 0.2 seconds bracket the four-second pause: still at rest after 3.9, turning
    // again by 4.1.
    RunFor(3.9);
    EXPECT_FLOAT_EQ(rotator->angle, before);
    RunFor(0.2);
    EXPECT_GT(rotator->angle, before);
    rotator->StopRotate();
    before = rotator->angle;
    RunFrames(2);
    EXPECT_FLOAT_EQ(rotator->angle, before);
    // An explicit start does not wait four seconds; the very next frame already turns by 0.01.
    rotator->StartRotate();
    RunFrames(1);
    EXPECT_NEAR(rotator->angle - before, 0.01f, 1e-5f);
    // The camera rides the orbit at its distance from the centre.
    EXPECT_NEAR((menu->Camera3D->GetTransform().Position() - rotator->GetTransform().Position()).Magnitude(), 0, 1e-3f);
}

TEST_F(ShowroomTest, DragTurnsOneFullTurnPerScreenWidthThenFlingsFadingOverOneSecond) {
    Finger(0, {100, 250}, engine::TouchPhase::Began);
    RunFrames(1);
    // Read after the Began frame, so the orbit's own turning before the touch is not counted.
    const float start = rotator->angle;
    for (int i = 1; i <= 10; ++i) {
        Finger(0, {100.0f + 80.0f * static_cast<float>(i), 250}, engine::TouchPhase::Moved);
        RunFrames(1);
    }
    // Ten moves of 80 pixels make 800 of the 1000 pixels of width, which is 0.8 of a turn or about
    // 5.03 radians.
    EXPECT_NEAR(rotator->angle - start, kTwoPi * 800.0f / 1000.0f, 1e-3f);
    const float dragged = rotator->angle;
    Finger(0, {900, 250}, engine::TouchPhase::Ended);
    RunFrames(1);
    // The release and the four positions before it: 900 - 660.
    const int fps = rotator->fps;
    // The countdown begins at the frame rate, and the release frame may already have used one step
    // of it.
    ASSERT_GE(rotator->frameToStopRoll, fps - 1);
    RunFor(1.5);
    EXPECT_EQ(rotator->frameToStopRoll, 0);
    // Frame k of the countdown turns by 240 / fps * 2k / fps pixels. Summed over k = fps ... 1
    // this gives 240 * (fps + 1) / fps. At 60 frames per second that would be 244 pixels, about
    // 1.53 radians. The 1.5 seconds waited stay inside the four-second pause, so no automatic turn
    // is mixed in.
    const float flingTurn = static_cast<float>(fps + 1) / static_cast<float>(fps) * 240.0f * kTwoPi / 1000.0f;
    EXPECT_NEAR(rotator->angle - dragged, flingTurn, 1e-2f);
}

// 20 height units per screen height (500 pixels here); the fling goes on the way the finger went.
TEST_F(ShowroomTest, DragUpRaisesTheCameraAndItsFlingRaisesItFurther) {
    // Low on the sphere, so that neither the drag nor the fling meets the upper limit.
    ASSERT_GT(rotator->radius3, 7);
    // The argument is added to the current height, so this difference puts the camera at exactly
    // 2. The drag then ends at 4, while the upper limit, radius3 - 1, lies above 6.
    rotator->RotateOfAngleVertical(2 - rotator->valueVertical);
    const float start = rotator->valueVertical;
    Finger(0, {500, 250}, engine::TouchPhase::Began);
    RunFrames(1);
    for (int i = 1; i <= 5; ++i) {
        // The finger's y falls by 10 pixels a frame and the height rises: 50 of 500 pixels times
        // 20 units gives 2.
        Finger(0, {500, 250.0f - 10.0f * static_cast<float>(i)}, engine::TouchPhase::Moved);
        RunFrames(1);
    }
    EXPECT_NEAR(rotator->valueVertical - start, 2.0f, 1e-3f);
    const float dragged = rotator->valueVertical;
    Finger(0, {500, 200}, engine::TouchPhase::Ended);
    RunFrames(1);
    RunFor(1.5);
    EXPECT_GT(rotator->valueVertical, dragged + 0.5f);
}

// A step far beyond either end is cut to the limit instead of being refused. The distance to the
// centre must not change, so the camera moves inwards as it rises: on a sphere of radius 10,
// height 9 leaves sqrt(100 - 81), about 4.36, sideways.
TEST_F(ShowroomTest, HeightStaysBetweenOneAndTheSphereRadiusLessOne) {
    rotator->RotateOfAngleVertical(1000);
    EXPECT_FLOAT_EQ(rotator->valueVertical, rotator->radius3 - 1);
    EXPECT_NEAR(DistanceFromCentre(), rotator->radius3, 1e-3f);
    rotator->RotateOfAngleVertical(-1000);
    EXPECT_FLOAT_EQ(rotator->valueVertical, 1);
    EXPECT_NEAR(DistanceFromCentre(), rotator->radius3, 1e-3f);
}

TEST_F(ShowroomTest, PinchZoomsTheFieldOfViewAndEndsOnlyWithTheSecondFinger) {
    engine::Camera* camera = menu->Camera3D.Get();
    // A value well inside the range, so no limit hides the effect of the pinch.
    camera->fieldOfView = 40;
    Finger(0, {400, 250}, engine::TouchPhase::Began);
    RunFrames(1);
    // Both fingers have to be present in the same frame for the pinch to begin.
    Finger(0, {400, 250}, engine::TouchPhase::Stationary);
    Finger(1, {600, 250}, engine::TouchPhase::Began);
    RunFrames(1);
    ASSERT_TRUE(zoom->zoom);
    // Each finger moves 120 pixels outwards, so the gap grows from 200 to 440.
    for (int i = 1; i <= 6; ++i) {
        Finger(0, {400.0f - 20.0f * static_cast<float>(i), 250}, engine::TouchPhase::Moved);
        Finger(1, {600.0f + 20.0f * static_cast<float>(i), 250}, engine::TouchPhase::Moved);
        RunFrames(1);
    }
    // Spreading the fingers narrows the view.
    EXPECT_LT(camera->fieldOfView, 40);
    Finger(0, {280, 250}, engine::TouchPhase::Ended);
    Finger(1, {720, 250}, engine::TouchPhase::Stationary);
    RunFrames(1);
    // One finger is still down, so the pinch and its finger ids are kept until that one lifts as
    // well.
    EXPECT_TRUE(zoom->zoom);
    EXPECT_EQ(zoom->touchID, 0);
    Finger(1, {720, 250}, engine::TouchPhase::Ended);
    RunFrames(1);
    EXPECT_FALSE(zoom->zoom);
    EXPECT_EQ(zoom->touchID, -1);
    EXPECT_EQ(zoom->touchID1, -1);
    EXPECT_GE(rotator->frameToStopZoom, rotator->fps - 1);
    EXPECT_TRUE(log->Contains("end touch 0"));
    RunFor(1.5);
    EXPECT_EQ(rotator->frameToStopZoom, 0);
}

// A pinch release of d moves the height by d / fps times 2k / fps times the screen's factor at each
// of the fps frames k = fps ... 1 that follow.
TEST_F(ShowroomTest, PinchReleaseMovesTheHeightFadingOverAsManyFramesAsTheRate) {
    // With d = 1 the first frame has k = fps and moves 2 / fps times the factor; all frames
    // together move (fps + 1) / fps times it. At 60 frames per second that is about 0.033 and
    // 1.017.
    const int fps = rotator->fps;
    const float factor = rotator->DistancValueToPoint();
    ASSERT_GT(factor, 0);
    rotator->RotateOfAngleVertical(0);
    const float before = rotator->valueVertical;
    rotator->Zoom(1);
    RunFrames(1);
    EXPECT_NEAR(rotator->valueVertical - before, 2.0f / static_cast<float>(fps) * factor, 1e-4f);
    // More frames than the countdown has left, so a fling that failed to stop would overshoot the
    // sum.
    RunFrames(fps + 2);
    EXPECT_NEAR(rotator->valueVertical - before, static_cast<float>(fps + 1) / static_cast<float>(fps) * factor, 1e-3f);
}

class BareRotatorTest : public EngineTest {
protected:
    // An orbit path at (x, height, -r) around a centre at the origin.
    CameraPathRotator& Make(float r, float height = 1, float x = 0) {
        // Every call makes its own centre, orbit and camera, so two rotators in one test do not
        // affect each other. The path and the rotator share one object, whose position is the
        // starting point of the orbit.
        auto& centre = engine().CreateObject("Centre");
        auto& pathObj = engine().CreateObject("Orbit");
        pathObj.GetTransform().SetPosition({x, height, -r});
        auto& path = pathObj.AddComponent<platform::CameraPathAnimator>();
        path.orientationTarget = &centre.GetTransform();
        auto& rotator = pathObj.AddComponent<CameraPathRotator>();
        rotator.orbitPath = &path;
        auto& cameraObj = engine().CreateObject("Camera");
        rotator.mainCamera = &cameraObj.AddComponent<engine::Camera>();
        return rotator;
    }
};

TEST_F(BareRotatorTest, FieldOfViewIsBroughtIntoRangeBeforeEachPinchStep) {
    CameraPathRotator& rotator = Make(5);
    // The old value is first limited to 2 ... 80 and the step is added afterwards, so a result may
    // lie outside that range: 82.5 becomes 80 and then 83, and 1 becomes 2 and then 2.5.
    struct Case {
        float fov, delta, after;
    } cases[] = {{79.5f, 3, 82.5f}, {82.5f, 3, 83}, {2, -1, 1}, {1, 0.5f, 2.5f}, {40, -4, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fov);
        rotator.mainCamera->fieldOfView = c.fov;
        rotator.DistanceOfMeter(c.delta);
        EXPECT_FLOAT_EQ(rotator.mainCamera->fieldOfView, c.after);
    }
    // Each step is scaled by the rotator's own factor.
    rotator.deltaDistance = 2;
    // A factor of 2 turns the step of -4 into -8, so 40 becomes 32.
    rotator.mainCamera->fieldOfView = 40;
    rotator.DistanceOfMeter(-4);
    EXPECT_FLOAT_EQ(rotator.mainCamera->fieldOfView, 32);
}

TEST_F(BareRotatorTest, NothingFlingsBeforeTheFrameRateIsKnownAndASmallSphereKeepsTheCamera) {
    CameraPathRotator& rotator = Make(1.2f);
    // Slower than one frame per timeToRoll: the rate stays unmeasured.
    rotator.timeToRoll = 0.01f;
    rotator.StopRotate();
    RunFrames(5);
    EXPECT_EQ(rotator.fps, 0);
    // A fling divides its distance by the frame rate. While that is 0 both calls must leave
    // counters and countdowns untouched.
    rotator.Roll(30, 200, 0);
    rotator.Zoom(12);
    EXPECT_EQ(rotator.frameToStopRoll, 0);
    EXPECT_EQ(rotator.frameToStopZoom, 0);
    EXPECT_EQ(rotator.countRollHorizontal, 0);
    EXPECT_EQ(rotator.countZoomRoll, 0);
    // The sphere's radius is sqrt(1.2 * 1.2 + 1), about 1.56. The upper limit of 0.56 is then
    // below the lower one of 1, so no height is allowed and the camera stays put.
    const engine::Vector3 before = rotator.GetTransform().Position();
    rotator.RotateOfAngleVertical(0.5f);
    EXPECT_EQ(rotator.GetTransform().Position(), before);
    EXPECT_FALSE(std::isnan(rotator.radius));
    // Lower than the least height of one: a root of a negative number without the check.
    CameraPathRotator& low = Make(0.5f, 0.3f);
    // Here the radius is about 0.58; height 1 would need the root of 0.34 - 1.
    const engine::Vector3 lowBefore = low.GetTransform().Position();
    low.RotateOfAngleVertical(0.5f);
    EXPECT_EQ(low.GetTransform().Position(), lowBefore);
}

// 10 m out and 3 m up from the centre, on a sphere of radius sqrt(109): the orbit takes its
// geometry from where the camera stands, whichever turn comes first.
TEST_F(BareRotatorTest, OrbitStartsWhereTheCameraStandsAndKeepsItsDistanceAndHeight) {
    // The start is (6, 3, -8): 10 from the axis, since 36 + 64 = 100, and 3 above the centre.
    CameraPathRotator& sideways = Make(8, 3, 6);
    // A turn of zero must leave the camera where it is, so the starting angle has to come from its
    // position.
    sideways.RotateOfAngleHorizontal(0);
    engine::Vector3 p = sideways.GetTransform().Position();
    EXPECT_NEAR(p.x, 6, 1e-3f);
    EXPECT_NEAR(p.y, 3, 1e-3f);
    EXPECT_NEAR(p.z, -8, 1e-3f);
    // A sideways turn keeps both the height and the distance of 10 from the axis.
    sideways.RotateOfAngleHorizontal(kTwoPi / 4);
    p = sideways.GetTransform().Position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 10, 1e-3f);
    EXPECT_NEAR(p.y, 3, 1e-3f);
    sideways.RotateOfAngleVertical(1000);
    EXPECT_NEAR(sideways.valueVertical, std::sqrt(109.0f) - 1, 1e-3f);

    // A fresh rotator, because the first turn fixes the geometry and here that turn is vertical.
    // The height goes from 3 to 4 while the distance to the centre stays sqrt(109).
    CameraPathRotator& upwards = Make(8, 3, 6);
    upwards.RotateOfAngleVertical(1);
    p = upwards.GetTransform().Position();
    EXPECT_NEAR(p.y, 4, 1e-3f);
    EXPECT_NEAR(p.Magnitude(), std::sqrt(109.0f), 1e-3f);
}

using SwipeTest = GarageSceneTest;

TEST_F(SwipeTest, HorizontalSwipesLongerThanATenthOfTheHeightBrowseTheGarage) {
    engine::SceneObject* obj = engine::FindObject("TankSelectorGestures");
    ASSERT_NE(obj, nullptr);
    TouchGestManager* gest = obj->GetComponent<TouchGestManager>();
    ASSERT_EQ(gest->minLenghtTouch, 50);
    // A step of -1 is the previous slot and +1 the next. The shortest swipe counted is 50 pixels,
    // a tenth of 500, so 49 is too short. 100 across with 95 down is also refused: being a little
    // wider than high is not enough. On the stand only the swipe to the right browses.
    struct Case {
        const char* name;
        TouchGestTarget target;
        engine::Vector2 from, to;
        int step;
    } cases[] = {{"right on the stand", TouchGestTarget::selectTank, {400, 250}, {500, 250}, -1},
                 {"right in the selector", TouchGestTarget::selectorTank, {400, 250}, {500, 250}, -1},
                 {"left in the selector", TouchGestTarget::selectorTank, {500, 250}, {400, 250}, +1},
                 {"left on the stand", TouchGestTarget::selectTank, {500, 250}, {400, 250}, 0},
                 {"too short", TouchGestTarget::selectorTank, {400, 250}, {449, 250}, 0},
                 {"not wide enough", TouchGestTarget::selectorTank, {400, 250}, {500, 345}, 0},
                 {"other view", TouchGestTarget::news, {400, 250}, {500, 250}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 3 has a neighbour on both sides, so a missing step is never due to the end of the
        // garage.
        garage->SetGarageByTankId(10104);
        const int before = garage->GetSelectedTankIndex();
        gest->SetTouchGestTarget(c.target);
        // The end points are set directly, so only the evaluation is tested and no touch input is
        // involved.
        gest->startTouch = c.from;
        gest->endTouch = c.to;
        gest->EvaluateGest();
        EXPECT_EQ(garage->GetSelectedTankIndex(), before + c.step);
        // Browsing is ignored while the camera travels, so the move has to end before the next
        // case.
        FinishCameraMove();
    }
    EXPECT_TRUE(log->Contains("gest touch target>selectorTank"));
}

// Each direction has its own running sum. A value of the same sign is added, 3 + 4 = 7 and -2 - 5
// = -7, while one of the opposite sign replaces the sum: -1 after 7 gives -1, not 6.
TEST_F(SwipeTest, CountsKeepTheirDirectionOrRestart) {
    TouchGestManager& gest = engine().CreateObject("Gestures").AddComponent<TouchGestManager>();
    gest.Count(3, -2);
    EXPECT_EQ(gest.countVertical, 3);
    EXPECT_EQ(gest.countHorizontal, -2);
    gest.Count(4, -5);
    EXPECT_EQ(gest.countVertical, 7);
    EXPECT_EQ(gest.countHorizontal, -7);
    // Time has to pass here, or a clock left at its earlier value would go unnoticed.
    RunFor(0.5);
    gest.Count(-1, 6);
    EXPECT_EQ(gest.countVertical, -1);
    EXPECT_EQ(gest.countHorizontal, 6);
    EXPECT_FLOAT_EQ(gest.countTime, engine::Time::TimeSinceStart());
    // A count that has not begun starts its clock too, even when both values go its way.
    TouchGestManager& fresh = engine().CreateObject("Fresh").AddComponent<TouchGestManager>();
    fresh.Count(2, 1);
    EXPECT_EQ(fresh.countVertical, 2);
    EXPECT_EQ(fresh.countHorizontal, 1);
    EXPECT_FLOAT_EQ(fresh.countTime, engine::Time::TimeSinceStart());
}

} // namespace
} // namespace zv::test
