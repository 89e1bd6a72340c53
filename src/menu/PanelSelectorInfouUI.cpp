/*
 * Describes the vehicle in front of the garage camera and offers what can be done with it. Setup
 * fills the labels and picks one offer from ownership, lock and coins, while swipes and arrows
 * move the garage's selection, which the click handlers read afresh on each tap. Selecting stores
 * the vehicle in the profile and rebuilds the main menu's vehicle; buying, or tapping a vehicle
 * that is not owned, leads to the showroom. Scene references and managers are checked before use,
 * so an absent one skips just its own step.
 */
#include "menu/PanelSelectorInfouUI.h"

#include <cmath>
#include <string>

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "core/TextForms.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/presentation/Graphic.h"
#include "garage/GarageManager.h"
#include "garage/TankUpgrades.h"
#include "menu/InfoBarsuUI.h"
#include "menu/MenuManager.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/TierInfouUI.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankSettings.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PanelSelectorInfouUI> instance;
};
State state;
// The comma expression registers the hook during static initialisation and then yields true. On an
// engine reset the cached panel is dropped, so Instance searches the new scene instead of using a
// leftover reference.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

float Now() { return engine::Time::TimeSinceStart(); }

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// Sharing is offered only when this stored preference is exactly 1; any other value keeps the
// share button from being switched on.
bool ShareAllowed() { return platform::Preferences::GetInt("shfbsr") == 1; }

// Zero stands for no vehicle, and also covers a missing garage.
int GarageTankId() {
    GarageManager* garage = GarageManager::Instance();
    return garage ? garage->GetSelectedTankId() : 0;
}
} // namespace

PanelSelectorInfouUI* PanelSelectorInfouUI::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    PanelSelectorInfouUI* found = object ? object->GetComponent<PanelSelectorInfouUI>() : nullptr;
    // Only a hit is cached. A search made before the panel exists returns null and the next call
    // searches again.
    if (found) state.instance = found;
    return found;
}

void PanelSelectorInfouUI::Awake() {
    // Sets the swipe thresholds in pixels: a 1920 by 1080 screen gives 96 across and 54 down.
    horizontal_drag_distance = static_cast<float>(engine::Screen::Width()) * 0.05f;
    vertical_drag_distance = static_cast<float>(engine::Screen::Height()) * 0.05f;
}

void PanelSelectorInfouUI::Update() {
    MenuManager* menu = MenuManager::Instance();
    // Touches count only while this panel is the menu's current one, so swipes meant for another
    // panel do not browse the garage.
    if (menu && menu->CurrentPanel && menu->CurrentPanel->PanelName() == ObjectName) Swipe();
}

// Collects positions while a finger moves and judges the gesture when it lifts, from the first and
// last collected points only. The list is shared by all touches. On a 1920 wide screen, a move
// from x 900 to x 700 travels 200, more than 96, and ends further left, so the next vehicle comes
// up.
void PanelSelectorInfouUI::Swipe() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Moved) {
            touchPositions.emplace_back(touch.position.x, touch.position.y, 0.0f);
            continue;
        }
        // A tap that never moved has collected no points and is not a swipe; this check also
        // protects front and back below from an empty list.
        if (touch.phase != engine::TouchPhase::Ended || touchPositions.empty()) continue;
        touch_down = touchPositions.front();
        touch_up = touchPositions.back();
        const float dx = std::fabs(touch_up.x - touch_down.x);
        const float dy = std::fabs(touch_down.y - touch_up.y);
        if (dx > horizontal_drag_distance) {
            GarageManager* garage = GarageManager::Instance();
            TankSelectorController* selector = TankSelectorController::Instance();
            const bool selectorOpen = selector && selector->ShowNow;
            // Sideways travel must also exceed the vertical travel, and an open tank selector
            // keeps the garage from browsing underneath it.
            if (garage && dx > dy && !selectorOpen) {
                if (touch_up.x > touch_down.x) {
                    if (!garage->IsFirstTankInSelectedGarage()) OnClickLeftArrow();
                } else if (!garage->IsLastTankInSelectedGarage()) {
                    OnClickRightArrow();
                }
            }
            // A long sideways travel ends this frame's look at the touches, browse or not.
            touchPositions.clear();
            return;
        }
        // Reached only when the sideways travel stayed within its threshold. A long enough move
        // that ends at a smaller y closes the panels.
        if (dy > vertical_drag_distance && touch_up.y < touch_down.y)
            if (MenuManager* menu = MenuManager::Instance()) menu->HidePanels();
        touchPositions.clear();
    }
}

void PanelSelectorInfouUI::Setup() { Setup(PropertiesManager::SelectedTankId()); }

