/*
 * Shows and hides the showroom view and sells the vehicle in it for coins. Setup copies the
 * selected vehicle's id into tankIdInShowRoom, and OnClickBuy works on that id, so Setup has to
 * run before a purchase. Showing, hiding and toggling all end in SetShown, which keeps ShowNow and
 * the animator in step.
 */
#include "garage/TankViewerControlleruUI.h"

#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"
#include "garage/GarageManager.h"
#include "garage/TankUpgrades.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"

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
    // Only a successful search is cached; while the scene object is absent, the next call searches
    // again.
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
    // lastToggle_ starts far in the past, so the first toggle passes. ShowPanel and
    // SetPreviousPanel neither check nor restart this interval.
    if (now - lastToggle_ < 0.833) return;
    lastToggle_ = now;
    SetShown(!ShowNow);
}

void TankViewerControlleruUI::ShowPanel(bool /*From_TankViewer*/) { SetShown(true); }

void TankViewerControlleruUI::SetPreviousPanel() {
    SetShown(false);
    if (GarageManager* garage = GarageManager::Instance()) garage->SelectTankInMainMenu();
}

void TankViewerControlleruUI::OnClickBuy() {
    TankManager& tanks = TankManager::Instance();
    TankUpgrades upgrades(tankIdInShowRoom);
    const int price = upgrades.TankPriceCoins();
    // The id is checked before GetTank is reached, and a price of 0 or less refuses the sale, so a
    // vehicle without a price is not given away.
    if (!tanks.IsTankIdValid(tankIdInShowRoom) || upgrades.IsTankPurchased() || tanks.GetTank(tankIdInShowRoom).IsAceTank() ||
        price <= 0 || UserManager::Coins() < price) {
        HVDebug::LogWarning("TankViewer: vehicle " + std::to_string(tankIdInShowRoom) + " cannot be bought now");
        return;
    }
    // The coins and the purchased flag change together: a kill in between must neither take the
    // coins for nothing nor give the vehicle away.
    UserSettings::ChangeProfile([&] {
        UserManager::SubCoins(price);
        upgrades.PurchaseTank();
    });
    // PurchaseTank already refreshes the menu inside the change; this refresh comes after
    // ChangeProfile has returned.
    if (MenuManager* menu = MenuManager::Instance()) menu->RefreshScreen();
}
void TankViewerControlleruUI::RefreshShareFBButton() {
    if (engine::SceneObject* button = shareFBButton.Get()) button->SetActive(platform::Preferences::GetInt("shfbsr") == 1);
}

void TankViewerControlleruUI::Setup() { tankIdInShowRoom = PropertiesManager::SelectedTankId(); }

} // namespace zv
