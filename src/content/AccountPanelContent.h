#pragma once

#include "engine/SceneObject.h"

namespace zv::content {

// The account panel's views, forms, labels and buttons on its scene object, and the login panel
// beside it.
void BuildAccountPanel(engine::SceneObject& panel);

} // namespace zv::content
