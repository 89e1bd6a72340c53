#pragma once

#include "engine/Component.h"
#include "engine/presentation/EventSystem.h"

namespace zv {

// Base of the on-screen touch buttons of a match. A button is held by the finger that pressed it:
// other fingers landing on it or lifting elsewhere neither press nor release it again.
class GuiButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr int NoFinger = -2;

    // The finger that holds the button, `NoFinger` while it is up.
    int fingerId = NoFinger;
    bool IsPressed() const { return fingerId != NoFinger; }

    virtual void OnPress() {}
    virtual void OnRelease() {}

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    // A hidden button lets go of its finger, so it is not held when it comes back.
    void OnDisable() override;
};

} // namespace zv
