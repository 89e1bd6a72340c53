/*
 * Switches between two sets of scene objects according to graphics quality. Awake publishes the
 * component for Instance, which gives null until then, so callers have to check.
 */
#include "core/QualityManager.h"

#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    engine::Ref<QualityManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

QualityManager* QualityManager::Instance() {
    QualityManager* found = state.instance.Get();
    if (!found) HVDebug::LogError("QualityManager.instance is null. Add QualityManager prefab to scene.");
    return found;
}

// The latest manager to awake replaces an earlier one.
void QualityManager::Awake() { state.instance = this; }

void QualityManager::RefreshObjectsAccordingToQuality(bool isGameGfxLowQuality) {
    const auto& hidden = isGameGfxLowQuality ? highQualityParents : lowQualityParents;
    const auto& shown = isGameGfxLowQuality ? lowQualityParents : highQualityParents;
    // A missing entry is warned about by the helpers and skipped.
    for (const auto& obj : hidden) GameObjectUtils::DeActivate(obj.Get());
    // Showing comes after hiding, so an object listed in both sets ends up active.
    for (const auto& obj : shown) GameObjectUtils::Activate(obj.Get());
}

} // namespace zv
