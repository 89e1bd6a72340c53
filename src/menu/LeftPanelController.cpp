/*
 * Slides the left bar in and out through its animator and remembers which booster slot was open
 * across a hide. ShowNow mirrors the animator's state, so a repeated show or hide through the
 * guarded methods does nothing. HideAllSlots records the open slot in actualSlots, and
 * ShowActualBoosterAfterNextShow uses that record up.
 */
#include "menu/LeftPanelController.h"

#include "engine/Engine.h"
#include "garage/BoosterSlotuUI.h"
#include "menu/SideBars.h"

namespace zv {

namespace {
struct State {
    engine::Ref<LeftPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

LeftPanelController* LeftPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    LeftPanelController* found = object ? object->GetComponent<LeftPanelController>() : nullptr;
    // A failed lookup is not cached, so a later call searches the scene again.
    if (found) state.instance = found;
    return found;
}

void LeftPanelController::ShowPanel() {
    if (ShowNow || side_bars::SelectorOrQuitPromptShown()) return;
    ShowOnly();
}

void LeftPanelController::ShowOnly() {
    side_bars::SetState(topAnimator, side_bars::PLAY);
    ShowNow = true;
}

void LeftPanelController::HidePanel() {
    if (!ShowNow) return;
    side_bars::SetState(topAnimator, side_bars::STOP);
    ShowNow = false;
}

void LeftPanelController::PlayAnimation() {
    if (ShowNow)
        HidePanel();
    else
        ShowPanel();
}

void LeftPanelController::RefreshLeftMenu() {
    for (auto& slot : boosterSlots)
        if (BoosterSlotuUI* s = slot.Get()) s->Setup();
}

void LeftPanelController::HideAllSlots() {
    if (!GetGameObject().ActiveSelf()) return;
    actualSlots = -1;
    for (std::size_t i = 0; i < boosterSlots.size(); ++i) {
        BoosterSlotuUI* slot = boosterSlots[i].Get();
        if (!slot) continue;
        engine::SceneObject* panel = slot->slotpanel.Get();
        // Read before HideSlotPanel below closes the panel; with several open, the last index
        // wins.
        if (panel && panel->ActiveSelf()) actualSlots = static_cast<int>(i);
        slot->HideSlotPanel();
    }
}

void LeftPanelController::ShowActualBoosterAfterNextShow() {
    if (actualSlots < 0) return;
    BoosterSlotuUI* slot =
        actualSlots < static_cast<int>(boosterSlots.size()) ? boosterSlots[static_cast<std::size_t>(actualSlots)].Get() : nullptr;
    // Cleared before the slot is used, so one hide leads to one reopening at most.
    actualSlots = -1;
    if (!slot) return;
    if (engine::SceneObject* panel = slot->slotpanel.Get(); panel && panel->ActiveSelf()) panel->SetActive(false);
    slot->Setup();
    slot->OnClickSlot();
}

} // namespace zv
