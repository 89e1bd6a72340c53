/*
 * Declares a scene builder that works on the scene passed in.
 */
#pragma once

#include "engine/Scene.h"

namespace zv::content {

void BuildSceneObbLoader(engine::Scene& scene);

} // namespace zv::content
