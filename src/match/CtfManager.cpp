/*
 * Moves the two flags between portals and vehicles, decides the match on a delivery or a taken
 * base, and keeps the clients in step. A local action changes this client's scene first and then
 * sends one event bit; the receiving clients feed it to ApplyTankCtfEvents, which turns the
 * sender's view into their own and repeats the move. The carrier references are the shared record
 * of who holds which flag, and CtfGameResult guards deliveries against a second decision. Setup
 * has to run before flags move, since it stores the places they return to. CtfTank adds the taking
 * of flags from wrecks.
 */
#include "match/CtfManager.h"

#include "core/AudioController.h"
#include "core/GameAudioManager.h"
#include "core/GameObjectUtils.h"
#include "core/ConvertUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<CtfManager> instance;
};
State state;
// Registered during static initialisation; the comma expression only gives the constant a value.
// The hook drops the stored manager, so none is carried over an engine reset.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// The announcer is absent in scenes without it; its lines are then silent.
AudioController* Announcer() { return AudioController::Instance(); }

bool Has(int bits, CtfEvent e) { return (bits & static_cast<int>(e)) != 0; }
} // namespace

CtfManager* CtfManager::Instance() {
    if (state.instance) return state.instance.Get();
    // Covers calls made before Awake has registered the manager. The found object is not stored,
    // so the search repeats until Awake runs.
    if (engine::SceneObject* obj = engine::FindObject("CtfManager")) return obj->GetComponent<CtfManager>();
    return nullptr;
}

bool CtfManager::IsReady() { return Instance() != nullptr; }

void CtfManager::Awake() { state.instance = this; }

void CtfManager::OnDestroy() {
    // Only the registered manager clears the entry; if another one has registered since,
    // destroying this one must not unregister it.
    if (state.instance.Get() == this) state.instance = {};
}

void CtfManager::Setup(TankNetwork* tankNetwork, VehicleController* tankCtrl, bool isTeamA) {
    // A new set-up opens the match for a decision again: DecideByDelivery refuses while this is
    // not NA.
    CtfGameResult = GameResultEnum::NA;
    if (captureFlagRed) {
        RedFlag = captureFlagRed->GetGameObject().GetComponent<CtfFlag>();
        if (RedFlag) RedFlag->IsEnemyFlag = true;
    }
    if (captureFlagBlue) {
        BlueFlag = captureFlagBlue->GetGameObject().GetComponent<CtfFlag>();
        if (BlueFlag) BlueFlag->IsEnemyFlag = false;
    }
    if (teamPortalRED) RedPortal = teamPortalRED->GetGameObject().GetComponentInChildren<CtfPortal>(true);
    if (teamPortalBLUE) BluePortal = teamPortalBLUE->GetGameObject().GetComponentInChildren<CtfPortal>(true);
    myTankNetwork = tankNetwork;
    myTankCtrl = tankCtrl;
    // A rejoining client finds the scene as its first set-up left it: already swapped.
    if (!isTeamA && !GameNetManager::IsReconnecting()) {
        if (captureFlagBlue && captureFlagRed) GameObjectUtils::SwitchPositions(*captureFlagBlue, *captureFlagRed);
        if (teamPortalBLUE && teamPortalRED) GameObjectUtils::SwitchPositions(*teamPortalBLUE, *teamPortalRED);
    }
    // Read after the swap above, so on side B the stored places are already the swapped ones.
    // Taken earlier, a returned flag would land at the other side's portal.
    if (captureFlagBlue) {
        flagBlueOrigParent = captureFlagBlue->Parent();
        flagBlueOrigPosition = captureFlagBlue->Position();
    }
    if (captureFlagRed) {
        flagRedOrigParent = captureFlagRed->Parent();
        flagRedOrigPosition = captureFlagRed->Position();
    }
}

// ---- queries ----

bool CtfManager::HasTankEnemyFlag(const engine::Transform* tank) const {
    // Compares transform identity, so the caller must pass the vehicle's own root transform and
    // not a child of it. The null test keeps a null tank from matching an empty carrier.
    return tank && tankCapturedFlagRed.Get() == tank;
}

