#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv::engine {
class Animator;
class SceneObject;
}

namespace zv {

class PanelGameChat;

// The HUD button that switches the aim mode during a match: full, semi or no automatic aim, or
// assisted aiming on and off where the scene has assisted aiming. The mode is the profile's; each
// change is stored, uploaded and announced by a short message.
class AutoAimSwitcher : public engine::Component {
public:
    static constexpr const char* BlinkStateName = "State";

    // Scene data.
    engine::Ref<PanelGameChat> ChatPanel;
    std::vector<engine::Ref<engine::Animator>> BlinkingAnimations;
    float anim_delay = 1.4f;
    engine::Ref<engine::SceneObject> FullAutoAim, SemiAutoAim, EmptyAutoAim, AssistedAimOn, AssistedAimOff;
    engine::Ref<engine::SceneObject> FullAutoAimMessage, SemiAutoAimMessage, EmptyAutoAimMessage, AssistedAimMessageOn,
        AssistedAimMessageOff;
    float MessageVisibleDelay = 2;
    float MessageDelayAfterStart = 0.5f;
    engine::Ref<engine::SceneObject> BlockCollider;
    // The message now shown, or none; the quick chat hides it when its own note shows.
    engine::Ref<engine::SceneObject> CurrentMessage;
    float LastAction = 0;

    void OnClick();
    // After the start banner's seconds and a moment more: the current mode's message and a blink.
    void ShowAfterStart(float delay);
    void PlayAnimation();

    void Start() override;
    void Update() override;

private:
    static bool IsAssistedAiming();
    void ShowOnly(engine::SceneObject* icon);
    engine::SceneObject* MessageOf(int mode) const;
    void HideMessages();
    void ShowMessage(engine::SceneObject* message);
    engine::Routine ShowAfterStartRoutine(float delay);
    engine::Routine StopAnimation();
};

} // namespace zv
