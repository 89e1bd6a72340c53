#pragma once

#include "engine/Color.h"
#include "engine/Math.h"

namespace zv::engine {
class RectTransform;
}

namespace zv {

// Screen measures the HUD shares. The HUD canvas's world space is screen pixels, so a widget's
// screen rectangle is its world rectangle.
class GuiUtils {
public:
    // Screen rectangle of a widget: left, bottom, width, height in pixels.
    static engine::Rect GetScreenRect(const engine::RectTransform& rect);
    static engine::Vector2 TopLeftCorner(const engine::RectTransform& rect);
    static engine::Vector2 BottomRightCorner(const engine::RectTransform& rect);
};

} // namespace zv
