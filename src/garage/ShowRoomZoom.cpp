/*
 * Turns raw touches into calls on the CameraPathRotator. The first finger drags the orbit and its
 * release can start a fling; a second finger switches to a pinch, and lifting that second finger
 * ends the whole gesture. Update tells the cases apart by touchID and touchID1, where -1 means no
 * finger, and by the flags roll and zoom. Moves also feed a touch history, from which the release
 * works out the speed of the fling. Without a rotator the gestures are still tracked but move
 * nothing.
 */
#include "garage/ShowRoomZoom.h"

#include <cmath>
#include <string>

#include "core/MathUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "garage/CameraPathRotator.h"

namespace zv {

using engine::Vector2;

namespace {
struct State {
    engine::Ref<ShowRoomZoom> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Casting a float outside the int range is undefined, so NaN and infinity become 0 and large
// values stop at the int limits. As a float 2147483647 is stored as 2147483648, so a value that
// passes both tests fits.
int Truncate(float v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0f) return 2147483647;
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(v);
}

} // namespace

// A failed search is not cached, so the next call looks through the scene again.
ShowRoomZoom* ShowRoomZoom::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    ShowRoomZoom* found = object ? object->GetComponent<ShowRoomZoom>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void ShowRoomZoom::Awake() {
    if (!state.instance) state.instance = this;
}

void ShowRoomZoom::OnDestroy() {
    // Only the cached instance may empty the slot; another one going away must leave it alone.
    if (state.instance.Get() == this) state.instance = {};
}

void ShowRoomZoom::Start() {
    MeasureScreen();
}

void ShowRoomZoom::Update() {
    const float now = engine::Time::TimeSinceStart();
    for (const engine::Touch& touch : engine::Input::Touches()) {
        const Vector2 position = touch.position;
        if (touch.phase == engine::TouchPhase::Began) {
            if (touchID == -1) {
                touchID = touch.fingerId;
                startTouch = endTouch = position;
                roll = true;
                ClearVectorForRoll();
                // Holds the start time until the release, which turns it into the length of the
                // touch: begun at 10.0 and lifted at 10.25 gives 0.25.
                countTime = now;
            } else {
                touchID1 = touch.fingerId;
                startTouch1 = endTouch1 = position;
                // The pinch starts with fresh histories, so its fling is not measured against
                // positions of the drag before it.
                ClearVectorForRoll();
                ClearVectorForRoll1();
                roll = false;
                zoom = true;
            }
        }
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            engine::Log::Info("end touch " + std::to_string(touch.fingerId));
            if (touch.fingerId == touchID && !zoom) {
                touchID = -1;
                endTouch = Vector2();
                countTime = now - countTime;
                if (roll) {
                    RotateVectorForRoll(position.x, position.y);
                    // The fling runs from the oldest sample to the newest with the signs of the
                    // drag below: from (260, 230) to (300, 200) gives vertical 30 and horizontal
                    // 40. A slot 4 equal to the default vector counts as too few samples.
                    if (!(vectorForRoll[4] == Vector2()))
                        ShowRoomRoll(Truncate(vectorForRoll[4].y - vectorForRoll[0].y),
                                     Truncate(vectorForRoll[0].x - vectorForRoll[4].x), countTime);
                }
                roll = false;
                ClearVectorForRoll();
            } else if (touchID1 != -1 && touch.fingerId == touchID1) {
                // Both ids are dropped, so a first finger still on the screen matches neither and
                // does not jump back into dragging.
                touchID = touchID1 = -1;
                if (zoom) {
                    RotateVectorForRoll1(position.x, position.y);
                    if (!(vectorForRoll1[4] == Vector2()))
                        ShowRoomZoomRoll(Truncate(Vector2::Distance(vectorForRoll[0], vectorForRoll1[0]) -
                                                  Vector2::Distance(vectorForRoll[4], vectorForRoll1[4])));
                }
                roll = zoom = false;
                ClearVectorForRoll();
                ClearVectorForRoll1();
                endTouch = endTouch1 = Vector2();
            }
            // A lifted finger must not reach the drag code, where StopRotate would follow the
            // fling just started.
            continue;
        }
        if (touchID != -1 && touchID1 != -1) {
            if (touch.fingerId == touchID) {
                if (!(position == startTouch)) {
                    // During a pinch the start point holds the current position and the end point
                    // the one before it.
                    endTouch = startTouch;
                    startTouch = position;
                }
            } else if (touch.fingerId == touchID1) {
                if (!(position == startTouch1)) {
                    endTouch1 = startTouch1;
                    startTouch1 = position;
                }
            }
            if (touch.fingerId == touchID) RotateVectorForRoll(position.x, position.y);
            else RotateVectorForRoll1(position.x, position.y);
            // Distance before minus distance now: fingers spreading from 200 to 220 pixels give
            // -20 times the factor.
            ShowRoomDistanceOfMeter(distancValueToPoint *
                                    ((endTouch - endTouch1).Magnitude() - (startTouch - startTouch1).Magnitude()));
        } else if (touch.fingerId == touchID && touchID1 == -1) {
            RotateVectorForRoll(position.x, position.y);
            ShowRoomRotateOfAngleHorizontal(horizontalAgleToPoint * (position.x - startTouch.x));
            ShowRoomRotateOfAngleVertical(verticalAgleToPoint * (startTouch.y - position.y));
            // The next delta counts from here, so a frame turns the orbit by its own movement and
            // not by the whole drag.
            startTouch = position;
        }
    }
}

void ShowRoomZoom::ShowRoomRotateOfAngleHorizontal(float deltaAngle) {
    if (CameraPathRotator* rotator = showRoomRotator.Get()) {
        rotator->RotateOfAngleHorizontal(deltaAngle);
        rotator->StopRotate();
    }
}

void ShowRoomZoom::ShowRoomRotateOfAngleVertical(float valueVertical) {
    if (CameraPathRotator* rotator = showRoomRotator.Get()) {
        rotator->RotateOfAngleVertical(valueVertical);
        rotator->StopRotate();
    }
}

void ShowRoomZoom::ShowRoomDistanceOfMeter(float deltaDistance) {
    if (CameraPathRotator* rotator = showRoomRotator.Get()) {
        rotator->DistanceOfMeter(deltaDistance);
        rotator->StopRotate();
    }
}

void ShowRoomZoom::ShowRoomRoll(int vertical, int horizontal, float time) {
    if (CameraPathRotator* rotator = showRoomRotator.Get()) rotator->Roll(vertical, horizontal, time);
}

void ShowRoomZoom::ShowRoomZoomRoll(int distancZoom) {
    if (CameraPathRotator* rotator = showRoomRotator.Get()) rotator->Zoom(distancZoom);
}

} // namespace zv
