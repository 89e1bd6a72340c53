/*
 * Keeps, for one flag's stand, the lists of vehicles inside it and turns their coming and going
 * into flag counts. Trigger events are resolved to a vehicle and sorted by the portal's side and
 * the vehicle's side; each case asks CtfManager to start or stop a capture or a delivery. The
 * lists stay in entry order, because the front vehicle is the one a capture belongs to.
 * CountFlagIsStop settles a finished count from these lists and from what the own vehicle carries.
 */
#include "match/CtfPortal.h"

#include <algorithm>

#include "core/AudioController.h"
#include "core/GameAudioManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "match/CtfManager.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/GameGuiManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
using TankList = std::vector<engine::Ref<VehicleController>>;

bool Contains(const TankList& list, const VehicleController* tank) {
    return std::any_of(list.begin(), list.end(), [tank](const auto& ref) { return ref.Get() == tank; });
}

bool IsFirst(const TankList& list, const VehicleController* tank) { return !list.empty() && list.front().Get() == tank; }

// Also drops references whose vehicle is gone, so one that vanished without an exit leaves at the
// next removal. Ask IsFirst before this call: afterwards the front is the next vehicle.
void Remove(TankList& list, const VehicleController* tank) {
    std::erase_if(list, [tank](const auto& ref) { return ref.Get() == tank || !ref; });
}
} // namespace

void CtfPortal::Start() {
    if (!gameManager) gameManager = GameManager::Instance();
    if (!ctfManager) ctfManager = CtfManager::Instance();
    enemyList.clear();
    friendList.clear();
}

// Only the collider with the flag name passes, so the vehicle's other colliders cause no entries.
// A non-null result also means ctfManager is set, which lets the two entry methods dereference it
// unchecked.
VehicleController* CtfPortal::ResolveTank(engine::Collider& other) {
    if (other.GetGameObject().Name() != CtfManager::CtfColliderName) return nullptr;
    if (!gameManager) gameManager = GameManager::Instance();
    if (!ctfManager) ctfManager = CtfManager::Instance();
    if (!gameManager || !ctfManager) return nullptr;
    engine::Transform* root = gameManager->ResolveTankTransformByChild(&other.GetTransform());
    return root ? gameManager->GetTankControllerkByTransform(root) : nullptr;
}

void CtfPortal::OnTriggerEnter(engine::Collider& other) {
    VehicleController* tank = ResolveTank(other);
    // A wreck may not enter, but OnTriggerExit has no such test, so a destroyed vehicle can still
    // be taken off the lists.
    if (!tank || tank->IsDestroyed()) return;
    EnterTankInPortal(tank);
}

void CtfPortal::OnTriggerExit(engine::Collider& other) {
    if (VehicleController* tank = ResolveTank(other)) ExitTankInPortal(tank);
}

void CtfPortal::EnterTankInPortal(VehicleController* tank) {
    // A vehicle has one flag collider; a second entry without an exit would only skew the order.
    if (Contains(friendList, tank) || Contains(enemyList, tank)) return;
    if (isEnemyPortal)
        EnterEnemyPortal(tank);
    else
        EnterOwnPortal(tank);
}

void CtfPortal::EnterEnemyPortal(VehicleController* tank) {
    CtfManager& ctf = *ctfManager;
    if (!tank->IsEnemy()) {
        friendList.emplace_back(tank);
        if (ctf.RedFlag && ctf.IsFlagOnEnemyPortal() && ctf.RedFlag->GetFlagType() == FlagType::Portal)
            ctf.StartCapturedEnemyFlagByFriendTank();
        return;
    }
    enemyList.emplace_back(tank);
    // A delivery needs the carrier's own flag at home: an enemy bringing ours here while the red
    // flag is away is listed but starts no count.
    if (ctf.HasTankOurFlag(&tank->GetTransform()) && ctf.IsFlagOnEnemyPortal()) ctf.StartDeliveredMyFlagByEnemyTank();
}

