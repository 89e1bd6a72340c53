#include "menu/FacebookButtonController.h"

#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<FacebookButtonController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

FacebookButtonController* FacebookButtonController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    FacebookButtonController* found = object ? object->GetComponent<FacebookButtonController>() : nullptr;
    if (!found) {
        HVDebug::LogError("Not Find FacebookButtonController");
        return nullptr;
    }
    state.instance = found;
    return found;
}

void FacebookButtonController::ShowButton(float delay) {
    if (PropertiesManager::IsFacebookLiked()) {
        IsShown = false;
        return;
    }
    if (delay <= 0) {
        IsShown = true;
        return;
    }
    StartRoutine(ShowAfter(delay));
}

engine::Routine FacebookButtonController::ShowAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    IsShown = true;
}

} // namespace zv
