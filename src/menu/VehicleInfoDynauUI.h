#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace zv::engine {
class Animator;
class Button;
class Camera;
class Image;
class ParticleSystem;
class Text;
} // namespace zv::engine

namespace zv {

class InfoBarsuUI;
class TankIkonsManageruUI;
class TierInfouUI;

// The vehicle info panel on the scene object "RobotComparsion": the player's selected vehicle on
// the left, on the right any vehicle of the era's strips, shown as a small model that an icon camera
// draws into a rectangle of the panel. Arrows and short swipes over the icon area move in the
// strips; a longer swipe down elsewhere closes the panel.
class VehicleInfoDynauUI : public engine::Component {
public:
    static constexpr const char* ObjectName = "RobotComparsion";
    static constexpr const char* OpenState = "VehicleInfoPanelAnim";
    static constexpr const char* CloseState = "VehicleInfoPanelAnim 0";
    // Accepted presses of the info button are at least this far apart.
    static constexpr float InfoButtonRepeatSeconds = 0.8f;
    // How long the last group's flag stays after closing.
    static constexpr float FlagAfterCloseSeconds = 0.6f;
    static VehicleInfoDynauUI* Instance();

    float AnimationDelay = 1;
    // Scene data.
    engine::Ref<engine::Text> selectedTankName;
    engine::Ref<engine::Text> comparedTankName;
    engine::Ref<engine::Text> selectedVehicleData;
    engine::Ref<engine::Text> comparedVehicleData;
    engine::Ref<engine::Text> selectedVR;
    engine::Ref<engine::Text> comparedVR;
    engine::Ref<InfoBarsuUI> selectedBars;
    engine::Ref<InfoBarsuUI> comparedBars;
    engine::Ref<InfoBarsuUI> rightComparedBars;
    // The WW2 strips first, then the modern ones.
    std::vector<engine::Ref<TankIkonsManageruUI>> tankIconsManagers;
    engine::Ref<engine::Animator> animator;
    // The pointer is over the icon area.
    bool IsInRect = false;
    engine::Ref<TierInfouUI> tierInfo;
    engine::Ref<TankIkonsManageruUI> selectedTankIconManager;
    engine::Ref<engine::Transform> tankIconPosition;
    engine::Ref<engine::Camera> tankIconCamera;
    engine::Ref<engine::Image> TankIconBgd;
    engine::Ref<engine::ParticleSystem> tankIconParticleSystem;
    engine::Ref<engine::Camera> uUICamera;
    // Once the strips have moved, the icon camera's viewport stays as it was fitted.
    bool isCameraSetup = false;
    std::vector<engine::Vector3> touchPositions;
    engine::Vector3 touch_down;
    engine::Vector3 touch_up;
    // 5 % of the screen height, set when the panel is made.
    float vertical_drag_distance = 0;
    float timeToLastAnim = 0;
    bool ShowNow = false;
    // Set by the main menu before it asks the panel to close.
    bool MenuCanBeLoad = false;

    void Awake() override;
    void Update() override;

    void PlayAnimation();
    void ShowPanel();
    void HidePanel();
    void OnClickInfoButton();
    void OnClickOkButton();
    void SetupEra();
    void SetupSelectedTank();
    void SetupSelectedTank(int tankID);
    void SetupComparedTank(int tankID);
    void TankIconsMoveLeft();
    void TankIconsMoveRight();
    void TankIconsMoveUp();
    void TankIconsMoveDown();
    void SetAsInRect() { IsInRect = true; }
    void SetAsOutOfRect() { IsInRect = false; }
    // Switches the icon camera on or off.
    void Setup();
    void PlayEmitter();
    void DeactivateFlag();
    engine::Routine DeactivateFlagFromSec(float seconds);
    engine::Routine PostActivateCamera();
    engine::Routine ActivateGameObjectFromSec(engine::Ref<engine::SceneObject> object, float seconds);
    engine::Routine ActivateButtonFromSec(engine::Ref<engine::Button> button, float seconds);

private:
    void SetupCamera();
    // The two sides' labels and bars for one vehicle.
    void FillSide(int tankID, InfoBarsuUI* bars, InfoBarsuUI* rightBars, engine::Text* name, engine::Text* data,
                  engine::Text* vr);
    // The compared side and tier after the strips moved.
    void AfterMove();
    void Swipe();
    engine::RoutineHandle activateCamera_;
    engine::RoutineHandle deactivateFlag_;
    // Whether the finger's travel began over the icon area: the area's exit comes with the release,
    // before the panel reads the ended touch.
    bool swipeOverIcons_ = false;
};

} // namespace zv
