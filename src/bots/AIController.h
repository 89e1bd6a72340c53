#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "bots/AICommand.h"
#include "bots/AISettings.h"
#include "bots/ExpertSystem.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::platform {
class PathSeeker;
struct NavPath;
}

namespace zv {

class AIGoal;
class AIState;
class AITracksController;
class VehicleController;

// The situations a bot keeps, by the values the rule engine names them with.
enum class AISituation {
    IAmOnStart = 0,
    IAmOnCheckPoint = 1,
    ISeeEnemyUnit = 2,
    IAmNearToEnemyUnit = 3,
    EnemyUnitHitMe = 4,
    EnemyUnitHitMyTeamUnit = 5,
    Wait = 6,
    Move = 7,
    MoveToCheckPoint = 8,
    Fire = 9,
    INotSeeEnemyUnit = 10,
    FireRocket = 11,
    IHaveRocket = 12,
    Unlock = 13,
    Locked = 14,
    Locking = 15,
    IsCollision = 16,
    EnemyUnitNotHitMe = 17,
    MoveBack = 18,
    IsNotCollision = 19,
    NotFire = 20,
    ISeeHumanEnemyUnit = 21,
    INotSeeHumanEnemyUnit = 22,
};
const char* ToString(AISituation situation);

// The brain of a bot vehicle: works one frame in six at its own phase, decides every few seconds
// from its situations, keeps its three target slots, points the turret at its look-at point and
// asks the path finding for paths that the steering follows.
class AIController : public engine::Component {
public:
    // After a failed path the next request waits this long, so an unreachable target costs one
    // request a second rather than one a frame.
    static constexpr float FailedPathRetryDelay = 1.0f;

    // On the 0 to 9 scale: how often the bot's shots go where it aims (9 always, 0 never).
    float scatteringOfShotting = 30;
    float nearTankDistanc = 15;
    int maxUpdateIndex = 6;
    std::string settingsName = "default";
    std::vector<std::unique_ptr<AICommand>> _activeCommands;
    int updateIndex = 0;
    int actualUpdateIndex = 0;
    int raycastLayers = 0;
    bool haveOnlyRocket = true;
    bool isStarted = false;
    float TimeToNewCommand = 3;
    float LastTimeCommand = 0;
    engine::Vector3 lastStopPosition;
    float lastTimePosition = 0;
    AIAction lastAction = AIAction::None;
    engine::Vector3 pathTo;
    float timeIAmNearToEnemyUnit = 0;

    // The situation flags; the mirrored ones are read through IsSituationTrue.
    bool IAmOnStart = true, IAmOnCheckPoint = false, Move = false, Wait = false, ISeeEnemyUnit = false,
         ISeeHumanEnemyUnit = false, MoveToCheckPoint = false, Fire = false, FireRocket = false, IHaveRocket = true,
         Locking = false, Locked = false, Unlock = true, IAmNearToEnemyUnit = false, IsCollision = false,
         EnemyUnitHitMe = false, MoveBack = false, IsNotCollision = true, NotFire = true;

