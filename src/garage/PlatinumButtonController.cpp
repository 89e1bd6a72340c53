/*
 * Shows and hides the premium button by setting an animator state, once the conditions for showing
 * it hold.
 */
#include "garage/PlatinumButtonController.h"

#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "menu/RightPanelController.h"
#include "netmatch/TeamPlay.h"
#include "profile/PropertiesManager.h"

namespace zv {

void PlatinumButtonController::Awake() { anim = GetComponent<engine::Animator>(); }

void PlatinumButtonController::ShowButton() {
    if (TeamPlay::BackFromTeamGame()) return;
    RightPanelController* right = RightPanelController::Instance();
    if (!right || !right->ShowNow) return;
    if (PropertiesManager::PlatinumBattles() == 0) return;
    // The object is activated before its animator gets the new state.
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(STATE_NAME, PLAY);
}

void PlatinumButtonController::HideButton() {
    // Only the state changes here; the object itself stays active.
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(STATE_NAME, STOP);
}

} // namespace zv