void CtfPortal::EnterOwnPortal(VehicleController* tank) {
    CtfManager& ctf = *ctfManager;
    if (tank->IsEnemy()) {
        if (ctf.BlueFlag && ctf.IsFlagOnMinePortal() && ctf.BlueFlag->GetFlagType() == FlagType::Portal) {
            if (AudioController* audio = AudioController::Instance()) audio->PlayFriendlyFlagStolen();
            ctf.StartCapturedMineFlagByEnemyTank();
        }
        enemyList.emplace_back(tank);
        return;
    }
    engine::Transform* carrier = &tank->GetTransform();
    // The return comes before the delivery test below, which asks whether our flag is home. Only
    // the client that owns the vehicle performs it, so others seeing the same entry do not repeat
    // it.
    if (ctf.HasTankOurFlag(carrier) && tank->isMine) {
        ctf.ReturnOurFlagToPortalByMyTank();
        GameStats::Instance().PlayerReturnedYouFlag(tank->PlayerId());
    }
    if (ctf.IsFlagOnMinePortal() && ctf.HasTankEnemyFlag(carrier)) ctf.StartDeliveredEnemyFlagByFriendTank();
    if (!ctf.IsFlagOnMinePortal() && ctf.HasTankEnemyFlag(carrier) && tank->isMine)
        if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ShowNoFriendsFlag();
    friendList.emplace_back(tank);
}

void CtfPortal::ExitTankInPortal(VehicleController* tank) {
    if (!tank || !ctfManager) return;
    const bool isFriend = Contains(friendList, tank);
    if (!isFriend && !Contains(enemyList, tank)) return;
    CtfManager& ctf = *ctfManager;
    engine::Transform* carrier = &tank->GetTransform();
    // With friendList {A, B}, A leaving restarts the count while two are still listed, and B is
    // then the front. B leaving instead does not disturb A's count. A leaving alone restarts
    // nothing, empties the list and stops the count.
    if (isEnemyPortal && isFriend) {
        // The next teammate inside counts from now; a flag already carried off has no count to restart.
        if (IsFirst(friendList, tank) && friendList.size() > 1 && ctf.IsFlagOnEnemyPortal())
            ctf.StartCapturedEnemyFlagByFriendTank();
        Remove(friendList, tank);
        if (friendList.empty() && ctf.IsFlagOnEnemyPortal()) ctf.StopCapturedEnemyFlag();
    } else if (isEnemyPortal) {
        Remove(enemyList, tank);
        // A delivery depends on its carrier alone, so another vehicle leaving does not stop it.
        if (ctf.HasTankOurFlag(carrier)) ctf.StopDelivieredFriendFlag();
    } else if (isFriend) {
        Remove(friendList, tank);
        if (ctf.HasTankEnemyFlag(carrier)) ctf.StopDelivieredEnemyFlag();
    } else {
        if (IsFirst(enemyList, tank) && enemyList.size() > 1 && ctf.IsFlagOnMinePortal())
            ctf.StartCapturedMineFlagByEnemyTank();
        Remove(enemyList, tank);
        if (enemyList.empty() && ctf.IsFlagOnMinePortal()) ctf.StopCapturedFriendFlag();
    }
}

void CtfPortal::CountFlagIsStop(DeductType type) {
    if (!ctfManager) return;
    CtfManager& ctf = *ctfManager;
    if (isEnemyPortal) {
        if (type != DeductType::Captured || friendList.empty()) return;
        VehicleController* first = friendList.front().Get();
        // The vehicle longest inside takes the flag; when that is a teammate's, this client does
        // nothing here.
        if (first && first->isMine) ctf.CaptureEnemyFlagByMyTank();
        return;
    }
    if (type == DeductType::Deliviered) {
        VehicleController* mine = ctf.myTankCtrl.Get();
        if (!mine || !ctf.HasMineTankEnemyFlag()) return;
        ctf.MoveEnemyFlagToOurPortal(mine);
        ctf.AddNetworkEvent(static_cast<int>(CtfEvent::EnemyFlagDeliveredToOurPortalByMyTank));
        if (GameManager* gm = GameManager::Instance()) gm->MyTeamWonTheGame();
        return;
    }
    // A finished capture of our flag moves nothing here: this client plays the voice line, and
    // only while an enemy is still listed.
    if (!enemyList.empty()) GameAudioManager::Instance().PlayAudioOurFlagStolenVoiceRandom();
}

} // namespace zv