void PanelSelectorInfouUI::Setup(int tankId) {
    engine::Log::Info("panel selector info setup tank:" + std::to_string(tankId));
    if (tankId == 0) {
        // A garage without vehicles, or a slot without one: nothing to describe or offer.
        engine::Log::Warning("panel selector info: no vehicle to show");
        HideAllButtons();
        for (const auto* label : {&tankNameLabel, &priceValueLabel, &vehicleDataLeftLabel, &vehicleDataRightLabel})
            SetText(*label, "");
        return;
    }
    // Prices and ownership are read anew on each Setup, so a call after a purchase or a refusal
    // shows the present state.
    TankUpgrades upgrades(tankId);
    const int price = upgrades.TankPriceCoins();
    if (InfoBarsuUI* bars = infoBars.Get()) bars->Setup(tankId);
    SetupDataLabels(tankId);
    SetText(tankNameLabel, TankManager::Instance().ResolveNameById(tankId));
    if (auto* tier = GetComponent<TierInfouUI>()) tier->ActivateTierNumber(tankId);
    SetText(priceValueLabel, StringUtils::ToMoney(price));
    // Clears the previous vehicle's offer first, because the branches below only switch things on.
    HideAllButtons();

    // The price label is switched on and off separately from priceLabels, so both have to be
    // handled together.
    engine::SceneObject* priceValue = priceValueLabel ? &priceValueLabel.Get()->GetGameObject() : nullptr;
    // The order of the tests decides the offer: ownership wins over everything, and a lock hides
    // the price even when the coins would do. With a price of 500, a player holding 499 sees the
    // too-few-coins label, and one holding exactly 500 gets the buy button.
    if (upgrades.IsTankPurchased()) {
        SetActive(selectButton, true);
        SetActive(vehicleReadyLabel, true);
    } else if (TankManager::Instance().GetTank(tankId).IsAceTank()) {
        // Aces are not sold for coins.
    } else if (!upgrades.IsTankPurchasable() || !IsPreviousTankPurchased()) {
        SetActive(vehicleLock, true);
    } else if (UserManager::Coins() < price) {
        SetActive(NotCoinsLabel, true);
        if (priceValue) priceValue->SetActive(true);
        SetActive(priceLabels, true);
    } else {
        SetActive(buyButton, true);
        if (priceValue) priceValue->SetActive(true);
        SetActive(priceLabels, true);
    }
}

void PanelSelectorInfouUI::SetupDataLabels(int tankId) {
    // Uses the vehicle's start settings, so purchased upgrades are not part of these figures. Each
    // label holds three values on separate lines, and their order is fixed here.
    const TankSettings& stats = TankManager::Instance().GetTank(tankId).StartSettings();
    SetText(vehicleDataLeftLabel, std::to_string(stats.HP()) + "\n" + std::to_string(stats.ShellDamage()) + "\n" +
                                      TextForms::Float(stats.ShotsPerMinute()));
    SetText(vehicleDataRightLabel, std::to_string(stats.MaxSpeed()) + "\n" + std::to_string(stats.MaxReverseSpeed()) +
                                       "\n" + std::to_string(stats.Turret360RotationInSecs()));
}

void PanelSelectorInfouUI::HideAllButtons() {
    SetActive(buyButton, false);
    SetActive(vehicleLock, false);
    SetActive(selectButton, false);
    SetActive(priceLabels, false);
    if (engine::Text* price = priceValueLabel.Get()) price->GetGameObject().SetActive(false);
    SetActive(NotCoinsLabel, false);
    SetActive(vehicleReadyLabel, false);
}

void PanelSelectorInfouUI::ShowArrowsDynamic() {
    GarageManager* garage = GarageManager::Instance();
    if (!garage) return;
    // At either end of the garage the matching arrow disappears; a garage with a single vehicle
    // shows neither.
    SetActive(arrowsL, !garage->IsFirstTankInSelectedGarage());
    SetActive(arrowsR, !garage->IsLastTankInSelectedGarage());
}

void PanelSelectorInfouUI::ShowArrows() { StartRoutine(ActivateArrowsFromSec(ArrowActiveDelay)); }

engine::Routine PanelSelectorInfouUI::ActivateArrowsFromSec(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The ends are tested after the wait, so browsing done in the meantime is taken into account.
    ShowArrowsDynamic();
}

// Makes no end-of-garage test itself: Swipe tests before calling, and ShowArrowsDynamic hides the
// arrow at the first vehicle. A new caller should test too.
void PanelSelectorInfouUI::OnClickLeftArrow() {
    if (GarageManager* garage = GarageManager::Instance()) garage->PreviousTank();
    ShowArrowsDynamic();
}

void PanelSelectorInfouUI::OnClickRightArrow() {
    if (GarageManager* garage = GarageManager::Instance()) garage->NextTank();
    ShowArrowsDynamic();
}

void PanelSelectorInfouUI::OnClickSelectTank() {
    GarageManager* garage = GarageManager::Instance();
    // The id is taken before the showroom and garage vehicles are destroyed below, so the later
    // steps do not depend on what the garage still holds.
    const int tankId = garage ? garage->GetSelectedTankId() : 0;
    // A garage without vehicles has nothing to select: the player's vehicle stays.
    if (!garage || tankId == 0) {
        engine::Log::Warning("panel selector info: no vehicle to select");
        return;
    }
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance()) viewer->DeactivateAplaus();
    garage->DestroyTankInShowRoom();
    PropertiesManager::SelectedTankId(tankId);
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAnimation(ObjectName);
    garage->DestroyAllTankInSelectedGarage();
    garage->SelectTankInMainMenu(TankManager::Instance().ResolveTankIconResourcePathById(tankId));
}

