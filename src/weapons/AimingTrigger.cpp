/*
 * Sizes a trigger box around a vehicle by its distance from the player's own vehicle.
 * SetDefaultMeshBounds must run first: it stores the vehicle and the size limits between which
 * Update then scales the box each frame. Update switches the box off when its vehicle is culled or
 * no longer selected, but does not switch it on again; that takes a call to ActivateAimingArea.
 */
#include "weapons/AimingTrigger.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "match/GameManager.h"
#include "match_hud/PlayerCamera.h"
#include "vehicles/TankManager.h"
#include "vehicles/VehicleController.h"
#include "weapons/AssistedAimingController.h"

namespace zv {

void AimingTrigger::Awake() { aiming_trigger = GetGameObject().GetComponent<engine::BoxCollider>(); }

void AimingTrigger::ActivateAimingArea() {
    if (active) return;
    if (aiming_trigger) aiming_trigger->SetEnabled(true);
    active = true;
}

void AimingTrigger::DeactivateAimingArea() {
    if (!active) return;
    if (aiming_trigger) aiming_trigger->SetEnabled(false);
    active = false;
}

bool AimingTrigger::IsAreaActive() const { return active && aiming_trigger && aiming_trigger->Enabled(); }

// Repeated from Update because the own vehicle may not exist yet when the box is measured. The
// view range is read while max_distance is 0 and then kept, so a later change of it has no effect
// here.
void AimingTrigger::FindMyVehicle() {
    if (!my_vehicle)
        if (GameManager* gm = GameManager::Instance()) my_vehicle = gm->GetMyTankController();
    if (max_distance == 0 && my_vehicle) max_distance = static_cast<float>(my_vehicle->viewRange);
}

void AimingTrigger::SetDefaultMeshBounds(engine::Vector3 size, engine::Vector3 center, VehicleController* vhc_ctr) {
    FindMyVehicle();
    this_vehicle = vhc_ctr;
    if (vhc_ctr) Tier = TankManager::Instance().ResolveTierById(vhc_ctr->TankId());
    // A collider already found by Awake is reused; a new one is made a trigger so that it does not
    // block bodies.
    if (!aiming_trigger) {
        aiming_trigger = &GetGameObject().AddComponent<engine::BoxCollider>();
        aiming_trigger->SetIsTrigger(true);
    }
    const AssistedAimingController* ctl = AssistedAimingController::Instance();
    maxCoef = ctl ? ctl->TierCoeficient(Tier) : 1.0f;
    // A zero coefficient would flatten the box, so the tier is switched off and Update leaves at
    // its first test.
    if (maxCoef == 0) {
        OFF = true;
        mesh_size = default_min_size = default_max_size = {};
        aiming_trigger->SetSize({});
        aiming_trigger->SetCenter({});
        return;
    }
    const float maxScale = ctl ? ctl->MaxScaleMultiply : 1.0f;
    mesh_size = size * maxScale * maxCoef;
    default_min_size = size * (ctl ? ctl->MinScales.ForTier(Tier) : 1.0f);
    // A low coefficient can put the full size below the smallest. With scale 5, coefficient 0.4
    // and minimum 2.5, a 2 m side gives 4 against 5, so the full size is raised to 5 and the clamp
    // limits in Update stay in order.
    if (default_min_size.x >= mesh_size.x && default_min_size.y >= mesh_size.y && default_min_size.z > mesh_size.z)
        mesh_size = default_min_size;
    default_max_size = mesh_size;
    aiming_trigger->SetSize(default_max_size);
    aiming_trigger->SetCenter(center);
}

void AimingTrigger::Update() {
    if (OFF || !active || !aiming_trigger) return;
    FindMyVehicle();
    if (!my_vehicle || my_vehicle->IsDestroyed() || !this_vehicle || this_vehicle->IsDestroyed()) return;
    GameManager* gm = GameManager::Instance();
    PlayerCamera* camera = gm ? gm->playerCamera.Get() : nullptr;
    // A missing camera counts as not selected.
    if (this_vehicle->IsCulled() || !camera || camera->SelectedAssistedAimTank() != this_vehicle.Get()) {
        DeactivateAimingArea();
        return;
    }
    actual_distance =
        engine::Vector3::Distance(my_vehicle->GetTransform().Position(), this_vehicle->GetTransform().Position());
    // An unknown view range gives no scale: the box keeps its largest size.
    if (max_distance <= 0) {
        aiming_trigger->SetSize(default_max_size);
        return;
    }
    // With coefficient 1, range 400 and a side limited to 5 to 10: distance 300 gives 7.5, while
    // distance 100 gives 2.5, which is clamped to 5. Beyond the range the side stays at 10.
    const float k = maxCoef * actual_distance / max_distance;
    aiming_trigger->SetSize({engine::Mathf::Clamp(default_max_size.x * k, default_min_size.x, default_max_size.x),
                             engine::Mathf::Clamp(default_max_size.y * k, default_min_size.y, default_max_size.y),
                             engine::Mathf::Clamp(default_max_size.z * k, default_min_size.z, default_max_size.z)});
}

// Gives 0 while there is no collider, as each side does.
float AimingTrigger::ColliderSize() const {
    return engine::Mathf::Max(ColliderWidth(), engine::Mathf::Max(ColliderHeight(), ColliderDepth()));
}
float AimingTrigger::ColliderWidth() const { return aiming_trigger ? aiming_trigger->Size().x : 0.0f; }
float AimingTrigger::ColliderHeight() const { return aiming_trigger ? aiming_trigger->Size().y : 0.0f; }
float AimingTrigger::ColliderDepth() const { return aiming_trigger ? aiming_trigger->Size().z : 0.0f; }

} // namespace zv
