/*
 * Gives rocket tests a rocket-armed vehicle and direct ways to put rockets into the world. A test
 * can join the vehicle and work through its rocket weapon and lock, or skip both and launch a
 * rocket from a shooter's gun barrel at a point or at another vehicle. Rocket speed and the choice
 * of vehicle come from the content tables, so the tests follow changes made there.
 */
#pragma once

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "content/SalvoWeaponContent.h"
#include "content/TestMapScene.h"
#include "content/VehicleTemplates.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "weapons/RocketLocking.h"
#include "weapons/RocketShell.h"
#include "weapons/RocketWeapon.h"

namespace zv::test {

// The rocket-armed vehicle joined on the test map's ground, with enemies to lock on and fire at.
class RocketFixture : public ShellFixture {
protected:
    // Looks the row up by its rocket hub instead of fixing a number, so reordering the table does
    // no harm. The index found is the one Join expects.
    static int RocketRow() {
        const auto& rows = content::StrafingVehicleRows();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            if (rows[i].rocketHub) return i;
        ADD_FAILURE() << "no rocket-armed template";
        return 0;
    }
    VehicleController& RocketOwn(Vector3 at = {50, 0, 50}) { return Join(RocketRow(), at, true, false); }
    static RocketWeapon& RocketsOf(VehicleController& v) {
        for (WeaponPoint& hub : v.WeaponHubs)
            if (auto* rockets = dynamic_cast<RocketWeapon*>(hub.weapon.Get())) return *rockets;
        ADD_FAILURE() << "no rocket hub";
        return *static_cast<RocketWeapon*>(v.WeaponHubs.front().weapon.Get());
    }
    // The vehicle must have a rocket lock, since the pointer is dereferenced unchecked.
    static RocketLocking& LockOf(VehicleController& v) { return *v.rocketLocking(); }
    static engine::SceneObject& Mark() { return Gui().gameNguiController->lockImage->GetGameObject(); }
    // The rockets out in the world, in no order.
    static std::vector<RocketShell*> Rockets() {
        std::vector<RocketShell*> out;
        for (RocketShell* r : engine::FindObjectsOfType<RocketShell>())
            if (r->GetGameObject().ActiveInHierarchy()) out.push_back(r);
        return out;
    }
    static RocketShell& TakeRocket() {
        auto* rocket = dynamic_cast<RocketShell*>(&TakeShell(ShellType::rocket));
        EXPECT_NE(rocket, nullptr);
        return *rocket;
    }
    // A rocket started from the shooter's gun barrel the way a weapon starts one, along it.
    static RocketShell& Launch(VehicleController& shooter, Vector3 target, int route = -1) {
        RocketShell& rocket = TakeRocket();
        Transform* muzzle = shooter.GetJointGunBarrel();
        // The rocket is placed before Setup, so that Setup finds it at the muzzle and pointing
        // along the barrel.
        rocket.GetTransform().SetPositionAndRotation(muzzle->Position(), muzzle->Rotation());
        // A negative route calls the Setup without a route, leaving that to the rocket; 0 and
        // above are passed on as they are, so 0 is a real route and not a default.
        if (route < 0) rocket.Setup(&shooter, muzzle, content::RocketFlight::speed, target);
        else rocket.Setup(&shooter, muzzle, content::RocketFlight::speed, target, route);
        return rocket;
    }
    // Hands Setup the vehicle itself instead of a point, which selects the overload for a vehicle
    // target.
    static RocketShell& Launch(VehicleController& shooter, VehicleController& target) {
        RocketShell& rocket = TakeRocket();
        Transform* muzzle = shooter.GetJointGunBarrel();
        rocket.GetTransform().SetPositionAndRotation(muzzle->Position(), muzzle->Rotation());
        rocket.Setup(&shooter, muzzle, content::RocketFlight::speed, &target);
        return rocket;
    }
    static float Now() { return engine::Time::TimeSinceStart(); }
};

} // namespace zv::test
