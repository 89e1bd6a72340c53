#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

// Map scenes carry this to feed the vegetation shaders with wind, translucency and shadow values,
// set the main camera's per-layer draw distances and raise the frame-rate cap.
class AnimateWindAtsVegetationShader : public engine::Component {
public:
    engine::Color VertexLitTranslucencyColor{0.73f, 0.85f, 0.4f, 1.0f};
    float ShadowStrength = 0;
    engine::Vector4 Wind{0.9f, 0.075f, 0.9f, 0.2f};
    float WindFrequency = 0.2f;
    float GrassWindFrequency = 0;
    float TreeDistance = 700;
    float MediumDetailsDistance = 5;

    void Start() override;
    void Update() override;

private:
    engine::Color WindColor(float s) const;
};

} // namespace zv