bool CtfManager::HasTankOurFlag(const engine::Transform* tank) const {
    return tank && tankCapturedFlagBlue.Get() == tank;
}

bool CtfManager::HasMineTankEnemyFlag() const {
    return myTankCtrl && HasTankEnemyFlag(&myTankCtrl->GetTransform());
}

// ---- flag moves ----

void CtfManager::MoveFlagToTank(engine::Transform* flag, VehicleController* tank) {
    if (!flag || !tank) return;
    // Saved before the parent changes and put back after it, so the flag keeps its rotation
    // relative to whatever it hangs on and turns with the vehicle.
    const engine::Quaternion localRotation = flag->LocalRotation();
    // The flag hangs on the Lod0 node where there is one, else directly on the vehicle.
    engine::Transform* node = tank->Lod0();
    flag->SetParent(node ? node : &tank->GetTransform());
    flag->SetLocalPosition(flagPositionOnTank);
    flag->SetLocalRotation(localRotation);
}

void CtfManager::MoveRedFlagToTank(VehicleController* tank) {
    if (!captureFlagRed || !tank) return;
    MoveFlagToTank(captureFlagRed.Get(), tank);
    // This record, not the flag's parent, is what HasTankEnemyFlag and IsFlagOnEnemyPortal read.
    // Overwriting it also takes the flag from the previous carrier, so no separate release is
    // needed.
    tankCapturedFlagRed = &tank->GetTransform();
    if (RedFlag) RedFlag->SetFlag(FlagType::Tank);
}

void CtfManager::MoveBlueFlagToTank(VehicleController* tank) {
    if (!captureFlagBlue || !tank) return;
    MoveFlagToTank(captureFlagBlue.Get(), tank);
    tankCapturedFlagBlue = &tank->GetTransform();
    if (BlueFlag) BlueFlag->SetFlag(FlagType::Tank);
}

void CtfManager::MoveRedFlagToPortal() {
    if (!captureFlagRed) return;
    // Parent first, then position: the stored value came from Position(), so it is set back
    // through SetPosition and not as a local offset.
    captureFlagRed->SetParent(flagRedOrigParent.Get());
    captureFlagRed->SetPosition(flagRedOrigPosition);
    // An empty carrier is what marks the flag as standing in its portal.
    tankCapturedFlagRed = {};
    if (RedFlag) RedFlag->SetFlag(FlagType::Portal);
}

void CtfManager::MoveBlueFlagToPortal() {
    if (!captureFlagBlue) return;
    captureFlagBlue->SetParent(flagBlueOrigParent.Get());
    captureFlagBlue->SetPosition(flagBlueOrigPosition);
    tankCapturedFlagBlue = {};
    if (BlueFlag) BlueFlag->SetFlag(FlagType::Portal);
}

void CtfManager::MoveEnemyFlagToOurPortal(VehicleController* deliverer) {
    if (deliverer) GameStats::Instance().PlayerCapturedEnemyFlag(deliverer->PlayerId());
    if (AudioController* audio = Announcer()) audio->PlayEnemyFlagCaptured();
    // Set before the flag test, so the result stands even when the scene has no red flag to move.
    CtfGameResult = GameResultEnum::Victory;
    if (!captureFlagRed) return;
    // The red flag goes to the blue flag's stored place, that is, to the own portal.
    captureFlagRed->SetParent(flagBlueOrigParent.Get());
    captureFlagRed->SetPosition(flagBlueOrigPosition);
    if (RedFlag) RedFlag->SetFlag(FlagType::Portal);
    tankCapturedFlagRed = {};
}

void CtfManager::MoveOurFlagToEnemyPortal() {
    CtfGameResult = GameResultEnum::Defeat;
    if (!captureFlagBlue) return;
    captureFlagBlue->SetParent(flagRedOrigParent.Get());
    captureFlagBlue->SetPosition(flagRedOrigPosition);
    if (BlueFlag) BlueFlag->SetFlag(FlagType::Portal);
    tankCapturedFlagBlue = {};
}

// ---- counts ----

void CtfManager::StartCapturedEnemyFlagByFriendTank() {
    if (RedFlag) RedFlag->StartCount(timeDelayCaptured, DeductType::Captured);
}

