/*
 * Runs the capture of one base, which is either the enemy's or our own as isEnemyPortal tells. The
 * trigger handlers react to the local player's vehicle alone, while GetProgressMessage adds and
 * removes vehicles named in network messages; both end in AddUserToBase and ExitTankInPortal.
 * SetProgressBar then drains BaseCapturedValue from 1 towards 0 in timed steps and credits each
 * capturer's record with a share. Those records let the base take a share back when its capturer
 * is hit, destroyed or leaves.
 */
#include "match/CtbBase.h"

#include <algorithm>

#include "core/AudioController.h"
#include "core/ConvertUtils.h"
#include "core/StringUtils.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "match/CtfManager.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/GameGuiManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
using Records = std::vector<std::unique_ptr<CapturedPointController>>;
using TankList = std::vector<engine::Ref<VehicleController>>;

// The vehicle must not be null, as an empty reference in the list would match it.
bool InList(const TankList& list, const VehicleController* tank) {
    return std::any_of(list.begin(), list.end(), [tank](const auto& ref) { return ref.Get() == tank; });
}

// Also drops references whose vehicle is gone, so the size and emptiness tests that follow a
// removal do not count them.
void Remove(TankList& list, const VehicleController* tank) {
    std::erase_if(list, [tank](const auto& ref) { return ref.Get() == tank || !ref; });
}

CapturedPointController* ById(Records& records, int playerId) {
    for (auto& record : records)
        if (record->PlayerID == playerId) return record.get();
    return nullptr;
}

CapturedPointController* ByNick(Records& records, const std::string& nick) {
    for (auto& record : records)
        if (record->MyNick == nick) return record.get();
    return nullptr;
}

// Keeps one record per player id. A second call leaves the first record with its progress and
// entry health untouched.
void MakeRecord(Records& records, const VehicleController& tank) {
    if (ById(records, tank.PlayerId())) return;
    records.push_back(std::make_unique<CapturedPointController>(tank.NickName(), 0.0f, tank.CurrentHP(), tank.PlayerId()));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

GameGuiManager* Gui() { return GameGuiManager::Instance(); }
} // namespace

// ---- the capture record ----

CapturedPointController::CapturedPointController(std::string nick, float points, int hp, int playerId)
    : PlayerID(playerId), MyNick(std::move(nick)), MyPoints(points), OnPortalEnterHP(hp), CurrentHP(hp), MyMaxHP(hp) {}

// Points are derived again from the clamped progress, so the two stay in step. A negative value
// takes progress back, as after a hit.
void CapturedPointController::AddPoints(float value) {
    MyCapProgress = std::clamp(MyCapProgress + value, 0.0f, static_cast<float>(MaxCapPoints));
    MyPoints = MyCapProgress * PointCoef;
}

void CapturedPointController::DeleteCapturedPoints() {
    MyPoints = 0;
    MyCapProgress = 0;
    // Saving after the reset publishes the zero, if this is the local player's record and the last
    // number sent was not zero.
    SaveCapturedPoints();
}

void CapturedPointController::SaveCapturedPoints() {
    // Only whole points are published: a rise from 3.2 to 3.7 sends nothing, the next one to 4.1
    // sends 4.
    const int points = engine::Mathf::TruncateToInt(MyPoints);
    if (points == LastSentPoints) return;
    // The capture points key is the player's own: another player's record is never published here.
    if (PlayerID != GameStats::Instance().GetMyPlayerStats().PlayerId()) return;
    LastSentPoints = points;
    if (RoomPropsManager* props = RoomPropsManager::InstanceIfAny()) props->SaveCapturePoints(PlayerID, points);
}

void CapturedPointController::MinusPointByHit(float step) {
    MyCapProgress = std::clamp(MyCapProgress - MyCapProgress * step, 0.0f, static_cast<float>(MaxCapPoints));
}

// ---- the base ----

std::vector<std::string> CtbBase::SplitMessage(const std::string& message) {
    // Empty fields are kept, so there is one field more than there are separators, and an empty
    // message yields a single empty field. Separator must not be empty, or the search would never
    // advance.
    std::vector<std::string> fields;
    const std::string separator = Separator;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = message.find(separator, from);
        fields.push_back(message.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return fields;
        from = at + separator.size();
    }
}

void CtbBase::Start() {
    // The drain of one vehicle per step, taken from the starting value, so it must be computed
    // before any capture. A value of 1, 20 seconds and a step of 0.5 seconds give 1 / 40 = 0.025;
    // two capturers halve the time.
    PROGRESS_STEP_BY_FRAME = BaseCapturedValue / (SecondToCaptureBase / step_delay);
    if (!gameManager) gameManager = GameManager::Instance();
    if (!ctfManager) ctfManager = CtfManager::Instance();
    enemyList.clear();
    friendList.clear();
    CPControllersFriend.clear();
    CPControllersEnemy.clear();
}

