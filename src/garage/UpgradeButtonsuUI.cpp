/*
 * Drives one upgrade button: its gold or silver progress badge and the opening of its panel.
 */
#include "garage/UpgradeButtonsuUI.h"

#include "engine/Time.h"
#include "garage/UpgradeuUI.h"
#include "menu/MenuManager.h"

namespace zv {

void UpgradeButtonsuUI::SetProgres(float value) {
    const bool complete = value >= 1.0f;
    if (engine::SceneObject* g = gold.Get()) g->SetActive(complete);
    if (engine::SceneObject* s = silver.Get()) s->SetActive(!complete);
    if (!complete)
        if (engine::Image* fill = progress.Get()) fill->FillAmount(value);
}

void UpgradeButtonsuUI::OnClickUpgrade() {
    const float now = engine::Time::TimeSinceStart();
    if (now - timeToLastAnim < 0.833f) return;
    timeToLastAnim = now;
    UpgradeuUI* panel = upgradePanel.Get();
    if (!panel) return;
    // The panel is filled before its animation starts. The menu finds it by its scene object's
    // name, so that name must match what the menu expects.
    panel->Setup();
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAnimation(panel->GetGameObject().Name());
}

} // namespace zv
