// The own vehicle's automatic target search, assisted aiming and the trigger areas it creates on
// enemies. Angles are seen from the match camera.
#include "vehicles/VehicleController.h"

#include "core/GameObjectUtils.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/Camera.h"
#include "match/GameManager.h"
#include "match_hud/AssistedAimingActiveIndicator.h"
#include "match_hud/AssistedAimingStaticIndicator.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/PlayerCamera.h"
#include "profile/PropertiesManager.h"
#include "weapons/AimingTrigger.h"
#include "weapons/AssistedAimingController.h"
#include "weapons/GunLauncher.h"

namespace zv {

namespace {

// The cached reference wins over the singleton; null means no match manager is ready, and the
// callers then give up.
GameManager* ReadyMatchManager(const engine::Ref<GameManager>& cached) {
    if (cached) return cached.Get();
    return GameManager::IsReady() ? GameManager::Instance() : nullptr;
}

// Vehicles without a lock point are aimed at by their own position, so a search can still measure
// an angle to them.
engine::Vector3 LockPoint(const VehicleController& v) {
    return v.TargetLockPoint ? v.TargetLockPoint->Position() : v.GetTransform().Position();
}

// Tests for null first, so callers may pass a raw pointer and use the vehicle freely once this
// returns false.
bool Unfit(const VehicleController* v) { return !v || v->CurrentHP() < 1 || v->IsCulled(); }

// Each link of the chain may be absent, for instance before the match screen exists, so callers
// must handle null.
AssistedAimingStaticIndicator* StaticIndicator() {
    GameGuiManager* gui = GameGuiManager::Instance();
    return gui && gui->gameNguiController ? gui->gameNguiController->assistedStaticAiming.Get() : nullptr;
}

AssistedAimingActiveIndicator* ActiveIndicator() {
    GameGuiManager* gui = GameGuiManager::Instance();
    return gui && gui->gameNguiController ? gui->gameNguiController->assistedActiveAiming.Get() : nullptr;
}

void DeactivateStatic() {
    if (AssistedAimingStaticIndicator* indicator = StaticIndicator()) indicator->Deactivate();
}

void DeactivateActive() {
    if (AssistedAimingActiveIndicator* indicator = ActiveIndicator()) indicator->Deactivate();
}

// Accepts null because a vehicle may have no trigger: SetAssistetTrigger creates them only under
// certain conditions.
void Switch(AimingTrigger* trigger, bool on) {
    if (!trigger) return;
    if (on) trigger->ActivateAimingArea();
    else trigger->DeactivateAimingArea();
}

// What a frame's search looks at: the camera, the direction toward the gun-sight point, and the
// camera turns toward a target point.
struct Sight {
    engine::Vector3 c;
    // Runs from the gun-sight point back to the camera. Targets are measured the same way, as
    // camera minus point, so the two reversals cancel out in the angles.
    engine::Vector3 D;
    engine::Camera* mainCamera = nullptr;

    // Unsigned, from 0 to 180 degrees, which is why the searches can start at 180 and keep the
    // smaller value.
    float AngleTo(const VehicleController& v) const { return engine::Vector3::Angle(D, c - LockPoint(v)); }

    // Height is ignored and the cross product supplies the sign. Looking along +z, D is (0, -1) in
    // x and z; a target one unit right and one ahead gives V (-1, -1), a cross product of -1 and
    // so a turn of +45 degrees.
    float Yaw(engine::Vector3 N) const {
        const engine::Vector3 V = c - N;
        float h = engine::Vector2::Angle({D.x, D.z}, {V.x, V.z});
        if (D.x * V.z - D.z * V.x > 0) h = -h;
        return h;
    }

    // The vertical gap in screen pixels, positive when the target is above the gun sight. Without
    // a camera the target is taken to be at the sight, so there is no pull.
    float ScreenDy(engine::Vector3 N) const {
        const float gunSightY = GameGuiManager::Instance() ? GameGuiManager::Instance()->ResolveGunSightScreenPointForRaycast().y : 0;
        const float targetY = mainCamera ? mainCamera->WorldToScreenPoint(N).y : gunSightY;
        return targetY - gunSightY;
    }

    // The pull used when a target is first taken: 50 pixels at distance 30 give 50 * 3 / 30 = 5.
    float Acquire(engine::Vector3 N) const {
        const float d = engine::Vector3::Distance(c, N);
        // A target point at the camera itself gives no pitch pull.
        return d > 0 ? ScreenDy(N) * 3 / d : 0.0f;
    }

