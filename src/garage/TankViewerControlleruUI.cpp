#include "garage/TankViewerControlleruUI.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TankViewerControlleruUI> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

TankViewerControlleruUI* TankViewerControlleruUI::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    TankViewerControlleruUI* found = object ? object->GetComponent<TankViewerControlleruUI>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void TankViewerControlleruUI::SetShown(bool shown) {
    ShowNow = shown;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", shown ? 1 : 0);
}

void TankViewerControlleruUI::PlayAnimation() {
    double now = engine::Time::TimeSinceStartDouble();
    if (now - lastToggle_ < 0.833) return;
    lastToggle_ = now;
    SetShown(!ShowNow);
}

void TankViewerControlleruUI::ShowPanel(bool /*From_TankViewer*/) { SetShown(true); }
} // namespace zv
