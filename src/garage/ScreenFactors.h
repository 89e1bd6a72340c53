#pragma once

#include <array>

#include "engine/Application.h"
#include "engine/Math.h"

namespace zv {

// The per-pixel factors the showroom gestures share: a full turn per screen width, 20 height
// units per screen height, the zoom span per screen height. A zero-sized screen gives 0.
struct ScreenFactors {
    float horizontal = 0;
    float vertical = 0;
    float distance = 0;

    static ScreenFactors OfScreen(float minZoomDistance, float maxZoomDistance) {
        ScreenFactors f;
        const int width = engine::Screen::Width();
        const int height = engine::Screen::Height();
        if (width > 0) f.horizontal = 2.0f * engine::Mathf::PI / static_cast<float>(width);
        if (height > 0) {
            f.vertical = 20.0f / static_cast<float>(height);
            f.distance = (maxZoomDistance - minZoomDistance) / static_cast<float>(height);
        }
        return f;
    }
};

// A touch history, newest first: the oldest entry drops out.
inline void PushTouchHistory(std::array<engine::Vector2, 5>& history, float x, float y) {
    for (std::size_t i = history.size() - 1; i > 0; --i) history[i] = history[i - 1];
    history[0] = engine::Vector2(x, y);
}

} // namespace zv
