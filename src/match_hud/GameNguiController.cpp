/*
 * Turns taps on the on-screen controls into calls on the own vehicle, the player camera and the
 * match manager, and shows or hides parts of the control panel. Fire and stop handlers go through
 * ControlledTank(), which answers null while the player has no control, so they then do nothing.
 * Start() places the controls and takes the camera, while Setup() binds a vehicle and loads its
 * boosters. Spectating uses a vehicle reference of its own, so the text about another vehicle does
 * not disturb myTankCtrl.
 */
#include "match_hud/GameNguiController.h"

#include <string>
#include <vector>

#include "core/GameObjectUtils.h"
#include "core/StringUtils.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "garage/BoosterManagerUUI.h"
#include "match/GameManager.h"
#include "match_hud/DigitalJoyuUI.h"
#include "match_hud/FireButton.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/JoyController.h"
#include "match_hud/PlayerCamera.h"
#include "menu/WindowManager.h"
#include "netmatch/GameNetwork.h"
#include "profile/PropertiesManager.h"
#include "vehicles/VehicleController.h"
#include "weapons/AssistedAimingController.h"
#include "weapons/WeaponPoint.h"

namespace zv {

FireButton* GameNguiController::fireBtnCtr() const { return fireBtnCtr_.Get(); }
void GameNguiController::fireBtnCtr(FireButton* value) { fireBtnCtr_ = value; }
// Swaps the reference and nothing else; Setup() also hides the spectator panel and the chat and
// menu buttons and loads the booster icons.
void GameNguiController::SetupMyTankController(VehicleController* vehicle) { myTankCtrl = vehicle; }
DigitalJoyuUI* GameNguiController::DigitalJoy() const { return digitalJoy.Get(); }

void GameNguiController::Start() {
    SetupDigitalJoy();
    // The camera is read once here. If there is no manager yet, playerCamera stays as it was, and
    // the camera and follow buttons do nothing while it is empty.
    if (GameManager* gm = GameManager::Instance()) playerCamera = gm->playerCamera;
}

// Accepts null: the own vehicle is then cleared and the booster icons are left as they are.
void GameNguiController::Setup(VehicleController* vehicle) {
    if (onKillSPectate && onKillSPectate->ActiveSelf()) DeActivate(onKillSPectate.Get());
    DeActivate(commandsButton.Get());
    DeActivate(chatButtons.Get());
    DeActivate(menuButton.Get());
    myTankCtrl = vehicle;
    if (vehicle) SetupBoosters(vehicle->TankId());
}

// Collects the filled slots first and then deals them out to the icons. With slots 1 and 3 filled,
// the first icon shows slot 1, the second shows slot 3, and the third and fourth are hidden.
void GameNguiController::SetupBoosters(int tankId) {
    const BoosterManagerUUI slots(tankId);
    engine::Image* icons[] = {booster1.Get(), booster2.Get(), booster3.Get(), booster4.Get()};
    std::vector<BoosteruUI> remaining;
    for (const BoosteruUI& booster : {slots.Slot1Booster(), slots.Slot2Booster(), slots.Slot3Booster(), slots.Slot4Booster()})
        if (!booster.IsEmpty()) remaining.push_back(booster);
    std::size_t next = 0;
    for (engine::Image* icon : icons) {
        // An icon missing from the scene is passed over before next moves on, so its booster goes
        // to the following icon instead of being lost.
        if (!icon) continue;
        if (next < remaining.size()) {
            SetBoosterImage(remaining[next++], icon);
        } else {
            DeActivate(&icon->GetGameObject());
        }
    }
}

void GameNguiController::SetBoosterImage(const BoosteruUI& booster, engine::Image* image) {
    if (!image || booster.IsEmpty()) return;
    // Drops the material the icon had, so the sprite is not drawn through it. Alpha goes to 1
    // because a transparent icon would hide the new sprite; red, green and blue keep their values.
    image->material.reset();
    image->sprite = booster.SpriteName();
    image->color.a = 1;
}

void GameNguiController::SetupDigitalJoy() {
    if (digitalJoy) {
        if (engine::Transform* parent = digitalJoy->GetTransform().Parent()) {
            const float z = digitalJoy->GetTransform().Position().z;
            parent->SetLocalPosition({static_cast<float>(PropertiesManager::JoystickX()),
                                      static_cast<float>(PropertiesManager::JoystickY()), z});
        }
    }
    // A button the scene does not have is skipped, so the light and rocket buttons are optional.
    auto place = [](engine::SceneObject* button, int x, int y) {
        if (!button) return;
        const float z = button->GetTransform().Position().z;
        button->GetTransform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), z});
    };
    place(fireButton.Get(), PropertiesManager::FireX(), PropertiesManager::FireY());
    place(fireButtonLight.Get(), PropertiesManager::FireX02(), PropertiesManager::FireY02());
    place(fireButtonRockets.Get(), PropertiesManager::FireX03(), PropertiesManager::FireY03());
    // Runs after the placing above, so anything the joystick and the touch pad measure in their
    // Setup() belongs to the saved layout. The pad is a field of the HUD manager, hence the way
    // through Instance().
    if (digitalJoy) digitalJoy->Setup();
    if (GameGuiManager* gui = GameGuiManager::Instance())
        if (JoyController* pad = gui->CameraTouchPad()) pad->Setup();
}