void CtfManager::StartCapturedMineFlagByEnemyTank() {
    if (BlueFlag) BlueFlag->StartCount(timeDelayCaptured, DeductType::Captured);
}

void CtfManager::StartDeliveredMyFlagByEnemyTank() {
    if (BlueFlag) BlueFlag->StartCount(timeDelayDelivered, DeductType::Deliviered);
}

void CtfManager::StartDeliveredEnemyFlagByFriendTank() {
    if (RedFlag) RedFlag->StartCount(timeDelayDelivered, DeductType::Deliviered);
}

void CtfManager::StopCapturedEnemyFlag() {
    // SetFlag also ends the running count, so no completion is reported later. The flag object
    // itself has not moved during the count.
    if (RedFlag) RedFlag->SetFlag(FlagType::Portal);
}

void CtfManager::StopCapturedFriendFlag() {
    if (BlueFlag) BlueFlag->SetFlag(FlagType::Portal);
}

void CtfManager::StopDelivieredEnemyFlag() {
    // An interrupted delivery goes back to the carried look, because the flag is still on its
    // carrier; only the visual changes here.
    if (RedFlag) RedFlag->SetFlag(FlagType::Tank);
}

void CtfManager::StopDelivieredFriendFlag() {
    if (BlueFlag) BlueFlag->SetFlag(FlagType::Tank);
}

// Called by CtfFlag when a count runs out. The visual is switched first, then one portal is told.
// Red flag captured (true, true) goes to RedPortal and red flag delivered (true, false) to
// BluePortal; blue flag captured (false, true) goes to BluePortal and blue flag delivered (false,
// false) to RedPortal.
void CtfManager::DeductFlagIsCompleted(bool isEnemyFlag, DeductType deductType) {
    const bool captured = deductType == DeductType::Captured;
    CtfFlag* flag = isEnemyFlag ? RedFlag.Get() : BlueFlag.Get();
    if (flag) flag->SetFlag(captured ? FlagType::Tank : FlagType::Portal);
    // A take-over is the taken flag's portal's business, a delivery the deliverer's own portal's.
    CtfPortal* portal = isEnemyFlag == captured ? RedPortal.Get() : BluePortal.Get();
    if (portal) portal->CountFlagIsStop(deductType);
}

// ---- local actions ----

void CtfManager::CaptureEnemyFlagByMyTank() {
    GameAudioManager::Instance().PlayAudioTankStolenEnemyflag();
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ShowDeliverTheFlag();
    if (AudioController* audio = Announcer()) audio->PlayEnemyFlagStolen();
    // The local move comes before the event and does not wait for an answer. The event serves the
    // other clients only; ApplyTankCtfEvents refuses one for the own vehicle.
    MoveRedFlagToTank(myTankCtrl.Get());
    AddNetworkEvent(static_cast<int>(CtfEvent::CaptureEnemyFlagByMyTank));
}

void CtfManager::CaptureOurFlagByMyTank() {
    if (AudioController* audio = Announcer()) audio->PlayMoveFlagFromVehicleToVehicle();
    MoveBlueFlagToTank(myTankCtrl.Get());
    AddNetworkEvent(static_cast<int>(CtfEvent::CaptureOurFlagByMyTank));
}

void CtfManager::ReturnOurFlagToPortalByMyTank() {
    if (AudioController* audio = Announcer()) audio->PlayFlagReturned();
    MoveBlueFlagToPortal();
    AddNetworkEvent(static_cast<int>(CtfEvent::ReturnOurFlagToPortalByMyTank));
}

void CtfManager::MoveEnemyFlagFromEnemyToMyTank() {
    MoveRedFlagToTank(myTankCtrl.Get());
    AddNetworkEvent(static_cast<int>(CtfEvent::MoveEnemyFlagFromEnemyToMyTank));
}

void CtfManager::MoveOurFlagFromEnemyToMyTank() {
    MoveBlueFlagToTank(myTankCtrl.Get());
    AddNetworkEvent(static_cast<int>(CtfEvent::MoveOurFlagFromEnemyToMyTank));
}

