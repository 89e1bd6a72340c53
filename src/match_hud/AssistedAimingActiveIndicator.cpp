/*
 * Shows, places, sizes and spins the reticle of the camera's selected target. Set-up is delayed
 * until the aiming controller exists: Update and Activate attempt it through FirstUse, and the
 * position, size and spin methods do nothing before it is done. Update hides the reticle when the
 * selection is gone. Activate also hides the static indicator, whose own Activate does the
 * reverse, so the two take turns.
 */
#include "match_hud/AssistedAimingActiveIndicator.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "match/GameManager.h"
#include "match_hud/AssistedAimingStaticIndicator.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/PlayerCamera.h"
#include "vehicles/VehicleController.h"
#include "weapons/AimingTrigger.h"
#include "weapons/AssistedAimingController.h"

namespace zv {

namespace {
constexpr float MaxSpriteSize = 1000;

PlayerCamera* MatchCamera() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerCamera.Get() : nullptr;
}
} // namespace

bool AssistedAimingActiveIndicator::Used() const {
    const AssistedAimingController* ctl = AssistedAimingController::Instance();
    return isFirstUseDone && ctl && ctl->ActiveVisual.UseActiveVisual();
}

// False means only that the controller is not there yet and the next call tries again. True does
// not mean the reticle is in use, so callers ask Used() as well.
bool AssistedAimingActiveIndicator::FirstUse() {
    if (isFirstUseDone) return true;
    const AssistedAimingController* ctl = AssistedAimingController::Instance();
    if (!ctl) return false;
    isFirstUseDone = true;
    engine::Transform& own = GetTransform();
    if (own.ChildCount() > 0) gunsight = own.GetChild(0)->GetGameObject().GetComponent<engine::Image>();
    animator = GetGameObject().GetComponent<engine::Animator>();
    const ActiveAssistedAimingVisual& visual = ctl->ActiveVisual;
    if (!visual.UseActiveVisual()) {
        if (gunsight) gunsight->SetEnabled(false);
        active = false;
        return true;
    }
    RotateSpeed = visual.RotateSpeed;
    DefaultColor = visual.DefaultColor;
    ActiveColor = visual.ActiveColor;
    if (gunsight) {
        gunsight->sprite = visual.ReticleSprite;
        gunsight->color = DefaultColor;
    }
    // Starting as active lets Deactivate, which returns early when inactive, switch off an image
    // the scene left enabled if there is no target.
    active = true;
    return true;
}

void AssistedAimingActiveIndicator::Update() {
    if (!FirstUse() || !Used()) return;
    // Scaled by the frame time, so the spin does not depend on the frame rate: at speed 10, a
    // frame of 0.02 seconds turns it by 0.2.
    if (IsRotating && gunsight) gunsight->GetTransform().Rotate(engine::Vector3::forward(), RotateSpeed * engine::Time::DeltaTime());
    PlayerCamera* camera = MatchCamera();
    if (!camera || !camera->SelectedAssistedAimTank()) Deactivate();
}

void AssistedAimingActiveIndicator::Activate() {
    if (!FirstUse() || !Used() || !gunsight || active) return;
    // Must come before UpdateSize, which returns while the reticle is inactive.
    active = true;
    if (PlayerCamera* camera = MatchCamera(); camera && camera->SelectedAssistedAimTank()) {
        VehicleController* target = camera->SelectedAssistedAimTank();
        UpdatePosition(target->TargetLockPoint ? target->TargetLockPoint->Position() : target->GetTransform().Position());
        UpdateSize(0, target);
    }
    gunsight->SetEnabled(true);
    if (animator) animator->SetInteger(state_name, play);
    if (GameGuiManager* gui = GameGuiManager::Instance(); gui && gui->gameNguiController)
        if (AssistedAimingStaticIndicator* other = gui->gameNguiController->assistedStaticAiming.Get()) other->Deactivate();
}

void AssistedAimingActiveIndicator::Deactivate() {
    if (!active || !gunsight) return;
    active = false;
    if (animator) animator->SetInteger(state_name, stop);
    gunsight->SetEnabled(false);
}

void AssistedAimingActiveIndicator::UpdatePosition(engine::Vector3 point) {
    if (!Used()) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    // The z of a screen point is its depth, which has no use for a flat reticle, so it is replaced
    // by 0.
    GetTransform().SetPosition({screen.x, screen.y, 0});
}

void AssistedAimingActiveIndicator::UpdateSize(float /*distance*/, VehicleController* vehicle) {
    if (!Used() || !active || !vehicle || !gunsight) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // Half the box's edge. Without a trigger it is 0, both points below coincide, and the clamp
    // yields MinSpriteSize.
    const float h = vehicle->AssistedAimingTrigger() ? vehicle->AssistedAimingTrigger()->ColliderSize() / 2 : 0.0f;
    const engine::Vector3 p = vehicle->GetTransform().Position();
    // Projects a lower and an upper corner of the box at the same z and uses their difference in
    // screen height as the side. Heights of 250 and 330 give 80, if MinSpriteSize is not larger.
    const float low = camera->WorldToScreenPoint({p.x - h, p.y - h, p.z - h}).y;
    const float high = camera->WorldToScreenPoint({p.x + h, p.y + h, p.z - h}).y;
    // The controller is used without a null check because Used() has just found it.
    const float side = engine::Mathf::Clamp(engine::Mathf::Abs(high - low), AssistedAimingController::Instance()->ActiveVisual.MinSpriteSize, MaxSpriteSize);
    if (engine::RectTransform* rect = gunsight->GetRectTransform()) rect->SizeDelta({side, side});
}

void AssistedAimingActiveIndicator::StartAnimation() {
    // IsRotating makes repeated calls do nothing, so callers may ask for the spin every frame.
    if (!Used() || IsRotating) return;
    if (gunsight) gunsight->color = ActiveColor;
    IsRotating = true;
}

void AssistedAimingActiveIndicator::StopAnimation() {
    if (!Used() || !IsRotating) return;
    if (gunsight) {
        gunsight->color = DefaultColor;
        // Update turns the image step by step, so the angle it stopped at is reset and the reticle
        // rests upright.
        gunsight->GetTransform().SetLocalRotation(engine::Quaternion::identity());
    }
    IsRotating = false;
}

} // namespace zv
