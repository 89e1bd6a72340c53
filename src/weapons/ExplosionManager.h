#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

class VehicleController;

// The match scene's explosion manager, on the "ExploManager" child of the scene's "Managers".
class ExplosionManager : public engine::Component {
public:
    // Looked up once in the scene; none when the scene has none.
    static ExplosionManager* Instance();

    // Template path of the vehicle-death explosion.
    std::string tankDeathExplo;

    // The death explosion at the destroyed vehicle's turret joint.
    void CreateTankDeathExplosion(VehicleController* deathTankCtrl);
};

} // namespace zv
