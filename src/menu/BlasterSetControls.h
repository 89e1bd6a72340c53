#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "profile/UserSettings.h"

namespace zv::engine {
class Text;
}

namespace zv {

class SwitchEditor;

// The gun controller's button mapping screen on the scene object "BlasterSetControls". The first
// button pressed clears the bindings; then one press per step binds play, menu, fire, sniper and
// the four moves. However it is left, the screen never leaves an action unbound.
class BlasterSetControls : public engine::Component {
public:
    static constexpr const char* ObjectName = "BlasterSetControls";
    static constexpr const char* STATE_NAME = "State";
    static constexpr int PLAY = 1;
    static constexpr int STOP = 0;

    // Scene data.
    engine::Ref<engine::Text> textInstruction;
    engine::Ref<engine::Text> playValue, menuValue, fireValue, sniperValue;
    engine::Ref<engine::Text> moveForwardValue, moveBackwardValue, moveLeftValue, moveRightValue;
    engine::Ref<engine::SceneObject> Options;
    engine::Ref<SwitchEditor> EditorSwitch;
    // What the screen shows while open.
    engine::Ref<engine::SceneObject> Screen;

    std::string setAnyKeyToSetup = "PRESS ANY BUTTON TO SETUP";
    std::string setPlayText = "PRESS \"PLAY\" BUTTON";
    std::string setMenuText = "PRESS \"MENU\" BUTTON";
    std::string setFireText = "PRESS \"FIRE\" BUTTON";
    std::string setSniperText = "PREESS \"SNIPER\" BUTTON";
    std::string setMoveForwardText = "PRESS \"MOVE FORWARD\" BUTTON";
    std::string setMoveBackwardText = "PRESS \"MOVE BACKWARD\" BUTTON";
    std::string setMoveLeftText = "PRESS \"MOVE LEFT\" BUTTON";
    std::string setMoveRightText = "PRESS \"MOVE RIGHT\" BUTTON";

    bool ShowNow = false;
    std::vector<engine::Ref<engine::SceneObject>> ObjectForCollision;
    engine::Ref<engine::SceneObject> DraggingObject;
    bool isSetupComplete = false;
    std::vector<engine::Vector2> touchPositions;
    engine::Vector2 touch_down;
    engine::Vector2 touch_up;
    float vertical_drag_distance = 0;
    float horizontal_drag_distance = 0;
    BlasterKeyEnum pomKey = BlasterKeyEnum::NONE;
    BlasterKeyEnum lastPomKey = BlasterKeyEnum::NONE;

    // The live cached instance; otherwise looked up on "BlasterSetControls" (none without it).
    static BlasterSetControls* Instance();
    // Whether a match is running.
    static bool InGame();
    // The member's name of a binding ("NONE" for unbound).
    static const char* KeyName(BlasterKeyEnum key);

    void Show();
    // Any way out of the screen fills the unbound actions and uploads the mapping when a mapping
    // was left half done.
    void Hide();
    void OnClickConfirm();
    void OnClickSetDefault();
    void SetBlasterControls(BlasterKeyEnum keyEnum);
    bool IsKeyUsed(BlasterKeyEnum keyEnum) const;
    void ResetAllControls();
    void ControlIfSetAll();
    void ViewSettingValue();
    void PlaySideAnimation();
    void Swipe();
    // Whether an action is left unbound.
    static bool IsAnyUnbound();

    void Awake() override;
    void Update() override;

private:
    std::string Instruction() const;
    void Instruction(const std::string& text);
    void SetState(int value);
    std::string instruction_;
};

} // namespace zv