void CtfManager::MoveOurFlagFromFriendToMyTank() {
    MoveBlueFlagToTank(myTankCtrl.Get());
    AddNetworkEvent(static_cast<int>(CtfEvent::MoveOurFlagFromFriendToMyTank));
}

void CtfManager::MoveEnemyFlagFromFriendToMyTank() {
    MoveRedFlagToTank(myTankCtrl.Get());
    AddNetworkEvent(static_cast<int>(CtfEvent::MoveEnemyFlagFromFriendToMyTank));
}

void CtfManager::EnemyFlagDeliveredToOurPortalByMyTank() {
    // Sends the event only; neither the flag nor the result changes in this call. Receivers decide
    // the match through DecideByDelivery.
    AddNetworkEvent(static_cast<int>(CtfEvent::EnemyFlagDeliveredToOurPortalByMyTank));
}

// ---- mirrored actions ----

void CtfManager::CaptureEnemyFlagByFriendTank(VehicleController* tank) {
    if (AudioController* audio = Announcer()) audio->PlayEnemyFlagStolen();
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ShowEnemyFlagStolen();
    MoveRedFlagToTank(tank);
}

void CtfManager::CaptureOurFlagByFriendTank(VehicleController* tank) {
    if (AudioController* audio = Announcer()) audio->PlayMoveFlagFromVehicleToVehicle();
    MoveBlueFlagToTank(tank);
}

void CtfManager::ReturnOurFlagToPortalByFriendTank() {
    if (AudioController* audio = Announcer()) audio->PlayFlagReturned();
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ShowFriendlyFlagReturned();
    MoveBlueFlagToPortal();
}

void CtfManager::CaptureOurFlagByEnemyTank(VehicleController* tank) {
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ShowFriendlyFlagStolen();
    if (AudioController* audio = Announcer()) audio->PlayFriendlyFlagStolen();
    MoveBlueFlagToTank(tank);
}

void CtfManager::CaptureEnemyFlagByEnemyTank(VehicleController* tank) {
    if (AudioController* audio = Announcer()) audio->PlayMoveFlagFromVehicleToVehicle();
    MoveRedFlagToTank(tank);
}

void CtfManager::ReturnEnemyFlagToPortalByEnemyTank(VehicleController* tank) {
    if (AudioController* audio = Announcer()) audio->PlayFlagReturned();
    MoveRedFlagToPortal();
    // The flag goes back even without a vehicle; only the statistics entry needs one.
    if (tank) GameStats::Instance().PlayerReturnedYouFlag(tank->PlayerId());
}

// ---- events ----

void CtfManager::AddNetworkEvent(int ctfEvent) {
    // Tested before the network reference, so an offline match can run without myTankNetwork and
    // logs no error.
    if (GameNetwork::IsOfflineGame()) return;
    if (!myTankNetwork) {
        engine::Log::Error("CtfManager: myTankNetwork is not set.");
        return;
    }
    myTankNetwork->SendEventCtf(ctfEvent);
}

