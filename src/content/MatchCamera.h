#pragma once

#include <string>

#include "engine/Math.h"

namespace zv {
class PlayerCamera;
}

namespace zv::content {

// The match camera object "Main Camera": the engine camera, its audio listener's source and the
// orbit camera with its tier factors and its hit swing on the child "SwingNode".
PlayerCamera& BuildMatchCamera(engine::Vector3 position);

// The maps whose matches aim with assisted aiming; the others use the automatic aim modes.
bool MapUsesAssistedAiming(const std::string& sceneName);
// The scene's assisted-aiming settings object, on the maps that use it.
void AddAssistedAiming(const std::string& sceneName);

} // namespace zv::content
