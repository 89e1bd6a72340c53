#include "match_hud/GuiUtils.h"

#include "engine/presentation/RectTransform.h"

namespace zv {

engine::Rect GuiUtils::GetScreenRect(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

engine::Vector2 GuiUtils::TopLeftCorner(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[1].x, corners[1].y};
}

engine::Vector2 GuiUtils::BottomRightCorner(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[3].x, corners[3].y};
}

} // namespace zv
