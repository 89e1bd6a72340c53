#pragma once

#include "engine/Math.h"

namespace zv {
class AssistedAimingController;
class GameNguiController;
}
namespace zv::engine {
class SceneObject;
}

namespace zv::content {

inline constexpr const char* OtmEnemyPrefabPath = "UI/OtmEnemy";
inline constexpr const char* OtmFriendPrefabPath = "UI/OtmFriend";
inline constexpr const char* HitOtmPrefabPath = "UI/HitOtm";
inline constexpr const char* EnemyHealthBarPrefabPath = "UI/EnemyHealthBar";
inline constexpr const char* TeleporterArrivalPrefabPath = "Effects/teleporter_transfercomplete";

// The marker, hit number, health bar and arrival effect templates.
void RegisterTargetMarkerTemplates();

// The vehicle markers and hit numbers, on the match manager's object.
void AddVehicleMarkers(engine::SceneObject& gameManagerObject);
// The arrival effect maker on "Managers/EffectManager".
void AddEffectManager(engine::SceneObject& effectManagerObject);
// The two assisted-aiming reticles under the HUD control panel.
void BuildAssistedAimingReticles(GameNguiController& panel, engine::SceneObject& panelObject);
// The target health bar, drawn behind the rest of the HUD.
void AddTargetHealthBar(engine::SceneObject& hud);
// The scene's assisted-aiming settings with their aiming box template and reticle looks.
AssistedAimingController& BuildAssistedAimingController();
// The test map's assisted aiming (the highest tier gets no boxes) and its camera-facing objects.
void AddTestMapAimingExtras();
// A robot's detection volume around its body.
void AddDetectionVolume(engine::SceneObject& root, engine::Vector3 size, engine::Vector3 center);

} // namespace zv::content