    // The gentler pull for a target already held. The distance floor weakens it close up and
    // prevents division by zero: 50 pixels at distance 30 give 50 * 3 / 150 = 1, or 0.5 in sniper
    // view, where the floor is 2 and the result is divided by 10.
    float Hold(engine::Vector3 N) const {
        const float d = engine::Vector3::Distance(c, N);
        GameGuiManager* gui = GameGuiManager::Instance();
        if (gui && gui->IsActiveSniper()) return ScreenDy(N) * 3 / engine::Mathf::Max(d, 2.0f) / 10;
        return ScreenDy(N) * 3 / engine::Mathf::Max(d, 150.0f);
    }
};

} // namespace

// Mode 0 without assistance does nothing, and mode 1 without it goes to the vertical-only variant.
// What remains is full auto aim, or assisted aiming, which picks a target only in mode 1. The
// steps share state through the camera object, so the old target must be released before a new one
// is searched for.
void VehicleController::SetGunSightToNearestTank(engine::Vector3 gunSightHitPoint) {
    GameManager* gm = ReadyMatchManager(gameManager);
    if (!gm || !gm->IsGameStarted()) return;
    PlayerCamera* camera = gm->playerCamera.Get();
    if (!camera) return;
    AssistedAimingController* ctl = AssistedAimingController::Instance();
    const bool assisted = ctl && ctl->UseAssistedAiming();
    const int mode = PropertiesManager::AutomaticGunSight();
    if (mode == 0 && !assisted) return;
    if (!assisted && mode == 1) {
        SetGunSightToNearestTankVerticalOnly(gunSightHitPoint);
        return;
    }

    Sight sight{camera->GetTransform().Position(), {}, mainCamera.Get()};
    sight.D = sight.c - gunSightHitPoint;
    const float w = minAngleForAutomaticGunSight;
    engine::Vector3 N = engine::Vector3::up();

    // A followed target that died, vanished or was culled ends auto aim here, so the search below
    // can find a replacement in the same call.
    if (camera->IsAutoAim()) {
        VehicleController* followed = camera->SelectedAutoAimTank();
        if (Unfit(followed)) {
            camera->SelectedAutoAimTank(nullptr);
            camera->IsAutoAim(false);
        } else {
            N = LockPoint(*followed);
        }
    }
    if (!camera->IsAutoAim() && camera->SelectedAutoAimTank()) {
        // The player took the camera over: the target comes back only once the sight has left it.
        if (engine::Mathf::Abs(sight.AngleTo(*camera->SelectedAutoAimTank())) <= w) return;
        camera->SelectedAutoAimTank(nullptr);
    }
    // An assisted target is kept only while it lies within the aiming angle of the sight.
    if (assisted && camera->SelectedAssistedAimTank() &&
        engine::Mathf::Abs(sight.AngleTo(*camera->SelectedAssistedAimTank())) > w)
        camera->SelectedAssistedAimTank(nullptr);

    // While auto aim is following someone the search is skipped and nearest stays null, which
    // later leads to the branch that just keeps holding the target. With equal angles the first
    // vehicle found wins.
    float best = 180;
    VehicleController* nearest = nullptr;
    if (!camera->IsAutoAim()) {
        for (VehicleController* v : gm->GetEnemyLiveTank()) {
            if (Unfit(v)) continue;
            const float a = sight.AngleTo(*v);
            if (a < best) {
                best = a;
                nearest = v;
                N = LockPoint(*v);
            }
        }
    }

    // Cleared first so that a vehicle from an earlier frame cannot linger. This second search
    // covers all vehicles except the own one, allies included, and has no angle limit.
    camera->NearestTankToOTM(nullptr);
    float otmBest = engine::Mathf::Infinity;
    for (auto& ref : gm->GetAllTankControllers()) {
        VehicleController* v = ref.Get();
        if (Unfit(v) || v == this) continue;
        const float a = sight.AngleTo(*v);
        if (a < otmBest) {
            otmBest = a;
            camera->NearestTankToOTM(v);
        }
    }

    // Assistance is available but the mode is 0: the target left from before is released with its
    // triggers and indicators, and the rest of the frame is skipped.
    if (assisted && mode == 0 && camera->SelectedAssistedAimTank()) {
        VehicleController* t = camera->SelectedAssistedAimTank();
        Switch(t->AssistedAimingTrigger(), false);
        DeactivateStatic();
        if (ctl->UseLeadingAiming()) Switch(t->LeadingAimingTrigger(), false);
        DeactivateActive();
        camera->SelectedAssistedAimTank(nullptr);
        return;
    }

    // Without a controller there is no visual, and both style flags become false. They can never
    // be true together, since one requires the trelm style and the other its absence.
    StaticAssistedAimingVisual* visual = ctl ? &ctl->StaticVisual : nullptr;
    const bool trelm = visual && visual->UseTrelmStyle() && visual->UseStaticVisual();
    const bool otherStyle = visual && visual->UseStaticVisual() && !visual->UseTrelmStyle();
    AssistedAimingStaticIndicator* staticIndicator = StaticIndicator();
    // Until a lock is made, the nearest enemy within 80 degrees is offered as the camera's
    // NearestTank and the static indicator follows it.
    if (trelm && !visual->IsLocked()) {
        if (best <= 80 && nearest) {
            if (nearest->IsCulled()) {
                visual->IsLocked(false);
                camera->NearestTank(nullptr);
                DeactivateStatic();
            } else {
                camera->NearestTank(nearest);
                if (staticIndicator) {
                    staticIndicator->Activate();
                    staticIndicator->UpdatePosition(N);
                    staticIndicator->UpdateSize(nearest);
                }
            }
        } else {
            camera->NearestTank(nullptr);
            DeactivateStatic();
        }
    }
    // A locked vehicle stays in NearestTank even if another comes closer to the sight. Losing it
    // only opens the lock; a new candidate is chosen on a later call.
    if (visual && visual->IsLocked()) {
        VehicleController* locked = camera->NearestTank();
        if (Unfit(locked)) {
            visual->IsLocked(false);
        } else if (staticIndicator) {
            // Distance decides only whether the indicator is switched on; its position and size
            // are updated at any range.
            if (engine::Vector3::Distance(locked->GetTransform().Position(), GetTransform().Position()) >
                visual->MinVisibilityDistance)
                staticIndicator->Activate();
            staticIndicator->UpdatePosition(LockPoint(*locked));
            staticIndicator->UpdateSize(locked);
        }
    }

    // The trelm style accepts targets across a much wider cone: one 30 degrees off is taken there,
    // but otherwise only if the configured angle is at least 30.
    const float W = trelm ? 80 : w;
    // Nothing new to take: a running auto aim keeps turning with the gentle pull, and otherwise
    // the camera is left alone.
    if (best > W || !nearest) {
        if (camera->IsAutoAim()) camera->UpdateCameraPositionByAutoAim(sight.Yaw(N), sight.Hold(N));
        return;
    }
    // First frame of full auto aim. Later calls find this target through IsAutoAim and hold it
    // with the weaker pull.
    if (!assisted) {
        camera->SelectedAutoAimTank(nearest);
        camera->IsAutoAim(true);
        camera->UpdateCameraPositionByAutoAim(sight.Yaw(N), sight.Acquire(N));
        return;
    }
    // What follows is assisted aiming alone, so the controller and its visual are known to exist.
    if (mode != 1) return;
    VehicleController* T = nearest;
    camera->SelectedAssistedAimTank(T);
    AssistedAimingActiveIndicator* activeIndicator = ActiveIndicator();
    // A target behind cover gets no aiming areas, except in the trelm style, which does without a
    // clear line. The target stays selected, so it can be activated as soon as the line clears.
    if (!IsRayCastOnRobot(N) && !trelm) {
        Switch(T->AssistedAimingTrigger(), false);
        if (otherStyle) DeactivateStatic();
        if (ctl->UseLeadingAiming()) Switch(T->LeadingAimingTrigger(), false);
        DeactivateActive();
        return;
    }
    // A locked choice must not be replaced by the frame's nearest vehicle.
    if (!visual->IsLocked()) camera->NearestTank(T);
    // The absolute value makes a reversing enemy count as fast as one driving forward.
    const float s = engine::Mathf::Abs(static_cast<float>(T->CurrentSpeedOriginal()));
    // A fast target gets the leading area and a slow one the static area. Each branch switches the
    // other area off first, so the two are not left active together.
    if (s > ctl->MinEnemySpeedToActivateLeadingReticle && ctl->UseLeadingAiming()) {
        Switch(T->AssistedAimingTrigger(), false);
        Switch(T->LeadingAimingTrigger(), true);
        if (otherStyle) DeactivateStatic();
        if (activeIndicator) {
            activeIndicator->Activate();
            activeIndicator->UpdatePosition(N);
            activeIndicator->UpdateSize(engine::Vector3::Distance(GetTransform().Position(), N), T);
            if (gunLauncher && gunLauncher->LeadingAiming()) activeIndicator->StartAnimation();
            else activeIndicator->StopAnimation();
        }
    } else {
        if (ctl->UseLeadingAiming()) Switch(T->LeadingAimingTrigger(), false);
        Switch(T->AssistedAimingTrigger(), true);
        DeactivateActive();
        if (otherStyle && staticIndicator) {
            staticIndicator->UpdatePosition(N);
            staticIndicator->UpdateSize(T);
        }
    }
    // Scaling by frame time turns the correction into a gradual drift: with a speed of 2 and a
    // frame of 0.02 s, k is 0.04, so a yaw of 5 degrees moves the camera by 0.2.
    if (gunLauncher && gunLauncher->IsTargetColor() && ctl->MoveStretchingReticleToRotobotCenter) {
        const float k = ctl->StretchingReticleSpeed * engine::Time::DeltaTime();
        camera->UpdateCameraPositionByAutoAim(sight.Yaw(N) * k, sight.Hold(N) * k);
    }
}

// Searches afresh on each call instead of following one vehicle, and passes the camera only a
// pitch pull, so turning sideways stays with the player.
void VehicleController::SetGunSightToNearestTankVerticalOnly(engine::Vector3 gunSightHitPoint) {
    GameManager* gm = ReadyMatchManager(gameManager);
    if (!gm) return;
    PlayerCamera* camera = gm->playerCamera.Get();
    if (!camera) return;
    AssistedAimingController* ctl = AssistedAimingController::Instance();
    Sight sight{camera->GetTransform().Position(), {}, mainCamera.Get()};
    sight.D = sight.c - gunSightHitPoint;
    engine::Vector3 N = engine::Vector3::up();
    float best = 180;
    VehicleController* nearest = nullptr;
    for (VehicleController* v : gm->GetEnemyLiveTank()) {
        if (Unfit(v)) continue;
        const float a = sight.AngleTo(*v);
        if (a < best) {
            best = a;
            nearest = v;
            N = LockPoint(*v);
        }
    }
    VehicleController* selected = camera->SelectedAssistedAimTank();
    // With no enemy near the sight, all aiming state is undone, so nothing from the last target
    // stays lit or keeps pulling.
    if (best > minAngleForAutomaticGunSight || !nearest) {
        if (selected) {
            Switch(selected->AssistedAimingTrigger(), false);
            if (ctl && ctl->UseLeadingAiming()) Switch(selected->LeadingAimingTrigger(), false);
        }
        DeactivateStatic();
        DeactivateActive();
        camera->SelectedAssistedAimTank(nullptr);
        camera->SelectedAutoAimTank(nullptr);
        camera->IsAutoAim(false);
        return;
    }
    // The old target's area must go off before the selection moves on, because afterwards nothing
    // here refers to that vehicle any more.
    if (selected && selected != nearest) Switch(selected->AssistedAimingTrigger(), false);
    camera->SelectedAssistedAimTank(nearest);
    Switch(nearest->AssistedAimingTrigger(), true);
    camera->IsAutoAim(true);
    camera->UpdateCameraPositionBySemiAim(sight.Hold(N));
}

// True when the first thing hit on the way belongs to a living, visible enemy. It need not be the
// vehicle the point was taken from: another enemy standing in between also counts.
bool VehicleController::IsRayCastOnRobot(engine::Vector3 nearestPoint) {
    const engine::Vector3 origin = LockPoint(*this);
    const engine::Vector3 direction = nearestPoint - origin;
    // A point at the own lock point gives no direction to cast along.
    if (direction.SqrMagnitude() == 0) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, MaxRaycastDistance, _raycastLayers) || !hit.collider) return false;
    // The collider may sit on a child object, so the vehicle is looked for up the hierarchy.
    VehicleController* v = hit.collider->GetGameObject().GetComponentInParent<VehicleController>();
    return v && v->IsEnemy() && v->CurrentHP() > 0 && !v->IsCulled();
}

