#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class ScrollRect;
}

namespace zv {

// The vehicle selector on the scene object "TankSelectorPanel": two scrollable lists of garage
// buttons (one per era). A garage button hands its garage to the garage manager, which opens the
// selector info panel over it; the selector itself stores nothing.
class TankSelectorController : public engine::Component {
public:
    static constexpr const char* ObjectName = "TankSelectorPanel";
    // The open guard, and the wait before the side bars come back.
    static constexpr float TIME_DELAY = 1.133f;
    // A release later than this after the press was a drag of the list.
    static constexpr float PressToClickSeconds = 0.5f;
    static constexpr const char* WW2OpenState = "SelectedPanelAnim";
    static constexpr const char* WW2CloseState = "SelectedPanelAnim 0";
    static constexpr const char* ModernOpenState = "ModerTankSelectorAnim";

    // Logs "Not Find TankSelectorPanel" when the scene has none.
    static TankSelectorController* Instance();

    // When cleared, hiding the selector leaves the side bars where they are.
    bool MenuSidesCanBeLoaded = true;
    // Scene data: the two button lists, each with its animator, and their scroll views.
    engine::Ref<engine::SceneObject> WW2_Tank_Selector;
    engine::Ref<engine::SceneObject> Modern_Tank_Selector;
    engine::Ref<engine::ScrollRect> WW2_ScrollRect;
    engine::Ref<engine::ScrollRect> Modern_ScrollRect;
    float ScrollHorizontalValueWW2 = 1;
    float ScrollHorizontalValueModern = 0;
    float last_load_time = 0;
    bool ShowNow = false;
    // Whether the next opening plays the select-vehicle line; every opening sets it again.
    bool CanPlayAudio = true;
    // Set by the main menu before it asks the selector to close.
    bool MenuCanBeLoad = false;
    // One garage per opening.
    bool clicked = false;
    float timeDownButton = 0;
    std::vector<engine::Vector3> touchPositions;
    engine::Vector3 touch_down;
    engine::Vector3 touch_up;
    // Scene data: the shortest downward swipe that goes back, in pixels.
    float vertical_drag_distance = 0;

    void Start() override;
    void Update() override;

    // Refused (false) within TIME_DELAY of the opening, so that callers give up their own change.
    bool PlayAnimation();
    // The opening steps; the caller marks the selector open first.
    void ShowPanel();
    // Refused within TIME_DELAY of the opening.
    void HidePanel();
    // Marks the selector open from now on, without animation.
    void SetAsOnCLick();
    bool CanHide() const;
    // A garage button was pressed: its release counts only shortly after.
    void OnDownButton();

    // The garage buttons.
    void OnClickGood();
    void OnCLickNeutral();
    void OnCLickBad();
    void OnCLickRaider();
    void OnCLickMerc();
    void OnClickDeutchWW2Garage();
    void OnClickCCCPWW2Garage();
    void OnClickUsWW2Garage();
    void OnClickDeutchWW2EXPGarage();
    void OnClickDeutchWW2TDGarage();
    void OnClickCCCPWW2EXPGarage();
    void OnClickNatoCWGarage();
    void OnClickRussiaCWGarage();
    void OnClickDeutchCWGarage();
    void OnClickBritainWW2Garage();
    void OnClickBritainEXPWW2Garage();
    void OnClickUsWW2EXPGarage();
    void OnClickUsWW2TDGarage();
    void OnClickCCCPWW2TDGarage();
    void OnClickAceGarage();

    engine::Routine PlaySideAnimationWithDelay();

private:
    // The guards every garage button passes before its garage opens.
    template <class Open>
    void OnClickGarage(Open open);
    void SwipeDown();
};

} // namespace zv