void PanelSelectorInfouUI::OnClickBuy() {
    const int tankId = GarageTankId();
    if (!TankViewerControlleruUI::PurchaseWithCoins(tankId)) {
        // A refused purchase redraws the panel, which replaces an outdated buy button with the
        // offer that applies now.
        Setup(tankId);
        return;
    }
    HideAllButtons();
    SetActive(selectButton, true);
    // The showroom is entered before the applause, since GoToShowRoom is what sets the viewer up
    // for this vehicle.
    GoToShowRoom();
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance()) viewer->PlayAplaus();
}

// The press time is kept for OnClickToTank, which uses it to tell a tap from a long hold.
void PanelSelectorInfouUI::OnDownButton() { timeDownButton = Now(); }

void PanelSelectorInfouUI::OnClickToTank() {
    const float now = Now();
    // A press at 10.0 released at 10.5 passes, while a release at 11.0 is past the 10.9 limit and
    // is dropped. After a tap accepted at 10.5, another at 11.0 is only 0.5 seconds later and is
    // ignored. Dropped taps leave timeToLastClick alone, so they do not extend the pause.
    if (timeDownButton + PressToTapSeconds < now || now - timeToLastClick < TapRepeatSeconds) return;
    timeToLastClick = now;
    if (BackEndManager* backend = BackEndManager::Instance()) backend->Log("Click to SelectorInfoTankCollider");
    if (TankUpgrades(GarageTankId()).IsTankPurchased())
        OnClickSelectTank();
    else
        GoToShowRoom();
}

void PanelSelectorInfouUI::GoToShowRoom() {
    GarageManager* garage = GarageManager::Instance();
    const int tankId = garage ? garage->GetSelectedTankId() : 0;
    if (!garage || tankId == 0) {
        engine::Log::Warning("panel selector info: no vehicle for the showroom");
        return;
    }
    // The viewer gets its data first, then the garage places the model, and the opening animation
    // in ActivateShowRoom comes last.
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance()) viewer->Setup(tankId);
    garage->SelectTankInShowRoom(TankManager::Instance().ResolveTankIconResourcePathById(tankId));
    ActivateShowRoom();
}

void PanelSelectorInfouUI::ActivateShowRoom() {
    if (ShareAllowed()) {
        engine::Log::Info("activate FB share");
        SetActive(showRoomShareFB, true);
    }
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance()) viewer->PlayAnimation();
}

void PanelSelectorInfouUI::ActivateShowRoomFromMainMenu() {
    // Browsing may have left the garage on another vehicle, so it is put back on the player's own
    // before the showroom opens.
    if (GarageManager* garage = GarageManager::Instance()) garage->SetSelectedTank(PropertiesManager::SelectedTankId());
    if (engine::SceneObject* moveable = showRoomMoveableObject.Get()) {
        engine::Transform& t = moveable->GetTransform();
        engine::Vector3 local = t.LocalPosition();
        // Only the height changes; the object keeps its local x and z.
        local.y = showRoomYPosition;
        t.SetLocalPosition(local);
    }
    SetActive(vehicleLock, false);
    SetActive(showRoomLock, false);
    SetActive(showRoomScreenShot, true);
    if (ShareAllowed()) {
        engine::Log::Info("activate FB share");
        SetActive(showRoomShareFB, true);
    }
    SetActive(arrowsL, false);
    SetActive(arrowsR, false);
}

// Undoes what ActivateShowRoomFromMainMenu and ActivateShowRoom switch on. Neither of those hides
// the share button, so it stays visible until this runs.
void PanelSelectorInfouUI::DeactivataAllChildern() {
    SetActive(arrowsL, false);
    SetActive(arrowsR, false);
    SetActive(showRoomLock, false);
    SetActive(showRoomScreenShot, false);
    SetActive(showRoomShareFB, false);
    SetActive(vehicleLock, false);
}

void PanelSelectorInfouUI::ActivateShowRoomTankCollider() { SetActive(showRoomTankCollider, true); }

void PanelSelectorInfouUI::DeActivateShowRoomTankCollider() { SetActive(showRoomTankCollider, false); }

bool PanelSelectorInfouUI::IsPreviousTankPurchased() const {
    GarageManager* garage = GarageManager::Instance();
    // Zero means there is no predecessor, which counts as purchased, so the first vehicle is never
    // locked by this test. The predecessor follows the garage's own selection, so the lock shown
    // by Setup relies on the garage standing on the vehicle Setup was given.
    const int previous = garage ? garage->GetPreviousTankId() : 0;
    return previous == 0 || TankUpgrades::IsTankPurchased(previous);
}

} // namespace zv
