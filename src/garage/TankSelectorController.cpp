/*
 * Opens and closes the selector panel through its animator, with a minimum open time.
 * PlayAnimation is the toggle: it records the opening before ShowPanel, because that time is what
 * CanHide later measures from.
 */
#include "garage/TankSelectorController.h"

#include "core/AudioController.h"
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

namespace {
constexpr double TIME_DELAY = 1.133;

void SetState(engine::Component& panel, int value) {
    if (auto* animator = panel.GetComponent<engine::Animator>()) animator->SetInteger("State", value);
}
} // namespace

// Opened at 10.0, the panel can close from 11.133 on. The initial openedAt_ lies so far back that
// a panel never opened passes at once.
bool TankSelectorController::CanHide() const { return engine::Time::TimeSinceStartDouble() - openedAt_ >= TIME_DELAY; }

void TankSelectorController::SetAsOnCLick() {
    openedAt_ = engine::Time::TimeSinceStartDouble();
    ShowNow = true;
}

bool TankSelectorController::PlayAnimation() {
    if (ShowNow) {
        if (!CanHide()) return false;
        HidePanel();
        return true;
    }
    SetAsOnCLick();
    ShowPanel();
    return true;
}

void TankSelectorController::ShowPanel() {
    SetState(*this, 1);
    // Clearing the flag silences one opening only, since it is set again below.
    if (CanPlayAudio)
        if (AudioController* announcer = AudioController::Instance()) announcer->PlaySelectVehicle();
    CanPlayAudio = true;
}

void TankSelectorController::HidePanel() {
    // Checked here too, because HidePanel can be called without going through PlayAnimation.
    if (!CanHide()) return;
    ShowNow = false;
    SetState(*this, 0);
}

} // namespace zv
