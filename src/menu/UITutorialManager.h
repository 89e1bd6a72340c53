#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The training mission's two controls: the bonus message and the exit button.
class UITutorialManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "UITutorial";
    // Found by its scene object; searched again on every use until found.
    static UITutorialManager* Instance();

    void ActivateExitButton();
    void DeActivateExitButton();
    // Back to the main menu scene, at normal speed.
    void OnClickExitTutorialButton();

    engine::Ref<engine::SceneObject> bonusText;
    engine::Ref<engine::SceneObject> exitTutorialButton;
};

} // namespace zv
