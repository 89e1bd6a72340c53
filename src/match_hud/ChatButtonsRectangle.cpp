#include "match_hud/ChatButtonsRectangle.h"

#include "engine/SceneObject.h"
#include "engine/presentation/RectTransform.h"
#include "match_hud/GuiUtils.h"

namespace zv {

engine::Vector2 ChatButtonsRectangle::topLeftCorner() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    return rect ? GuiUtils::TopLeftCorner(*rect) : engine::Vector2{};
}

engine::Vector2 ChatButtonsRectangle::bottomRightCorner() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    return rect ? GuiUtils::BottomRightCorner(*rect) : engine::Vector2{};
}

} // namespace zv
