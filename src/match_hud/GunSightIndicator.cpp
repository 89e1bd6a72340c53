/*
 * Sizes a reticle that widens with speed, movement and firing, and keeps reticle_size_for_fire
 * apart from the size drawn. The flags IsZoomed and on_robot choose the limits through
 * PutPairInForce(), so a change of either needs that call and then Resize(). Update() eases the
 * three aspects toward their goals, adds them up and resizes when the sum has changed. Start()
 * must have read the sprite's scene size before, because Resize() multiplies by it.
 */
#include "match_hud/GunSightIndicator.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match/GameManager.h"
#include "match_hud/GuiUtils.h"
#include "match_hud/PlayerCamera.h"
#include "vehicles/VehicleController.h"
#include "weapons/AssistedAimingController.h"

namespace zv {

namespace {
constexpr float onEnemyDrawnShare = 0.8f;
float Now() { return engine::Time::TimeSinceStart(); }
} // namespace

// The sprite's size and colour in the scene are the base for later: sizes are multiples of
// baseDimension, and SetBasicColor() returns to basicColor. The own vehicle may not exist yet;
// Resize() asks for it again.
void GunSightIndicator::Start() {
    if (sprite)
        if (const engine::RectTransform* rect = sprite->GetRectTransform()) baseDimension = rect->SizeDelta();
    actualMaxDimension = maxDimension;
    actualMinDimension = minDimension;
    if (sprite) basicColor = sprite->color;
    if (GameManager* gm = GameManager::Instance()) vehicleCtrl = gm->GetMyTankController();
}

void GunSightIndicator::Show() {
    if (sprite) sprite->SetEnabled(true);
}

void GunSightIndicator::Hide() {
    if (sprite) sprite->SetEnabled(false);
}

void GunSightIndicator::SetGunSightDimesions(int barrelId, float max_Dimension, float max_dimension_sniper,
                                             float aspect_coef, float min_Dimension, float min_Dimension_sniper,
                                             float min_on_robot, float max_on_robot, float _sniper_multiplier,
                                             float _burstFireDuration, float percent_to_max_stretch,
                                             bool _is_burst_fire) {
    // A vehicle with one continuous-fire weapon keeps that reticle behaviour for good.
    if (!is_burst && _is_burst_fire) is_burst = true;
    // The same barrel again changes nothing further, but the continuous-fire flag above has
    // already been taken from the call.
    if (barrelId == actualBarrelID) return;
    // Keeps the longest duration seen across barrels: 2 and then 5 gives 5, and a later 3 leaves
    // it at 5.
    max_fire_duration = engine::Mathf::Max(max_fire_duration, _burstFireDuration);
    time_in_percent_to_max_stretch = percent_to_max_stretch;
    maxDimension = max_Dimension;
    maxDimensionSniper = max_dimension_sniper;
    minDimension = min_Dimension;
    minDimensionSniper = min_Dimension_sniper;
    minDimensionOnRobot = min_on_robot;
    maxDimensionOnRobot = max_on_robot;
    sniper_multiplier = _sniper_multiplier;
    aspectCoef = aspect_coef;
    actualBarrelID = barrelId;
    PutPairInForce();
}

// Being on a target comes before zoom. The target pair has no sniper version and is multiplied
// instead: a maximum of 2 with a sniper_multiplier of 1.5 becomes 3 when zoomed. The drawn size
// does not change until Resize() runs.
void GunSightIndicator::PutPairInForce() {
    if (on_robot) {
        const float factor = IsZoomed ? sniper_multiplier : 1.0f;
        actualMaxDimension = maxDimensionOnRobot * factor;
        actualMinDimension = minDimensionOnRobot * factor;
    } else if (IsZoomed) {
        actualMaxDimension = maxDimensionSniper;
        actualMinDimension = minDimensionSniper;
    } else {
        actualMaxDimension = maxDimension;
        actualMinDimension = minDimension;
    }
}

bool GunSightIndicator::IsTargetColor() const { return sprite && sprite->color == targetColor; }

void GunSightIndicator::SetBasicColor() {
    // Nothing to do when the state already fits, so repeated calls cost little. Past this point
    // on_robot has to change before PutPairInForce(), which reads it.
    if (sprite && sprite->color == basicColor && !on_robot) return;
    on_robot = false;
    PutPairInForce();
    if (sprite) sprite->color = basicColor;
    Resize(actualAspect);
}

void GunSightIndicator::SetTargetColor() {
    if (IsTargetColor() && on_robot) return;
    on_robot = true;
    PutPairInForce();
    if (sprite) sprite->color = targetColor;
    Resize(actualAspect);
}

void GunSightIndicator::ActivateSniper() {
    IsZoomed = true;
    PutPairInForce();
    Resize(actualAspect);
}

void GunSightIndicator::DeactivateSniper() {
    IsZoomed = false;
    PutPairInForce();
    Resize(actualAspect);
}

// A start time above zero marks a burst in progress; SetFireAspect() sets it back to 0 when the
// burst has lasted its full time.
void GunSightIndicator::SetStartFire() { start_fire_time = Now(); }

// Other weapons jump to the full fire aspect at once and Update() lets it shrink. For continuous
// fire the aspect grows with the time since SetStartFire(), so this has to be called repeatedly
// during the burst.
void GunSightIndicator::SetFireAspect() {
    if (!is_burst || time_in_percent_to_max_stretch == 0 || max_fire_duration == 0) {
        actualFireAspect = 1;
        return;
    }
    if (start_fire_time <= 0) return;
    const float fired = Now() - start_fire_time;
    if (fired >= max_fire_duration) {
        start_fire_time = 0;
        return;
    }
    // A reticle without size takes the full spread at once.
    const float s = actualMaxDimension != 0 ? actualMinDimension / actualMaxDimension : 1.0f;
    // Grows from the share s to 1. With limits 1 and 4, s is 0.25; with a duration of 4 and a
    // stretch share of 0.5 the full size comes after 2 seconds, and after 1 second the aspect is
    // 0.25 + 0.75 * 0.5 = 0.625.
    actualFireAspect = engine::Mathf::Clamp01(s + (1 - s) * fired / (max_fire_duration * time_in_percent_to_max_stretch));
}

void GunSightIndicator::SetReloadIndicator(float fill) {
    if (spriteReload) spriteReload->FillAmount(fill);
}

engine::Vector3 GunSightIndicator::ResolveGunSightIndicatorScreenPointForRaycast() const {
    return sprite ? GuiUtils::GetScreenPointOfCenteredGuiTexture(*sprite) : GetTransform().Position();
}

void GunSightIndicator::Update() {
    // Multiplied by the frame time, so the pace does not depend on the frame rate.
    const float step = aspectCoef * engine::Time::DeltaTime();
    if (moveAspect > 0)
        actualMoveAspect = engine::Mathf::Min(actualMoveAspect + step, 1.0f);
    else if (actualMoveAspect > 0)
        actualMoveAspect = engine::Mathf::Max(actualMoveAspect - step, 0.0f);
    // The rise may pass the goal, and the next line then takes the step back. From 0.48 toward 0.5
    // with a step of 0.05 it goes to 0.53 and back to 0.48, so the value rests within one step of
    // the goal.
    if (actualSpeedAspect < speedAspect) actualSpeedAspect += step;
    if (speedAspect < actualSpeedAspect) actualSpeedAspect = engine::Mathf::Max(actualSpeedAspect - step, 0.0f);
    if (actualFireAspect > 0) actualFireAspect = engine::Mathf::Clamp01(actualFireAspect - step);
    actualAspect = engine::Mathf::Clamp01(actualSpeedAspect + actualMoveAspect + actualFireAspect);
    if (actualAspect != previousActualAspect) {
        Resize(actualAspect);
        previousActualAspect = actualAspect;
    }
}

void GunSightIndicator::Resize(float aspect) {
    const float w0 = baseDimension.x;
    const float h0 = baseDimension.y;
    float m = actualMaxDimension;
    const AssistedAimingController* assisted = AssistedAimingController::Instance();
    if (!(assisted && assisted->UseAssistedAiming())) {
        GameManager* gm = GameManager::Instance();
        const PlayerCamera* camera = gm ? gm->playerCamera.Get() : nullptr;
        // Fetches the vehicle late if Start() ran before it existed.
        if (!vehicleCtrl && gm) vehicleCtrl = gm->GetMyTankController();
        if (camera && camera->IsAutoAim() && IsTargetColor() && vehicleCtrl)
            m *= vehicleCtrl->AutoAimShellDispersionMultiplier;
    }
    // The auto-aim multiplier scales the size but cannot push it past the limits in force. Width
    // 50, limits 1 and 4, aspect 0.8 and multiplier 0.5 give 50 * 0.8 * 4 * 0.5 = 80, inside
    // 50..200.
    reticle_size_for_fire = engine::Mathf::Clamp(w0 * aspect * m, w0 * actualMinDimension, w0 * actualMaxDimension);

    // The drawn size uses the plain or sniper limits even on a target, where it is then cut to
    // 0.8: a width of 100 is drawn as 80. The cut comes after the clamp, so it can go below the
    // minimum.
    const float M = IsZoomed ? maxDimensionSniper : maxDimension;
    const float N = IsZoomed ? minDimensionSniper : minDimension;
    engine::Vector2 size{engine::Mathf::Clamp(w0 * aspect * M, w0 * N, w0 * M),
                         engine::Mathf::Clamp(h0 * aspect * M, h0 * N, h0 * M)};
    if (on_robot) size = size * onEnemyDrawnShare;
    if (sprite)
        if (engine::RectTransform* rect = sprite->GetRectTransform()) rect->SizeDelta(size);
    // The reload sprite gets the same size, so the two stay matched while the reticle stretches.
    if (spriteReload)
        if (engine::RectTransform* rect = spriteReload->GetRectTransform()) rect->SizeDelta(size);
}

} // namespace zv
