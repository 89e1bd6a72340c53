#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "weapons/Weapon.h"

namespace zv {

// A weapon that fires guided rockets in salvos from a row of launchers, each rocket from the next
// launcher in turn. A rocket flies at the vehicle the lock-on holds or at the point under the gun
// sight; the launcher and the route the rocket chose travel with its call, so every other client
// launches the same rocket from the same launcher along the same route.
class RocketWeapon : public Weapon {
public:
    // Template values: the launchers in firing order, rockets per salvo and seconds between them.
    std::vector<engine::Ref<engine::Transform>> shellLaunchers;
    int numberRocketShell = 1;
    float timeBetweenRocketShell = 0.5f;
    // The launcher that fires next.
    int shellLaucherIndex = 0;
    // The last point this weapon chose to fire at; a salvo's later rockets fly at it without a lock.
    engine::Vector3 targetPoint;

    void FireRocketShell(engine::Vector3 toTarget, bool with_new_action) override;
    void FireRocketShell(VehicleController* toTargetVehicle, bool with_new_action) override;
    void FireRocketShell(int barrelInd, engine::Vector3 toTarget, int indexRoute, bool with_new_action) override;
    void FireRocketShell(int barrelInd, VehicleController* toTarget, int indexRoute, bool with_new_action) override;
    void FireRocketShell(engine::Vector3 toTarget, engine::Transform* from, bool with_new_action) override;
    void FireRocketShell(VehicleController* toTargetVehicle, engine::Transform* from, bool with_new_action) override;
    void FireRocketShell(engine::Vector3 toTarget, engine::Transform* from, int indexRoute,
                         bool with_new_action) override;
    void FireRocketShell(VehicleController* toTarget, engine::Transform* from, int indexRoute,
                         bool with_new_action) override;
    void FireShell(bool with_new_action) override;
    void AiFireShell(engine::Vector3 targetPoint, bool with_new_action) override;
    using Weapon::FireShell;

    engine::Routine BarrelFireShell(float timeDelay, bool with_new_action);
    engine::Routine AiBarrelFireShell(engine::Vector3 aiTargetPoint, float timeDelay, bool with_new_action);

private:
    // The launcher that fires next; none, logged once, when the template gave none.
    engine::Transform* NextLauncher();
    // The launcher a peer named; none for an index outside the list.
    engine::Transform* LauncherAt(int barrelInd) const;
    void AdvanceLauncher();
    // Steps 1 and 2 of every launch: the timers and the recoil.
    void BeginLaunch(bool with_new_action);
    // The route a just-made rocket chose; 0 when none was made.
    static int RouteOf(engine::SceneObject* rocket);
    bool loggedNoLaunchers_ = false;
};

} // namespace zv
