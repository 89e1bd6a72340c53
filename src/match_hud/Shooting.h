#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv::engine {
class Animator;
}

namespace zv {

class GameManager;
class JoyController;
class VehicleController;

// Tap-to-fire: a short tap on the HUD's tap area fires once and shows a fading marker where the
// finger lifted; with keyboard and mouse, mouse button 0 or Space fire.
class Shooting : public engine::Component {
public:
    static constexpr const char* anim_state = "state";
    static constexpr int Fade = 1;
    static constexpr int State = 0;
    static constexpr float fade_delay = 0.667f;

    // Template: the tap detector.
    engine::Ref<JoyController> joy;
    engine::Ref<GameManager> gameManager;
    engine::Ref<VehicleController> tankController;
    float timeToStartFadingGuiTexture = 0;
    float guiTextureActivationTime = 0;
    engine::Vector2 guiTexturePosition;
    engine::Vector2 guiTextureSize;
    // Template: the touch marker and its animator.
    engine::Ref<engine::Image> shootbtn;
    engine::Ref<engine::Animator> anim;
    bool In_fade_process = false;
    // A tap's fire command stands until the next stop.
    bool fire_now = false;

    void Setup(VehicleController* vehicle);

    void Start() override;
    void Update() override;

private:
    void ShowMarker(engine::Vector2 at);
    void DoFire();
    void DoStopFire();
};

} // namespace zv