// Either base can answer for both sides through OtherBase; the result is null when the wanted base
// is the other one and it is not set.
const CtbBase* CtbBase::EnemyBase() const { return isEnemyPortal ? this : OtherBase.Get(); }

const CtbBase* CtbBase::OwnBase() const { return isEnemyPortal ? OtherBase.Get() : this; }

bool CtbBase::Contains(const VehicleController* tank) const { return InList(friendList, tank) || InList(enemyList, tank); }

// In the enemy's base, friendList holds the vehicles of our side that are capturing it.
bool CtbBase::IAmInEnemyBase() const {
    const CtbBase* enemy = EnemyBase();
    return enemy && std::any_of(enemy->friendList.begin(), enemy->friendList.end(),
                                [](const auto& ref) { return ref && ref->isMine; });
}

bool CtbBase::IsEnemyInMyBaseFriend() const {
    const CtbBase* own = OwnBase();
    return own && !own->enemyList.empty();
}

// Counts teammates only; the local player's own vehicle is left out.
bool CtbBase::IsInEnemyBaseFriend() const {
    const CtbBase* enemy = EnemyBase();
    return enemy && std::any_of(enemy->friendList.begin(), enemy->friendList.end(),
                                [](const auto& ref) { return ref && !ref->isMine; });
}

// Maps a collider to the local player's vehicle, or to null for other objects and other players'
// vehicles. The name filter comes first and spares the lookup through the game manager.
VehicleController* CtbBase::ResolveOwnTank(engine::Collider& other, bool entering) {
    const std::string name = StringUtils::Trim(other.GetGameObject().Name());
    if (name != FlyColliderName && name != ColliderName && name != CullCollider && name != FlyCulledCollider)
        return nullptr;
    if (entering) engine::Log::Info("Enter to portal: " + name);
    if (!gameManager) gameManager = GameManager::Instance();
    if (!gameManager) return nullptr;
    engine::Transform* root = gameManager->ResolveTankTransformByChild(&other.GetTransform());
    VehicleController* tank = root ? gameManager->GetTankControllerkByTransform(root) : nullptr;
    return tank && tank->isMine ? tank : nullptr;
}

void CtbBase::OnTriggerEnter(engine::Collider& other) {
    // More than one collider of a vehicle passes the name filter, so Contains keeps a second
    // contact from adding the same vehicle twice.
    if (VehicleController* tank = ResolveOwnTank(other, true); tank && !Contains(tank)) AddUserToBase(tank);
}

void CtbBase::OnTriggerExit(engine::Collider& other) {
    if (VehicleController* tank = ResolveOwnTank(other, false); tank && Contains(tank)) ExitTankInPortal(tank);
}

// Sorts the vehicle by whose base this is and whose side it is on. Two of the four cases are
// captures: our vehicle in the enemy's base and an enemy vehicle in ours. The other two just
// record the visitor, without bars, animation or sound.
void CtbBase::AddUserToBase(VehicleController* tank) {
    if (!tank || tank->IsDestroyed()) return;
    GameGuiManager* gui = Gui();
    AudioController* audio = AudioController::Instance();
    const bool otherSide = tank->IsEnemy();
    if (isEnemyPortal && !otherSide) {
        if (tank->isMine) {
            if (gui) {
                gui->ActivateMainBaseProgressbar();
                gui->DeactivateSecondaryProgressbar();
            }
            // Only the local player's vehicle sends, so applying a message about another player's
            // vehicle does not send it out again.
            SendProgressValue(Enterindicator, tank->PlayerId(), tank->isTeamA, true);
        } else if (!IAmInEnemyBase() && gui) {
            gui->ActivateSecondaryProgressbar();
        }
        MakeRecord(CPControllersFriend, *tank);
        friendList.emplace_back(tank);
        // Animation and sound start with the first capturer; later ones join without restarting
        // them.
        if (friendList.size() == 1) {
            if (gui) gui->ActivateEnemyBaseAnimation();
            if (audio) audio->PlayEnemyBaseStolenStart();
        }
    } else if (isEnemyPortal) {
        MakeRecord(CPControllersEnemy, *tank);
        enemyList.emplace_back(tank);
    } else if (otherSide) {
        if (!IAmInEnemyBase() && gui) gui->ActivateSecondaryProgressbar();
        MakeRecord(CPControllersEnemy, *tank);
        enemyList.emplace_back(tank);
        if (enemyList.size() == 1) {
            if (gui) gui->ActivateMyBaseAnimation();
            if (audio) audio->PlayOurBaseStolenStart();
        }
    } else {
        MakeRecord(CPControllersFriend, *tank);
        friendList.emplace_back(tank);
    }
}