    // The bot's own vehicle and steering.
    engine::Ref<VehicleController> tankController;
    engine::Ref<AITracksController> aiTracksController;
    AITracksController* trackController() const { return aiTracksController.Get(); }
    const std::shared_ptr<AISettings>& settings() const { return _settings; }
    void settings(std::shared_ptr<AISettings> value) { _settings = std::move(value); }
    bool teamA() const;
    VehicleController* VisibleTank() const { return _visTankController.Get(); }
    VehicleController* VisibleHumanTank() const { return _visHumanTankController.Get(); }
    VehicleController* Aggressor() const { return _agresorTankController.Get(); }
    engine::Vector3 lookAtPosition() const { return _lookAtPosition; }
    void lookAtPosition(engine::Vector3 value) { _lookAtPosition = value; }
    platform::PathSeeker* Seeker() const { return _seeker.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsEnemy(const AIController* other) const;
    bool IsEnemy(const VehicleController* other) const;
    void StartPlayer() { isStarted = true; }
    void StopPlayer() { isStarted = false; }
    void SetAITrackController();

    void SetSituation(AISituation situation, bool value);
    bool IsSituationTrue(AISituation situation) const;
    // Turns one action into commands, path requests and situations. An action repeating the last
    // one does nothing.
    void SetCommand(AIAction action);
    void DoCommand(std::unique_ptr<AICommand> command);
    // Where a turn-back heads for a draw r in [-2, 2]: left, right or behind 15 units, or 10 units
    // along (a, 0, b) for r of 1 and above.
    static engine::Vector3 RotateBackTarget(engine::Vector3 position, engine::Vector3 right, engine::Vector3 forward,
                                            float r, float a, float b);
    // Finishes every command of exactly this class, finished or not.
    void FinishActiveCommand(const std::type_info& commandType);
    // The generic forms match the exact class only.
    template <class T>
    bool IsActiveCommand() const;
    template <class T>
    bool IsActiveCommandFinished() const;
    template <class T>
    T* GetActiveCommand() const;
    template <class T>
    T* UpdateActiveCommand();
    // Finishes only the first command of the class.
    template <class T>
    void FinishActiveCommand();

    // The goal and state layer, out of play: this controller keeps no goal and builds no states
    // unless a controller that wires the layer in does.
    virtual void SetGoal(std::shared_ptr<AIGoal> goal);
    AIGoal* Goal() const { return pGoal.get(); }
    // A goal may hand over to another while it runs; callers hold it through this.
    std::shared_ptr<AIGoal> GoalPtr() const { return pGoal; }
    void InitStates();
    void GoToState(const std::string& stateName);
    void UpdateState();
    AIState* ActiveState() const { return _activeState.get(); }
    // Queues the command and offers it to the active state, as a wired-in goal issues commands.
    AICommand* IssueCommand(std::unique_ptr<AICommand> command);
    void HitMe(VehicleController* vhc);
    // Every reading a new roll: 0 when a draw from 0 to 9 falls below scatteringOfShotting, else 15.
    float ScatteringOfShotting() const;
    float GetScatering() const { return ScatteringOfShotting(); }

    bool IsTankVisible(VehicleController* enemyTankCtrl) const;
    bool IsTankNear() const;

    void UpdatePath();
    void UpdatePathWithNewTarget();
    void OnPathComplete(const platform::NavPath& path);

    void LookAtVisibleTank();
    void GenerateRandomLookAtPosition();
    void LookAhead();
    float DistanceTo(const AIController* other) const;
    float DistanceTo(const VehicleController* other) const;
    // A line of sight to a random point of the enemy's body (within the settings' visibility
    // extents): true with the point it met, or with the enemy's position up close.
    bool CheckVisibility(VehicleController* enemyTankCtrl, engine::Vector3& visTankPoint) const;

    void AddProximity(VehicleController* tank);
    void ClearProximity(VehicleController* tank);
    void ClearProximity();
    bool InProximity(VehicleController* tank) const;
    int GetProximityCount() const { return static_cast<int>(_proximityTanks.size()); }
    VehicleController* GetProximity(int i) const;

    // The aggressivity (0 to 100) of the host's bots of the vehicle's matchmaking group, as shot
    // accuracy: 0 for a negative value, else value / 100 * 9, capped at 9.
    static float ScatteringFromAggressivity(int aggressivity);

protected:
    std::shared_ptr<AIGoal> pGoal;

private:
    // Where the sight line from the eye towards the target meets the enemy's body, if it does.
    std::optional<engine::Vector3> SightLineMeets(const VehicleController& enemy, engine::Vector3 eye,
                                                  engine::Vector3 target) const;
    // A move or fire action needs its target slot filled; says so once per action taken.
    VehicleController* SlotOf(AIAction action) const;
    void MoveTowards(VehicleController* enemy);
    void QueueMove(engine::Vector3 target);
    void FireAt(VehicleController* enemy);
    void FireRocketAt(VehicleController* enemy);
    void LockOn(VehicleController* enemy);
    void CollisionCheck();
    void RefreshSituations();
    void Sighting();
    // IsTankVisible with the own lock point already found, as the sighting asks it of many enemies.
    bool IsTankVisibleFrom(engine::Vector3 ownPoint, VehicleController* enemy) const;
    bool IsIdleForGood();
    bool HasRocketHub() const;

    std::shared_ptr<AISettings> _settings;
    // The sighting's answers of this working frame, kept to spare an allocation a frame.
    std::vector<std::pair<const VehicleController*, bool>> sightedThisFrame_;
    engine::Ref<platform::PathSeeker> _seeker;
    engine::Vector3 _lookAtPosition;
    engine::Ref<VehicleController> _visTankController;
    engine::Ref<VehicleController> _visHumanTankController;
    engine::Ref<VehicleController> _agresorTankController;
    std::vector<engine::Ref<VehicleController>> _proximityTanks;
    bool _idleLogged = false;
    bool _retryPending = false;
    float _retryAt = 0;
    bool _failureLogged = false;
    std::map<std::string, std::function<std::shared_ptr<AIState>()>> _stateDict;
    std::shared_ptr<AIState> _activeState;
    std::shared_ptr<AIState> _pendingState;
};

// Through a plain reference: a type test on a dereferenced smart pointer reads as a call with side
// effects to the compiler.
template <class T>
bool IsCommandOf(const AICommand& command) {
    return typeid(command) == typeid(T);
}

template <class T>
bool AIController::IsActiveCommand() const {
    for (const auto& c : _activeCommands)
        if (IsCommandOf<T>(*c)) return true;
    return false;
}

template <class T>
bool AIController::IsActiveCommandFinished() const {
    for (const auto& c : _activeCommands)
        if (IsCommandOf<T>(*c)) return c->IsFinished();
    return false;
}

template <class T>
T* AIController::GetActiveCommand() const {
    for (const auto& c : _activeCommands)
        if (IsCommandOf<T>(*c) && !c->IsFinished()) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T>
T* AIController::UpdateActiveCommand() {
    T* command = GetActiveCommand<T>();
    if (command) command->Update();
    return command;
}

template <class T>
void AIController::FinishActiveCommand() {
    for (const auto& c : _activeCommands)
        if (IsCommandOf<T>(*c)) {
            c->Finish();
            return;
        }
}

} // namespace zv
