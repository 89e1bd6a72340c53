#include "menu/TapPointerController.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TapPointerController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

TapPointerController* TapPointerController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    TapPointerController* found = object ? object->GetComponent<TapPointerController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void TapPointerController::Awake() { state.instance = this; }

void TapPointerController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void TapPointerController::ShowTapPointer() { ++ShowCount; }

} // namespace zv
