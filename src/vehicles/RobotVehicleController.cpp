#include "vehicles/RobotVehicleController.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "vehicles/TrackController.h"

namespace zv {

float RobotVehicleController::CurrentSpeed() const { return ParametersController ? ParametersController->speed() : 0.0f; }

float RobotVehicleController::CurrentSpeedSquare() const {
    if (IsLocal()) {
        const float s = CurrentSpeed();
        return s * s;
    }
    return _currentSpeedSquare;
}

void RobotVehicleController::FixedUpdateOddFrame() {
    if (!isSetupReady) return;
    MeasureBodyTilt();
    if (IsDestroyed()) RotateSmokeEffect();
}

void RobotVehicleController::RotateSmokeEffect() {
    if (!smokeEffect) return;
    smokeEffect->GetTransform().SetRotation(engine::Quaternion::AngleAxis(-90, engine::Vector3::right()));
}

} // namespace zv
