/*
 * Walks a hand along a chain of controls and has taps on them paid. Activate puts the hand on one
 * control, and Click accepts a tap only on that control, saves its hint as done, removes the hand
 * and activates the next. The controller holds the hand and the saved bits, while this class keeps
 * the position in the chain and whether it is active. Each fixed step also decides whether the
 * hand's effects show.
 */
#include "menu/TapPointer.h"

#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/SceneObject.h"
#include "menu/EraSelectorController.h"
#include "menu/TapPointerCashIndicator.h"
#include "menu/TapPointerController.h"
#include "menu/TapPointerIndicator.h"

namespace zv {

void TapPointer::Awake() { SetWays(); }

void TapPointer::Start() { SetWays(); }

void TapPointer::SetWays() {
    for (auto& position : EmitterPositions)
        if (TapPointerIndicator* p = position.Get()) p->SetPointerWay(this);
}

// Null for an index outside the chain, such as Iterator after the last control, and for an empty
// reference.
TapPointerIndicator* TapPointer::Position(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return EmitterPositions[static_cast<std::size_t>(index)].Get();
}

void TapPointer::Activate(int iterator) {
    if (iterator >= Count()) return;
    Iterator = iterator;
    TapPointerController* controller = TapPointerController::Instance();
    TapPointerIndicator* position = Position(iterator);
    if (!controller || !position) return;
    position->SetPointerWay(this);
    controller->CreatePointer(*position);
    HVDebug::Log("ACTIVATED TAP POINTER \u010D." + std::to_string(iterator));
    is_active = true;
}

void TapPointer::Deactivate(bool paid) {
    is_active = false;
    if (TapPointerController* controller = TapPointerController::Instance()) controller->DestroyPointer(paid);
}

void TapPointer::Click(const std::string& name) {
    TapPointerIndicator* position = Position(Iterator);
    if (!is_active || !position || name != StringUtils::Trim(position->GetGameObject().Name())) return;
    TapPointerController* controller = TapPointerController::Instance();
    if (!controller) return;
    const bool back = name == BackControlName;
    // The bit is cleared first: a hint pays only the one time its bit goes from set to clear.
    const bool cleared = controller->SaveTapPointer(Iterator);
    // A tap on the back control clears its bit too, but earns nothing.
    const bool paid = !back && cleared;
    if (paid) controller->AddPrice();
    // SaveTapPointer needs the index of the tapped control, so the step forward comes after it.
    ++Iterator;
    if (controller->cash_indicator_script) {
        // The old hand must go first: DestroyPointer acts on the controller's current hand, which
        // after Activate would be the new one. In a chain of 3, a tap on index 2 makes Iterator 3,
        // so Activate returns at once and the chain stays inactive.
        Deactivate(paid);
        Activate(Iterator);
    }
}

void TapPointer::CheckBackTapPointer() {
    TapPointerIndicator* position = Position(Iterator);
    if (position && StringUtils::Trim(position->GetGameObject().Name()) == BackControlName) Click(BackControlName);
}

void TapPointer::PostActivate(int iterator) {
    // Without a controller or a cash indicator the wait is 0 s.
    float seconds = 0;
    if (TapPointerController* controller = TapPointerController::Instance())
        if (TapPointerCashIndicator* cash = controller->cash_indicator_script.Get()) seconds = cash->HideDelay;
    StartRoutine(ActivateAfter(iterator, seconds));
}

engine::Routine TapPointer::ActivateAfter(int iterator, float seconds) {
    co_await engine::WaitSeconds(seconds);
    Activate(iterator);
}

void TapPointer::FixedUpdate() { CheckClick(); }

// The hand's effects stop while its control is hidden or the era selector covers the menu.
void TapPointer::CheckClick() {
    if (!is_active) return;
    TapPointerController* controller = TapPointerController::Instance();
    if (!controller) return;
    TapPointerIndicator* position = Position(Iterator);
    EraSelectorController* era = EraSelectorController::Instance();
    const bool covered = era && era->GetGameObject().ActiveSelf();
    // This runs on every fixed step; the controller ignores a request that matches the state it
    // already has.
    if (!position || !position->GetGameObject().ActiveInHierarchy() || covered)
        controller->HideEmitter();
    else
        controller->ShowEmitter();
}

} // namespace zv
