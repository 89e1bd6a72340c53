#include "garage/PlatinumButtonController.h"

#include "engine/presentation/Animator.h"
#include "menu/MenuManager.h"
#include "menu/RightPanelController.h"
#include "profile/PropertiesManager.h"

namespace zv {

void PlatinumButtonController::ShowButton() {
    RightPanelController* right = RightPanelController::Instance();
    if (!right || !right->ShowNow) return;
    if (PropertiesManager::PlatinumBattles() <= 0) return;
    if (MenuManager* menu = MenuManager::Instance(); menu && menu->ActualPanel == PanelType::ShopPanel) return;
    GetGameObject().SetActive(true);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", 0);
}

void PlatinumButtonController::HideButton() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", 1);
}

} // namespace zv
