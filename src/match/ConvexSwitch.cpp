/*
 * Casts a ray down the prop's own axis at intervals and picks the collider's shape from the tilt
 * and the distance found.
 */
#include "match/ConvexSwitch.h"

#include "engine/SceneObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace zv {

void ConvexSwitch::Start() {
    meshCollider = GetComponent<engine::MeshCollider>();
    if (!meshCollider) engine::Log::Error("Mesh collider not present !");
    lastControl = engine::Time::TimeSinceStart();
}

void ConvexSwitch::Update() {
    const float now = engine::Time::TimeSinceStart();
    if (timeControl != 0) {
        if (now - lastControl <= timeControl) return;
        lastControl = now;
    }
    engine::Transform& prop = GetTransform();
    engine::RaycastHit hit;
    // Without a hit the collider keeps its last shape.
    if (!engine::Physics::Raycast(prop.Position(), -prop.Up(), hit)) return;
    if (!meshCollider) return;
    const bool tilted = engine::Vector3::Angle(prop.Up(), hit.normal) > agleForSwitch;
    // With the default limits, 10 degrees at distance 1 stays exact; 20 degrees turns convex.
    meshCollider->SetConvex(tilted || hit.distance > GroundDistance);
}

} // namespace zv
