// Hits, hazard damage, destruction and the recount of the sides' live vehicles.
#include "match/GameManager.h"

#include <algorithm>

#include "bots/AIController.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/CtbBase.h"
#include "match/CtfManager.h"
#include "match/DamagedVehicle.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/HealthBar.h"
#include "match_hud/OtmManager.h"
#include "match_hud/PlayerCamera.h"
#include "bots/MenuAiManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/TankNetwork.h"
#include "profile/PropertiesManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
// 1 when the target stands inside the own base as one of its capturers: hitting it defends.
int DecaptureFlag(const VehicleController& target) {
    CtfManager* ctf = CtfManager::Instance();
    if (!ctf || !ctf->CTBColliderPortalGreen || !ctf->CTBColliderPortalRed) return 0;
    CtbBase* own = ctf->CTBColliderPortalGreen->isEnemyPortal ? ctf->CTBColliderPortalRed.Get()
                                                               : ctf->CTBColliderPortalGreen.Get();
    const auto& inside = own->enemyList;
    return std::any_of(inside.begin(), inside.end(), [&](const auto& v) { return v && v->PlayerId() == target.PlayerId(); }) ? 1 : 0;
}

void UpdateShownHealthBar(PlayerCamera* camera, VehicleController* vehicle, int damage) {
    if (camera && camera->TankToHealtProgressbar() == vehicle)
        if (HealthBar* bar = HealthBar::Instance()) bar->UpdateValue(damage);
}
} // namespace

bool GameManager::LocalTankHitTank(VehicleController* shooterTank, VehicleController* hitTank, int shotHP) {
    if (!shooterTank || !hitTank) return false;
    if (shooterTank->isTeamA == hitTank->isTeamA || hitTank->IsDestroyed()) return false;
    // Online the room's hit record moves the bar, once the room has the new hit points. A refused
    // hit takes nothing, so it moves nothing.
    if (GameNetwork::IsOfflineGame()) UpdateShownHealthBar(playerCamera.Get(), hitTank, shotHP);
    const int decapture = DecaptureFlag(*hitTank);
    shooterTank->HitEnemies(shooterTank->HitEnemies() + 1);
    if (!GameNetwork::IsOfflineGame()) {
        if (TankNetwork* network = GetTankNetworkByTransform(&shooterTank->GetTransform()))
            if (TankNetwork* target = GetTankNetworkByTransform(&hitTank->GetTransform()))
                network->SendEventEnemyTankIsHit(target->NetId(), shotHP);
        if (RoomPropsManager* props = RoomPropsManager::InstanceIfAny())
            props->LocalTankHitTank(shooterTank, hitTank, shotHP, decapture);
    }
    return HitTankByHP(&hitTank->GetTransform(), shotHP, &shooterTank->GetTransform());
}

bool GameManager::HitTankByHP(engine::Transform* enemy, int force, engine::Transform* shooter) {
    VehicleController* target = GetTankControllerkByTransform(enemy);
    VehicleController* shooterTank = GetTankControllerkByTransform(shooter);
    if (!target || !shooterTank) {
        engine::Log::Warning("HitTankByHP: the target or the shooter is not a registered vehicle");
        return false;
    }
    if (target->IsDestroyed()) return true;
    const int hpBefore = target->CurrentHP();
    const int damage = std::min(force, hpBefore);
    target->ActivateForceField();
    if (damage >= 1 && (shooterTank->isTeamA != target->isTeamA || GameNetwork::IsOfflineGame())) {
        target->SetCurretHP(hpBefore - damage);
        if (AIController* bot = target->aiController()) bot->HitMe(shooterTank);
        if (target->IsDestroyed()) DestroyTank(enemy, target, shooter);
    }
    GameGuiManager* gui = GameGuiManager::Instance();
    if (damage > 0 && !target->isMine) {
        if (otmManager) otmManager->ShowTankHit(target, damage);
        if (gui) gui->UpdateSpectatedTankInfo();
    }
    if (target->isMine && !target->IsDestroyed()) {
        if (gui) gui->ShowHitFlash();
        ShowMyTankHitOnCamera(shooterTank, damage);
    }
    // A ricochet counts as a hit that took nothing; a kill is credited with what the victim had.
    if (!isGameOver)
        GameStats::Instance().PlayerHitEnemy(shooterTank->PlayerId(),
                                             target->IsDestroyed() ? hpBefore : std::max(damage, 0));
    return target->IsDestroyed();
}

