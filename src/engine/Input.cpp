/*
 * Turns injected input into stable per-frame answers for keys, axes, buttons, touches and the
 * mouse. Injection writes to a pending snapshot; BeginFrame shifts current to previous and copies
 * pending to current, so queries give the same picture throughout a frame and an injection made
 * during it shows up in the next. Down and up queries compare current with previous, which relies
 * on BeginFrame running once per frame. The state is a single file-level object with no locking,
 * put back to its defaults by a reset hook when an Engine is made.
 */
#include "engine/Input.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace zv::engine {

namespace {
struct Snapshot {
    std::set<KeyCode> keys;
    std::map<std::string, float> axes;
    std::vector<Touch> touches;
    Vector3 mouse;
    std::set<int> mouseButtons;
    Vector2 scroll;
    std::string typed;
};
struct State {
    Snapshot pending, current, previous;
    // Members are also in pending.keys; BeginFrame takes them out there once the current snapshot
    // has its copy.
    std::set<KeyCode> taps;  // pending keys that go up again after one frame
    // Filled by SmoothKeyAxes for "Horizontal" and "Vertical" only, so GetAxis answers other names
    // with the raw value.
    std::map<std::string, float> smoothed;
    // The raw values of the frame before, with injection and keys already combined. They are
    // stored because RawAxis works from the current snapshot and could not recompute them after
    // the shift.
    std::map<std::string, float> previousAxes;
    bool multiTouch = true;
};
State state;
const bool registered = (Engine::AddResetHook([] { state = State{}; }), true);

// Indexed by the numeric value of KeyCode, so the order must match the enum. The assertion below
// compares only the counts; two swapped names would still compile.
const char* const kKeyNames[] = {
    "None", "Backspace", "Tab", "Return", "Escape", "Space", "Delete",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "UpArrow", "DownArrow", "RightArrow", "LeftArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2", "JoystickButton0", "JoystickButton1", "JoystickButton2", "JoystickButton3", "Menu",
    "KeypadEnter", "Home", "End", "PageUp", "PageDown", "Insert", "Pause", "KeypadPlus", "KeypadMinus"};
constexpr int kKeyCount = static_cast<int>(sizeof(kKeyNames) / sizeof(kKeyNames[0]));
static_assert(kKeyCount == static_cast<int>(KeyCode::KeypadMinus) + 1, "every key code has a name");

bool Held(KeyCode k) { return state.current.keys.count(k) > 0; }

// The keyboard's raw value of an axis, or 0.
float KeyAxis(const std::string& name) {
    // Two keys for the same direction count once and opposite directions cancel: RightArrow with D
    // gives 1, RightArrow with A gives 0.
    auto pair = [](KeyCode plus1, KeyCode plus2, KeyCode minus1, KeyCode minus2) {
        float v = 0;
        if (Held(plus1) || Held(plus2)) v += 1;
        if (Held(minus1) || Held(minus2)) v -= 1;
        return v;
    };
    if (name == "Horizontal") return pair(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    if (name == "Vertical") return pair(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    if (name == "Fire1") return (Held(KeyCode::Mouse0) || Held(KeyCode::LeftControl) || state.current.mouseButtons.count(0)) ? 1.0f : 0.0f;
    if (name == "Fire2") return (Held(KeyCode::Mouse1) || Held(KeyCode::LeftAlt) || state.current.mouseButtons.count(1)) ? 1.0f : 0.0f;
    if (name == "Jump") return Held(KeyCode::Space) ? 1.0f : 0.0f;
    if (name == "Submit") return (Held(KeyCode::Return) || Held(KeyCode::KeypadEnter)) ? 1.0f : 0.0f;
    if (name == "Cancel") return Held(KeyCode::Escape) ? 1.0f : 0.0f;
    return 0;
}

bool IsMouseAxis(const std::string& name) { return name == "Mouse X" || name == "Mouse Y" || name == "Mouse ScrollWheel"; }

float MouseAxis(const std::string& name) {
    // Movement is the difference between two snapshots: from x = 100 to x = 130 gives 3.0, and an
    // unmoved pointer gives 0.
    if (name == "Mouse X") return (state.current.mouse.x - state.previous.mouse.x) * 0.1f;
    if (name == "Mouse Y") return (state.current.mouse.y - state.previous.mouse.y) * 0.1f;
    if (name == "Mouse ScrollWheel") return state.current.scroll.y * 0.1f;
    return 0;
}

// Zero stands for "nothing injected", so injecting 0 hands an axis back to the keys or the mouse.
float Injected(const std::string& name) {
    auto it = state.current.axes.find(name);
    if (it == state.current.axes.end() || !std::isfinite(it->second)) return 0.0f;
    return it->second;
}

float RawAxis(const std::string& name) {
    float injected = Injected(name);
    // Mouse axes are movements and may exceed 1: an injected 2.5 stays 2.5 for "Mouse X" but
    // becomes 1 for "Horizontal".
    if (injected != 0.0f) return IsMouseAxis(name) ? injected : Mathf::Clamp(injected, -1.0f, 1.0f);
    if (IsMouseAxis(name)) return MouseAxis(name);
    return KeyAxis(name);
}

void SmoothKeyAxes() {
    float dt = Time::UnscaledDeltaTime();
    for (const char* name : {"Horizontal", "Vertical"}) {
        float target = KeyAxis(name);
        float& v = state.smoothed[name];
        // Snap: reversing direction starts from zero.
        if (target != 0 && v != 0 && Mathf::Sign(target) != Mathf::Sign(v)) v = 0;
        // At 60 frames a second a step is 0.05, so a held key takes about 20 frames to reach 1.
        // With v at 0.6 and the target at -1, the snap makes this frame end at -0.05 rather than
        // 0.55.
        v = Mathf::MoveTowards(v, target, 3.0f * dt);
    }
}
} // namespace

std::string KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kKeyNames[i] : "None";
}

// The match is exact, including case, and `key` is left untouched when it fails.
bool ParseKeyCode(const std::string& name, KeyCode& key) {
    for (int i = 0; i < kKeyCount; ++i)
        if (name == kKeyNames[i]) {
            key = static_cast<KeyCode>(i);
            return true;
        }
    return false;
}

void Input::BeginFrame() {
    // Must come before the snapshots shift: GetAxisRaw still sees the ending frame here, and mouse
    // axes also need its predecessor.
    for (const char* name : {"Horizontal", "Vertical", "Fire1", "Fire2", "Jump", "Submit", "Cancel"})
        state.previousAxes[name] = GetAxisRaw(name);
    for (auto& [name, v] : state.current.axes) state.previousAxes[name] = GetAxisRaw(name);
    state.previous = state.current;
    state.current = state.pending;
    // Touches, text and scrolling are cleared only after the copy, so they last one frame, while
    // the rest of pending carries over as held state.
    state.pending.touches.clear();
    state.pending.typed.clear();
    state.pending.scroll = Vector2();
    // The current snapshot keeps the tapped key for this frame; the next copy lacks it, which
    // makes GetKeyUp true then.
    for (KeyCode k : state.taps) state.pending.keys.erase(k);
    state.taps.clear();
    if (!state.multiTouch && state.current.touches.size() > 1) state.current.touches.resize(1);
    // Runs last because it reads the keys of the new current snapshot.
    SmoothKeyAxes();
}

bool Input::GetKey(KeyCode key) { return Held(key); }
bool Input::GetKeyDown(KeyCode key) { return Held(key) && !state.previous.keys.count(key); }
bool Input::GetKeyUp(KeyCode key) { return !Held(key) && state.previous.keys.count(key); }

float Input::GetAxis(const std::string& name) {
    float injected = Injected(name);
    if (injected != 0.0f) return IsMouseAxis(name) ? injected : Mathf::Clamp(injected, -1.0f, 1.0f);
    if (auto it = state.smoothed.find(name); it != state.smoothed.end()) return it->second;
    return RawAxis(name);
}
float Input::GetAxisRaw(const std::string& name) { return RawAxis(name); }
bool Input::GetButton(const std::string& name) { return GetAxisRaw(name) != 0.0f; }
// Any non-zero value counts as pressed, so an axis going straight from 1 to -1 gives neither a
// down nor an up. A name with no recorded value counts as released before.
bool Input::GetButtonDown(const std::string& name) {
    auto it = state.previousAxes.find(name);
    bool before = it != state.previousAxes.end() && it->second != 0.0f;
    return GetButton(name) && !before;
}
bool Input::GetButtonUp(const std::string& name) {
    auto it = state.previousAxes.find(name);
    bool before = it != state.previousAxes.end() && it->second != 0.0f;
    return !GetButton(name) && before;
}

int Input::TouchCount() { return static_cast<int>(state.current.touches.size()); }
Touch Input::GetTouch(int index) {
    // An index out of range yields a default Touch, whose phase is Began, so check TouchCount
    // first.
    if (index < 0 || index >= TouchCount()) return Touch{};
    return state.current.touches[static_cast<size_t>(index)];
}
// Refers to the live snapshot: the contents change at the next BeginFrame, so copy them to keep
// them longer.
const std::vector<Touch>& Input::Touches() { return state.current.touches; }
bool Input::TouchSupported() { return Application::IsMobilePlatform(); }
bool Input::MultiTouchEnabled() { return state.multiTouch; }
void Input::MultiTouchEnabled(bool value) { state.multiTouch = value; }

Vector3 Input::MousePosition() { return state.current.mouse; }
Vector2 Input::MouseScrollDelta() { return state.current.scroll; }
bool Input::GetMouseButton(int b) { return state.current.mouseButtons.count(b) > 0; }
bool Input::GetMouseButtonDown(int b) { return GetMouseButton(b) && !state.previous.mouseButtons.count(b); }
bool Input::GetMouseButtonUp(int b) { return !GetMouseButton(b) && state.previous.mouseButtons.count(b); }
bool Input::AnyKey() { return !state.current.keys.empty() || !state.current.mouseButtons.empty(); }
// A new press counts even while other keys are held.
bool Input::AnyKeyDown() {
    for (KeyCode k : state.current.keys)
        if (!state.previous.keys.count(k)) return true;
    for (int b : state.current.mouseButtons)
        if (!state.previous.mouseButtons.count(b)) return true;
    return false;
}
const std::string& Input::InputString() { return state.current.typed; }

void Input::ResetInputAxes() {
    state.smoothed.clear();
    state.current.axes.clear();
    // Without this, the next BeginFrame would bring the injected values back.
    state.pending.axes.clear();
}

void Input::InjectKey(KeyCode key, bool down) {
    // Cancels a waiting tap, so a key pressed here stays down instead of being released after one
    // frame.
    state.taps.erase(key);
    if (down) state.pending.keys.insert(key);
    else state.pending.keys.erase(key);
}
void Input::InjectKeyTap(KeyCode key) {
    state.pending.keys.insert(key);
    state.taps.insert(key);
}
void Input::InjectAxis(const std::string& name, float value) {
    // A NaN or infinite value is dropped and the earlier injected one stays.
    if (std::isfinite(value)) state.pending.axes[name] = value;
}
void Input::InjectTouch(const Touch& touch) { state.pending.touches.push_back(touch); }
void Input::InjectMousePosition(Vector3 position) { state.pending.mouse = position; }
void Input::InjectMouseButton(int button, bool down) {
    if (down) state.pending.mouseButtons.insert(button);
    else state.pending.mouseButtons.erase(button);
}
// Adds up between frames: two injections of y = 1 give 2 in the next frame.
void Input::InjectMouseScroll(Vector2 delta) { state.pending.scroll += delta; }
void Input::InjectInputString(const std::string& text) { state.pending.typed += text; }
// The current snapshot stays as it is, so keys held now read as released from the next BeginFrame
// on.
void Input::ClearInjected() {
    state.pending = Snapshot{};
    state.taps.clear();
}

} // namespace zv::engine
