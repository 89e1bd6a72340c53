#pragma once

#include "engine/Component.h"

namespace zv {

class VehicleController;

// The process-wide outline of the vehicle under the gun sight. The outline work comes with the
// aiming; for now the vehicle controller only takes the instance.
class TankOutliner : public engine::Component {
public:
    // Created on first use.
    static TankOutliner& GetInstance();
    void DeactivateTankOutline() {}
};

} // namespace zv
