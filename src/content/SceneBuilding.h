#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace zv::content {

// A named child made in its parent's scene, on its parent's layer, at a local position.
engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name,
                           engine::Vector3 localPosition = engine::Vector3::zero());

} // namespace zv::content
