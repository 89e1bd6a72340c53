#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The tracked vehicle that leaves a wreck, relative to "UNITS/" as the catalogue gives it.
constexpr const char* WreckedTankPrefabPath = "010101_BT-2/BT-2";
// Flying debris, the wreck's smoke and the vehicle-death explosion.
constexpr const char* WreckExploPartsPath = "Effects/WreckExploParts";
constexpr const char* WreckSmokeEffectPath = "Effects/WreckSmokeEffect";
constexpr const char* TankDeathExploPath = "Effects/TankDeathExplo";
// Seconds the wreck's smoke particles last.
constexpr float WreckSmokeDuration = 8;

void RegisterWreckTemplates();

// A match scene's explosion manager with its death explosion.
engine::SceneObject& BuildExplosionManager();
// A match scene's track renderer with the given number of drawable slots.
engine::SceneObject& BuildTrackTrailRenderer(int slots = 2);

} // namespace zv::content
