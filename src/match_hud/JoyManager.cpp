/*
 * Turns keyboard axes, gun-controller buttons or the on-screen panel into one throttle and one
 * steering value. Setup chooses the kind and binds the handles to the present HUD; Accel and Steer
 * then go through Read, which asks that kind. The instance outlives a match and goes only with the
 * engine's reset hook, so Setup has to run again, directly or through ActivateJoy or
 * ApplyUserSettings, once a new HUD exists.
 */
#include "match_hud/JoyManager.h"

#include <memory>

#include "core/AppManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "match/GameManager.h"
#include "match_hud/DigitalJoyuUI.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/JoyOnTouch.h"
#include "menu/WindowManager.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/UserSettings.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<JoyManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state.instance.reset(); }), true);

// 1 while the first button is held, else -1 while the second is, else 0: forward and right win.
float ButtonPair(BlasterKeyEnum positive, BlasterKeyEnum negative) {
    if (UserSettings::GetBlasterKey(positive)) return 1;
    if (UserSettings::GetBlasterKey(negative)) return -1;
    return 0;
}
} // namespace

JoyManager& JoyManager::Instance() {
    if (!state.instance) {
        state.instance = std::make_unique<JoyManager>();
        state.instance->Setup();
    }
    return *state.instance;
}

void JoyManager::Setup() {
    GameGuiManager* gui = GameGuiManager::Instance();
    // Both handles are replaced on every call and are empty without a HUD; the input kind is still
    // chosen in that case.
    digitalJoyPanel = gui ? gui->digitalJoy() : nullptr;
    analogJoyOnTouch = gui ? gui->tankJoy.Get() : nullptr;
    if (gui) {
        // Everything is switched off first, so controls left from an earlier choice do not stay on
        // screen; only the digital panel's branch shows any again.
        gui->DeActivateAnalogJoy();
        gui->DeActivateDigitalJoy();
        gui->DeactivateStrafeButtons();
    }
    if (platform::ArkadeBlasterStandIn::IsConnected()) {
        usedType = InputType::Blaster;
    } else if (!AppManager::UseKeyboardAndMouse()) {
        usedType = InputType::DigitalJoy;
        if (gui) {
            gui->ActivateDigitalJoy();
            gui->ActivateStrafeButtons();
        }
    } else {
        usedType = InputType::Keys;
    }
}

void JoyManager::ActivateJoy() { Setup(); }

void JoyManager::DeActivateJoy() {
    if (GameGuiManager* gui = GameGuiManager::Instance()) {
        gui->DeActivateAnalogJoy();
        gui->DeActivateDigitalJoy();
        gui->DeactivateStrafeButtons();
    }
}

void JoyManager::ApplyUserSettings() {
    GameManager* gm = GameManager::Instance();
    VehicleController* mine = gm ? gm->GetMyTankController() : nullptr;
    // A missing vehicle does not count as destroyed, so the controls are set up even before the
    // own vehicle exists.
    if (mine && mine->IsDestroyed())
        DeActivateJoy();
    else
        Setup();
}

float JoyManager::Read(bool accel) const {
    if (WindowManager::IsActiveWindowGameMenuOrOptions()) {
        // With the menu open, reading either value clears both on the panel and returns 0,
        // whatever the input kind.
        if (DigitalJoyuUI* panel = digitalJoyPanel.Get()) {
            panel->SetSteerToZero();
            panel->SetAccelToZero();
        }
        return 0;
    }
    float value = 0;
    switch (usedType) {
        case InputType::Keys: value = engine::Input::GetAxis(accel ? "Vertical" : "Horizontal"); break;
        case InputType::Blaster:
            value = accel ? ButtonPair(UserSettings::MoveForwardButton(), UserSettings::MoveBackwardButton())
                          : ButtonPair(UserSettings::MoveRightButton(), UserSettings::MoveLeftButton());
            break;
        // AnalogJoy lands here too and reads the digital panel; without a panel the value stays 0.
        default:
            if (DigitalJoyuUI* panel = digitalJoyPanel.Get()) value = accel ? panel->axisVertical() : panel->axisHorizontal();
            break;
    }
    return engine::Mathf::Clamp(value, -1.0f, 1.0f);
}

float JoyManager::Accel() const { return Read(true); }

float JoyManager::Steer() const { return Read(false); }

} // namespace zv
