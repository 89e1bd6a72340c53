/*
 * Hides the window shortly after its OK tap, then calls the listeners, which live in one file-wide
 * list shared by all instances.
 */
#include "menu/WindowTurnOnNet.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    std::vector<std::pair<int, std::function<void()>>> onCloseEvent;
    int nextId = 1;
};
State state;
// An engine reset drops the listeners and restarts the ids at 1, so ids must not be kept across
// it.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

int WindowTurnOnNet::AddOnClose(std::function<void()> callback) {
    const int id = state.nextId++;
    state.onCloseEvent.emplace_back(id, std::move(callback));
    return id;
}

void WindowTurnOnNet::RemoveOnClose(int id) {
    std::erase_if(state.onCloseEvent, [id](const auto& entry) { return entry.first == id; });
}

void WindowTurnOnNet::OnDisable() { buttons_.Clear(); }

void WindowTurnOnNet::OnClickOkButton() {
    buttons_.Run(*this, DeactivateDelay, 0, [this] {
        // Hidden before the listeners run, so a listener that shows the window again is not
        // undone.
        GetGameObject().SetActive(false);
        // A listener may remove itself while it is told.
        auto listeners = state.onCloseEvent;
        for (auto& [id, callback] : listeners)
            if (callback) callback();
    });
}

} // namespace zv
