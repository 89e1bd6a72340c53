#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/presentation/EventSystem.h"

namespace zv {

enum class StrafeType : std::int32_t { Left = 0, Right = 1 };

// A strafe button: while a finger is on it, every physics step asks for a strafe to its side. It
// never clears the strafe itself; the movement models do that.
class StrafeButtonController : public engine::Component,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler {
public:
    StrafeType TypeOfStrafe = StrafeType::Left;
    bool CanDoAction = false;

    void OnEnterStrafeButton() { CanDoAction = true; }
    void OnLeaveStrafeButton() { CanDoAction = false; }
    void DoAction();
    void TurnLeft();
    void TurnRight();

    // The finger entering and leaving the button's image.
    void OnPointerEnter(const engine::PointerEventData&) override { OnEnterStrafeButton(); }
    void OnPointerExit(const engine::PointerEventData&) override { OnLeaveStrafeButton(); }
    void FixedUpdate() override;
    // A hidden button sees no finger leave it.
    void OnDisable() override { CanDoAction = false; }
};

} // namespace zv
