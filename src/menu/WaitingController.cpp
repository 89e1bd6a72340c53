/*
 * Shows a busy sprite after a delay: ActivateWaiting starts a routine that waits 1.5 seconds and
 * leaves without showing anything if IsClosing is set by then. The component awakened last
 * registers itself in process-wide state, where Instance finds it.
 */
#include "menu/WaitingController.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    engine::Ref<WaitingController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

WaitingController* WaitingController::Instance() { return state.instance.Get(); }

void WaitingController::Awake() { state.instance = this; }

void WaitingController::OnDestroy() {
    // A newer instance may already have registered, so only the registered one clears the entry.
    if (state.instance.Get() == this) state.instance = {};
}

void WaitingController::ActivateWaiting() {
    IsClosing = false;
    StartRoutine(ShowAfterDelay());
}

void WaitingController::DeactivateWaiting() {
    IsClosing = true;
    if (engine::SceneObject* sprite = waitingSprite.Get()) sprite->SetActive(false);
}

engine::Routine WaitingController::ShowAfterDelay() {
    co_await engine::WaitSeconds(ShowDelaySeconds);
    if (IsClosing) co_return;
    if (engine::SceneObject* sprite = waitingSprite.Get()) sprite->SetActive(true);
}

} // namespace zv
