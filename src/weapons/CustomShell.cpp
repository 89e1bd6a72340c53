/*
 * Turns one shell hit into at most one effect event and up to two bot commands. A hit that
 * resolves to no vehicle raises the event of its surface and ends there. A vehicle hit raises its
 * effect first, then tells the victim's bot, then the shooter's.
 */
#include "weapons/CustomShell.h"

#include <memory>

#include "bots/AICommand_Hit.h"
#include "bots/AIController.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "vehicles/VehicleController.h"

namespace zv {

void CustomShell::HandleHit(const engine::RaycastHit& hit) {
    VehicleHit vehicleHit;
    if (!ResolveVehicleHit(hit, vehicleHit)) {
        switch (SurfaceOf(hit)) {
        case Surface::Water: CreateWaterHitExplosion.Invoke(hit); break;
        case Surface::Ground: CreateGroundHitExplosion.Invoke(hit); break;
        case Surface::SceneObject: CreateSceneObjectHitExplosion.Invoke(hit); break;
        }
        return;
    }
    // Less than one hit point shows as a ricochet, tested before destruction; a destroying hit of
    // 1 or more raises neither event.
    if (vehicleHit.shotHP < 1) CreateTankHitRicochetExplosion.Invoke(hit);
    else if (!vehicleHit.destroyed) CreateTankHitPenetrationExplosion.Invoke(hit);

    // Ricochets, destroying hits and hits on a team mate alike.
    if (vehicleHit.victim)
        if (AIController* bot = vehicleHit.victim->aiController())
            bot->DoCommand(std::make_unique<AICommand_Hit>(vehicleHit.shooter, bot->tankController.Get(), hit.point));
    // The target comes from the hit's root, not from the victim, and is null without a root; the
    // command is still given.
    if (AIController* bot = vehicleHit.shooter->aiController()) {
        VehicleController* target = vehicleHit.root ? vehicleHit.root->GetGameObject().GetComponent<VehicleController>() : nullptr;
        bot->DoCommand(std::make_unique<AICommand_Hit>(bot->tankController.Get(), target, hit.point));
    }
}

} // namespace zv
