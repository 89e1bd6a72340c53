/*
 * Drives a walker's engine sound from its squared speed and plays a step sound in time with the
 * busy loop while the sniper view is on. The audio update ends by calling PlayStepInSniper, which
 * a dead or culled walker does not reach. The flag can_step links that method to the routine that
 * rearms it.
 */
#include "vehicles/WalkingVehicleController.h"

#include "core/MathUtils.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/Audio.h"
#include "match/GameManager.h"

namespace zv {

void WalkingVehicleController::FixedUpdateOddFrame() {
    if (!isSetupReady) return;
    MeasureBodyTilt();
    if (CurrentHP() < 1) RotateSmokeEffect();
}

void WalkingVehicleController::UpdateEngineAudioAccordingToSpeed(float deltaTime, float sqrCurrentSpeed, float accelG,
                                                                 float /*steerG*/) {
    engine::AudioSource* idle = engineIdle.Get();
    engine::AudioSource* busy = engineBusy.Get();
    // The idle object's active state marks the shutdown as not yet done, so later frames skip it.
    if (CurrentHP() <= 0) {
        if (idle && idle->GetGameObject().ActiveSelf()) {
            idle->mute = true;
            if (busy) busy->mute = true;
            idle->GetGameObject().SetActive(false);
            if (busy) busy->GetGameObject().SetActive(false);
        }
        return;
    }
    if (IsCulled()) {
        if (idle) idle->mute = true;
        if (busy) busy->mute = true;
        return;
    }
    // A template without a speed limit gives no pitch rise, not a division by zero.
    const float limit = static_cast<float>(maxSpeed);
    // Both speeds are squared, so half the limit gives r = 0.25 and a quarter of pitchBoost.
    const float r = limit != 0 ? engine::Mathf::Clamp(sqrCurrentSpeed / (limit * limit), 0.0f, 1.0f) : 0.0f;

    if (idle) {
        if (sqrCurrentSpeed >= 1) {
            idle->mute = true;
        } else {
            idle->mute = false;
            idle->Pitch(engineIdlePitch + pitchBoost * r);
        }
    }
    // The two ranges overlap: from 0.25 up to 1, speeds 0.5 to 1, idle and busy sound together.
    if (sqrCurrentSpeed < 0.25f) {
        if (idle) idle->mute = false;
        if (busy) {
            busy->mute = true;
            busy->Pitch(engineBusyPitch);
            busy->Volume(engineBusyVolume * 0.9f);
        }
    } else if (busy) {
        busy->mute = false;
        busy->Pitch(engineBusyPitch + pitchBoost * r);
        // Fades in from the 0.9 share set while standing, capped at engineBusyVolume.
        busy->Volume(MathUtils::Min(engineBusyVolume, busy->Volume() + deltaTime * 5 * BUSY_AUDIO_COEF));
        // Does not build up over frames, since the pitch was set afresh above.
        if (accelG != 0 && isMine) busy->Pitch(busy->Pitch() + 0.3f);
    }
    PlayStepInSniper();
}

void WalkingVehicleController::PlayStepInSniper() {
    GameManager* gm = gameManager.Get();
    if (!gm || !gm->IsActiveSniper()) return;
    engine::AudioSource* busy = engineBusy.Get();
    if (!StepAudio || !busy || busy->mute || !busy->clip) return;
    if (busy->Time() >= 0.7f * busy->clip->length && can_step) {
        can_step = false;
        StartRoutine(PostSetCanStep());
        StepAudio->Play();
    }
}

// Covers the last 0.3 of the loop: a 2 s clip at pitch 1 triggers at 1.4 s and rearms 0.6 s later,
// as the loop restarts.
engine::Routine WalkingVehicleController::PostSetCanStep() {
    const float wait = engineBusy && engineBusy->clip ? 0.3f * engineBusy->clip->length : 0.0f;
    co_await engine::WaitSeconds(wait);
    can_step = true;
}

} // namespace zv