// Event names are the sender's view and must be turned for an opponent: his enemy flag is the blue
// one here. Value 1 from a teammate hangs the red flag on his vehicle, while the same 1 from an
// opponent hangs the blue flag on his. The bits are tested one by one, so a value with several
// bits set applies them all, the delivery last.
void CtfManager::ApplyTankCtfEvents(int ctfEvents, VehicleController* tank) {
    if (!tank) return;
    // The own vehicle has already made its move locally; applying it again would repeat the sounds
    // and messages.
    if (tank->isMine) {
        engine::Log::Warning("ApplyTankCtfEvents is forbidden for my tank (isMine).");
        return;
    }
    const bool mate = !tank->IsEnemy();
    if (Has(ctfEvents, CtfEvent::CaptureEnemyFlagByMyTank)) {
        if (mate) CaptureEnemyFlagByFriendTank(tank);
        else CaptureOurFlagByEnemyTank(tank);
    }
    if (Has(ctfEvents, CtfEvent::CaptureOurFlagByMyTank)) {
        if (mate) CaptureOurFlagByFriendTank(tank);
        else CaptureEnemyFlagByEnemyTank(tank);
    }
    if (Has(ctfEvents, CtfEvent::ReturnOurFlagToPortalByMyTank)) {
        if (mate) ReturnOurFlagToPortalByFriendTank();
        else ReturnEnemyFlagToPortalByEnemyTank(tank);
    }
    if (Has(ctfEvents, CtfEvent::MoveEnemyFlagFromEnemyToMyTank)) {
        if (mate) MoveRedFlagToTank(tank);
        else MoveBlueFlagToTank(tank);
    }
    // These two differ only in whom the flag was taken from, which does not matter for where it
    // ends up.
    for (CtfEvent ourFlagMove : {CtfEvent::MoveOurFlagFromEnemyToMyTank, CtfEvent::MoveOurFlagFromFriendToMyTank})
        if (Has(ctfEvents, ourFlagMove)) {
            if (mate) MoveBlueFlagToTank(tank);
            else MoveRedFlagToTank(tank);
        }
    if (Has(ctfEvents, CtfEvent::MoveEnemyFlagFromFriendToMyTank)) {
        if (mate) MoveRedFlagToTank(tank);
        else MoveBlueFlagToTank(tank);
    }
    if (Has(ctfEvents, CtfEvent::EnemyFlagDeliveredToOurPortalByMyTank)) DecideByDelivery(mate, tank);
}

// Takes a delivery as a win when a teammate sent it and as a loss otherwise. Returns true only
// when this call made the decision.
bool CtfManager::DecideByDelivery(bool byTeammate, VehicleController* sender) {
    GameManager* gm = GameManager::Instance();
    // The first decision holds: a later delivery, or one after the end, changes nothing.
    if (CtfGameResult != GameResultEnum::NA || (gm && gm->IsGameOver())) {
        engine::Log::Warning("CtfManager: the match is already decided; a delivery by " +
                             (sender ? sender->NickName() : std::string("?")) + " is ignored.");
        return false;
    }
    if (byTeammate) {
        // Base maps have no flags to move, so there only the result and the end of the match
        // follow.
        if (IsFlagMap()) MoveEnemyFlagToOurPortal(sender);
        PortalCaptured = true;
        StopPortalAction();
        // The flag move has set this already on a flag map; on a base map this is where it is set.
        CtfGameResult = GameResultEnum::Victory;
        if (gm) gm->MyTeamWonTheGame();
    } else {
        if (IsFlagMap()) MoveOurFlagToEnemyPortal();
        StopPortalAction();
        CtfGameResult = GameResultEnum::Defeat;
        if (gm) gm->MyTeamLostTheGame();
    }
    return true;
}

void CtfManager::TankIsDestroyed(VehicleController* tank) {
    if (RedPortal)
        RedPortal->TankIsDestroyed(tank);
    else
        engine::Log::Warning("Not RedPortal");
    if (BluePortal)
        BluePortal->TankIsDestroyed(tank);
    else
        engine::Log::Warning("Not BluePortal");
}

void CtfManager::StopPortalAction() {
    // On a flag map both references are empty and the call does nothing.
    if (!CTBColliderPortalGreen || !CTBColliderPortalRed) return;
    CTBColliderPortalGreen->do_action = false;
    CTBColliderPortalRed->do_action = false;
}

// ---- capture the base ----

