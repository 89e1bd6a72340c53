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
    Mouse0, Mouse1, Mouse2, JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, Menu
};

// Per-frame input. Tests and the program inject; what was injected becomes visible at the input step
// of the next frame. Keys and axes hold until changed; touches last one frame unless injected again.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static Vector3 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool AnyKey();
    static bool AnyKeyDown();

    static void InjectKey(KeyCode key, bool down);
    static void InjectAxis(const std::string& name, float value);
    static void InjectTouch(const Touch& touch);
    static void InjectMousePosition(Vector3 position);
    static void InjectMouseButton(int button, bool down);
    static void ClearInjected();

    // Called by the engine at the input step of the frame.
    static void BeginFrame();
};

} // namespace zv::engine
