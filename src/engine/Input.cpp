#include "engine/Input.h"

#include "engine/Engine.h"

namespace zv::engine {

namespace {
struct Snapshot {
    std::set<KeyCode> keys;
    std::map<std::string, float> axes;
    std::vector<Touch> touches;
    Vector3 mouse;
    std::set<int> mouseButtons;
};
struct State {
    Snapshot pending, current, previous;
};
State state;
const bool registered = (Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void Input::BeginFrame() {
    state.previous = state.current;
    state.current = state.pending;
    state.pending.touches.clear();
}

bool Input::GetKey(KeyCode key) { return state.current.keys.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return GetKey(key) && !state.previous.keys.count(key); }
bool Input::GetKeyUp(KeyCode key) { return !GetKey(key) && state.previous.keys.count(key); }

float Input::GetAxis(const std::string& name) {
    auto it = state.current.axes.find(name);
    return it == state.current.axes.end() ? 0.0f : Mathf::Clamp(it->second, -1.0f, 1.0f);
}
float Input::GetAxisRaw(const std::string& name) { return GetAxis(name); }
bool Input::GetButton(const std::string& name) { return GetAxis(name) != 0.0f; }

int Input::TouchCount() { return static_cast<int>(state.current.touches.size()); }
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) return Touch{};
    return state.current.touches[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::Touches() { return state.current.touches; }

Vector3 Input::MousePosition() { return state.current.mouse; }
bool Input::GetMouseButton(int b) { return state.current.mouseButtons.count(b) > 0; }
bool Input::GetMouseButtonDown(int b) { return GetMouseButton(b) && !state.previous.mouseButtons.count(b); }
bool Input::GetMouseButtonUp(int b) { return !GetMouseButton(b) && state.previous.mouseButtons.count(b); }
bool Input::AnyKey() { return !state.current.keys.empty() || !state.current.mouseButtons.empty(); }
bool Input::AnyKeyDown() {
    for (KeyCode k : state.current.keys)
        if (!state.previous.keys.count(k)) return true;
    return false;
}

void Input::InjectKey(KeyCode key, bool down) {
    if (down) state.pending.keys.insert(key);
    else state.pending.keys.erase(key);
}
void Input::InjectAxis(const std::string& name, float value) { state.pending.axes[name] = value; }
void Input::InjectTouch(const Touch& touch) { state.pending.touches.push_back(touch); }
void Input::InjectMousePosition(Vector3 position) { state.pending.mouse = position; }
void Input::InjectMouseButton(int button, bool down) {
    if (down) state.pending.mouseButtons.insert(button);
    else state.pending.mouseButtons.erase(button);
}
void Input::ClearInjected() { state.pending = Snapshot{}; }

} // namespace zv::engine
