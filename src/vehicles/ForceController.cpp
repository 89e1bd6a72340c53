/*
 * For the own vehicle, each frame makes a kinematic body dynamic again, applies a requested push
 * and then freezes the body if it rises too fast. A freeze therefore lasts until the next Update,
 * which also caps the height at MaxHeight.
 */
#include "vehicles/ForceController.h"

#include "core/MathUtils.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/VehicleController.h"

namespace zv {

void ForceController::Start() {
    rigidbody = GetComponent<engine::Rigidbody>();
    tankctrl = GetComponent<VehicleController>();
    if (!rigidbody) engine::Log::Info("not rigidbody");
    if (!tankctrl) engine::Log::Info("not tank contoller");
}

void ForceController::Update() {
    engine::Rigidbody* rb = rigidbody.Get();
    if (!rb || !tankctrl || !tankctrl->isMine) return;
    lastPosition = GetTransform().Position();
    if (rb->IsKinematic()) {
        GetTransform().SetPosition(
            engine::Vector3(lastPosition.x, MathUtils::Min(lastPosition.y, MaxHeight), lastPosition.z));
        rb->SetIsKinematic(false);
    }
    if (forceY) {
        rb->AddForce(engine::Vector3(0, force, 0), engine::ForceMode::Force);
        forceY = false;
    }
    // Tested last, because the branch above would undo the freeze within the same frame.
    if (rb->Velocity().y > MaxRiseSpeed && controlForce) rb->SetIsKinematic(true);
}

} // namespace zv
