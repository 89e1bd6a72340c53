#pragma once

#include "content/MapScenes.h"

namespace zv {
class CtfManager;
}

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// A map's own play: the flags and portals of a flag map, the bases of a base map, and the
// teleporters, props and environment of the maps that carry them.
void BuildMapPlay(const MapRow& row, CtfManager& ctf);

inline constexpr const char* TeleporterTransferPath = "UNITS/Effects/TeleporterTransfer_effect";
inline constexpr const char* BunkerShellShapePath = "UNITS/Shells/BunkerShellShape";
// The map that carries the teleporter, the props and the environment.
inline constexpr const char* PropsMapScene = "scene009_CALLISTO";

// What every vehicle template carries for the map play: the pick-up on its "CtfCollider" child,
// and the "TankWaterCollider" child that rivers see, of the given size around the given centre.
void AddMapPlayColliders(engine::SceneObject& root, engine::SceneObject& ctfCollider, engine::Vector3 waterSize,
                         engine::Vector3 waterCenter);

// The probe, effect and prop templates and the bell's clip.
void RegisterMapPlay();

} // namespace zv::content
