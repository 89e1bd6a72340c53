#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv {

class PrefabUtils {
public:
    // Seconds: the longest duration among the particle systems on the object, its children and
    // their children; 0 when it has none.
    static float GetParticleDuration(const engine::SceneObject* prefab);
};

} // namespace zv
