#pragma once

#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"
#include "menu/Panel.h"

namespace zv {

class AssistedAimingActiveIndicator;
class AssistedAimingStaticIndicator;
class BoosteruUI;
class DigitalJoyuUI;
class FireButton;
class GunSightIndicator;
class PlayerCamera;
class VehicleController;
enum class WeaponType;

// The match HUD's panel of on-screen controls: fire buttons, digital joystick, reticles, chat and
// menu buttons, booster icons and the spectator panel. Its handlers act on the own vehicle only
// while the match manager lets the player control it.
class GameNguiController : public Panel {
public:
    // Scene data.
    engine::Ref<engine::SceneObject> menuButton;
    engine::Ref<engine::SceneObject> fireButton;
    engine::Ref<engine::SceneObject> fireButtonLight;
    engine::Ref<engine::SceneObject> fireButtonRockets;
    engine::Ref<engine::SceneObject> onKillSPectate;
    engine::Ref<engine::SceneObject> chatButtons;
    engine::Ref<engine::SceneObject> commandsButton;
    engine::Ref<DigitalJoyuUI> digitalJoy;
    engine::Ref<AssistedAimingStaticIndicator> assistedStaticAiming;
    engine::Ref<AssistedAimingActiveIndicator> assistedActiveAiming;
    engine::Ref<engine::Text> spectatedTankistInfo;
    engine::Ref<engine::SceneObject> boosters;
    engine::Ref<engine::Image> booster1;
    engine::Ref<engine::Image> booster2;
    engine::Ref<engine::Image> booster3;
    engine::Ref<engine::Image> booster4;
    engine::Ref<engine::SceneObject> centerGunSight;
    engine::Ref<engine::SceneObject> SniperGunSightParent;
    engine::Ref<GunSightIndicator> gunSightIndicator;
    engine::Ref<engine::Image> lockImage;

    FireButton* fireBtnCtr() const;
    void fireBtnCtr(FireButton* value);
    engine::Ref<PlayerCamera> playerCamera;
    engine::Ref<VehicleController> myTankCtrl;
    engine::Ref<VehicleController> spectatedTankCtrl;

    void Setup(VehicleController* vehicle);
    void SetupMyTankController(VehicleController* vehicle);
    // The icons show the filled slots packed to the front, in slot order.
    void SetupBoosters(int tankId);
    void SetBoosterImage(const BoosteruUI& booster, engine::Image* image);
    // Places the joystick's parent node and the three fire buttons from the saved layout.
    void SetupDigitalJoy();
    void SetFireButtonCtrl();
    DigitalJoyuUI* DigitalJoy() const;

    void OnClickFireButton();
    void OnClickFireButton(WeaponType weaponType);
    void OnClickLightFireButton();
    void OnClickRocketFireButton();
    void OnExitFireButton();
    void OnExitFireButton(WeaponType weaponType);
    void OnExitLightFireButton();
    void OnExitRocketFireButton();
    void ActivateFireButton();
    void DeActivateFireButton();
    void UpdateFireButtonIndicator(float fill);
    void UpdateFireButtonIndicator(WeaponType weaponType, float fill);

    void OnClickCameraButton();
    void OnClickFollowTeammateButton();
    void OnClickSniperButton();
    void OnClickMenuButton();
    void OnClickQuitButton();
    void OnClickReconnectButton();
    void OnClickDisconnectButton();
    void LockAiming();

    void ActivateChat();
    void DeActivateChat();
    void ActivateDigitalJoy();
    void DeActivateDigitalJoy();
    void ShowOnKillSPectate(VehicleController* vehicle);
    void SetupSpectatedTankInfo(VehicleController* vehicle);
    // Nickname and hit points of the spectated vehicle, rewritten only when they change.
    void UpdateSpectatedTankInfo();

    void Start() override;

private:
    // The own vehicle, when the player may control it now.
    VehicleController* ControlledTank() const;
    engine::Ref<FireButton> fireBtnCtr_;
};

} // namespace zv
