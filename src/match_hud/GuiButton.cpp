#include "match_hud/GuiButton.h"

namespace zv {

void GuiButton::OnPointerDown(const engine::PointerEventData& data) {
    if (IsPressed()) return;
    fingerId = data.pointerId;
    OnPress();
}

void GuiButton::OnPointerUp(const engine::PointerEventData& data) {
    if (!IsPressed() || data.pointerId != fingerId) return;
    fingerId = NoFinger;
    OnRelease();
}

void GuiButton::OnDisable() { fingerId = NoFinger; }

} // namespace zv
