/*
 * Prepares the state the movement models share and moves a vehicle outright. SetUp has to run
 * first, since the bot flag it stores decides the drive mode and whether the body may be thawed.
 */
#include "vehicles/TrackController.h"

#include "engine/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "match/GameManager.h"
#include "match_hud/JoyManager.h"
#include "netmatch/TankNetwork.h"
#include "profile/PropertiesManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

// A bot short-circuits here, so the player's joystick setting is not read for it.
bool TrackController::IsDigital() const { return isAI || PropertiesManager::JoyType() == JoyTypeEnum::Digital; }

void TrackController::SetUp(VehicleController* tankCtrl, int maxSpeedKmh, int maxReverseSpeedKmh, bool ai) {
    maxSpeed = static_cast<float>(maxSpeedKmh);
    tankController = tankCtrl;
    maxReverseSpeed = static_cast<float>(maxReverseSpeedKmh);
    // The product is taken in 64 bits so a template's absurd limit cannot overflow it.
    maxSqrReverseDriveSpeed =
        static_cast<float>(static_cast<long long>(maxReverseSpeedKmh) * static_cast<long long>(maxReverseSpeedKmh));
    isAI = ai;
    if (!isAI) {
        gameManager = GameManager::Instance();
        // Stays null for bots and for other players' vehicles, so check it before use.
        if (tankCtrl && tankCtrl->isMine) joyManager = &JoyManager::Instance();
    }
    // Set last, so a reader that sees it true finds the limits filled in.
    isSetupReady = true;
}

void TrackController::KeepBotBodyDynamic() {
    if (!isAI || IsStopped()) return;
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (body && body->IsKinematic()) body->SetIsKinematic(false);
}

void TrackController::StopStrafing() {
    LeftStrafing = false;
    RightStrafing = false;
    // Drops the forward speed too, not just the strafing flags.
    _speed = 0;
}

void TrackController::MoveToPosition(engine::Vector3 position, engine::Vector3 teleport_position) {
    GetTransform().SetPosition(position);
    // The event carries its own position, which may differ from the one applied locally. Without a
    // TankNetwork component the move stays local.
    if (auto* network = GetComponent<TankNetwork>()) network->SendEventTeleport(teleport_position);
}

} // namespace zv
