#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace zv::engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None, Backspace, Tab, Return, Escape, Space, Delete,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow, DownArrow, RightArrow, LeftArrow, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2, JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, Menu,
    KeypadEnter, Home, End, PageUp, PageDown, Insert, Pause, KeypadPlus, KeypadMinus
};

// The key's name as the engine spells it ("Escape", "Alpha1", "LeftArrow"); "None" for unknown values.
std::string KeyCodeName(KeyCode key);
// By name; false for an unknown name.
bool ParseKeyCode(const std::string& name, KeyCode& key);

// Per-frame input. Tests and the program inject; what was injected becomes visible at the input step
// of the next frame. Keys, mouse buttons, the mouse position and axes hold until changed; touches,
// key taps, typed text and scrolling last one frame unless injected again.
//
// Named axes: an injected non-zero value wins; otherwise "Horizontal" and "Vertical" follow the arrow
// and WASD keys (GetAxis moves toward the raw value at 3 units a second and snaps through zero, as
// the engine's keyboard axes do), "Mouse X" and "Mouse Y" are the mouse movement times 0.1.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool TouchSupported();
    static bool MultiTouchEnabled();
    static void MultiTouchEnabled(bool value);
    static Vector3 MousePosition();
    static Vector2 MouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool AnyKey();
    static bool AnyKeyDown();
    // Text typed this frame.
    static const std::string& InputString();
    // The phone's back key arrives as Escape.
    static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // Axes go back to rest at once, as after a pause.
    static void ResetInputAxes();

    static void InjectKey(KeyCode key, bool down);
    // Down for one frame, up on the next.
    static void InjectKeyTap(KeyCode key);
    static void InjectBackKey() { InjectKeyTap(KeyCode::Escape); }
    static void InjectAxis(const std::string& name, float value);
    static void InjectTouch(const Touch& touch);
    static void InjectMousePosition(Vector3 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectMouseScroll(Vector2 delta);
    static void InjectInputString(const std::string& text);
    static void ClearInjected();

    // Called by the engine at the input step of the frame.
    static void BeginFrame();
};

} // namespace zv::engine
