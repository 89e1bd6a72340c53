#pragma once

#include "engine/Ref.h"

namespace zv::engine {
class Transform;
}

namespace zv {

// One axle of a driven robot or a wheeled vehicle, filled in by the vehicle template.
struct CarAxle {
    // Lifted by the suspension and spun by the visual update.
    engine::Ref<engine::Transform> leftWheelJoint;
    engine::Ref<engine::Transform> rightWheelJoint;
    // Optional: follow their wheel joint's world position after each suspension update.
    engine::Ref<engine::Transform> leftBone;
    engine::Ref<engine::Transform> rightBone;
    bool IsMotor = false;
    bool IsRotateY = false;
    // The wheels spin about their local X axis.
    bool IsRotateX = true;
    bool IsReverseRotateY = false;
    // An upper axle touches no ground: it is neither rayed nor lifted.
    bool IsUpper = false;
    bool IsFirstDownAxle = false;
    bool IsLastDownAxle = false;
    // Largest travel of a wheel up or down from its rest height, metres; 0 holds the axle rigid.
    float SuspensionDistance = 0;
    // Metres; sets the suspension's target and the spin rate.
    float WhellRadius = 0;
};

} // namespace zv
