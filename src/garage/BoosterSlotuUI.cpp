/*
 * Shows one booster slot of the selected vehicle and opens the shared panel on a touch. Setup
 * reads the slot through a short-lived BoosterManagerUUI, borrows the label from the panel entry
 * with the same booster id and hands both to UpdateSlotIcon. Awake must have found the slot's
 * image first, as the icon is drawn on a child of it.
 */
#include "garage/BoosterSlotuUI.h"

#include "core/HVDebug.h"
#include "engine/Time.h"
#include "garage/BoosterManagerUUI.h"
#include "garage/BoosterSlotPaneluUI.h"
#include "garage/BoosterSpritesList.h"
#include "garage/BoosterUI.h"
#include "menu/MenuManager.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"

namespace zv {

void BoosterSlotuUI::Awake() {
    slotSprite = GetComponent<engine::Image>();
    // Without an image the button is left unset too, and UpdateSlotIcon later stops at its own
    // image check.
    if (!slotSprite) {
        HVDebug::LogError("Booster slot has no image: " + GetGameObject().Name());
        return;
    }
    slotBtn = GetComponent<engine::Button>();
}

void BoosterSlotuUI::Setup() {
    const int tankId = PropertiesManager::SelectedTankId();
    if (!TankManager::Instance().IsTankIdValid(tankId)) return;
    BoosterManagerUUI manager(tankId);
    const std::optional<BoosteruUI> booster = manager.GetSlotBooster(slotId);
    const engine::Text* label = nullptr;
    BoosterSlotPaneluUI* panel = sharedSlotPanel.Get();
    if (panel && booster)
        for (const auto& entry : panel->AllBoosters)
            if (BoosterUI* e = entry.Get(); e && e->boosterId == booster->Id()) label = e->BoosterText.Get();
    // No booster, or one made without an icon, passes null here, so the slot keeps its previous
    // icon and label.
    UpdateSlotIcon(booster ? booster->SpriteName() : nullptr, label);
    // Only a panel that is visible and currently bound to this slot is refreshed; otherwise
    // refreshing one slot would switch the panel over to it.
    if (panel && panel->GetGameObject().ActiveInHierarchy() && panel->boosterSlot.Get() == this) panel->Setup(*this);
}

void BoosterSlotuUI::UpdateSlotIcon(const std::shared_ptr<engine::Sprite>& icon, const engine::Text* text) {
    if (!icon) {
        HVDebug::Log("Booster is null");
        return;
    }
    engine::Image* image = slotSprite.Get();
    if (!image) {
        HVDebug::Log("Booster slot Sprite is null");
        return;
    }
    if (engine::Transform* iconHolder = image->GetTransform().ChildCount() > 0 ? image->GetTransform().GetChild(0) : nullptr) {
        if (auto* iconImage = iconHolder->GetComponent<engine::Image>()) iconImage->sprite = icon;
        if (iconHolder->ChildCount() > 0) {
            BoosterSpritesList* sprites = BoosterSpritesList::Instance();
            // The empty icon is recognised by sprite name, and only then is the holder's first
            // child shown.
            const bool empty = sprites && sprites->Empty && sprites->Empty->name == icon->name;
            iconHolder->GetChild(0)->GetGameObject().SetActive(empty);
        }
    }
    if (engine::Text* label = BoosterText.Get()) {
        if (text) {
            label->SetText(text->GetText());
            label->color = text->color;
        } else {
            label->SetText("");
        }
    }
}

void BoosterSlotuUI::OnClickSlot() {
    const float now = engine::Time::TimeSinceStart();
    // An ignored touch leaves the stored time alone, so tapping on does not extend the wait: after
    // a touch at 10.0 s, one at 10.5 is dropped and one at 10.9 counts.
    if (now - timeToLastAnim < 0.833f) return;
    timeToLastAnim = now;
    if (BoosterSlotPaneluUI* panel = sharedSlotPanel.Get()) panel->Setup(*this);
    engine::SceneObject* target = slotpanel.Get();
    if (MenuManager* menu = MenuManager::Instance(); menu && target) menu->PlayAnimation(target->Name());
}

} // namespace zv