bool GameManager::HitTankByMagma(VehicleController* vehicle, int damage) {
    if (!vehicle) return false;
    if (vehicle->IsDestroyed()) return true;
    // The bar takes the damage before the hit points do, as every caller of the bar hands it.
    UpdateShownHealthBar(playerCamera.Get(), vehicle, damage);
    vehicle->SetCurretHPFromDamageCollider(damage);
    const bool simulatedHere = vehicle->IsMyVehicle();
    RoomPropsManager* props = simulatedHere && !GameNetwork::IsOfflineGame() ? RoomPropsManager::InstanceIfAny() : nullptr;
    if (!vehicle->IsDestroyed()) {
        if (simulatedHere) {
            if (props) props->LocalTankInMagma(vehicle, damage);
            vehicle->ActivateForceField();
            GameGuiManager* gui = GameGuiManager::Instance();
            if (gui) gui->UpdateSpectatedTankInfo();
            if (gui && !MenuAiManager::IsActiveAI()) gui->ShowHitFlash();
            ShowMyTankHitOnCamera(nullptr, damage);
        }
        // Only a vehicle that lives through the hazard shows its damage; a wreck shows none.
        if (otmManager) otmManager->ShowTankHit(vehicle, damage);
        return false;
    }
    if (props) props->LocalTankInMagma(vehicle, damage);
    // The zone is no shooter. Standing the vehicle in for one would credit it a kill of itself
    // and count it among its side's kills, so nobody is named.
    DestroyTank(&vehicle->GetTransform(), vehicle, nullptr);
    RemoveVehicleFromDamaged(vehicle);
    return true;
}

void GameManager::DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                              engine::Transform* shooterTank) {
    if (enemyTankController) enemyTankController->DestroyTank(enemyTankTransform, enemyTankController, shooterTank);
}

void GameManager::UpdateScoreAndResolveGameResult() {
    gameScore.UpdateScore(tankControllerList, true);
    // Only a running battle ends by elimination: before the start the sides are still joining.
    if (!isGameStarted || isGameOver || isOnePlayerGame) return;
    if (gameScore.myteamAlive < 1)
        MyTeamLostTheGame();
    else if (gameScore.enemiesAlive < 1)
        MyTeamWonTheGame();
}

void GameManager::MyTeamWonTheGame() {
    if (isGameOver) return;
    PropertiesManager::LastBattleResult(1);
    GameOver(GameResultEnum::Victory);
}

void GameManager::MyTeamLostTheGame() {
    if (isGameOver) return;
    PropertiesManager::LastBattleResult(0);
    GameOver(GameResultEnum::Defeat);
}

bool GameManager::AreAIsDestroyed() const {
    for (auto& joined : tankControllerList)
        if (joined && joined->IsAI() && !joined->IsDestroyed()) return false;
    return true;
}

// ---- Damage zones ----

bool GameManager::ExistVehicleInDamaged(VehicleController* vehicle) const {
    if (!vehicle) return false;
    for (const auto& record : VehiclesInDamaged)
        if (record->vehicle && record->vehicle->PlayerId() == vehicle->PlayerId()) return true;
    return false;
}

void GameManager::AddVehicleToDamaged(VehicleController* vehicle, int min_damage, int max_damage, float middle_coef,
                                      float veteran_coef, float delay_in_sec) {
    if (!vehicle || ExistVehicleInDamaged(vehicle)) return;
    // A vehicle gone with a rejoin leaves its record behind; its new copy starts a new one.
    std::erase_if(VehiclesInDamaged, [](const auto& record) { return !record->vehicle; });
    VehiclesInDamaged.push_back(std::make_unique<DamagedVehicle>(vehicle, engine::Time::TimeSinceStart(), min_damage,
                                                                 max_damage, middle_coef, veteran_coef, delay_in_sec));
    DamagedVehicle* record = VehiclesInDamaged.back().get();
    for (auto& joined : tankControllerList)
        if (joined && joined->PlayerId() == vehicle->PlayerId()) joined->MyVehiclesDataInDamagedCollider = record;
}

void GameManager::RemoveVehicleFromDamaged(VehicleController* vehicle) {
    if (!ExistVehicleInDamaged(vehicle)) return;
    for (auto& joined : tankControllerList)
        if (joined && joined->PlayerId() == vehicle->PlayerId()) joined->MyVehiclesDataInDamagedCollider = nullptr;
    vehicle->MyVehiclesDataInDamagedCollider = nullptr;
    for (auto it = VehiclesInDamaged.begin(); it != VehiclesInDamaged.end(); ++it)
        if ((*it)->vehicle && (*it)->vehicle->PlayerId() == vehicle->PlayerId()) {
            VehiclesInDamaged.erase(it);
            return;
        }
}

void GameManager::ClearDamaged() {
    for (const auto& record : VehiclesInDamaged)
        if (record->vehicle) record->vehicle->MyVehiclesDataInDamagedCollider = nullptr;
    VehiclesInDamaged.clear();
}

} // namespace zv
