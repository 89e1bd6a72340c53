#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

class GameNguiController;
class VehicleController;
enum class WeaponType;

// The fire button panel: the main button fires every weapon, the rocket button the rockets, and the
// light button stays hidden. Every finger that came down on a button holds it, so a button lets go
// only when the last of them lifts, wherever that is. The same panel reads the gun controller's fire
// button and, with keyboard and mouse, the fire keys.
class FireButton : public engine::Component {
public:
    // Template.
    engine::Ref<engine::SceneObject> LightFireButton;
    engine::Ref<engine::SceneObject> RocketFireButton;
    engine::Ref<engine::Image> fireButtonIndicator;
    engine::Ref<engine::Image> fireLightButtonIndicator;
    // Its screen rectangle is the rocket button's touch area.
    engine::Ref<engine::Image> fireRocketButtonIndicator;
    engine::Ref<GameNguiController> gameNguiCtrl;

    engine::Ref<VehicleController> tankCtr;
    std::vector<int> fingerIDList;
    std::vector<int> fingerRocketIDList;
    int fingerID = -1;
    int fingerRocketID = -1;
    int fingerLightID = -1;
    bool fireAll = false;
    bool fireLight = false;
    bool fireRocket = false;
    bool use_rockets = false;
    bool use_light = false;

    // The set-up the own vehicle's network component asks of the panel it finds; none is ignored.
    static void SetupFireButtons(FireButton* fireBtnCtr);
    // Binds to the own vehicle and shows the rocket button when it has rockets among its types.
    void SetupFireButtons();
    void StartFireWeaponType(WeaponType weaponType, int finger);
    void StopFireWeaponType(WeaponType weaponType);
    void StartFireAll(int finger);
    void StopFireAll();
    void UpdateFireButtonIndicator(float fill);
    void UpdateFireButtonIndicator(WeaponType weaponType, float fill);

    // A second way of holding the buttons, one finger each, that the panel does not use.
    void ManageMainButton();
    void ManageLightButton();
    void ManageRocketButton();
    static int GetBeganTouchIdInRectTransform(const engine::RectTransform* rect);
    static bool IsTouchEnded(int fingerId);

    void Start() override;
    void Update() override;

private:
    void UpdateFingerLists();
    void ManageButtons();
    bool IsOnScreen(const engine::RectTransform* rect, engine::Vector2 point) const;
};

} // namespace zv
