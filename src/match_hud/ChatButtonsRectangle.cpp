/*
 * Measures the block of quick-chat buttons once at start and passes its two corners to the fire
 * joystick as the area where taps are ignored. Before that the corner getters compute live values;
 * afterwards they return the stored ones.
 */
#include "match_hud/ChatButtonsRectangle.h"

#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GuiUtils.h"
#include "match_hud/JoyController.h"
#include "match_hud/Shooting.h"

namespace zv {

namespace {
// Uses the button's rectangle if there is one, else that of the component's own object, which may
// be null; the corner is then zero.
const engine::RectTransform* RectOf(const engine::Ref<engine::Image>& button, const engine::Component& fallback) {
    if (button && button->GetRectTransform()) return button->GetRectTransform();
    return fallback.GetComponent<engine::RectTransform>();
}
} // namespace

// Corners are read live until measured: the HUD may still move the block before the first frame.
engine::Vector2 ChatButtonsRectangle::topLeftCorner() const {
    if (measured) return topLeft;
    const auto* rect = RectOf(topLeftButton, *this);
    return rect ? GuiUtils::TopLeftCorner(*rect) : engine::Vector2{};
}

engine::Vector2 ChatButtonsRectangle::bottomRightCorner() const {
    if (measured) return bottomRight;
    const auto* rect = RectOf(bottomRightButton, *this);
    return rect ? GuiUtils::BottomRightCorner(*rect) : engine::Vector2{};
}

void ChatButtonsRectangle::Start() {
    // Both corners must be read before either is stored: one setter already marks the block as
    // measured, and the other getter would then return its unset zero corner.
    const engine::Vector2 tl = topLeftCorner();
    const engine::Vector2 br = bottomRightCorner();
    topLeftCorner(tl);
    bottomRightCorner(br);
    GameGuiManager* gui = GameGuiManager::Instance();
    Shooting* shooting = gui ? gui->GetShooting() : nullptr;
    if (JoyController* joy = shooting ? shooting->joy.Get() : nullptr) {
        joy->notTapLeftTopConer = tl;
        joy->notTapRightBottomConer = br;
    }
}

} // namespace zv
