#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class Text;
}

namespace zv {

class InfoBarsuUI;

// The selector info panel on the scene object "VehicleSelectorInfouUI": the vehicle in front of
// the garage camera, with what the player can do with it (select, buy, too few coins, locked by
// its garage predecessor). Arrows and horizontal swipes browse the garage.
class PanelSelectorInfouUI : public engine::Component {
public:
    static constexpr const char* ObjectName = "VehicleSelectorInfouUI";
    // A release later than this after the press on the vehicle is no tap.
    static constexpr float PressToTapSeconds = 0.9f;
    // Accepted taps on the vehicle are at least this far apart.
    static constexpr float TapRepeatSeconds = 0.8f;
    // None when the object is missing.
    static PanelSelectorInfouUI* Instance();

    float ArrowActiveDelay = 1;
    // Scene data.
    engine::Ref<InfoBarsuUI> infoBars;
    engine::Ref<engine::Text> priceValueLabel;
    engine::Ref<engine::Text> tankNameLabel;
    engine::Ref<engine::SceneObject> buyButton;
    engine::Ref<engine::SceneObject> selectButton;
    engine::Ref<engine::SceneObject> priceLabels;
    engine::Ref<engine::SceneObject> vehicleLock;
    engine::Ref<engine::SceneObject> NotCoinsLabel;
    engine::Ref<engine::SceneObject> vehicleReadyLabel;
    engine::Ref<engine::Text> vehicleDataLeftLabel;
    engine::Ref<engine::Text> vehicleDataRightLabel;
    engine::Ref<engine::SceneObject> arrowsL;
    engine::Ref<engine::SceneObject> arrowsR;
    engine::Ref<engine::SceneObject> showRoomTankCollider;
    engine::Ref<engine::SceneObject> showRoomLock;
    engine::Ref<engine::SceneObject> showRoomScreenShot;
    engine::Ref<engine::SceneObject> showRoomShareFB;
    engine::Ref<engine::SceneObject> showRoomMoveableObject;
    float showRoomYPosition = 0;
    // 5 % of the screen's width and height, set when the panel is made.
    float horizontal_drag_distance = 0;
    float vertical_drag_distance = 0;
    std::vector<engine::Vector3> touchPositions;
    engine::Vector3 touch_down;
    engine::Vector3 touch_up;
    float timeDownButton = 0;
    float timeToLastClick = 0;

    void Awake() override;
    void Update() override;

    // The player's selected vehicle.
    void Setup();
    void Setup(int tankId);
    void SetupDataLabels(int tankId);
    void HideAllButtons();
    void ShowArrowsDynamic();
    void ShowArrows();
    engine::Routine ActivateArrowsFromSec(float seconds);
    void OnClickLeftArrow();
    void OnClickRightArrow();
    void OnClickSelectTank();
    // Buys the garage's vehicle. The tap re-checks what made the buy button appear: a button left
    // over from an earlier state, or a second tap, is refused with the refusal sound.
    void OnClickBuy();
    void OnClickToTank();
    void OnDownButton();
    void GoToShowRoom();
    void ActivateShowRoom();
    void ActivateShowRoomFromMainMenu();
    void DeactivataAllChildern();
    void ActivateShowRoomTankCollider();
    void DeActivateShowRoomTankCollider();
    bool IsPreviousTankPurchased() const;
    void OnClickShareFB() {}

private:
    void Swipe();
};

} // namespace zv
