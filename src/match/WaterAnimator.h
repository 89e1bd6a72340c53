#pragma once

#include "engine/Component.h"

namespace zv {

// Scrolls a water surface's texture and normal map with the application's clock.
class WaterAnimator : public engine::Component {
public:
    static constexpr const char* MainTexture = "_MainTex";
    static constexpr const char* NormalMap = "_BumpMap";

    float scrollSpeedX = 0.1f;
    float scrollSpeedY = 0.1f;

    void Update() override;
};

} // namespace zv
