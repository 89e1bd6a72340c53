/*
 * Runs one bot: on its share of frames it updates queued commands, and at random intervals it
 * turns what it senses into situation flags, hands itself to the rule engine and turns the
 * returned actions into new commands. Sighting comes last in a run and fills the target slots, so
 * decisions and commands work with what the previous run saw. Paths are requested asynchronously,
 * and the Move flag and the steering follow from the callback, not from the request. The flags,
 * the command list, the three target slots and pathTo are the state that these steps share.
 */
#include "bots/AIController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "bots/AICommands.h"
#include "bots/AIGoal.h"
#include "bots/AIState.h"
#include "bots/AIManager.h"
#include "bots/AITracksController.h"
#include "bots/MenuAiManager.h"
#include "core/GameLayerUtils.h"
#include "core/HVDebug.h"
#include "engine/Random.h"
#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "match/GameManager.h"
#include "netmatch/GameNetwork.h"
#include "platform/PathFinding.h"
#include "vehicles/VehicleController.h"
#include "weapons/RocketLocking.h"
#include "weapons/WeaponPoint.h"

namespace zv {

namespace {
float Now() { return engine::Time::TimeSinceStart(); }

// Uses the vehicle's dedicated lock point when it has one and the vehicle's own position
// otherwise. The pointer must not be null.
engine::Vector3 LockPoint(const VehicleController* v) {
    if (v->TargetLockPoint) return v->TargetLockPoint->Position();
    return v->GetTransform().Position();
}

// ToString indexes this table by the numeric value of the situation, so the order here must follow
// the enum. A new situation needs its name at the matching place and a higher bound in ToString.
constexpr const char* SituationNames[] = {
    "IAmOnStart", "IAmOnCheckPoint", "ISeeEnemyUnit", "IAmNearToEnemyUnit", "EnemyUnitHitMe", "EnemyUnitHitMyTeamUnit",
    "Wait", "Move", "MoveToCheckPoint", "Fire", "INotSeeEnemyUnit", "FireRocket", "IHaveRocket", "Unlock", "Locked",
    "Locking", "IsCollision", "EnemyUnitNotHitMe", "MoveBack", "IsNotCollision", "NotFire", "ISeeHumanEnemyUnit",
    "INotSeeHumanEnemyUnit"};
} // namespace

const char* ToString(AISituation situation) {
    const int i = static_cast<int>(situation);
    // There are 23 names, so 22 is the last valid index. A value outside the range gives "Unknown"
    // instead of reading beyond the table.
    return i >= 0 && i <= 22 ? SituationNames[i] : "Unknown";
}

void AIController::Awake() {
    // A random slot spreads the bots over different frames, so that they do not all cast rays and
    // run rules in the same one.
    updateIndex = engine::Random::Range(0, maxUpdateIndex);
    _seeker = &GetGameObject().AddComponent<platform::PathSeeker>();
    if (!_seeker) HVDebug::LogError("Failed AddComponent<PathSeeker>()");
    raycastLayers = GameLayerUtils::GetAITankRaycastLayerMask();
    SetAITrackController();
    tankController = GetComponent<VehicleController>();
    if (!tankController) {
        HVDebug::LogError("AIController failed find TankController!");
        return;
    }
    // One hub of another type is enough to clear the flag. SetCommand later reads it to turn gun
    // actions into rocket actions.
    for (const WeaponPoint& hub : tankController->WeaponHubs)
        if (hub.weaponType != WeaponType::rocket) haveOnlyRocket = false;
}

// Maps 0 to 100 linearly onto 0 to 9: 50 gives 4.5, 250 is capped to 100 and gives 9, and a
// negative value gives 0. The 9 matches the upper end of the draw in ScatteringOfShotting, so the
// two have to change together.
float AIController::ScatteringFromAggressivity(int aggressivity) {
    const int value = std::min(aggressivity, 100);
    if (value < 0) return 0;
    return static_cast<float>(value) / 100.0f * 9.0f;
}

void AIController::Start() {
    if (VehicleController* v = tankController.Get()) {
        v->ExternalTurretControl(true);
        v->EnableExternalTurretRotation(false);
    }
    AIManager* manager = AIManager::Instance();
    // Without a manager the bot runs on default settings. With one, the lookup result is stored as
    // it comes, and IsIdleForGood tests it for null.
    _settings = manager ? manager->GetSettings(settingsName) : std::make_shared<AISettings>();
    // Outside the menu mode the scatter comes from the rule parameters. With no rule engine it is
    // 0, and ScatteringOfShotting then returns 15 on each call.
    if (!MenuAiManager::IsActiveAI()) {
        ExpertSystem* rules = ExpertSystem::Instance();
        scatteringOfShotting =
            rules ? rules->GetParameters(ParameterType::ScatteringOfShotting, ParameterCondition::League1) : 0.0f;
        return;
    }
    const int tankId = tankController ? tankController->TankId() : 0;
    // The first line sets the value for id 9 and a default of 100 for the rest, and the next three
    // lines override it for ids 0, 1 and 2. Id 1, for example, starts at 100 and ends with
    // SelectedAggressivity2, while id 5 keeps 100 and so gets a scatter value of 9.
    int value = GameNetwork::ResolveMatchMakingId(tankId) == 9 ? MenuAiManager::SelectedAggressivity0() : 100;
    if (GameNetwork::ResolveMatchMakingId(tankId) == 0) value = MenuAiManager::SelectedAggressivity1();
    if (GameNetwork::ResolveMatchMakingId(tankId) == 1) value = MenuAiManager::SelectedAggressivity2();
    if (GameNetwork::ResolveMatchMakingId(tankId) == 2) value = MenuAiManager::SelectedAggressivity3();
    scatteringOfShotting = ScatteringFromAggressivity(value);
}

// Without a vehicle the answer is false, so such a bot counts as a member of the other team.
bool AIController::teamA() const { return tankController && tankController->isTeamA; }

// A null argument is never an enemy, so callers may pass an empty slot.
bool AIController::IsEnemy(const AIController* other) const { return other && other->teamA() != teamA(); }
bool AIController::IsEnemy(const VehicleController* other) const { return other && other->isTeamA != teamA(); }

void AIController::SetAITrackController() {
    aiTracksController = GetComponent<AITracksController>();
    if (!aiTracksController) HVDebug::LogError("AIController failed find AITracksController!");
}

// A bot that cannot act says so once and waits; it never logs a line per frame.
bool AIController::IsIdleForGood() {
    // The checks run again on each call, so a rule engine or match manager that turns up later
    // lets the bot start acting. If several things are missing, only the first one is named.
    const char* reason = nullptr;
    if (!_settings) reason = "has no settings entry";
    else if (!ExpertSystem::Instance()) reason = "finds no rule engine in the scene";
    else if (!GameManager::Instance()) reason = "finds no match manager";
    if (!reason) return false;
    if (!_idleLogged) {
        _idleLogged = true;
        engine::Log::Warning("AIController: " + GetGameObject().Name() + " " + reason + " '" + settingsName +
                             "' and stays idle");
    }
    return true;
}

void AIController::Update() {
    // The counter wraps at maxUpdateIndex and the bot works on one value of it. Counting from 0
    // with maxUpdateIndex 4 and updateIndex 2, it acts on calls 2, 6, 10 and so on.
    if (++actualUpdateIndex >= maxUpdateIndex) actualUpdateIndex = 0;
    if (actualUpdateIndex != updateIndex || !isStarted) return;
    if (IsIdleForGood()) return;
    VehicleController* own = tankController.Get();
    // A bot whose vehicle is gone or destroyed switches itself off here, before any command can
    // touch the vehicle.
    if (!own || own->IsDestroyed()) {
        SetEnabled(false);
        return;
    }
    // Finished commands are dropped at the start of a later run, without another Update. The loop
    // goes by index because a command that queues another one while it updates can make the vector
    // reallocate, which would invalidate iterators. After an erase the index stays, since the next
    // command has moved into that place.
    for (std::size_t i = 0; i < _activeCommands.size();) {
        if (_activeCommands[i]->_status == AICommand::Status::Finished) {
            _activeCommands.erase(_activeCommands.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        _activeCommands[i]->Update();
        ++i;
    }
    const float now = Now();
    if (now > LastTimeCommand + TimeToNewCommand) {
        // The random shift keeps bots from deciding in step. With TimeToNewCommand at 2 the stamp
        // lands between now - 1 and now + 1, so the next decision comes 1 to 3 seconds later.
        LastTimeCommand = now + engine::Random::Range(-TimeToNewCommand / 2, TimeToNewCommand / 2);
        // Both refreshes must come before GetAction, because the rules judge the flags that they
        // set.
        CollisionCheck();
        RefreshSituations();
        if (ExpertSystem* rules = ExpertSystem::Instance())
            for (AIAction action : rules->GetAction(this)) SetCommand(action);
        // Cleared only after the rules have run, so the first decision can still react to the
        // start situation.
        SetSituation(AISituation::IAmOnStart, false);
        // A decision is also the moment a failed path may ask again.
        if (_retryPending) _retryAt = std::min(_retryAt, now);
    }
    // The flag is cleared before the new request, because a failing request sets it again in
    // OnPathComplete.
    if (_retryPending && now >= _retryAt) {
        _retryPending = false;
        UpdatePathWithNewTarget();
    }
    own->ExternalTargetPoint(_lookAtPosition);
    Sighting();
}

// Judges by displacement alone: about every 2 seconds the position is compared with the last
// sample, and less than 1 unit of movement sets IsCollision. A bot that stands still on purpose
// gets the flag too.
void AIController::CollisionCheck() {
    const engine::Vector3 position = GetTransform().Position();
    // Zero marks that no sample has been taken. The first call only records one, since there is
    // nothing to compare with yet.
    if (lastTimePosition == 0) {
        lastTimePosition = Now();
        lastStopPosition = position;
        return;
    }
    if (Now() - lastTimePosition > 2.0f) {
        lastTimePosition = Now();
        SetSituation(AISituation::IsCollision, engine::Vector3::Distance(lastStopPosition, position) < 1.0f);
        lastStopPosition = position;
    }
}

bool AIController::HasRocketHub() const {
    if (!tankController) return false;
    for (const WeaponPoint& hub : tankController->WeaponHubs)
        if (hub.weaponType == WeaponType::rocket) return true;
    return false;
}

void AIController::RefreshSituations() {
    AITracksController* steering = aiTracksController.Get();
    // Arrival is tested only while Move is set, so one arrival is handled once and not at each
    // later decision.
    if (Move && steering && steering->HasReachedPathTarget()) {
        SetSituation(AISituation::Move, false);
        // Stop also replaces lastAction. Without that, SetCommand would drop the next move as a
        // repeat if the rules chose the same action again.
        SetCommand(AIAction::Stop);
        // Only a trip that was started towards a checkpoint ends in IAmOnCheckPoint. A chase
        // clears MoveToCheckPoint in MoveTowards and so does not count as one.
        if (MoveToCheckPoint) {
            SetSituation(AISituation::MoveToCheckPoint, false);
            SetSituation(AISituation::IAmOnCheckPoint, true);
        }
    }
    // The slots change in each run, but the flags that the rules read follow them only here, at
    // decision time.
    if (!_visTankController && ISeeEnemyUnit) {
        SetSituation(AISituation::ISeeEnemyUnit, false);
        SetSituation(AISituation::INotSeeEnemyUnit, true);
    } else if (_visTankController && !ISeeEnemyUnit) {
        SetSituation(AISituation::ISeeEnemyUnit, true);
        SetSituation(AISituation::INotSeeEnemyUnit, false);
    }
    if (!_visHumanTankController && ISeeHumanEnemyUnit) {
        SetSituation(AISituation::ISeeHumanEnemyUnit, false);
        SetSituation(AISituation::INotSeeHumanEnemyUnit, true);
    } else if (_visHumanTankController && !ISeeHumanEnemyUnit) {
        SetSituation(AISituation::ISeeHumanEnemyUnit, true);
        SetSituation(AISituation::INotSeeHumanEnemyUnit, false);
    }
    // The flag lasts as long as the slot is filled, and Sighting empties the slot once the
    // attacker is destroyed or out of sight.
    SetSituation(AISituation::EnemyUnitHitMe, static_cast<bool>(_agresorTankController));
    if (IHaveRocket && !HasRocketHub()) SetSituation(AISituation::IHaveRocket, false);
    else if (!IHaveRocket) SetSituation(AISituation::IHaveRocket, false);
    // Once near, the flag is held for more than 2 seconds before the distance is measured again,
    // which keeps it from flickering at the edge of the range. A zero timer means that the hold
    // has not started. While the flag is false the distance is measured at each decision.
    if (IAmNearToEnemyUnit) {
        if (timeIAmNearToEnemyUnit == 0) {
            timeIAmNearToEnemyUnit = Now();
        } else if (Now() - timeIAmNearToEnemyUnit > 2.0f) {
            SetSituation(AISituation::IAmNearToEnemyUnit, IsTankNear());
            timeIAmNearToEnemyUnit = 0;
        }
    } else {
        SetSituation(AISituation::IAmNearToEnemyUnit, IsTankNear());
    }
}

// Any live tank other than the own one counts, whichever team it is on. Without a match manager or
// a vehicle the answer is false.
bool AIController::IsTankNear() const {
    GameManager* gm = GameManager::Instance();
    const VehicleController* own = tankController.Get();
    if (!gm || !own) return false;
    const engine::Vector3 ownPoint = LockPoint(own);
    bool near = false;
    gm->VisitLiveTanks([&](VehicleController* v) {
        near = v != own && engine::Vector3::Distance(LockPoint(v), ownPoint) < nearTankDistanc;
        // Returning false ends the visit at the first near tank. A further visit would overwrite
        // the result.
        return !near;
    });
    return near;
}

bool AIController::IsTankVisible(VehicleController* enemy) const {
    const VehicleController* own = tankController.Get();
    return own && IsTankVisibleFrom(LockPoint(own), enemy);
}

// The cheap tests come first and the ray is cast only for a target that passes them. The caller
// passes the eye point in, so that Sighting computes it once for all candidates.
bool AIController::IsTankVisibleFrom(engine::Vector3 ownPoint, VehicleController* enemy) const {
    const VehicleController* own = tankController.Get();
    if (!enemy || !own || enemy->IsDestroyed()) return false;
    const engine::Vector3 enemyPoint = LockPoint(enemy);
    const float sqr = (enemyPoint - ownPoint).SqrMagnitude();
    // Within 5 units (25 is the square) the target counts as seen without a ray, since the sight
    // line itself starts 5 units out and would begin at or past the target.
    if (sqr < 25.0f) return true;
    const float range = static_cast<float>(own->viewRange);
    // Comparing squares avoids a square root for each candidate.
    if (sqr > range * range) return false;
    return SightLineMeets(*enemy, ownPoint + engine::Vector3::up(), enemyPoint).has_value();
}

// The sight line starts 5 units out from the eye, past the own body, and reaches 3 units beyond
// the target, so that a target point just behind the body's surface still meets the body.
std::optional<engine::Vector3> AIController::SightLineMeets(const VehicleController& enemy, engine::Vector3 eye,
                                                            engine::Vector3 target) const {
    // With the target 20 units from the eye, the ray starts at 5, has 15 left to the target and is
    // cast over 18.
    const engine::Vector3 origin = engine::Vector3::MoveTowards(eye, target, 5.0f);
    const engine::Vector3 toTarget = target - origin;
    const float distance = toTarget.Magnitude();
    // MoveTowards does not overshoot, so a target 5 units or less from the eye leaves a distance
    // of 0. Returning here also avoids the division by zero below.
    if (distance <= 0) return target;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, toTarget / distance, hit, distance + 3.0f, raycastLayers)) return std::nullopt;
    // The collider's own transform is preferred because it names the exact part that was hit,
    // which may be a child deep inside the vehicle.
    const engine::Transform* hitTransform = hit.collider ? &hit.collider->GetTransform() : hit.transform.Get();
    // If the ray meets something that is not part of the enemy, such as a wall or another tank,
    // the enemy counts as hidden.
    if (!hitTransform || !enemy.IsItMyChild(hitTransform)) return std::nullopt;
    return hit.point;
}

void AIController::Sighting() {
    GameManager* gm = GameManager::Instance();
    const VehicleController* own = tankController.Get();
    if (!own) {
        // Without its vehicle the bot sees nothing.
        _visTankController = _visHumanTankController = _agresorTankController = {};
        return;
    }
    const engine::Vector3 ownPoint = LockPoint(own);
    // The slots may name one vehicle twice (the one in sight is often the one that hit), and the
    // search below may meet them again: each vehicle's line of sight is cast once a frame.
    std::vector<std::pair<const VehicleController*, bool>>& seen = sightedThisFrame_;
    // The list is a member that is emptied and refilled, so its memory is reused and not allocated
    // anew in each run.
    seen.clear();
    auto visible = [&](VehicleController* v) {
        for (const auto& [vehicle, result] : seen)
            if (vehicle == v) return result;
        const bool result = IsTankVisibleFrom(ownPoint, v);
        seen.emplace_back(v, result);
        return result;
    };
    auto keep = [&](engine::Ref<VehicleController>& slot) {
        // A slot is emptied as soon as its vehicle is destroyed or out of sight. For the attacker
        // this also makes room for HitMe to record a new one.
        if (slot && (slot->IsDestroyed() || !visible(slot.Get()))) slot = {};
    };
    keep(_visTankController);
    keep(_visHumanTankController);
    keep(_agresorTankController);
    // The search runs only while one of the two sight slots is empty. It does not look for an
    // attacker, because that slot is filled by HitMe.
    if (!gm || (_visTankController && _visHumanTankController)) return;
    const bool ownTeam = teamA();
    const bool needBot = !_visTankController, needHuman = !_visHumanTankController;
    // Takes the first visible enemy of each kind in visiting order, not the nearest one. AI
    // vehicles go to _visTankController and human ones to _visHumanTankController.
    gm->VisitLiveTanks([&](VehicleController* v) {
        if (v == own || !v->IsTankEnemy(ownTeam)) return true;
        const bool bot = v->IsAI();
        // A vehicle whose kind already has its slot filled is skipped before the costly sight
        // test.
        if (bot ? !needBot || _visTankController : !needHuman || _visHumanTankController) return true;
        if (!visible(v)) return true;
        (bot ? _visTankController : _visHumanTankController) = v;
        return !(_visTankController && _visHumanTankController);
    });
}

// Several situations are two names for one fact and write the same field with opposite sign:
// setting INotSeeEnemyUnit to true clears ISeeEnemyUnit. Write flags through this method so that
// such pairs stay in step.
void AIController::SetSituation(AISituation situation, bool value) {
    const bool before = IsSituationTrue(situation);
    switch (situation) {
    case AISituation::IAmOnStart: IAmOnStart = value; break;
    case AISituation::IAmOnCheckPoint: IAmOnCheckPoint = value; break;
    case AISituation::ISeeEnemyUnit: ISeeEnemyUnit = value; break;
    case AISituation::IAmNearToEnemyUnit: IAmNearToEnemyUnit = value; break;
    case AISituation::EnemyUnitHitMe: EnemyUnitHitMe = value; break;
    case AISituation::EnemyUnitHitMyTeamUnit: break;
    case AISituation::Wait: Wait = value; break;
    case AISituation::Move: Move = value; break;
    case AISituation::MoveToCheckPoint: MoveToCheckPoint = value; break;
    // Fire and NotFire are two separate fields, so both cases write both of them to keep them
    // opposite.
    case AISituation::Fire: Fire = value, NotFire = !value; break;
    case AISituation::INotSeeEnemyUnit: ISeeEnemyUnit = !value; break;
    case AISituation::FireRocket: FireRocket = value; break;
    case AISituation::IHaveRocket: IHaveRocket = value; break;
    case AISituation::Unlock: Unlock = value; break;
    case AISituation::Locked: Locked = value; break;
    case AISituation::Locking: Locking = value; break;
    case AISituation::IsCollision: IsCollision = value, IsNotCollision = !value; break;
    case AISituation::EnemyUnitNotHitMe: EnemyUnitHitMe = !value; break;
    case AISituation::MoveBack: MoveBack = value; break;
    case AISituation::IsNotCollision: break;
    case AISituation::NotFire: NotFire = value, Fire = !value; break;
    case AISituation::ISeeHumanEnemyUnit: ISeeHumanEnemyUnit = value; break;
    case AISituation::INotSeeHumanEnemyUnit: ISeeHumanEnemyUnit = !value; break;
    }
    // Traces one bot by its object name, and only when the value that can be read back has really
    // changed.
    if (GetGameObject().Name() == "MineRobot" && IsSituationTrue(situation) != before)
        engine::Log::Error(GetGameObject().Name() + ": Set situation: " + ToString(situation) + "  -  " +
                           (value ? "True" : "False"));
}

bool AIController::IsSituationTrue(AISituation situation) const {
    switch (situation) {
    case AISituation::IAmOnStart: return IAmOnStart;
    case AISituation::IAmOnCheckPoint: return IAmOnCheckPoint;
    case AISituation::ISeeEnemyUnit: return ISeeEnemyUnit;
    case AISituation::IAmNearToEnemyUnit: return IAmNearToEnemyUnit;
    case AISituation::EnemyUnitHitMe: return EnemyUnitHitMe;
    case AISituation::EnemyUnitHitMyTeamUnit: return true;
    case AISituation::Wait: return Wait;
    case AISituation::Move: return Move;
    case AISituation::MoveToCheckPoint: return MoveToCheckPoint;
    case AISituation::Fire: return Fire;
    // The negative is worked out from the positive field, so the two cannot contradict each other.
    case AISituation::INotSeeEnemyUnit: return !ISeeEnemyUnit;
    case AISituation::FireRocket: return FireRocket;
    case AISituation::IHaveRocket: return IHaveRocket;
    case AISituation::Unlock: return Unlock;
    case AISituation::Locked: return Locked;
    case AISituation::Locking: return Locking;
    case AISituation::IsCollision: return IsCollision;
    case AISituation::EnemyUnitNotHitMe: return !EnemyUnitHitMe;
    case AISituation::MoveBack: return MoveBack;
    case AISituation::IsNotCollision: return !IsCollision;
    case AISituation::NotFire: return NotFire;
    case AISituation::ISeeHumanEnemyUnit: return ISeeHumanEnemyUnit;
    case AISituation::INotSeeHumanEnemyUnit: return !ISeeHumanEnemyUnit;
    }
    return true;
}

void AIController::SetCommand(AIAction action) {
    // The swap happens before the comparison with lastAction, so for a rocket-only vehicle
    // FireToEnemy and FireRocketToEnemy count as the same action.
    if (haveOnlyRocket) {
        if (action == AIAction::FireToEnemy) action = AIAction::FireRocketToEnemy;
        else if (action == AIAction::FireToHumanEnemy) action = AIAction::FireRocketToHumanEnemy;
        else if (action == AIAction::FireToAgresor) action = AIAction::FireRocketToAgresor;
    }
    // Drops an action that repeats the one just before it, or each decision would queue the same
    // command again. Only one action is remembered: if a decision yields two different actions,
    // both pass again next time.
    if (action == lastAction) return;
    if (GetGameObject().Name() == "MineRobot")
        engine::Log::Error(std::string("Set command ") + ToString(action) + "  " + GetGameObject().Name());
    // Stored before the action is carried out. An action that finds no target is therefore not
    // tried again until a different one has come between.
    lastAction = action;
    switch (action) {
    case AIAction::MoveToRandomCheckPoint: {
        AIManager* manager = AIManager::Instance();
        const engine::Vector3 target = manager ? manager->ResolveRandomCheckPointPosition(this, false) : engine::Vector3::zero();
        // The zero point stands for "no checkpoint". UpdatePath reads a zero pathTo in the same
        // way.
        if (target == engine::Vector3::zero()) {
            engine::Log::Warning("AIController: " + GetGameObject().Name() + " finds no checkpoint to move to");
            break;
        }
        // Move is not set in this case. OnPathComplete sets it once there is a path to follow.
        QueueMove(target);
        if (IAmOnStart) SetSituation(AISituation::IAmOnStart, false);
        if (IAmOnCheckPoint) SetSituation(AISituation::IAmOnCheckPoint, false);
        SetSituation(AISituation::MoveToCheckPoint, true);
        SetSituation(AISituation::Wait, false);
        break;
    }
    case AIAction::MoveToEnemyUnit:
    case AIAction::MoveToHumanEnemyUnit:
    case AIAction::MoveToAgresor:
        if (VehicleController* enemy = SlotOf(action)) MoveTowards(enemy);
        break;
    case AIAction::MoveBack:
        DoCommand(std::make_unique<AICommand_MoveBack>(1.0f));
        // Driving back requests no path, so no callback will set Move and it has to be set here.
        SetSituation(AISituation::Move, true);
        SetSituation(AISituation::Wait, false);
        break;
    case AIAction::FireToEnemy:
    case AIAction::FireToHumanEnemy:
    case AIAction::FireToAgresor:
        if (VehicleController* enemy = SlotOf(action)) FireAt(enemy);
        break;
    case AIAction::FireRocketToEnemy:
    case AIAction::FireRocketToHumanEnemy:
    case AIAction::FireRocketToAgresor:
        // A lock in progress is left alone, because LockOn would finish it and start again from
        // the beginning.
        if (IsActiveCommand<AICommand_RocketLocking>()) break;
        SetSituation(AISituation::FireRocket, true);
        // The slot may be empty here, and FireRocketAt ignores a null target.
        FireRocketAt(SlotOf(action));
        break;
    case AIAction::Stop:
        // The command is only marked as finished. It leaves the list in a later Update.
        FinishActiveCommand(typeid(AICommand_Move));
        SetSituation(AISituation::Wait, true);
        break;
    case AIAction::StopFire:
        SetSituation(AISituation::Fire, false);
        FinishActiveCommand(typeid(AICommand_FireAt));
        break;
    case AIAction::StopFireRocket:
        SetSituation(AISituation::FireRocket, false);
        FinishActiveCommand(typeid(AICommand_FireRocketAt));
        break;
    case AIAction::Locked: LockOn(VisibleTank()); break;
    case AIAction::Unlock: FinishActiveCommand(typeid(AICommand_RocketLocking)); break;
    case AIAction::StopMoveBack:
        FinishActiveCommand(typeid(AICommand_MoveBack));
        SetSituation(AISituation::Move, false);
        SetSituation(AISituation::Wait, true);
        break;
    case AIAction::RotateBack: {
        const engine::Transform& t = GetTransform();
        const float r = engine::Random::Range(-2.0f, 2.0f);
        const float a = engine::Random::Range(0.0f, 1.0f), b = engine::Random::Range(0.0f, 1.0f);
        // The random numbers are drawn here and passed in, so the choice of the target point
        // depends on nothing but its arguments.
        QueueMove(RotateBackTarget(t.Position(), t.Right(), t.Forward(), r, a, b));
        break;
    }
    case AIAction::None:
    case AIAction::MoveToEnemyPortal:
    case AIAction::MoveToMyPortal:
    case AIAction::MoveToTeleport:
    case AIAction::LookToEnemyUnit:
    case AIAction::Wait: break;
    }
}

// Splits r, drawn from -2 to 2, into four equal ranges: -1.5 goes 15 units left, -0.5 goes 15
// right and 0.5 goes 15 back. From 1 upwards the way is 10 units along (a, 0, b) in world axes, so
// a = 0.6 and b = 0.8 move the point by (6, 0, 8).
engine::Vector3 AIController::RotateBackTarget(engine::Vector3 position, engine::Vector3 right, engine::Vector3 forward,
                                               float r, float a, float b) {
    if (r < -1) return position - right * 15.0f;
    if (r < 0) return position + right * 15.0f;
    if (r < 1) return position - forward * 15.0f;
    const engine::Vector3 quarter(a, 0, b);
    // If a and b are both 0 there is no direction to normalize, and the bot's own position is
    // returned.
    return quarter.SqrMagnitude() > 0 ? position + quarter.Normalized() * 10.0f : position;
}

VehicleController* AIController::SlotOf(AIAction action) const {
    // Stays null for an action that has no target slot, as well as for one whose slot is empty.
    VehicleController* slot = nullptr;
    switch (action) {
    case AIAction::MoveToEnemyUnit:
    case AIAction::FireToEnemy:
    case AIAction::FireRocketToEnemy: slot = VisibleTank(); break;
    case AIAction::MoveToHumanEnemyUnit:
    case AIAction::FireToHumanEnemy:
    case AIAction::FireRocketToHumanEnemy: slot = VisibleHumanTank(); break;
    case AIAction::MoveToAgresor:
    case AIAction::FireToAgresor:
    case AIAction::FireRocketToAgresor: slot = Aggressor(); break;
    default: break;
    }
    // A rule table that pairs these actions with the wrong situations must not send the bot to the
    // zero point or shoot at nothing.
    if (!slot && action != AIAction::FireRocketToEnemy && action != AIAction::FireRocketToHumanEnemy &&
        action != AIAction::FireRocketToAgresor)
        engine::Log::Warning("AIController: " + GetGameObject().Name() + " " + ToString(action) +
                             " without a target; no command");
    return slot;
}

void AIController::QueueMove(engine::Vector3 target) {
    DoCommand(std::make_unique<AICommand_Move>(target));
    // UpdatePath takes its target from pathTo, so this has to be stored before the call.
    pathTo = target;
    UpdatePath();
}

void AIController::MoveTowards(VehicleController* enemy) {
    // Ends an earlier move first, so that a chase replaces the old trip and does not run beside
    // it.
    FinishActiveCommand(typeid(AICommand_Move));
    const engine::Vector3 p = enemy->GetTransform().Position();
    // From x = 0, an enemy at x = 300 gives the target x = 200. An enemy at x = 60 gives x = -40,
    // behind the bot, so a bot that is too close backs off to regain the 100 units.
    const engine::Vector3 toEnemy = p - GetTransform().Position();
    // The point 100 units short of the enemy on the line from the bot.
    const engine::Vector3 target = toEnemy.SqrMagnitude() > 0 ? p - toEnemy.Normalized() * 100.0f : p;
    QueueMove(target);
    SetSituation(AISituation::MoveBack, false);
    SetSituation(AISituation::Wait, false);
    SetSituation(AISituation::MoveToCheckPoint, false);
    SetSituation(AISituation::Move, true);
}

void AIController::FireAt(VehicleController* enemy) {
    // Ends any earlier gun command, so the bot does not go on firing at two targets at once.
    FinishActiveCommand(typeid(AICommand_FireAt));
    DoCommand(std::make_unique<AICommand_FireAt>(this, enemy));
    SetSituation(AISituation::Fire, true);
}

void AIController::FireRocketAt(VehicleController* enemy) {
    if (enemy && tankController && tankController->rocketLocking()) LockOn(enemy);
}

void AIController::LockOn(VehicleController* enemy) {
    // Callers hand over slots that may be empty, and a vehicle may have no rocket locking, so both
    // cases end here without touching a running lock.
    if (!enemy || !tankController || !tankController->rocketLocking()) return;
    FinishActiveCommand(typeid(AICommand_RocketLocking));
    DoCommand(std::make_unique<AICommand_RocketLocking>(this, enemy));
}

void AIController::DoCommand(std::unique_ptr<AICommand> command) {
    if (!command) return;
    if (engine::Application::IsEditor())
        engine::Log::Info(std::string("AIController DoCommand: ") + command->ClassName() + "  Vehicle: " + GetGameObject().Name());
    // The list takes ownership of the command. The back pointer is set before that, so it is in
    // place by the time a command in the list is updated.
    command->_controller = this;
    _activeCommands.push_back(std::move(command));
}

// Marks all commands of exactly this type; a class derived from it does not match, because typeid
// compares the dynamic type. Nothing is erased here, so a command may call this while the update
// loop is walking the list.
void AIController::FinishActiveCommand(const std::type_info& commandType) {
    for (const auto& c : _activeCommands) {
        const AICommand& command = *c;
        if (typeid(command) == commandType) c->Finish();
    }
}

void AIController::SetGoal(std::shared_ptr<AIGoal> /*goal*/) {}

void AIController::InitStates() {
    // The table holds factories, not states, so each change of state starts with a fresh object. A
    // second call does nothing.
    if (!_stateDict.empty()) return;
    _stateDict["Start"] = [] { return std::make_shared<AIState_Start>(); };
    _stateDict["Move"] = [] { return std::make_shared<AIState_Move>(); };
    _stateDict["Wait"] = [] { return std::make_shared<AIState_Wait>(); };
}

// Only notes the wish; UpdateState makes the change. A state can therefore ask for its successor
// from its own Update without being destroyed in the middle of it. A second request before the
// change replaces the first, and InitStates must have run or each name is unknown.
void AIController::GoToState(const std::string& stateName) {
    auto it = _stateDict.find(stateName);
    if (it == _stateDict.end()) {
        engine::Log::Error("Unknown AI state: " + stateName);
        return;
    }
    _pendingState = it->second();
    _pendingState->aiController = this;
}

void AIController::UpdateState() {
    if (_pendingState) {
        // The old state leaves before the new one takes its place and enters. The pending slot is
        // empty by the time OnEnter runs, so a request made there is kept for the next call.
        if (_activeState) _activeState->OnLeave();
        _activeState = std::move(_pendingState);
        _pendingState.reset();
        _activeState->OnEnter();
    }
    for (std::size_t i = 0; i < _activeCommands.size();) {
        if (_activeCommands[i]->IsFinished()) {
            _activeCommands.erase(_activeCommands.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        _activeCommands[i]->Update();
        ++i;
    }
    if (_activeState) _activeState->Update();
}

AICommand* AIController::IssueCommand(std::unique_ptr<AICommand> command) {
    // The plain pointer is taken before ownership moves into the list. The caller may use it only
    // until the finished command is erased, and gets null back for a null command.
    AICommand* raw = command.get();
    DoCommand(std::move(command));
    if (raw && _activeState) _activeState->OnCommand(raw);
    return raw;
}

void AIController::HitMe(VehicleController* vhc) {
    // The first attacker is kept and later ones are ignored until Sighting empties the slot, so
    // the bot does not switch targets with each hit.
    if (!_agresorTankController) _agresorTankController = vhc;
}

float AIController::ScatteringOfShotting() const {
    // A larger setting gives 0 more often: at 4.5 about half the calls return 0 and the rest 15,
    // and at 9 nearly all return 0.
    return engine::Random::Range(0.0f, 9.0f) < scatteringOfShotting ? 0.0f : 15.0f;
}

void AIController::UpdatePath() {
    if (pathTo == engine::Vector3::zero()) return;
    platform::PathSeeker* seeker = _seeker.Get();
    if (!seeker) return;
    // The result can arrive after this controller is gone. The callback therefore holds a Ref and
    // checks it, where a plain this could dangle.
    engine::Ref<AIController> self = this;
    seeker->StartPath(GetTransform().Position(), pathTo, [self](const platform::NavPath& path) {
        if (AIController* c = self.Get()) c->OnPathComplete(path);
    });
}

void AIController::UpdatePathWithNewTarget() {
    AIManager* manager = AIManager::Instance();
    // Picks a new target, since asking for the one that just failed would probably fail again.
    // Without a manager it takes a random point around the world origin.
    pathTo = manager ? manager->FindNewTargetPos(this) : AIManager::GenerateRandomPositionAround(engine::Vector3::zero(), this);
    UpdatePath();
}

void AIController::OnPathComplete(const platform::NavPath& path) {
    if (path.error) {
        // One line per run of failures, and the next request waits: an unreachable target would
        // otherwise cost a request and a line every frame.
        if (!_failureLogged) engine::Log::Info("Update Path error " + path.errorLog + "  " + GetGameObject().Name());
        _failureLogged = true;
        _retryPending = true;
        _retryAt = Now() + FailedPathRetryDelay;
        return;
    }
    // A success ends the run of failures, so the next failure is logged again, and it cancels a
    // retry that is still waiting.
    _failureLogged = false;
    _retryPending = false;
    SetSituation(AISituation::Move, true);
    if (AITracksController* steering = aiTracksController.Get()) steering->FollowNewPath(path.vectorPath);
    if (GetGameObject().Name() == "MineRobot")
        engine::Log::Error("AI Path complete, len = " + std::to_string(path.vectorPath.size()));
}

void AIController::LookAtVisibleTank() {
    // With no tank in sight the last look point stays as it is.
    if (VehicleController* v = _visTankController.Get()) _lookAtPosition = v->GetTransform().Position();
}

// Picks a point 1000 units away at the bot's own height, so the look stays level. An angle of 0
// gives a point along +x, and a quarter turn gives one along +z.
void AIController::GenerateRandomLookAtPosition() {
    const engine::Vector3 p = GetTransform().Position();
    const float a = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    _lookAtPosition = {p.x + 1000.0f * std::cos(a), p.y, p.z + 1000.0f * std::sin(a)};
}

// The result is a fixed world point. It does not turn with the vehicle, so the call has to be
// repeated to keep looking ahead.
void AIController::LookAhead() { _lookAtPosition = GetTransform().Position() + GetTransform().Forward() * 1000.0f; }

// Measures over the ground and ignores height: offsets of 3 in x and 4 in z give 5 at any
// difference in y. A null argument gives 0, which reads the same as standing on the spot.
float AIController::DistanceTo(const AIController* other) const {
    if (!other) return 0;
    const engine::Vector3 a = GetTransform().Position(), b = other->GetTransform().Position();
    return std::hypot(a.x - b.x, a.z - b.z);
}

float AIController::DistanceTo(const VehicleController* other) const {
    if (!other) return 0;
    const engine::Vector3 a = GetTransform().Position(), b = other->GetTransform().Position();
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Unlike IsTankVisibleFrom, this aims at a random point of the target, so a partly covered enemy
// is seen on some calls and missed on others. visTankPoint is written only when the result is
// true.
bool AIController::CheckVisibility(VehicleController* enemyTankCtrl, engine::Vector3& visTankPoint) const {
    const VehicleController* own = tankController.Get();
    if (!enemyTankCtrl || !own) return false;
    const engine::Transform& enemy = enemyTankCtrl->GetTransform();
    const engine::Vector3 ownPosition = GetTransform().Position();
    const engine::Vector3 enemyPosition = enemy.Position();
    const float sqr = (enemyPosition - ownPosition).SqrMagnitude();
    if (sqr < 25.0f) {
        visTankPoint = enemyPosition;
        return true;
    }
    const float range = static_cast<float>(own->viewRange);
    if (sqr > range * range) return false;
    // Supplies the extents when there are no settings. It has to live as long as the reference
    // below, which may be bound to it.
    const AISettings defaults;
    const AISettings& extents = _settings ? *_settings : defaults;
    const engine::Vector3 raised = ownPosition + engine::Vector3::up();
    const engine::Vector3 d = enemyPosition - raised;
    // Only the spread across the line of sight matters: a point nearer or further along it is met
    // by the same ray.
    engine::Vector3 forward = enemy.Forward() * extents.visForwardExtent;
    engine::Vector3 right = enemy.Right() * extents.visRightExtent;
    const engine::Vector3 up = enemy.Up() * extents.visUpExtent;
    // Takes out the part that runs along the sight line. For an enemy facing the bot the forward
    // extent shrinks to almost nothing, while for one standing sideways it stays almost whole.
    forward = forward - engine::Vector3::Project(forward, d);
    right = right - engine::Vector3::Project(right, d);
    // Sideways the point may fall on either side of the centre, but the upward share runs from 0.5
    // to 1, so the aim stays above the enemy's position along its own up axis.
    const engine::Vector3 aim = enemyPosition + forward * engine::Random::Range(-1.0f, 1.0f) +
                                right * engine::Random::Range(-1.0f, 1.0f) + up * engine::Random::Range(0.5f, 1.0f);
    std::optional<engine::Vector3> met = SightLineMeets(*enemyTankCtrl, raised, aim);
    if (!met) return false;
    // Reports where the ray met the body, which can differ from the random point it was aimed at.
    visTankPoint = *met;
    return true;
}

// Does not look for duplicates, and ClearProximity with a tank removes one entry per call. After
// two adds and one clear the tank still counts as near, so adds and clears must come in pairs.
void AIController::AddProximity(VehicleController* tank) { _proximityTanks.emplace_back(tank); }
void AIController::ClearProximity(VehicleController* tank) {
    auto it = std::find_if(_proximityTanks.begin(), _proximityTanks.end(), [&](const auto& r) { return r.Get() == tank; });
    if (it != _proximityTanks.end()) _proximityTanks.erase(it);
}
void AIController::ClearProximity() { _proximityTanks.clear(); }
bool AIController::InProximity(VehicleController* tank) const {
    return std::any_of(_proximityTanks.begin(), _proximityTanks.end(), [&](const auto& r) { return r.Get() == tank; });
}
// An index out of range gives null, and so can an entry whose vehicle no longer exists, since
// entries stay until they are cleared. Callers have to check the result.
VehicleController* AIController::GetProximity(int i) const {
    return i >= 0 && i < GetProximityCount() ? _proximityTanks[static_cast<std::size_t>(i)].Get() : nullptr;
}

} // namespace zv
