/*
 * Feeds the joystick to the tracked drive in each physics step. FixedUpdate tries the cases in
 * order: not set up, bot, stopped, own vehicle under the player's control, then the rest. Apart
 * from the first two, and a copy whose inputs are already 0, a step ends in UpdateWheels with the
 * inputs settled on.
 */
#include "vehicles/PlayerTracksController.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/GameManager.h"
#include "match_hud/JoyManager.h"
#include "vehicles/PlayerFirstWheelController.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
// Squared km/h above which pulling back while still rolling forward is damped.
constexpr float ForwardRollSquareLimit = 20;
constexpr float ForwardRollAccelFactor = 0.75f;
// In effect no drive, while the sign of the input is kept.
constexpr float OverReverseLimitAccelFactor = 1e-9f;
} // namespace

void PlayerTracksController::Awake() { TankTracksController::Awake(); }

void PlayerTracksController::SetUp(VehicleController* tankCtrl, int maxSpeedKmh, int maxReverseSpeedKmh, bool ai) {
    tankRigidbody = GetComponent<engine::Rigidbody>();
    if (!tankRigidbody) {
        engine::Log::Error("Not RigidBoby");
    } else {
        // Each limit left at 0 is filled on its own. When both are, the drag is the same at every
        // speed.
        if (angularDrag_0Kmh == 0) angularDrag_0Kmh = tankRigidbody->AngularDrag();
        if (angularDrag_100Kmh == 0) angularDrag_100Kmh = tankRigidbody->AngularDrag();
    }
    TankTracksController::SetUp(tankCtrl, maxSpeedKmh, maxReverseSpeedKmh, ai);
}

void PlayerTracksController::FixedUpdate() {
    if (!isSetupReady) return;
    if (isAI) {
        // The bot's driver gives the inputs.
        KeepBotBodyDynamic();
        return;
    }
    if (IsStopped()) {
        UpdateWheels(0, 0);
        return;
    }
    VehicleController* vehicle = tankController.Get();
    GameManager* gm = gameManager.Get();
    if (vehicle && vehicle->isMine && gm && gm->IsEnabledMyTankControll() && joyManager) {
        // The drag is linear in speed: limits of 1 and 3 give 2 at a CurrentSpeed of 50. It is not
        // clamped, so it goes on past the second limit above 100.
        if (tankRigidbody)
            tankRigidbody->SetAngularDrag(angularDrag_0Kmh +
                                          (angularDrag_100Kmh - angularDrag_0Kmh) * vehicle->CurrentSpeed() / 100.0f);
        if (vehicle->IsDestroyed()) {
            _steerG = 0;
            _accelG = 0;
        } else {
            _steerG = joyManager->Steer();
            _accelG = joyManager->Accel();
        }
        // The front wheels get the inputs as read; the changes below are meant for the tracks
        // alone, so this call has to come first.
        if (auto* front = GetComponent<PlayerFirstWheelController>()) front->RotateCarFrontWheels(_accelG, _steerG);
        if (_accelG < 0) {
            _steerG = -_steerG;
            const engine::Vector3 velocity = rigidbody ? rigidbody->Velocity() : engine::Vector3::zero();
            // The velocity is taken into the vehicle's own space, where a negative z means rolling
            // backward whatever way the hull faces.
            const bool backward = GetTransform().InverseTransformDirection(velocity).z < 0;
            const float speedSquare = vehicle->CurrentSpeedSquare();
            if (backward) {
                // Both sides are squares, so no root is needed. An input of -1 becomes -1e-9,
                // which a test against 0 still sees as pulling back rather than as no input.
                if (speedSquare > maxSqrReverseDriveSpeed) _accelG *= OverReverseLimitAccelFactor;
            } else if (speedSquare > ForwardRollSquareLimit) {
                // At a squared speed of 25 a full pull of -1 counts as -0.75; at 20 or less it
                // stays -1.
                _accelG *= ForwardRollAccelFactor;
            }
        }
    } else {
        // A remote copy's received inputs last one step: it brakes from then on.
        if (_steerG == 0 && _accelG == 0) return;
        _steerG = 0;
        _accelG = 0;
    }
    UpdateWheels(_accelG, _steerG);
}

} // namespace zv
