#pragma once

#include "engine/Component.h"

namespace zv {

// A slide-in view of the main menu on the scene object "TankSelectorPanel", toggled through its animator's
// integer "State" (1 shown, 0 hidden).
class TankSelectorController : public engine::Component {
public:
    static constexpr const char* ObjectName = "TankSelectorPanel";
    static TankSelectorController* Instance();

    bool ShowNow = false;
    // When cleared, hiding the selector leaves the side bars where they are.
    bool MenuSidesCanBeLoaded = true;
    // Whether the next opening plays the select-vehicle line; every opening sets it again.
    bool CanPlayAudio = true;
    // Set by the main menu before it asks the selector to close.
    bool MenuCanBeLoad = false;
    // Closing is refused within 1.133 seconds of the opening and then answers false.
    bool PlayAnimation();
    // The opening steps; the caller marks the selector open first.
    void ShowPanel();
    // Refused within 1.133 seconds of the opening.
    void HidePanel();
    // Marks the selector open from now on, without animation.
    void SetAsOnCLick();
    bool CanHide() const;

private:
    double openedAt_ = -1e9;
};

} // namespace zv
