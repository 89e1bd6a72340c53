#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class JoyController;
class VehicleController;

// Tap-to-fire on the HUD's tap area. The taps themselves come with the fire buttons; here are the
// tap detector the HUD reaches and the own vehicle it fires for.
class Shooting : public engine::Component {
public:
    engine::Ref<JoyController> joy;
    engine::Ref<VehicleController> tankController;
    void Setup(VehicleController* vehicle);
};

} // namespace zv
