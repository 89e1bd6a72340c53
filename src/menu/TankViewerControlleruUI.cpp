/*
 * Runs the showroom: it shows one vehicle, offers the controls that fit its state, and carries out
 * buying and selecting. Setup stores the vehicle in tankIdInShowRoom and picks one control set,
 * and the buy, select and back handlers act on that stored id. ShowPanel records where the player
 * came from so that SetPreviousPanel can return there. Two generation counters, one for the
 * controls and one for the celebration, let delayed routines notice that they are out of date.
 * ShowNow must be updated before PlaySideAnimation, which decides from it whether the bars hide or
 * return.
 */
#include "menu/TankViewerControlleruUI.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackEndManager.h"
#include "chat/ChatPanelController.h"
#include "core/AudioController.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "garage/GarageManager.h"
#include "garage/PathsManager.h"
#include "garage/PlatinumButtonController.h"
#include "garage/TankUpgrades.h"
#include "menu/AchievementController.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/MenuSideBars.h"
#include "menu/PanelSelectorInfouUI.h"
#include "menu/RightPanelController.h"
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

float Now() { return engine::Time::TimeSinceStart(); }

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

bool IsActive(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o && o->ActiveSelf();
}

// 0 means there is no vehicle that must be owned first; a missing garage manager gives the same
// answer.
int PreviousTankInGarage() {
    GarageManager* garage = GarageManager::Instance();
    return garage ? garage->GetPreviousTankId() : 0;
}

// Refusals are told apart in the log only; the player gets the same negative sound for each.
void Refuse(const std::string& why) {
    engine::Log::Warning(why);
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
}
} // namespace

TankViewerControlleruUI* TankViewerControlleruUI::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    TankViewerControlleruUI* found = object ? object->GetComponent<TankViewerControlleruUI>() : nullptr;
    if (found) state.instance = found;
    return found;
}

// Buys a vehicle with coins, or returns false with nothing bought. Each check returns before the
// profile is touched, so a caller can simply redraw after a refusal, as OnClickBuy does.
bool TankViewerControlleruUI::PurchaseWithCoins(int tankId) {
    TankManager& tanks = TankManager::Instance();
    const std::string vehicle = "vehicle " + std::to_string(tankId);
    // Comes first because the id is used to build TankUpgrades and to look up the vehicle further
    // down.
    if (!tanks.IsTankIdValid(tankId)) {
        Refuse("buy refused: " + vehicle + " is not in the catalogue");
        return false;
    }
    TankUpgrades upgrades(tankId);
    const int price = upgrades.TankPriceCoins();
    const int previous = PreviousTankInGarage();
    if (upgrades.IsTankPurchased()) {
        Refuse("buy refused: " + vehicle + " is owned already");
        return false;
    }
    if (tanks.GetTank(tankId).IsAceTank()) {
        Refuse("buy refused: " + vehicle + " is an ace");
        return false;
    }
    if (previous != 0 && !TankUpgrades::IsTankPurchased(previous)) {
        Refuse("buy refused: " + vehicle + " waits for vehicle " + std::to_string(previous));
        return false;
    }
    // A balance equal to the price is enough: with 5000 coins a price of 5000 passes and leaves 0.
    if (UserManager::Coins() < price) {
        Refuse("buy refused: " + vehicle + " costs more than the balance");
        return false;
    }
    // A kill between the two must neither take the coins for nothing nor give the vehicle away.
    UserSettings::ChangeProfile([&] {
        UserManager::SubCoins(price);
        upgrades.PurchaseTank();
    });
    if (MenuManager* menu = MenuManager::Instance()) menu->RefreshScreen();
    return true;
}

// ---- opening and closing

void TankViewerControlleruUI::PlayAnimation() {
    const float now = Now();
    // Only an accepted toggle moves timeToLastAnim, so repeated taps during the guard do not
    // prolong it.
    if (now - timeToLastAnim < ToggleGuardSeconds) return;
    timeToLastAnim = now;
    if (!ShowNow) {
        ShowPanel(false);
        return;
    }
    // Fireworks and their sound could otherwise outlast the panel.
    DeactivateAplaus();
    HidePanel();
    if (GarageManager* garage = GarageManager::Instance()) garage->SelectTankInMainMenu();
}

