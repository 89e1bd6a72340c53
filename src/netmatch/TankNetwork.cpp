#include "netmatch/TankNetwork.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "match_hud/FireButton.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "netmatch/GameNetwork.h"
#include "vehicles/DriveParameters.h"
#include "vehicles/PlayerTracksController.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"
#include "vehicles/WalkParameters.h"

namespace zv {

VehicleController* TankNetwork::Vehicle() {
    if (!vehicle_) vehicle_ = GetComponent<VehicleController>();
    return vehicle_.Get();
}

void TankNetwork::Setup(bool isMine) {
    if (VehicleController* vehicle = Vehicle()) vehicle->Setup(isMine);
    if (!isMine) return;
    GameGuiManager* gui = GameGuiManager::Instance();
    if (GameNguiController* panel = gui ? gui->gameNguiController.Get() : nullptr) {
        panel->SetFireButtonCtrl();
        FireButton::SetupFireButtons(panel->fireBtnCtr());
    }
}

void TankNetwork::OnVehicleState(float accelG, float steerG, float currentSpeedSquare, float leftTrackRpm,
                                 float rightTrackRpm) {
    VehicleController* vehicle = Vehicle();
    if (!vehicle || vehicle->IsLocal()) return;
    if (TrackController* model = vehicle->GetTrackController()) {
        model->accelG(accelG);
        model->steerG(steerG);
    }
    vehicle->CurrentSpeedSquare(currentSpeedSquare);
    if (std::isfinite(leftTrackRpm) && std::isfinite(rightTrackRpm)) {
        receivedLeftTrackRpm = leftTrackRpm;
        receivedRightTrackRpm = rightTrackRpm;
    } else {
        // The wheels and tracks keep what the last sound message gave them.
        engine::Log::Warning("Ignored vehicle track values that are not numbers");
    }
    lastStateTime = engine::Time::TimeSinceStart();
    hasReceivedState = true;
}

void TankNetwork::SendEventTeleport(engine::Vector3 /*teleport_position*/) {
    // The room-service call comes with the match networking; an offline match sends nothing.
    if (GameNetwork::IsOfflineGame()) return;
}

void TankNetwork::SendEventShellIsFiredFromGunBarrel(engine::Vector3 toTarget, int barrelIndex, bool with_new_action) {
    if (GameNetwork::IsOfflineGame()) return;
    sentCalls.push_back({"RPC_ShellIsFiredFromGunBarrel", {netId, toTarget, barrelIndex, with_new_action}});
}

void TankNetwork::SendEventRocketShellIsFiredFromGunBarrel(engine::Vector3 toTarget, int indexRoute,
                                                           VehicleController* targetVhc, int indexLaucher,
                                                           bool with_new_action) {
    if (GameNetwork::IsOfflineGame()) return;
    if (TankNetwork* target = targetVhc ? targetVhc->tankNetwork() : nullptr)
        sentCalls.push_back({"RPC_RocketShellIsFiredOnTankFromGunBarrel",
                             {netId, target->NetId(), indexRoute, indexLaucher, with_new_action}});
    else
        sentCalls.push_back(
            {"RPC_RocketShellIsFiredFromGunBarrel", {netId, toTarget, indexRoute, indexLaucher, with_new_action}});
}

void TankNetwork::SendEventShellIsFired(engine::Vector3 toTarget) {
    if (GameNetwork::IsOfflineGame()) return;
    sentCalls.push_back({"RPC_ShellIsFired", {netId, toTarget}});
}

void TankNetwork::SendEventShellReloading(int barrelIndex) {
    engine::Log::Info("SEND RELOADING");
    if (GameNetwork::IsOfflineGame()) return;
    sentCalls.push_back({"RPC_ShellIsReloading", {netId, barrelIndex}});
}

void TankNetwork::Update() {
    VehicleController* vehicle = Vehicle();
    if (!vehicle || vehicle->IsLocal() || !hasReceivedState) return;
    if (vehicle->IsTankDeadAndParalized()) return;
    GameManager* gm = GameManager::IsReady() ? GameManager::Instance() : nullptr;
    if (engine::Time::TimeSinceStart() - lastStateTime > StateTimeoutSeconds || (gm && gm->IsGameOver())) {
        receivedLeftTrackRpm = 0;
        receivedRightTrackRpm = 0;
    }
    if (vehicle->IsCulled()) return;
    TrackController* model = vehicle->GetTrackController();
    if (!model) return;
    // A walker replays its gait from the received values rather than driving from inputs.
    if (auto* walker = dynamic_cast<WalkParameters*>(model)) {
        walker->leftTrackRpm = receivedLeftTrackRpm;
        walker->rightTrackRpm = receivedRightTrackRpm;
        walker->UpdateWheelsVisualOnlyNet(receivedLeftTrackRpm, engine::Mathf::TruncateToInt(receivedRightTrackRpm));
        return;
    }
    // A driven, rolling or tracked copy only shows its wheels and tracks; the speed it shows follows the
    // owner's. A tracked copy drops the inputs it received in its own next physics step.
    if (dynamic_cast<DriveParameters*>(model) || dynamic_cast<PlayerTracksController*>(model)) {
        const float dt = engine::Time::DeltaTime();
        const float t = engine::Mathf::Clamp01(dt * DriveReplaySmoothing);
        model->leftTrackRpm = engine::Mathf::Lerp(model->leftTrackRpm, receivedLeftTrackRpm, t);
        model->rightTrackRpm = engine::Mathf::Lerp(model->rightTrackRpm, receivedRightTrackRpm, t);
        model->UpdateWheelsVisualOnly(dt, model->leftTrackRpm, model->rightTrackRpm);
        return;
    }
    model->UpdateWheels(model->accelG(), model->steerG());
}

} // namespace zv
