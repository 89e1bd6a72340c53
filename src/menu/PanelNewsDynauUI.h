#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "menu/Panel.h"

namespace zv {

class IndicatorDotsuUI;
class SubPaneluUI;

// The news window of the main menu: pages turned by arrows or swipes, then OK, which reports the
// read news and hands on to the voice-language or era step.
class PanelNewsDynauUI : public Panel {
public:
    // Scene data.
    engine::Ref<engine::SceneObject> buttonRigth;
    engine::Ref<engine::SceneObject> buttonLeft;
    engine::Ref<engine::SceneObject> buttonOK;
    engine::Ref<IndicatorDotsuUI> indicatorDots;
    std::vector<engine::Ref<SubPaneluUI>> subPanels;
    float AnimDelay = 0.8f;

    int ActualStateNews = 0;
    // Set while a page turn runs; turns in that time are ignored.
    bool buttonSave = false;
    std::vector<engine::Vector2> touchPositions;
    engine::Vector2 touch_down{};
    engine::Vector2 touch_up{};
    float horizontal_drag_distance = 0;
    float vertical_drag_distance = 0;

    void Awake() override;
    void Update() override;

    void Setup();
    void RotateLeft(bool Swiping);
    void RotateRight(bool Swiping);
    void OnClickOkButton();
    void ActivateOkButton();

private:
    SubPaneluUI* Page(int index) const;
    float CurrentSlideTime() const;
    void DeactivateButtonColliderFromMovePanels();
    void ClickSound(bool Swiping);
    void Swipe();
    engine::Routine HideRightArrowAfter(float seconds);
    engine::Routine ActivateOkButtonAfter(float seconds);
    engine::Routine ReleaseGuardAfter(float seconds);
    engine::Routine ArrowBackAfter(engine::Ref<engine::SceneObject> arrow, float seconds);
    engine::Routine DeactivateAfter(float seconds);
};

} // namespace zv