void VehicleController::SetAssistedColliders() {
    GameManager* gm = ReadyMatchManager(gameManager);
    if (!gm) return;
    for (VehicleController* v : gm->GetEnemyLiveTank())
        if (v) v->SetAssistetTrigger();
}

// Runs on the enemy vehicle, not the own one. It measures the clash colliders, takes the shape
// with the largest extent and sizes the aiming areas to it.
void VehicleController::SetAssistetTrigger() {
    float b = 0, s = 0, k = 0;
    engine::Vector3 boxSize, boxCenter, sphereCenter, capsuleCenter, capsuleSize;
    float sphereRadius = 0;
    engine::Transform* clash = nullptr;
    // Inactive children are searched too. If several objects carry the name, the last one supplies
    // the position and parent for the areas.
    for (engine::Transform* t : GameObjectUtils::GetAllChildrenIncludeInactive(GetTransform())) {
        if (t->GetGameObject().Name() != TankClashColliderName()) continue;
        clash = t;
        engine::SceneObject& obj = t->GetGameObject();
        if (auto* box = obj.GetComponent<engine::BoxCollider>()) {
            boxSize = box->Size();
            boxCenter = box->Center();
            b = engine::Mathf::Max(boxSize.x, engine::Mathf::Max(boxSize.y, boxSize.z));
        }
        if (auto* sphere = obj.GetComponent<engine::SphereCollider>()) {
            sphereRadius = sphere->Radius();
            sphereCenter = sphere->Center();
            s = 2 * sphereRadius;
        }
        if (auto* capsule = obj.GetComponent<engine::CapsuleCollider>()) {
            const float r = capsule->Radius();
            const float h = capsule->Height();
            k = r >= h ? 2 * r : h;
            capsuleCenter = capsule->Center();
            // The height goes on the capsule's long axis, 0 for x, 1 for y and otherwise z: radius
            // 1 and height 4 along y give a box of (2, 4, 2).
            switch (capsule->Direction()) {
            case 0: capsuleSize = {h, 2 * r, 2 * r}; break;
            case 1: capsuleSize = {2 * r, h, 2 * r}; break;
            default: capsuleSize = {2 * r, 2 * r, h}; break;
            }
        }
    }
    engine::Vector3 size, center;
    // The largest extent wins, and ties go to the box, then the sphere. With box 3, sphere 4 and
    // capsule 2, the result is a cube of side 4 around the sphere's centre.
    if (b >= s && b >= k) {
        size = boxSize;
        center = boxCenter;
    } else if (s >= k) {
        size = {2 * sphereRadius, 2 * sphereRadius, 2 * sphereRadius};
        center = sphereCenter;
    } else {
        size = capsuleSize;
        center = capsuleCenter;
    }

    // Only enemies with a lock point get areas; up to here nothing on the vehicle has changed.
    if (isMine || !IsEnemy() || !TargetLockPoint) return;
    AssistedAimingController* ctl = AssistedAimingController::Instance();
    if (!ctl || !clash) return;
    // The new object becomes a sibling of the clash collider, with the same parent, and starts at
    // its position. Any failure gives null, which Switch tolerates.
    auto makeTrigger = [&](const std::string& name, bool leading) -> AimingTrigger* {
        engine::Ref<engine::SceneObject> prefab = engine::Resources::Load(ctl->TriggerPrefab);
        if (!prefab) {
            engine::Log::Warning("No aiming trigger template at " + ctl->TriggerPrefab);
            return nullptr;
        }
        engine::SceneObject* obj =
            engine::Instantiate(*prefab, clash->Position(), engine::Quaternion::identity(), clash->Parent());
        if (!obj) return nullptr;
        obj->SetName(name);
        AimingTrigger* trigger = obj->GetComponent<AimingTrigger>();
        if (trigger) {
            trigger->IsLeading(leading);
            trigger->SetDefaultMeshBounds(size, center, this);
        }
        return trigger;
    };
    // Set-up, the own vehicle's arrival and the battle start all ask: a vehicle keeps its first boxes.
    if (ctl->UseAssistedAiming() && !_assistedAimingTrigger)
        _assistedAimingTrigger = makeTrigger(StaticAimingName(), false);
    // The two kinds are created independently. One whose template failed to load stays null and is
    // tried again on the next call.
    if (ctl->UseLeadingAiming() && !_leadingAimingTrigger) _leadingAimingTrigger = makeTrigger(LeadingAimingName(), true);
}

} // namespace zv
