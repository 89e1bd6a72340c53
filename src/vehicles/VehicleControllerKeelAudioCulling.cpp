// The anti-turnover keel, the engine loops, the water sprays, culling, the live model's renderers,
// the blob shadow and the bots' path-finding obstacle.
#include "vehicles/VehicleController.h"

#include <algorithm>

#include "bots/AIDynamicAstarObstacle.h"
#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Renderer.h"
#include "match/GameManager.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
// Returns null when nothing is cached and the singleton isn't ready yet, so callers must test the
// result before using it.
GameManager* ReadyManager(const engine::Ref<GameManager>& cached) {
    if (cached) return cached.Get();
    return GameManager::IsReady() ? GameManager::Instance() : nullptr;
}
} // namespace

// The velocity is turned into the vehicle's own axes, so a negative z means backwards whichever
// way the hull faces. Any tiny backward drift counts, so callers pair this with a speed threshold.
bool VehicleController::isMovingBackward() const {
    engine::Rigidbody* rb = rigidbody();
    if (!rb) return false;
    return GetTransform().InverseTransformDirection(rb->Velocity()).z < 0;
}

// Either tilt above the limit brings the keel in, and so does reversing fast on level ground. The
// angles are compared as signed values, so a negative tilt never counts as over the limit.
void VehicleController::ApplyAntiTurnOverIfNeeded(float deltaTime, float angleX, float angleZ) {
    if (angleX > keelActivationRotation || angleZ > keelActivationRotation) ActivateKeel(deltaTime);
    else if (isMovingBackward() && CurrentSpeedSquare() > keelActivationSpeedSquare) ActivateKeel(deltaTime);
    else DeactivateKeel(deltaTime);
}

// Mass moves from the hull to the keel at the full keel mass per second, which takes about a
// second. With a maximum of 200 and a step of 0.02 s, 4 units move per call and the sum of the two
// stays the same.
void VehicleController::ActivateKeel(float deltaTime) {
    if (!keel) return;
    engine::Rigidbody* keelBody = keel->GetComponent<engine::Rigidbody>();
    engine::Rigidbody* body = rigidbody();
    if (!keelBody || !body) return;
    const float k = getMaxKeelMass();
    // Both conditions are needed: a keel that is full but switched off still has to reach the
    // activation at the end.
    if (keel->ActiveSelf() && keelBody->Mass() >= k) return;
    keelBody->SetMass(keelBody->Mass() + k * deltaTime);
    body->SetMass(body->Mass() - k * deltaTime);
    // The last step can overshoot, so both masses are set from fixed values. This also drops
    // rounding errors gathered on the way.
    if (keelBody->Mass() > k) {
        keelBody->SetMass(k);
        body->SetMass(origRigidbodyMass - k);
    }
    keel->SetActive(true);
}

// The reverse of ActivateKeel. A keel that is already off returns at once, so this can be called
// on every step.
void VehicleController::DeactivateKeel(float deltaTime) {
    if (!keel || !keel->ActiveSelf()) return;
    engine::Rigidbody* keelBody = keel->GetComponent<engine::Rigidbody>();
    engine::Rigidbody* body = rigidbody();
    if (!keelBody || !body) return;
    const float m = keelBody->Mass() - getMaxKeelMass() * deltaTime;
    // The keel is parked at mass 1, not 0, and the hull gets its whole original mass back. The
    // next activation therefore ramps up from 1.
    if (m < 1) {
        keelBody->SetMass(1);
        body->SetMass(origRigidbodyMass);
        keel->SetActive(false);
    } else {
        keelBody->SetMass(m);
        body->SetMass(origRigidbodyMass - m);
    }
}

// Steering counts as engine work, so a vehicle turning on the spot keeps its busy loop instead of
// fading it. Only the own vehicle's throttle raises the pitch.
void VehicleController::UpdateEngineAudioAccordingToSpeed(float deltaTime, float sqrCurrentSpeed, float accelG,
                                                          float steerG) {
    PlayEngineAudio(deltaTime, sqrCurrentSpeed, steerG == 0, isMine && accelG != 0);
}

