/*
 * Finds the longest particle duration on a prefab by carrying one running maximum through three
 * levels of its hierarchy.
 */
#include "weapons/PrefabUtils.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/ParticleSystem.h"

namespace zv {

namespace {
// Returns the value passed in unless a system here lasts longer, so calls chain: 0, then durations
// 1.5 and 0.8, give 1.5.
float LongestOn(const engine::SceneObject& obj, float longest) {
    for (engine::ParticleSystem* ps : obj.GetComponents<engine::ParticleSystem>())
        if (ps->main.duration > longest) longest = ps->main.duration;
    return longest;
}
} // namespace

float PrefabUtils::GetParticleDuration(const engine::SceneObject* prefab) {
    if (!prefab) return 0;
    float longest = LongestOn(*prefab, 0);
    for (engine::Transform* child : prefab->GetTransform().Children()) {
        longest = LongestOn(child->GetGameObject(), longest);
        for (engine::Transform* grandChild : child->Children())
            longest = LongestOn(grandChild->GetGameObject(), longest);
    }
    return longest;
}

} // namespace zv
