#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

// Base of the touch joysticks that latch one finger at a time: the touch pads and the touch-placed
// joystick. A registry of the match's joysticks keeps two of them from serving the same finger.
class Joy : public engine::Component {
public:
    // Platform finger id of the latched touch; -1 when none.
    int lastFingerId = -1;

    bool isFingerDown() const { return lastFingerId != -1; }
    // Releases the latch when it holds this finger.
    void latchedFinger(int fingerId);

    engine::Vector2 Position() const { return _position; }
    void Position(engine::Vector2 value) { _position = value; }
    void SetPosition(float x, float y) { _position = {x, y}; }
    void MovePosition(float x, float y) { _position = _position + engine::Vector2{x, y}; }
    // The motion gathered since the last call; the caller takes it whole.
    engine::Vector2 GetAndNullPosition();

    void RegisterJoyToAvoidOverlaps();
    bool IsFingerIdInUse(int fingerId) const { return fingerId == lastFingerId; }
    // Another registered joystick has this finger latched.
    bool IsFingerUsedByOtherJoy(int fingerId) const;
    // Forgets the registry at the end of a match; the next match's joysticks register afresh.
    static void Clean();

    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    // Releases the finger and resets the output.
    virtual void Restart() {}

    // A hidden joystick reads no touches, so it must not keep a finger from the others.
    void OnDisable() override { Restart(); }

protected:
    engine::Vector2 _position;
};

} // namespace zv