// Blends two loops by squared speed: below 0.25 the vehicle counts as standing, from 1 up the idle
// loop is muted, and in between both can be heard.
void VehicleController::PlayEngineAudio(float deltaTime, float sqrCurrentSpeed, bool fadeWhenStanding,
                                        bool raisePitch) {
    engine::AudioSource* idle = engineIdle.Get();
    engine::AudioSource* busy = engineBusy.Get();
    if (!idle || !busy) return;
    // A destroyed vehicle silences its loops once; the active check skips the work on later calls.
    if (_currentHP <= 0) {
        if (idle->GetGameObject().ActiveSelf()) {
            idle->mute = true;
            busy->mute = true;
            idle->GetGameObject().SetActive(false);
            busy->GetGameObject().SetActive(false);
        }
        return;
    }
    if (IsCulled()) {
        idle->mute = true;
        busy->mute = true;
        return;
    }
    // A template without a top speed has no speed ratio: the engine stays at its base pitch.
    const float top = static_cast<float>(maxSpeed) * static_cast<float>(maxSpeed);
    // The ratio is of squares, so half the top speed gives only a quarter of the pitch boost.
    const float ratio = engine::Mathf::Clamp01(top > 0 ? sqrCurrentSpeed / top : 0.0f);
    if (sqrCurrentSpeed >= 1) {
        idle->mute = true;
    } else {
        idle->mute = false;
        idle->Pitch(engineIdlePitch + pitchBoost * ratio);
    }
    // Standing still fades the busy loop slowly. Otherwise the busy loop replaces the idle one,
    // undoing the unmute made just above.
    if (sqrCurrentSpeed < 0.25f) {
        if (fadeWhenStanding) {
            busy->Volume(std::max(0.0f, busy->Volume() - 0.3f * deltaTime * BUSY_AUDIO_COEF));
        } else {
            idle->mute = true;
            busy->mute = false;
            busy->Pitch(engineBusyPitch);
            busy->Volume(engineBusyVolume * 0.9f);
        }
        return;
    }
    busy->mute = false;
    busy->Pitch(engineBusyPitch + pitchBoost * ratio);
    busy->Volume(std::min(engineBusyVolume, busy->Volume() + 5 * deltaTime * BUSY_AUDIO_COEF));
    // The pitch was set afresh above, so this extra does not add up from frame to frame.
    if (raisePitch) busy->Pitch(busy->Pitch() + 0.3f);
}

void VehicleController::TankEnteredWater() {
    if (isMine && !isGfxLowQuality) isInWater = true;
}

void VehicleController::TankExitedWater() {
    isInWater = false;
    StopWaterEmitters();
}

// Below a squared speed of 10, about 3.2 units per second, both sprays stop. Above it only the
// spray at the leading end plays.
void VehicleController::UpdateWaterEmitters(float currSpeedSquare) {
    if (!frontWaterController || !backWaterController) return;
    if (currSpeedSquare < 10) {
        StopWaterEmitters();
    } else if (isMovingBackward()) {
        frontWaterController->Stop();
        backWaterController->Play();
    } else {
        frontWaterController->Play();
        backWaterController->Stop();
    }
}

void VehicleController::StopWaterEmitters() {
    if (frontWaterController) frontWaterController->Stop();
    if (backWaterController) backWaterController->Stop();
}

void VehicleController::RestoreEmittersState() {
    if (!isInWater) {
        StopWaterEmitters();
        return;
    }
    if (frontWaterController) frontWaterController->RestoreState();
    if (backWaterController) backWaterController->RestoreState();
}

// Clearing isInWater makes a later RestoreEmittersState stop the sprays instead of bringing them
// back.
void VehicleController::DisableWaterEmitters() {
    HVDebug::Log("DisableWaterEmitters " + GetGameObject().Name());
    if (front_TankInTheWater_effect) front_TankInTheWater_effect->SetActive(false);
    if (back_TankInTheWater_effect) back_TankInTheWater_effect->SetActive(false);
    isInWater = false;
    StopWaterEmitters();
    if (frontWaterController) frontWaterController->Clear();
    if (backWaterController) backWaterController->Clear();
}

// Destroyed vehicles and those inside the StopCullingAndHideLod pause are left as they are. The
// collider refresh comes last because it reads the model's active state set here.
void VehicleController::Cull(bool isCull) {
    if (isStopCulling || _currentHP <= 0) return;
    // Bots on their host are never culled.
    bool visible = !(isCull && !_isAI);
    GameManager* gm = ReadyManager(gameManager);
    // Enemies stay hidden until the match starts, bots included; no manager counts as not started.
    if (IsEnemy() && !(gm && gm->IsGameStarted())) visible = false;
    if (engine::Transform* root = Lod0()) root->GetGameObject().SetActive(visible);
    if (BlobShadow) BlobShadow->SetActive(visible);
    RefreshCullCollider();
}