// Keeps the component found on the fire button, to save a lookup at each indicator update; the
// result is null without a button.
void GameNguiController::SetFireButtonCtrl() {
    fireBtnCtr_ = fireButton ? fireButton->GetComponent<FireButton>() : nullptr;
}

// Asked anew at each tap, because the manager can switch control on and off during a match. A
// missing vehicle, a missing manager and disabled control all give null.
VehicleController* GameNguiController::ControlledTank() const {
    GameManager* gm = GameManager::Instance();
    if (!myTankCtrl || !gm || !gm->IsEnabledMyTankControll()) return nullptr;
    return myTankCtrl.Get();
}

void GameNguiController::OnClickFireButton() {
    if (VehicleController* tank = ControlledTank()) tank->Fire();
}

void GameNguiController::OnClickFireButton(WeaponType weaponType) {
    if (VehicleController* tank = ControlledTank()) tank->Fire(weaponType);
}

// Handlers without arguments for the buttons that stand for one fixed weapon.
void GameNguiController::OnClickLightFireButton() { OnClickFireButton(WeaponType::light); }
void GameNguiController::OnClickRocketFireButton() { OnClickFireButton(WeaponType::rocket); }

void GameNguiController::OnExitFireButton() {
    if (VehicleController* tank = ControlledTank()) tank->StopFire();
}

void GameNguiController::OnExitFireButton(WeaponType weaponType) {
    if (VehicleController* tank = ControlledTank()) tank->StopFire(weaponType);
}

void GameNguiController::OnExitLightFireButton() { OnExitFireButton(WeaponType::light); }
void GameNguiController::OnExitRocketFireButton() { OnExitFireButton(WeaponType::rocket); }

void GameNguiController::ActivateFireButton() { Activate(fireButton.Get()); }
void GameNguiController::DeActivateFireButton() { DeActivate(fireButton.Get()); }

// A hidden button gets no update. The FireButton component is looked up on first need, so this
// works whether or not SetFireButtonCtrl() was called before.
void GameNguiController::UpdateFireButtonIndicator(float fill) {
    if (!fireButton || !fireButton->ActiveSelf()) return;
    if (!fireBtnCtr_) SetFireButtonCtrl();
    if (fireBtnCtr_) fireBtnCtr_->UpdateFireButtonIndicator(fill);
}

