#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The main menu's right bar on the scene object "RightPanel": the vehicle rating and the
// communication-centre button; the vehicle tap area, the achievement, login and premium buttons
// come and go with it.
class RightPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "RightPanel";
    static constexpr const char* PANEL_NAME = ObjectName;
    static RightPanelController* Instance();

    bool ShowNow = false;
    // Scene data.
    engine::Ref<engine::Animator> topAnimator;
    engine::Ref<engine::Text> VRValue;
    engine::Ref<engine::SceneObject> CommCenterButton;

    // Refused while the vehicle selector or the quit prompt is up.
    void ShowPanel();
    void HidePanel();
    void PlayAnimation();
    // Shown without the guards and without what comes with the bar.
    void ShowOnly();

    void RefreshRightPanel();
    // The selected vehicle's rating.
    void RefreshVR();
    void RefreshVR(float value);
    // Shown while the plain preference "comcenbut" (default 1) is not 0.
    void RefreshCommCentrumButton();
};

} // namespace zv
