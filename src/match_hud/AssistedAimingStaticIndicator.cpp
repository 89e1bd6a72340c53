/*
 * Shows a spinning reticle over the camera's nearest tank, with a size that shrinks with distance.
 * FirstUse applies the visual's settings once the aiming controller exists, and Activate then
 * shows, places and sizes the image. Update keeps it turning and hides it when there is no nearest
 * tank; UpdateSize hides it when the target is too close. Position and size calls are ignored
 * while it is inactive.
 */
#include "match_hud/AssistedAimingStaticIndicator.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "match/GameManager.h"
#include "match_hud/AssistedAimingActiveIndicator.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/GameNetwork.h"
#include "vehicles/VehicleController.h"
#include "weapons/AimingTrigger.h"
#include "weapons/AssistedAimingController.h"

namespace zv {

namespace {
PlayerCamera* MatchCamera() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerCamera.Get() : nullptr;
}

// The vehicle's own position stands in when it has no lock point.
engine::Vector3 LockPoint(const VehicleController& v) {
    return v.TargetLockPoint ? v.TargetLockPoint->Position() : v.GetTransform().Position();
}

bool IsSniperView() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->IsActiveSniper();
}
} // namespace

// Returns true once the set-up is done, even if the visual is not in use; that case is kept in
// neverShown, which callers check separately.
bool AssistedAimingStaticIndicator::FirstUse() {
    if (isFirstUseDone) return true;
    const AssistedAimingController* ctl = AssistedAimingController::Instance();
    if (!ctl) return false;
    isFirstUseDone = true;
    engine::Transform& own = GetTransform();
    if (own.ChildCount() > 0) gunsight = own.GetChild(0)->GetGameObject().GetComponent<engine::Image>();
    if (!ctl->StaticVisual.UseStaticVisual()) {
        neverShown = true;
        if (gunsight) gunsight->SetEnabled(false);
        active = false;
        return true;
    }
    if (gunsight) {
        gunsight->sprite = ctl->StaticVisual.ReticleSprite;
        gunsight->color = ctl->StaticVisual.DefaultColor;
    }
    // Counts as shown from the start, so that Deactivate does not return early and can switch the
    // image off when no tank is near.
    active = true;
    return true;
}

void AssistedAimingStaticIndicator::Update() {
    if (!FirstUse() || neverShown) return;
    if (gunsight) {
        const float spin = AssistedAimingController::Instance()->StaticVisual.RotateSpeed * engine::Time::DeltaTime();
        gunsight->GetTransform().Rotate(engine::Vector3::forward(), spin);
    }
    PlayerCamera* camera = MatchCamera();
    if (!camera || !camera->NearestTank()) Deactivate();
}

void AssistedAimingStaticIndicator::Activate() {
    const AssistedAimingController* ctl = AssistedAimingController::Instance();
    if (!ctl || !ctl->StaticVisual.UseStaticVisual() || !FirstUse() || neverShown) return;
    // The level is worked out at the first activation that gets this far and kept for later ones.
    // Offline it comes from the player's own vehicle, with -1 when there is none; otherwise it
    // comes from the room.
    if (!isSetMatchMakking) {
        isSetMatchMakking = true;
        GameManager* gm = GameManager::Instance();
        VehicleController* own = gm ? gm->GetMyTankController() : nullptr;
        const int level = GameNetwork::IsOfflineGame() ? (own ? GameNetwork::ResolveMatchMakingId(own->TankId()) : -1)
                                                       : GameNetwork::GetRoomMatchMaking();
        isVeteranLegue = level == static_cast<int>(MatchMakingLevel::Veteran);
    }
    // At the veteran level the reticle is not activated; an active one needs no second activation.
    if (isVeteranLegue || active) return;
    // The flag and the image are set before the two updates: both return while inactive, and
    // UpdateSize may hide the reticle again if the target is too close. Enabling the image
    // afterwards would show it with active false.
    active = true;
    if (gunsight) gunsight->SetEnabled(true);
    if (PlayerCamera* camera = MatchCamera(); camera && camera->NearestTank()) {
        VehicleController* nearest = camera->NearestTank();
        UpdatePosition(LockPoint(*nearest));
        UpdateSize(nearest);
    }
    if (GameGuiManager* gui = GameGuiManager::Instance(); gui && gui->gameNguiController)
        if (AssistedAimingActiveIndicator* other = gui->gameNguiController->assistedActiveAiming.Get()) other->Deactivate();
}

void AssistedAimingStaticIndicator::Deactivate() {
    if (!active) return;
    active = false;
    if (gunsight) gunsight->SetEnabled(false);
}

void AssistedAimingStaticIndicator::UpdatePosition(engine::Vector3 point) {
    if (!active) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    GetTransform().SetPosition({screen.x, screen.y, 0});
}

void AssistedAimingStaticIndicator::UpdateSize(VehicleController* vehicle) {
    const AssistedAimingController* ctl = AssistedAimingController::Instance();
    if (!active || !ctl || !vehicle || !vehicle->AssistedAimingTrigger()) return;
    GameManager* gm = GameManager::Instance();
    VehicleController* own = gm ? gm->GetMyTankController() : nullptr;
    if (!own) return;
    const StaticAssistedAimingVisual& visual = ctl->StaticVisual;
    const float distance = engine::Vector3::Distance(vehicle->GetTransform().Position(), own->GetTransform().Position());
    // The limit itself still counts as too close. Once hidden, later size calls return at the top,
    // so it takes a new Activate to bring the reticle back.
    if (distance <= visual.MinVisibilityDistance) {
        Deactivate();
        return;
    }
    const bool sniper = IsSniperView();
    if (gunsight) {
        engine::Color color = visual.IsLocked() ? visual.LockColor : visual.DefaultColor;
        // The setting is on a scale of 0 to 255 and the colour on 0 to 1: 51 becomes 0.2. Outside
        // the sniper view the reticle is fully opaque.
        color.a = sniper ? visual.AlphaInSniperMode / 255.0f : 1.0f;
        gunsight->color = color;
        const float m = sniper ? visual.InSniperModeMultiplier : 1.0f;
        // A box of 10 at distance 100 gives 10 * 900 / 100 = 90, before the sniper multiplier. The
        // clamp stops the growth below 30, where the same box stays at 300, and the shrinking
        // beyond 2000, where it stays at 4.5.
        const float side =
            m * vehicle->AssistedAimingTrigger()->ColliderSize() * SIZE_COEF / engine::Mathf::Clamp(distance, 30.0f, 2000.0f);
        if (engine::RectTransform* rect = gunsight->GetRectTransform()) rect->SizeDelta({side, side});
    }
}

} // namespace zv