void CtfManager::GetBaseInfo(const std::string& message, const VehicleController* sender) {
    // The fields are indicator, player id, whether the sender is on side A, and whether the base
    // is an enemy one. For example ENTER, 7, True, True says that player 7 of side A entered the
    // base he attacks. The indicator is not examined here.
    const std::vector<std::string> fields = CtbBase::SplitMessage(message);
    if (fields.size() != 4) {
        engine::Log::Warning("CTB: a base message of " + std::to_string(fields.size()) + " fields is ignored.");
        return;
    }
    if (fields[3] != "True") {
        engine::Log::Warning("CTB: a base message about no enemy base is ignored.");
        return;
    }
    const std::optional<int> playerId = ConvertUtils::TryParseInt(fields[1]);
    if (!playerId) {
        engine::Log::Warning("CTB: a base message with the player id \"" + fields[1] + "\" is ignored.");
        return;
    }
    // Each client announces only its own vehicle: any member could otherwise move anyone in or out.
    if (!sender || sender->PlayerId() != *playerId) {
        engine::Log::Warning("CTB: a base message about player " + fields[1] + " from another vehicle is ignored.");
        return;
    }
    GameManager* gm = GameManager::Instance();
    VehicleController* mine = gm ? gm->GetMyTankController() : nullptr;
    // Without an own vehicle there is no side to compare with, so the base cannot be chosen.
    if (!mine) return;
    const bool senderIsTeamA = fields[2] == "True";
    // The sender speaks of the base he attacks. A teammate attacks the same one as the local
    // player, so the base with isEnemyPortal true is wanted; an opponent attacks the own base.
    // With the sender on side A and the own vehicle on side B, sameSide is false and the base with
    // isEnemyPortal false is picked.
    const bool sameSide = senderIsTeamA == mine->isTeamA;
    CtbBase* target = nullptr;
    for (CtbBase* base : {CTBColliderPortalGreen.Get(), CTBColliderPortalRed.Get()})
        if (base && base->isEnemyPortal == sameSide) {
            target = base;
            break;
        }
    if (target) target->GetProgressMessage(message);
}

void CtfManager::EnemyPortalCaptured() {
    // Shares its event with a flag delivery: receivers run DecideByDelivery, where teammates win
    // and opponents lose.
    AddNetworkEvent(static_cast<int>(CtfEvent::EnemyFlagDeliveredToOurPortalByMyTank));
    PortalCaptured = true;
    StopPortalAction();
    CtfGameResult = GameResultEnum::Victory;
    if (GameManager* gm = GameManager::Instance()) gm->MyTeamWonTheGame();
}

// ---- the own vehicle's pick-up collider ----

bool CtfTank::IsTankFlagResolved() {
    // The window closes lazily, at the first query after it has run out. Resolved at 20.0, a
    // contact at 20.6 is still ignored; one at 21.2 clears the mark and is handled.
    if (ignoreNextTankColliders && engine::Time::TimeSinceStart() - ignoringCollidersStartTime > IgnoreWindowSeconds)
        ignoreNextTankColliders = false;
    return ignoreNextTankColliders;
}

void CtfTank::TankFlagIsResolved() {
    ignoreNextTankColliders = true;
    ignoringCollidersStartTime = engine::Time::TimeSinceStart();
}

void CtfTank::OnTriggerEnter(engine::Collider& other) {
    if (!tankCtrlr || !tankCtrlr->isMine) return;
    if (other.GetGameObject().Name() != CtfManager::CtfColliderName) return;
    if (IsTankFlagResolved()) return;
    CtfManager* ctf = CtfManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!ctf || !gm) return;
    // Carriers are recorded by their vehicle's transform, so the touched collider must first be
    // traced up to it for the flag queries below to match.
    engine::Transform* root = gm->ResolveTankTransformByChild(&other.GetTransform());
    VehicleController* wreck = root ? gm->GetTankControllerkByTransform(root) : nullptr;
    // A living carrier keeps its flag; only another vehicle that is destroyed gives it up.
    if (!wreck || wreck == tankCtrlr.Get() || !wreck->IsDestroyed()) return;
    // A wreck may carry both flags; then both are taken in one contact and two events go out.
    const bool red = ctf->HasTankEnemyFlag(root);
    const bool blue = ctf->HasTankOurFlag(root);
    if (!red && !blue) return;
    // The wreck's side only selects which event is sent; the flag ends on the own vehicle in
    // either case.
    if (wreck->IsEnemy()) {
        if (red) ctf->MoveEnemyFlagFromEnemyToMyTank();
        if (blue) ctf->MoveOurFlagFromEnemyToMyTank();
    } else {
        if (blue) ctf->MoveOurFlagFromFriendToMyTank();
        if (red) ctf->MoveEnemyFlagFromFriendToMyTank();
    }
    if (AudioController* audio = Announcer()) audio->PlayMoveFlagFromVehicleToVehicle();
    // Started only after a flag was really taken, so touching an empty wreck does not block the
    // next contact.
    TankFlagIsResolved();
}

} // namespace zv
