/*
 * Moves the camera joint to a placement, then shifts the camera's own height according to the
 * terrain below it. Start records the camera's resting local height and depth, which SetPosition
 * relies on.
 */
#include "garage/CameraControler.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/presentation/Camera.h"

namespace zv {

using engine::Vector3;

void CameraControler::Start() {
    camera3D = GetComponent<engine::Camera>();
    cameraDistancZ = GetTransform().LocalPosition().z;
    cameraDistancY = GetTransform().LocalPosition().y;
}

void CameraControler::SetPosition(const engine::Transform& position) {
    if (engine::Transform* joint = mainCameraJoint.Get()) {
        joint->SetPosition(position.Position());
        const Vector3 e = position.EulerAngles();
        joint->SetEulerAngles(Vector3(e.x + rotationX, e.y + rotationY, e.z));
    }
    const int mask = engine::LayerMask::GetMask({TerrainLayer});
    engine::Transform& own = GetTransform();
    engine::RaycastHit hit;
    // The upward probe only logs what it hits; it moves nothing.
    if (engine::Physics::SphereCast(own.Position(), 0.1f, Vector3::up(), hit, 0.8f, mask)) {
        const std::string name = hit.collider ? hit.collider->GetGameObject().Name() : "";
        engine::Log::Info(name + " " + std::to_string((hit.point - own.Position()).Magnitude()));
    }
    const Vector3 local = own.LocalPosition();
    if (engine::Physics::SphereCast(own.Position(), 0.1f, Vector3::down(), hit, 0.8f, mask)) {
        // Lifts by a fixed 0.4, not by the shortfall: local height 1.0 becomes 1.4. The x offset
        // is reset to 0 and the depth to its resting value.
        if (hit.distance < minCameraDistanceDown)
            own.SetLocalPosition(Vector3(0, local.y + minCameraDistanceDown, cameraDistancZ));
    } else if (local.y > cameraDistancY) {
        // With no terrain within the cast, a camera above its resting height comes down one 0.4
        // step per call.
        own.SetLocalPosition(Vector3(0, local.y - minCameraDistanceDown, cameraDistancZ));
    }
}

} // namespace zv
