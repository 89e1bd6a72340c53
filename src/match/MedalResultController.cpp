#include "match/MedalResultController.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "profile/PanelUserRankinguUI.h"

namespace zv {

namespace {
struct State {
    engine::Ref<MedalResultController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

MedalResultController* MedalResultController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    MedalResultController* found = object ? object->GetComponent<MedalResultController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void MedalResultController::ShowMedals() {
    ++ShowMedalsCount;
    if (auto* panel = engine::FindObjectOfType<PanelUserRankinguUI>(true)) panel->GotToResult(DelayWithoutMedals);
}

} // namespace zv