void CtbBase::GiveBack(Records& records, int playerId) {
    // Searches by iterator instead of through ById because the record is erased afterwards.
    auto it = std::find_if(records.begin(), records.end(), [playerId](const auto& r) { return r->PlayerID == playerId; });
    if (it == records.end()) return;
    // The share must be read before the record is reset. A base at 0.6 whose leaving capturer
    // holds 0.3 goes back to 0.9.
    BaseCapturedValue += (*it)->MyCapProgress;
    (*it)->DeleteCapturedPoints();
    records.erase(it);
}

void CtbBase::ExitTankInPortal(VehicleController* tank) {
    if (!tank) return;
    engine::Log::Info("EXIT: " + std::to_string(tank->PlayerId()));
    if (!Contains(tank)) return;
    GameGuiManager* gui = Gui();
    const bool otherSide = tank->IsEnemy();
    if (isEnemyPortal && !otherSide) {
        if (tank->isMine) {
            if (gui) {
                gui->DeactivateMainBaseProgressbar();
                // A teammate in the enemy's base or an enemy in ours still needs a bar after the
                // local player has left.
                if (IsInEnemyBaseFriend() || IsEnemyInMyBaseFriend()) gui->ActivateSecondaryProgressbar();
            }
            SendProgressValue(ExitIndicator, tank->PlayerId(), tank->isTeamA, true);
        }
        GiveBack(CPControllersFriend, tank->PlayerId());
        Remove(friendList, tank);
    } else if (isEnemyPortal) {
        // A defender gains no progress in SetProgressBar, so there is no share to give back.
        Remove(enemyList, tank);
    } else if (!otherSide) {
        Remove(friendList, tank);
    } else {
        GiveBack(CPControllersEnemy, tank->PlayerId());
        Remove(enemyList, tank);
    }
    // Both bases use the same main and secondary bars, so these go away only when neither base has
    // a capturer. The animations belong to one base each and depend on its own list alone.
    const CtbBase* other = OtherBase.Get();
    if (isEnemyPortal) {
        if (friendList.empty() && (!other || other->enemyList.empty()) && gui) {
            gui->DeactivateMainBaseProgressbar();
            gui->DeactivateSecondaryProgressbar();
        }
        if (friendList.empty() && gui) gui->DeactivateEnemyBaseAnimation();
    } else {
        if (enemyList.empty() && (!other || other->friendList.empty()) && gui) {
            gui->DeactivateMainBaseProgressbar();
            gui->DeactivateSecondaryProgressbar();
        }
        if (enemyList.empty() && gui) gui->DeactivateMyBaseAnimation();
    }
}

// Writes the main and the secondary bar alike, so the value is already right whichever of them
// gets activated.
void CtbBase::ShowValueOnBars() const {
    GameGuiManager* gui = Gui();
    if (!gui) return;
    if (isEnemyPortal) {
        gui->SetEnemyMainBaseProgress(BaseCapturedValue);
        gui->SetEnemySecondaryBaseProgress(BaseCapturedValue);
    } else {
        gui->SetMyMainBaseProgress(BaseCapturedValue);
        gui->SetMySecondarynBaseProgress(BaseCapturedValue);
    }
}

