#include "garage/TankSelectorController.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TankSelectorController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

TankSelectorController* TankSelectorController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    TankSelectorController* found = object ? object->GetComponent<TankSelectorController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void TankSelectorController::SetShown(bool shown) {
    ShowNow = shown;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", shown ? 1 : 0);
}

bool TankSelectorController::PlayAnimation() {
    double now = engine::Time::TimeSinceStartDouble();
    if (ShowNow) {
        if (now - openedAt_ < 1.133) return false;
        SetShown(false);
        return true;
    }
    openedAt_ = now;
    SetShown(true);
    return true;
}
} // namespace zv
