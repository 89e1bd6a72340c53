#pragma once

#include <string>

namespace zv::engine {
class SceneObject;
class Transform;
} // namespace zv::engine

namespace zv {
class TankController;
class Weapon;
} // namespace zv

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

// A tracked vehicle's live or wreck model under its level-of-detail root, with the turret, mantlet
// and barrel joints the controller looks up; the turret at the given height.
engine::SceneObject& TankModel(engine::SceneObject& lodRoot, const std::string& name, float turretHeight);

// How far every template's gun dips below its body's line, in degrees. A bot halts where its move
// ends, often on a slope, and a gun that dips only a few degrees there cannot come down onto an
// enemy on the level ahead: it never fires, or every shot passes over.
constexpr float GunDepressionDegrees = 12;

// The parts of a tracked vehicle's template that its controller is given.
struct TrackedTankParts {
    engine::SceneObject* live;
    engine::SceneObject* wreck;
    engine::SceneObject* smokeJoint;
    engine::SceneObject* turretColliders;
    engine::SceneObject* frontWater;
    engine::SceneObject* backWater;
    Weapon* weapon;
    engine::Transform* barrel;
    float lockPointHeight;  // of the target-lock point above the root
};
// Gives the controller its weapon hub, target-lock point, gun dip, engine sounds, models, turret
// colliders, wreck smoke and debris and the water effects.
void FitTankController(TankController& vehicle, engine::SceneObject& root, const TrackedTankParts& parts);

// A match scene's explosion manager with its death explosion.
engine::SceneObject& BuildExplosionManager();
// A match scene's track renderer with the given number of drawable slots.
engine::SceneObject& BuildTrackTrailRenderer(int slots = 2);

} // namespace zv::content