void CtbBase::SetProgressBar() {
    const float now = engine::Time::TimeSinceStart();
    if (prev_step_time > 0 && now - prev_step_time <= step_delay) return;
    // The timer is not touched here, so a step delayed by a reconnect is made on the first call
    // after it.
    if (!do_action || GameNetManager::IsReconnecting()) return;
    // A step at engine time 0 still counts as made, so the next one waits its half second.
    prev_step_time = now > 0 ? now : 1e-6f;
    BaseCapturedValue = Clamp01(BaseCapturedValue);
    // The step that drains the base to 0 does not finish the capture; the next one arrives here,
    // reports an enemy base as captured and clears do_action, which stops further steps.
    if (BaseCapturedValue <= 0) {
        SaveCapturedPoints();
        if (isEnemyPortal)
            if (CtfManager* ctf = ctfManager ? ctfManager.Get() : CtfManager::Instance()) ctf->EnemyPortalCaptured();
        do_action = false;
        return;
    }
    TankList& capturers = isEnemyPortal ? friendList : enemyList;
    Records& records = isEnemyPortal ? CPControllersFriend : CPControllersEnemy;
    // Vanished vehicles go first, as the loops below use each reference unchecked and the drain is
    // multiplied by the list's size.
    std::erase_if(capturers, [](const auto& ref) { return !ref; });
    if (capturers.empty()) {
        // Once nobody captures, the base returns to full in one step, not gradually.
        if (BaseCapturedValue < 1) {
            BaseCapturedValue = 1;
            ShowValueOnBars();
        }
        return;
    }
    for (const auto& ref : capturers) {
        VehicleController* tank = ref.Get();
        CapturedPointController* record =
            isEnemyPortal ? ByNick(records, tank->NickName()) : ById(records, tank->PlayerId());
        if (!record || tank->CurrentHP() >= record->OnPortalEnterHP) continue;
        // Lowering the mark makes the same damage count once: entry at 500 and health of 420 give
        // one refund, and the next needs health below 420.
        record->OnPortalEnterHP = tank->CurrentHP();
        // No more is refunded than the player has captured: if STEP_BY_HIT were 0.1 and the record
        // held 0.04, the base would get 0.04.
        const float back = std::min(STEP_BY_HIT, record->MyCapProgress);
        BaseCapturedValue += back;
        record->AddPoints(-back);
        BaseCapturedValue = Clamp01(BaseCapturedValue);
    }
    BaseCapturedValue -= PROGRESS_STEP_BY_FRAME * static_cast<float>(capturers.size());
    ShowValueOnBars();
    // Collected first because ExitTankInPortal removes entries from the very list being walked.
    std::vector<VehicleController*> destroyed;
    for (const auto& ref : capturers)
        if (ref->IsDestroyed()) destroyed.push_back(ref.Get());
    for (VehicleController* tank : destroyed) ExitTankInPortal(tank);
    // Runs after the exits, so destroyed vehicles, whose records are gone, earn nothing for this
    // step.
    for (auto& record : records) {
        record->AddPoints(PROGRESS_STEP_BY_FRAME);
        SaveCapturedPoints();
    }
    BaseCapturedValue = Clamp01(BaseCapturedValue);
}

void CtbBase::SaveCapturedPoints() {
    // Points are published for capturing the enemy's base only, and ById picks the local player's
    // record.
    if (!isEnemyPortal) return;
    if (CapturedPointController* mine = ById(CPControllersFriend, GameStats::Instance().GetMyPlayerStats().PlayerId()))
        mine->SaveCapturedPoints();
}

void CtbBase::GetProgressMessage(const std::string& message) {
    const std::vector<std::string> fields = SplitMessage(message);
    // Matches the four fields that SendProgressValue writes; the two team flags are not read here,
    // as the side comes from the vehicle itself.
    if (fields.size() != 4) return;
    const std::optional<int> playerId = ConvertUtils::TryParseInt(fields[1]);
    if (!playerId) {
        engine::Log::Warning("CTB: no player id in \"" + fields[1] + "\".");
        return;
    }
    if (!gameManager) gameManager = GameManager::Instance();
    VehicleController* tank = gameManager ? gameManager->GetTankControllerByPlayerId(*playerId) : nullptr;
    if (!tank) {
        engine::Log::Warning("CTB: no vehicle of player " + fields[1] + ".");
        return;
    }
    if (fields[0] == Enterindicator) {
        // Repeated messages are harmless to the lists: entering twice or leaving without having
        // entered changes nothing.
        if (!Contains(tank)) AddUserToBase(tank);
    } else if (fields[0] == ExitIndicator) {
        if (Contains(tank)) ExitTankInPortal(tank);
    } else {
        engine::Log::Warning("CTB: the base message kind \"" + fields[0] + "\" is unknown.");
    }
}

void CtbBase::SendProgressValue(const std::string& indicator, int playerId, bool isTeamA, bool isEnemyBase) {
    // Offline, or before the player has a network view, nothing is sent.
    if (GameNetwork::IsOfflineGame() || !TankNetwork::MyNetView()) return;
    const std::string message = indicator + Separator + std::to_string(playerId) + Separator +
                                (isTeamA ? "True" : "False") + Separator + (isEnemyBase ? "True" : "False");
    if (GameNetManager* net = GameNetManager::Instance()) net->CallRPC_SendCTBInfo(message);
}

// The side of the base selects the room key; the local player's id goes with the value in both
// cases.
void CtbBase::SendMyCaptureProgress(float value) {
    RoomPropsManager* props = RoomPropsManager::InstanceIfAny();
    if (!props) return;
    const int myId = GameStats::Instance().GetMyPlayerStats().PlayerId();
    if (isEnemyPortal)
        props->SaveMyCaptureProgressKey(myId, value);
    else
        props->SaveEnemyCaptureProgressKey(myId, value);
}

} // namespace zv
