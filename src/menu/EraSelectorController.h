#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"

namespace zv {

// The era selector canvas "EraSelector_Canvas" with its start-up picture. With the build's era
// choice off it applies the default era and gives way to the menu at once; with it on, the
// player picks WW2 or Modern and "btnBackEra" brings the choice back later.
class EraSelectorController : public engine::Component {
public:
    static constexpr const char* BTN_NAME = "btnBackEra";
    static constexpr const char* PANEL_NAME = "EraSelector_Canvas";
    static constexpr const char* STATE_NAME = "State";
    static constexpr int PLAY = 1;
    static constexpr int STOP = 0;

    // The cached instance; when none, the component on "EraSelector_Canvas".
    static EraSelectorController* Instance();
    // Set once `Setup` has taken the canvas's parts.
    static bool IsReady();
    // Cleared once the tap-here animation was asked for.
    bool FirstShow = true;

    bool ISShow() const { return is_show; }
    void ISShow(bool value) { is_show = value; }

    bool is_show = false;
    engine::Ref<engine::Animator> eraAnimator;
    engine::Ref<engine::SceneObject> btnBackEra;
    bool btn_visible = false;
    // Scene data: the picture that covers the menu while it starts.
    engine::Ref<engine::SceneObject> BackgroundPicStartingUp;

    void Awake() override;
    void OnDestroy() override;

    void Setup();
    void HideStartUpBgd();
    void ShowEraPanel();
    void ShowPanel() { ShowEraPanel(); }
    void HidePanel();
    void ShowBackButton();
    void OnClickWW2();
    void OnClickModern();
};

} // namespace zv
