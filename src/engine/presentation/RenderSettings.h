#pragma once

#include <memory>

#include "engine/Color.h"

namespace zv::engine {

class Material;

// The scene's lighting set-up as state: ambient light, sky material and fog.
class RenderSettings {
public:
    static Color AmbientLight();
    static void AmbientLight(Color value);
    static std::shared_ptr<Material> Skybox();
    static void Skybox(std::shared_ptr<Material> value);
    static bool Fog();
    static void Fog(bool value);
};

} // namespace zv::engine
