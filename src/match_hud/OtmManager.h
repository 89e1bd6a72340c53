#pragma once

#include "engine/Component.h"

namespace zv {

// The on-screen vehicle markers of a match, on the scene object "GameManager". The markers come
// with the HUD; what the vehicles' culling sets is here.
class OtmManager : public engine::Component {
public:
    // Squared distance from the camera beyond which the markers are hidden.
    float sqrCameraDistanceToCullOtm = 90000;
};

} // namespace zv