// The parameter is ignored; the origin is worked out from the menu's current panel.
void TankViewerControlleruUI::ShowPanel(bool /*From_TankViewer*/) {
    ShowNow = true;
    MenuManager* menu = MenuManager::Instance();
    // Has to be settled before the menu call further down, which may change CurrentPanel.
    const bool fromSelectorInfo =
        menu && menu->CurrentPanel && menu->CurrentPanel->PanelName() == MenuManager::vehicleSelectorInfo;
    PrevScreen = fromSelectorInfo ? PreviousPanel::TankSelector : PreviousPanel::MainMenu;
    SetActive(ScreenSavedObject, false);
    if (AchievementController* achievements = AchievementController::Instance();
        achievements && achievements->AchievementWindowShown)
        achievements->HideAchievementWindow();
    if (ChatPanelController* chat = ChatPanelController::Instatce(); chat && chat->ShowNow()) chat->PlayAnimation();
    if (MenuPanelController* panel = MenuPanelController::Instance(); panel && panel->ShowNow) panel->PlayAnimation();
    if (menu && menu->CurrentPanel) menu->PlayAnimation(menu->CurrentPanel->PanelName());
    if (PlatinumButtonController* premium = MenuPremiumButton()) premium->HideButton();
    if (engine::Animator* animator = ShowRoomPanelAnimator.Get()) animator->Play(OpenState);
    PlaySideAnimation();
}

void TankViewerControlleruUI::HidePanel() {
    if (engine::Animator* animator = ShowRoomPanelAnimator.Get()) animator->Play(CloseState);
    if (PlatinumButtonController* premium = MenuPremiumButton()) premium->ShowButton();
    // PlaySideAnimation reads this flag; if it were still true, the bars would be hidden instead
    // of shown.
    ShowNow = false;
    PlaySideAnimation();
}

// Closes the showroom after a selection. Unlike HidePanel it brings back the right bar even while
// the menu panel is shown, and it does not touch the premium button.
void TankViewerControlleruUI::HidePanelFromMainMenu() {
    if (engine::Animator* animator = ShowRoomPanelAnimator.Get()) animator->Play(CloseState);
    ShowNow = false;
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->ShowPanel();
    if (RightPanelController* right = RightPanelController::Instance()) right->ShowPanel();
    if (LeftPanelController* left = LeftPanelController::Instance()) left->ShowPanel();
}

void TankViewerControlleruUI::PlaySideAnimation() {
    const bool keepRight = MenuPanelShown();
    BottomPanelController* bottom = BottomPanelController::Instance();
    // A null right bar drops out of both branches below, so a shown menu panel keeps that bar as
    // it is.
    RightPanelController* right = keepRight ? nullptr : RightPanelController::Instance();
    LeftPanelController* left = LeftPanelController::Instance();
    if (ShowNow) {
        engine::Log::Info("Hide");
        if (bottom) bottom->HidePanel();
        if (right) right->HidePanel();
        if (left) left->HidePanel();
    } else {
        engine::Log::Info("show");
        if (bottom) bottom->ShowPanel();
        if (right) right->ShowPanel();
        if (left) left->ShowPanel();
    }
}

// ---- the controls

void TankViewerControlleruUI::Setup() { Setup(PropertiesManager::SelectedTankId()); }

void TankViewerControlleruUI::Setup(int tankId) {
    // Stored even for 0, since the buy, select and back handlers read it later.
    tankIdInShowRoom = tankId;
    if (tankId == 0) {
        engine::Log::Warning("showroom: no vehicle to show");
        DeactivateAll();
        if (engine::Text* label = tankName.Get()) label->SetText("");
        return;
    }
    if (engine::Text* label = tankName.Get()) label->SetText(TankManager::Instance().ResolveNameById(tankId));
    TankUpgrades upgrades(tankId);
    // Ownership is tested before the ace check, so an owned ace still gets its select button.
    if (upgrades.IsTankPurchased()) {
        SetSelectTank();
        return;
    }
    if (TankManager::Instance().GetTank(tankId).IsAceTank()) {
        // Aces are not sold for coins.
        DeactivateAll();
        return;
    }
    const int price = upgrades.TankPriceCoins();
    if (engine::Text* label = priceLabel.Get()) label->SetText(StringUtils::ToMoney(price));
    // The order sets the priority: a missing predecessor wins over missing coins. At a price of
    // 3000 with a balance of 2000, the vehicle is shown as locked if the predecessor is not owned,
    // and as short of coins otherwise; a balance of 3000 offers the purchase.
    if (!IsPreviousTankPurchased())
        SetNotAviableTank();
    else if (UserManager::Coins() < price)
        SetGetCoins();
    else
        SetBuyTank();
}

bool TankViewerControlleruUI::IsPreviousTankPurchased() const {
    const int previous = PreviousTankInGarage();
    return previous == 0 || TankUpgrades::IsTankPurchased(previous);
}

