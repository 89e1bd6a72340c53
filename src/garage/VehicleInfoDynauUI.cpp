/*
 * Finds the panel by its object name, keeps the reference in file-wide state that an engine reset
 * clears, and routes showing and hiding through one setter.
 */
#include "garage/VehicleInfoDynauUI.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/presentation/Animator.h"

namespace zv {

namespace {
struct State {
    engine::Ref<VehicleInfoDynauUI> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

VehicleInfoDynauUI* VehicleInfoDynauUI::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    VehicleInfoDynauUI* found = object ? object->GetComponent<VehicleInfoDynauUI>() : nullptr;
    // A failed search is not kept, so the next call looks again.
    if (found) state.instance = found;
    return found;
}

void VehicleInfoDynauUI::SetShown(bool shown) {
    // The flag changes even without an animator, so PlayAnimation keeps alternating.
    ShowNow = shown;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", shown ? 1 : 0);
}

void VehicleInfoDynauUI::PlayAnimation() { SetShown(!ShowNow); }

void VehicleInfoDynauUI::HidePanel() { SetShown(false); }
} // namespace zv
