#pragma once

#include "engine/SceneObject.h"

namespace zv {

// Finds the per-scene manager objects under "Managers"; looked up again in every scene.
class GameManagers {
public:
    static engine::SceneObject* Managers();
    static engine::SceneObject* FindExploManager();
    static engine::SceneObject* FindEffectManager();
    static engine::SceneObject* FindFootPrintManager();
};

} // namespace zv
