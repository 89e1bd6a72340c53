// Hits, hazard damage, destruction and the recount of the sides' live vehicles.
#include "match/GameManager.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/HealthBar.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/RoomPropsManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

void GameManager::UpdateScoreAndResolveGameResult() {
    int myteamAlive = 0;
    int enemiesAlive = 0;
    for (auto& joined : tankControllerList) {
        if (!joined || joined->IsDestroyed()) continue;
        if (joined->IsEnemy())
            ++enemiesAlive;
        else
            ++myteamAlive;
    }
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->UpdateScore(myteamAlive, enemiesAlive);
}

bool GameManager::AreAIsDestroyed() const {
    for (auto& joined : tankControllerList)
        if (joined && joined->IsAI() && !joined->IsDestroyed()) return false;
    return true;
}

bool GameManager::LocalTankHitTank(VehicleController* shooterTank, VehicleController* hitTank, int shotHP) {
    if (!shooterTank || !hitTank) return false;
    if (shooterTank->isTeamA == hitTank->isTeamA || hitTank->IsDestroyed()) return false;
    shooterTank->HitEnemies(shooterTank->HitEnemies() + 1);
    const int damage = engine::Mathf::Clamp(shotHP, 0, hitTank->CurrentHP());
    hitTank->SetCurretHP(hitTank->CurrentHP() - damage);
    if (hitTank->IsDestroyed()) DestroyTank(&hitTank->GetTransform(), hitTank, &shooterTank->GetTransform());
    if (GameGuiManager* gui = GameGuiManager::Instance()) {
        if (!hitTank->isMine)
            gui->UpdateSpectatedTankInfo();
        else if (!hitTank->IsDestroyed())
            gui->ShowHitFlash();
    }
    return hitTank->IsDestroyed();
}

void GameManager::DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                              engine::Transform* shooterTank) {
    if (enemyTankController) enemyTankController->DestroyTank(enemyTankTransform, enemyTankController, shooterTank);
}

bool GameManager::HitTankByMagma(VehicleController* vehicle, int damage) {
    if (!vehicle) return false;
    if (vehicle->IsDestroyed()) return true;
    vehicle->SetCurretHPFromDamageCollider(damage);
    if (playerCamera && playerCamera->TankToHealtProgressbar() == vehicle)
        if (HealthBar* bar = HealthBar::Instance()) bar->UpdateValue(damage);
    if (vehicle->IsMyVehicle())
        if (RoomPropsManager* props = RoomPropsManager::InstanceIfAny()) props->LocalTankInMagma(vehicle, damage);
    if (!vehicle->IsDestroyed()) return false;
    // Nobody is credited: the hazard is not a shooter.
    vehicle->DestroyTank();
    return true;
}

void GameManager::HitTankByHP(engine::Transform* enemy, int force, engine::Transform* shooter) {
    VehicleController* hit = GetTankControllerkByTransform(enemy);
    if (!hit || hit->IsDestroyed()) return;
    const int damage = force < 0 ? 0 : std::min(force, hit->CurrentHP());
    hit->SetCurretHP(hit->CurrentHP() - damage);
    if (hit->IsDestroyed()) DestroyTank(enemy, hit, shooter);
}

} // namespace zv
