#pragma once

#include <vector>

#include "engine/Component.h"

namespace zv {

// Base of the on-screen touch buttons of a match. It reads the touch list itself every frame: a
// finger that comes down on the button presses it, and lifting that finger on the button releases
// it; a finger lifted elsewhere is forgotten without a release.
class GuiButton : public engine::Component {
public:
    // Fingers that went down on the button and have not lifted.
    std::vector<int> buttonTouchList;
    bool IsPressed() const { return !buttonTouchList.empty(); }

    virtual void OnPress() {}
    virtual void OnRelease() {}

    void Update() override;
    // A hidden button lets go of its fingers, so it is not held when it comes back.
    void OnDisable() override { buttonTouchList.clear(); }
};

} // namespace zv
