#include "weapons/AimingTrigger.h"

#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "vehicles/VehicleController.h"

namespace zv {

engine::BoxCollider* AimingTrigger::Box() const { return GetGameObject().GetComponent<engine::BoxCollider>(); }

void AimingTrigger::ActivateAimingArea() {
    if (engine::BoxCollider* box = Box(); box && !box->Enabled()) box->SetEnabled(true);
}

void AimingTrigger::DeactivateAimingArea() {
    if (engine::BoxCollider* box = Box(); box && box->Enabled()) box->SetEnabled(false);
}

bool AimingTrigger::IsAreaActive() const {
    engine::BoxCollider* box = Box();
    return box && box->Enabled();
}

void AimingTrigger::SetDefaultMeshBounds(engine::Vector3 mesh_factor, engine::Vector3 center, VehicleController* vhc_ctr) {
    vehicle = vhc_ctr;
    engine::BoxCollider* box = Box();
    if (!box) box = &GetGameObject().AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(mesh_factor);
    box->SetCenter(center);
}

} // namespace zv
