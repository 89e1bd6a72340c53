#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"

namespace zv::engine {
class Material;
}

namespace zv {

// The map's light and sky, applied when the scene object is made.
class CameraRenderSettings : public engine::Component {
public:
    engine::Color ambientLight;
    std::shared_ptr<engine::Material> skybox;

    void Awake() override;
};

} // namespace zv
