#include "vehicles/StepController.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/GameManager.h"
#include "vehicles/FootPrintManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

void StepController::Awake() {
    thisVehicleController = GetComponentInParent<VehicleController>();
    // The first foot to wake gives the vehicle its sniper-view step sound.
    if (thisVehicleController && !thisVehicleController->StepAudio) thisVehicleController->StepAudio = stepSound;
    lastStepTime = engine::Time::TimeSinceStart();
}

void StepController::OnTriggerEnter(engine::Collider& /*other*/) {
    const float now = engine::Time::TimeSinceStart();
    if (now < lastStepTime + minTimeBeetwenSteps) return;
    // One contact of a foot is one step: the interval also holds back the contacts that follow it.
    lastStepTime = now;

    const engine::Transform& foot = GetTransform();
    if (FootPrintManager* prints = FootPrintManager::Instance()) {
        const engine::Vector3 fwd = IsReverseFoot ? -foot.Forward() : foot.Forward();
        prints->AddFootprint(foot.Position(), fwd, foot.Right(), footPrintSize, footPrintType);
    }
    GameManager* gm = thisVehicleController ? thisVehicleController->gameManager.Get() : nullptr;
    const bool sniper = gm && gm->IsActiveSniper();
    if (stepSound && !sniper) stepSound->Play();
    for (const auto& effect : FootPrintEffects)
        if (effect) effect->Play();
}

} // namespace zv