// Start of every control state: hides the controls of the previous one and advances the
// generation, which turns label routines still waiting into no-ops.
void TankViewerControlleruUI::DeactivateAll() {
    ++controlsGeneration_;
    SetActive(notCoinsLabel, false);
    SetActive(selectButton, false);
    SetActive(backButton, false);
    SetActive(buyButton, false);
    SetActive(priceGameObj, false);
    SetActive(vehicleLock, false);
    SetActive(vehicleLockLabel, false);
    SetActive(congratulations, false);
    SetActive(vehicleAviableLabel, false);
}

void TankViewerControlleruUI::SetSelectTank() {
    DeactivateAll();
    SetActive(selectButton, true);
}

void TankViewerControlleruUI::SetNotAviableTank() {
    DeactivateAll();
    SetActive(backButton, true);
    // The generation is passed after DeactivateAll has raised it; the earlier number would not
    // match and the label would stay hidden.
    StartRoutine(PostVehicleLockLabelShow(controlsGeneration_));
    SetActive(vehicleLock, true);
}

void TankViewerControlleruUI::SetGetCoins() {
    DeactivateAll();
    // The price stays visible next to the missing coins label, but there is no buy button in this
    // state.
    SetActive(notCoinsLabel, true);
    SetActive(priceGameObj, true);
}

void TankViewerControlleruUI::SetBuyTank() {
    DeactivateAll();
    SetActive(buyButton, true);
    StartRoutine(PostVehicleAviableLabelShow(controlsGeneration_));
    SetActive(priceGameObj, true);
}

// The delayed labels belong to the state that asked for them: a later state keeps them hidden.
engine::Routine TankViewerControlleruUI::PostVehicleLockLabelShow(std::uint32_t controls) {
    co_await engine::WaitSeconds(LoadAnimationDelay);
    // Started at generation 7, the routine finds 8 if another vehicle was set up once during the
    // wait, and then shows nothing.
    if (controls == controlsGeneration_) SetActive(vehicleLockLabel, true);
}

engine::Routine TankViewerControlleruUI::PostVehicleAviableLabelShow(std::uint32_t controls) {
    co_await engine::WaitSeconds(LoadAnimationDelay);
    if (controls == controlsGeneration_) SetActive(vehicleAviableLabel, true);
}

// ---- buying and selecting

void TankViewerControlleruUI::OnClickBuy() {
    if (!PurchaseWithCoins(tankIdInShowRoom)) {
        // Rebuilds the controls from the present state, since a refusal can mean that ownership or
        // balance no longer match the button shown.
        Setup(tankIdInShowRoom);
        return;
    }
    // The purchase went through, so the select state can be set without another Setup.
    SetSelectTank();
    PlayAplaus();
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioCashRegen();
}

void TankViewerControlleruUI::PlayAplaus() {
    isPlayFireworks = true;
    const std::uint32_t celebration = ++celebrationGeneration_;
    SetActive(showRoomBuy, false);
    SetActive(fireworks, true);
    SetActive(purchasedCongarts, true);
    engine::SceneObject* effect = fireworks.Get();
    if (effect && effect->GetComponent<engine::AudioSource>()) StartRoutine(PlayAudioAfterDelay(celebration));
}

void TankViewerControlleruUI::DeactivateAplaus() {
    isPlayFireworks = false;
    // Raising the counter as well as clearing the flag matters: a new celebration started during
    // the wait sets the flag again, and only the number tells the old routine that it is stale.
    ++celebrationGeneration_;
    SetActive(fireworks, false);
    SetActive(purchasedCongarts, false);
    engine::SceneObject* effect = fireworks.Get();
    if (auto* sound = effect ? effect->GetComponent<engine::AudioSource>() : nullptr; sound && sound->IsPlaying())
        sound->Stop();
}

// A celebration stopped, or replaced by a newer one, in the meantime stays silent.
engine::Routine TankViewerControlleruUI::PlayAudioAfterDelay(std::uint32_t celebration) {
    co_await engine::WaitSeconds(FireworksAudioDelaySeconds);
    if (!isPlayFireworks || celebration != celebrationGeneration_) co_return;
    engine::SceneObject* effect = fireworks.Get();
    if (auto* sound = effect ? effect->GetComponent<engine::AudioSource>() : nullptr) sound->Play();
}

void TankViewerControlleruUI::OnClickSelectLabel() {
    // Only an owned vehicle can be the one the next match uses, whatever control is still up.
    if (!TankUpgrades::IsTankPurchased(tankIdInShowRoom)) {
        Refuse("select refused: vehicle " + std::to_string(tankIdInShowRoom) + " is not owned");
        Setup(tankIdInShowRoom);
        return;
    }
    DeactivateAplaus();
    GarageManager* garage = GarageManager::Instance();
    if (garage) garage->DestroyTankInShowRoom();
    // Stored before the garage returns to the main menu, because SelectTankInMainMenu is given no
    // vehicle id.
    PropertiesManager::SelectedTankId(tankIdInShowRoom);
    if (garage) garage->SelectTankInMainMenu();
    HidePanelFromMainMenu();
}

