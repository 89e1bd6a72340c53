/*
 * Registers the vehicle's footprint with the current navigation surface and moves it by removing
 * it and adding it again. An id of zero means nothing is placed.
 */
#include "bots/AIDynamicAstarObstacle.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "platform/PathFinding.h"

namespace zv {

void AIDynamicAstarObstacle::Start() {
    started_ = true;
    if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) {
        const engine::Vector3 scale = GetTransform().LossyScale();
        const engine::Vector3 size{box->Size().x * scale.x, box->Size().y * scale.y, box->Size().z * scale.z};
        // Half the longer horizontal side: a box 3 by 6 metres gives a radius of 3.
        radius_ = std::max(std::abs(size.x), std::abs(size.z)) / 2;
        height_ = std::max(std::abs(size.y), 0.5f);
    }
    Place();
}

void AIDynamicAstarObstacle::Place() {
    platform::NavMeshSurface* surface = platform::NavMeshSurface::Current();
    if (!surface) return;
    Remove();
    const engine::Vector3 position = GetTransform().Position();
    placedAt_ = position;
    // The obstacle starts half its height below the transform's position.
    id_ = surface->AddObstacle({position.x, position.y - height_ / 2, position.z}, radius_, height_);
}

void AIDynamicAstarObstacle::Remove() {
    if (!id_) return;
    if (platform::NavMeshSurface* surface = platform::NavMeshSurface::Current()) surface->RemoveObstacle(id_);
    id_ = 0;
}

void AIDynamicAstarObstacle::LateUpdate() {
    const engine::Vector3 p = GetTransform().Position();
    const float dx = p.x - placedAt_.x, dz = p.z - placedAt_.z;
    // Height changes don't count as movement. Without an id, placing is tried again every frame
    // until a surface exists.
    if (!id_ || dx * dx + dz * dz >= MoveThreshold * MoveThreshold) Place();
}

void AIDynamicAstarObstacle::OnDisable() { Remove(); }

} // namespace zv