// The cull collider is on only while the live model is hidden or absent, and only if the manager
// allows culling.
void VehicleController::RefreshCullCollider() {
    if (!tankCulledCollider) {
        engine::Log::Error("Not find Cull collider on vehicle id: " + std::to_string(_tankId));
        return;
    }
    engine::Transform* root = Lod0();
    if (root && root->GetGameObject().ActiveSelf()) {
        tankCulledCollider->SetActive(false);
    } else {
        GameManager* gm = ReadyManager(gameManager);
        tankCulledCollider->SetActive(gm && gm->IsCanTurnCullOn());
    }
}

// The flag makes Cull return early for a second, so it cannot show the model again in that time.
void VehicleController::StopCullingAndHideLod() {
    isStopCulling = true;
    if (engine::Transform* root = Lod0()) root->GetGameObject().SetActive(false);
    if (BlobShadow) BlobShadow->SetActive(false);
    StartRoutine(DisableStopCulling());
}

// This only lifts the block; the model reappears with a later Cull call.
engine::Routine VehicleController::DisableStopCulling() {
    co_await engine::WaitSeconds(1.0f);
    isStopCulling = false;
}

// Inactive children are included, so parts hidden at this moment are also covered by later
// switching.
void VehicleController::SetupCacheLod0TankRenderers() {
    lod0TankRenderers.clear();
    if (!lod0_tank) return;
    for (engine::Renderer* r : lod0_tank->GetComponentsInChildren<engine::Renderer>(true)) lod0TankRenderers.emplace_back(r);
}

void VehicleController::DisableLod0TankRenderers() {
    if (lod0TankRenderers.empty()) SetupCacheLod0TankRenderers();
    for (auto& r : lod0TankRenderers)
        if (r) r->SetEnabled(false);
}

void VehicleController::EnableLod0TankRenderers() {
    for (auto& r : lod0TankRenderers)
        if (r) r->SetEnabled(true);
}

// Switches renderers off and leaves the live model's objects active, so it does not disturb the
// active state that Cull and RefreshCullCollider use.
void VehicleController::HideMesh() {
    DisableLod0TankRenderers();
    if (_typeDestroyed == DestroyType::wreck && lod0_wreck) lod0_wreck->SetActive(false);
    if (BlobShadow) GameObjectUtils::DeActivate(BlobShadow.Get());
}

// Hit points decide whether the live model or the wreck returns. The blob shadow comes back only
// at low graphics quality, although HideMesh removes it at any quality.
void VehicleController::ShowMesh() {
    if (_currentHP > 0) EnableLod0TankRenderers();
    else if (_typeDestroyed == DestroyType::wreck && lod0_wreck) lod0_wreck->SetActive(true);
    RestoreEmittersState();
    if ((_currentHP > 0 || _typeDestroyed == DestroyType::wreck) && PropertiesManager::IsGameGraphicsLowQuality() && BlobShadow)
        GameObjectUtils::Activate(BlobShadow.Get());
}

// The projector is looked up once and kept. Tilt on one axis alone is enough to switch the shadow
// off.
void VehicleController::TurnOffBlobShadowProjectorForRollingTank(float angleX, float angleZ) {
    if (!BlobShadow) return;
    if (!blobShadowProjector) blobShadowProjector = BlobShadow->GetComponent<engine::Projector>();
    if (blobShadowProjector)
        blobShadowProjector->SetEnabled(angleX < blobShadowDeactivationRotation && angleZ < blobShadowDeactivationRotation);
}

// Objects listed in graphicQualityObject are refused. Empty entries are skipped, so a null effect
// matches none and gives true.
bool VehicleController::CanUseEffect(const engine::SceneObject* effect) const {
    for (const auto& quality : graphicQualityObject)
        if (quality && quality.Get() == effect) return false;
    return true;
}

// Repeated calls do nothing once the obstacle exists. It sits on the clash collider's object,
// found by name.
void VehicleController::AddAiDynamicObstacle() {
    if (aiDynamicObstacle) return;
    engine::SceneObject* clash = GameObjectUtils::GetChildByName(GetTransform(), TankClashColliderName());
    if (!clash) {
        HVDebug::LogError("AI Failed to find tankClashCollider");
        return;
    }
    aiDynamicObstacle = &clash->AddComponent<AIDynamicAstarObstacle>();
    if (!aiDynamicObstacle) engine::Log::Warning("Failed Add AIDynamicAstarObstacle");
}

} // namespace zv