// ---- leaving

void TankViewerControlleruUI::SetPreviousPanel() {
    // Coming from the selector, the way back leads to the info panel of the vehicle just viewed;
    // otherwise the showroom closes to the main menu.
    if (PrevScreen == PreviousPanel::TankSelector) {
        OnClickBackButton();
        return;
    }
    HidePanel();
    if (GarageManager* garage = GarageManager::Instance()) garage->SelectTankInMainMenu();
}

void TankViewerControlleruUI::OnClickBackButton() {
    if (MenuManager* menu = MenuManager::Instance()) menu->ShowPanelSelectorInfo();
    if (GarageManager* garage = GarageManager::Instance()) {
        // Garage and info panel both get the viewed vehicle, which can differ from the selected
        // one.
        garage->SetGarageByTankId(tankIdInShowRoom);
        if (PathsManager* paths = garage->pathsManager.Get()) paths->SwitchToGaragePath();
    }
    if (PanelSelectorInfouUI* info = PanelSelectorInfouUI::Instance()) {
        info->Setup(tankIdInShowRoom);
        info->ShowArrowsDynamic();
    }
}

void TankViewerControlleruUI::OnDownButton() { timeDownButton = Now(); }

void TankViewerControlleruUI::OnClickToTank() {
    const float now = Now();
    // A tap counts if the release follows the press closely, the last accepted tap is far enough
    // back and at most one finger is down, so a long drag or a two-finger gesture triggers
    // nothing.
    if (timeDownButton + PressToTapSeconds < now || now - timeToLastClick < TapRepeatSeconds ||
        engine::Input::TouchCount() > 1)
        return;
    timeToLastClick = now;
    if (BackEndManager* backend = BackEndManager::Instance()) backend->Log("Click to TankViewer TankCollider");
    // The visible select button serves as the sign of an owned vehicle; OnClickSelectLabel still
    // checks ownership itself.
    if (IsActive(selectButton))
        OnClickSelectLabel();
    else
        OnClickBackButton();
}

// ---- notices

void TankViewerControlleruUI::RefreshShareFBButton() {
    SetActive(shareFBButton, platform::Preferences::GetInt("shfbsr") == 1);
}

void TankViewerControlleruUI::ActivateCreateScreenShotInfo() { StartRoutine(PostCreateScreenShotInfo()); }

engine::Routine TankViewerControlleruUI::PostCreateScreenShotInfo() {
    co_await engine::WaitSeconds(0.5f);
    PlayAnimationScreenshotSaved();
}

void TankViewerControlleruUI::PlayAnimationScreenshotSaved() {
    // StopScreenShootAnimation takes the notice down after ScreenShootAnimDelay; ShowPanel hides
    // it early if the showroom is opened in the meantime.
    SetActive(ScreenSavedObject, true);
    if (engine::Animator* animator = ScreenShotSavedAnimator.Get()) animator->SetInteger("State", 1);
    if (AudioController* announcer = AudioController::Instance()) announcer->PlayScreenshotTaken();
    StartRoutine(StopScreenShootAnimation());
}

engine::Routine TankViewerControlleruUI::StopScreenShootAnimation() {
    co_await engine::WaitSeconds(ScreenShootAnimDelay);
    // Undoes the two visible steps of PlayAnimationScreenshotSaved in reverse order, ready for the
    // next notice.
    if (engine::Animator* animator = ScreenShotSavedAnimator.Get()) animator->SetInteger("State", 0);
    SetActive(ScreenSavedObject, false);
}

void TankViewerControlleruUI::PlayAnimationFBSharedInfo() {
    if (engine::Animator* animator = ScreenShotFBAnimator.Get()) animator->Play(SharedNoticeState);
    StartRoutine(StopAnimationFBSharedInfo());
}

engine::Routine TankViewerControlleruUI::StopAnimationFBSharedInfo() {
    co_await engine::WaitSeconds(ScreenShootAnimDelay);
    // Uses the same state name as the showroom panel's closing, but on the notice's own animator.
    if (engine::Animator* animator = ScreenShotFBAnimator.Get()) animator->Play(CloseState);
}

// ---- the photo share

void TankViewerControlleruUI::OnClickShareFB() { share_.Share(); }

} // namespace zv
