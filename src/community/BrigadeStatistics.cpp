#include "community/BrigadeStatistics.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/presentation/Animator.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BrigadeStatistics> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

BrigadeStatistics* BrigadeStatistics::Instatce() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    BrigadeStatistics* found = object ? object->GetComponent<BrigadeStatistics>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void BrigadeStatistics::SetShown(bool shown) {
    ShowNow = shown;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", shown ? 1 : 0);
}

void BrigadeStatistics::PlayAnimation() { SetShown(!ShowNow); }

void BrigadeStatistics::HidePanel() { SetShown(false); }
} // namespace zv