// The main fire button's visibility decides for each weapon type here: while it is hidden, no fill
// is passed on.
void GameNguiController::UpdateFireButtonIndicator(WeaponType weaponType, float fill) {
    if (!fireButton || !fireButton->ActiveSelf()) return;
    if (!fireBtnCtr_) SetFireButtonCtrl();
    if (fireBtnCtr_) fireBtnCtr_->UpdateFireButtonIndicator(weaponType, fill);
}

void GameNguiController::OnClickCameraButton() {
    if (playerCamera) playerCamera->NextCameraPosition();
}

void GameNguiController::OnClickFollowTeammateButton() {
    if (playerCamera) playerCamera->MoveCameraToNextLiveTank();
}

// One button switches both ways, so the current state is asked from the manager rather than kept
// here. Control must be enabled, but no own vehicle is needed in this panel.
void GameNguiController::OnClickSniperButton() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsEnabledMyTankControll()) return;
    if (gm->IsActiveSniper())
        gm->DeactivateSniper();
    else
        gm->ActivateSniper();
}

void GameNguiController::OnClickMenuButton() {
    if (GameManager* gm = GameManager::Instance()) gm->ActivateWindowGameMenu();
}

// Opens the confirmation window; nothing is left or closed here.
void GameNguiController::OnClickQuitButton() { WindowManager::ShowWindowConfirmQuitGame(); }

void GameNguiController::OnClickReconnectButton() {
    engine::Log::Info("OnClickReconnectButton");
    if (GameManager* gm = GameManager::Instance()) gm->NetIsLostTryToReconnect();
}

void GameNguiController::OnClickDisconnectButton() {
    engine::Log::Info("OnClickDisconnectButton");
    // There may be no client; the tap is then logged and has no other effect.
    if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) client->Disconnect();
}

// A toggle in spite of its name: the first call locks the static visual, the next one unlocks it.
void GameNguiController::LockAiming() {
    if (AssistedAimingController* aiming = AssistedAimingController::Instance())
        aiming->StaticVisual.IsLocked(!aiming->StaticVisual.IsLocked());
}

void GameNguiController::ActivateChat() { Activate(commandsButton.Get()); }

// Closes more than ActivateChat() opens: chatButtons may have been opened since, and would
// otherwise stay on the screen without its commands button.
void GameNguiController::DeActivateChat() {
    DeActivate(commandsButton.Get());
    DeActivate(chatButtons.Get());
}

void GameNguiController::ActivateDigitalJoy() {
    if (digitalJoy) digitalJoy->GetGameObject().SetActive(true);
}

void GameNguiController::DeActivateDigitalJoy() {
    if (digitalJoy) digitalJoy->GetGameObject().SetActive(false);
}

// The text is written before the panel is shown, so the panel does not appear with the previous
// vehicle's name. Setup() hides the panel again when a vehicle is bound.
void GameNguiController::ShowOnKillSPectate(VehicleController* vehicle) {
    spectatedTankCtrl = vehicle;
    UpdateSpectatedTankInfo();
    Activate(onKillSPectate.Get());
    DeActivate(menuButton.Get());
    DeActivate(boosters.Get());
}

void GameNguiController::SetupSpectatedTankInfo(VehicleController* vehicle) {
    spectatedTankCtrl = vehicle;
    UpdateSpectatedTankInfo();
}

// Without a vehicle or a label the old text stays. A vehicle named Ace with 70 of 100 hit points
// gives "Ace 70/100". The nickname is neutralized first, since markup inside it could otherwise
// change how the label is drawn.
void GameNguiController::UpdateSpectatedTankInfo() {
    if (!spectatedTankCtrl || !spectatedTankistInfo) return;
    const VehicleController& tank = *spectatedTankCtrl;
    std::string text = StringUtils::NeutralizeMarkup(tank.NickName()) + " " + std::to_string(tank.CurrentHP()) + "/" +
                       std::to_string(tank.MaxHP());
    if (spectatedTankistInfo->GetText() != text) spectatedTankistInfo->SetText(std::move(text));
}

} // namespace zv
