/*
 * Drives a bot through three states, one for the start, one for waiting and one for travelling,
 * and turns its commands into state changes and navigation paths. A command enters through
 * OnCommand, where a state may switch or plan a path before the base class activates the command,
 * provided the state's list names its class. Update advances the active commands and asks the
 * controller's goal for a new one when the bot has nothing to wait for or sees an enemy; a hit
 * asks too. Paths return through a callback and go to the steering component, which does the
 * driving. The derived states need aiController set before any call.
 */
#include "bots/AIState.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "bots/AICommands.h"
#include "bots/AIController.h"
#include "bots/AIGoal.h"
#include "bots/AIManager.h"
#include "bots/AITracksController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "platform/PathFinding.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
float Now() { return engine::Time::TimeSinceStart(); }

// Compares the text of the exact class name, so a class derived from a listed one passes only if
// its own ClassName is listed.
template <std::size_t N>
bool Listed(const AICommand& command, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return std::strcmp(n, command.ClassName()) == 0; });
}
bool Is(const AICommand* command, const char* className) {
    return command && std::strcmp(command->ClassName(), className) == 0;
}

// Does nothing without a controller or a goal. The local shared pointer keeps the goal alive until
// the request returns, even if the controller drops it meanwhile.
void Ask(AIState* state, AIGoal::RequestReason reason, AICommand* command = nullptr) {
    if (std::shared_ptr<AIGoal> goal = state->aiController ? state->aiController->GoalPtr() : nullptr)
        goal->RequestCommand(state, reason, command);
}

// A hit on this bot's vehicle by some other vehicle.
bool HitOnMe(const AIState& state, AICommand* command) {
    auto* hit = dynamic_cast<AICommand_Hit*>(command);
    const VehicleController* mine = state.aiController ? state.aiController->tankController.Get() : nullptr;
    return hit && mine && hit->Target() == mine && hit->Instigator() != mine;
}

// The fire command when there is one, else the look-around.
void UpdateAim(AIController& c) {
    if (!c.UpdateActiveCommand<AICommand_FireAt>()) c.UpdateActiveCommand<AICommand_LookAround>();
}
} // namespace

AIState::AIState() {
    if (engine::Application::IsEditor()) engine::Log::Info("AIState created: AIState");
}

// The overriding states call this last, so a state change or a new path comes before the
// activation. Supports is virtual: the list of the state that received the command decides, even
// when that state has just been left.
void AIState::OnCommand(AICommand* command) {
    if (command && !command->IsActive() && !command->IsFinished()) ActivateSupported(command);
}

void AIState::ActivateSupported(AICommand* command) {
    if (command && Supports(*command)) command->Activate();
}

bool AIState::Supports(const AICommand& command) const {
    static const char* const supported[] = {"AICommand_ChangeGoal"};
    return Listed(command, supported);
}

// The lists add up along the class chain, which is how AICommand_ChangeGoal passes here and in the
// states below.
bool AIState_Start::Supports(const AICommand& command) const {
    static const char* const supported[] = {"AICommand_Stop", "AICommand_Move", "AICommand_Follow", "AICommand_LookAround"};
    return Listed(command, supported) || AIState::Supports(command);
}

void AIState_Start::OnCommand(AICommand* command) {
    if (Is(command, "AICommand_Stop")) aiController->GoToState("Wait");
    else if (Is(command, "AICommand_Move") || Is(command, "AICommand_Follow")) aiController->GoToState("Move");
    AIState::OnCommand(command);
}

bool AIState_Wait::Supports(const AICommand& command) const {
    static const char* const supported[] = {"AICommand_Stop",       "AICommand_Move",   "AICommand_Follow",
                                            "AICommand_LookAround", "AICommand_FireAt", "AICommand_PauseMove"};
    return Listed(command, supported) || AIState::Supports(command);
}

void AIState_Wait::OnEnter() {
    // A path left in the steering component would keep the vehicle driving while the bot waits.
    if (AITracksController* steering = aiController->trackController()) steering->ClearPath();
}

void AIState_Wait::OnLeave() {
    // A Stop cut short by a Move or Follow must not stay active in the next state.
    if (AICommand_Stop* stop = aiController->GetActiveCommand<AICommand_Stop>()) stop->Finish();
}

void AIState_Wait::Update() {
    // A running Stop holds the request back; without one, the goal is asked again on each update
    // until a command arrives.
    if (!aiController->UpdateActiveCommand<AICommand_Stop>()) Ask(this, AIGoal::RequestReason::Waiting);
    UpdateAim(*aiController);
    if (aiController->VisibleTank()) Ask(this, AIGoal::RequestReason::EnemyVisible);
}

void AIState_Wait::OnCommand(AICommand* command) {
    if (Is(command, "AICommand_Move") || Is(command, "AICommand_Follow")) aiController->GoToState("Move");
    else if (HitOnMe(*this, command)) Ask(this, AIGoal::RequestReason::HitByEnemy, command);
    AIState::OnCommand(command);
}

bool AIState_Move::Supports(const AICommand& command) const {
    static const char* const supported[] = {"AICommand_Stop",       "AICommand_Move",   "AICommand_MoveBack",
                                            "AICommand_Follow",     "AICommand_LookAround", "AICommand_FireAt",
                                            "AICommand_PauseMove"};
    return Listed(command, supported) || AIState::Supports(command);
}

void AIState_Move::OnEnter() {
    SetupPath(nullptr);
    startPos = aiController->GetTransform().Position();
}

void AIState_Move::OnLeave() {
    isFinished = true;
    aiController->FinishActiveCommand(typeid(AICommand_Move));
    aiController->FinishActiveCommand(typeid(AICommand_Follow));
}

// Picks the target in order: the given command, the active Move, then the active Follow. A Follow
// aims at a point around its target, between the two distances of the settings, 25 and 50 when the
// controller has none.
void AIState_Move::SetupPath(AICommand* command) {
    engine::Vector3 target;
    const AISettings defaults;
    const AISettings& s = aiController->settings() ? *aiController->settings() : defaults;
    if (!command) command = aiController->GetActiveCommand<AICommand_Move>();
    if (!command) command = aiController->GetActiveCommand<AICommand_Follow>();
    if (auto* move = dynamic_cast<AICommand_Move*>(command)) target = move->TargetPos();
    else if (auto* follow = dynamic_cast<AICommand_Follow*>(command)) target = follow->GetPosAround(s.minDistanceToEnemy, s.maxDistanceToEnemy);
    // The zero vector stands for no target. Returning here leaves pathTo and the path being driven
    // as they were.
    if (target == engine::Vector3::zero()) {
        engine::Log::Info("SetupPath: GetTargetPos failed.");
        return;
    }
    pathTo = target;
    RequestPath();
}

void AIState_Move::RequestPath() {
    platform::PathSeeker* seeker = aiController->Seeker();
    if (!seeker || pathTo == engine::Vector3::zero()) return;
    // The callback may come after the state is gone, so it holds a weak pointer and drops the
    // answer then. This needs the state to be owned by a shared_ptr; otherwise the weak pointer is
    // empty and no path is ever taken.
    std::weak_ptr<AIState> self = weak_from_this();
    seeker->StartPath(aiController->GetTransform().Position(), pathTo, [self](const platform::NavPath& path) {
        if (auto state = std::static_pointer_cast<AIState_Move>(self.lock())) state->OnPathComplete(path);
    });
}

void AIState_Move::OnPathComplete(const platform::NavPath& path) {
    // An answer that arrives after leaving must not set the vehicle moving again.
    if (isFinished) return;
    if (path.error) {
        const engine::Vector3 p = pathTo;
        engine::Log::Warning(aiController->GetGameObject().Name() + " AI Path to (" + std::to_string(p.x) + ", " +
                             std::to_string(p.y) + ", " + std::to_string(p.z) + ") failed errorLog: " + path.errorLog);
        AIManager* manager = AIManager::Instance();
        // A failed path is tried again with another target. Without a manager the target becomes
        // zero, and RequestPath ends the retries.
        pathTo = manager ? manager->FindNewTargetPos(aiController) : engine::Vector3::zero();
        RequestPath();
        return;
    }
    if (AITracksController* steering = aiController->trackController()) steering->FollowNewPath(path.vectorPath);
}

void AIState_Move::Update() {
    AIController& c = *aiController;
    c.UpdateActiveCommand<AICommand_Move>();
    c.UpdateActiveCommand<AICommand_Follow>();
    UpdateAim(c);
    AITracksController* steering = c.trackController();
    // Arrival ends the travel commands, but not during a pause, which leaves them to be resumed.
    if (!c.GetActiveCommand<AICommand_PauseMove>() && steering && steering->HasReachedPathTarget()) {
        c.FinishActiveCommand(typeid(AICommand_Move));
        c.FinishActiveCommand(typeid(AICommand_Follow));
    }
    // The limit is drawn anew on each update, so a sample falls due somewhere between 1 and 3 s
    // after it was taken.
    if (!c.GetActiveCommand<AICommand_MoveBack>()) StuckTest(engine::Random::Range(1.0f, 3.0f));
    const float now = Now();
    // The timer restarts even when no vehicle is near, so the search for neighbours also runs at
    // most once per interval. The new path leads from the present position to the same pathTo.
    if (now - lastUpdatePath >= UpdatePathEveryNsec) {
        lastUpdatePath = now;
        AIManager* manager = AIManager::Instance();
        if (manager && manager->IsAnyLiveTankNearby(c.tankController.Get())) RequestPath();
    }
    if (c.VisibleTank()) Ask(this, AIGoal::RequestReason::EnemyVisible);
}

void AIState_Move::StuckTest(float limit) {
    const engine::Transform& t = aiController->GetTransform();
    const engine::Vector3 position = t.Position();
    // While a check is pending no new sample is taken. Only the position counts here, so a vehicle
    // turning in place is stopped too.
    if (_stuckCheck) {
        if (Now() < _stuckCheckAt) return;
        _stuckCheck = false;
        if ((position - _stuckCheckPos).SqrMagnitude() < 1.0f) {
            engine::Log::Info("AI did AICommand_Stop cos tank is got stuck: " + aiController->GetGameObject().Name());
            aiController->IssueCommand(std::make_unique<AICommand_Stop>(0.0f));
        }
        return;
    }
    // A vehicle that has not yet left the place where it entered the state is not tested.
    if (position == startPos) return;
    // The zero vector marks that there is no sample yet.
    if (lastPosition == engine::Vector3::zero()) {
        lastPosition = position;
        lastRotation = t.Rotation();
        lastPositionTime = Now();
        return;
    }
    if (Now() - lastPositionTime < limit) return;
    if ((position - lastPosition).SqrMagnitude() < 1.0f && engine::Quaternion::Angle(lastRotation, t.Rotation()) < 5.0f) {
        // The check waits a little: a vehicle only pausing gets going again.
        _stuckCheck = true;
        _stuckCheckAt = Now() + engine::Random::Range(1.0f, 4.0f);
        _stuckCheckPos = position;
    }
    // Dropping the sample makes the next call take a fresh one, whatever the comparison found.
    lastPosition = engine::Vector3::zero();
}

void AIState_Move::OnCommand(AICommand* command) {
    if (Is(command, "AICommand_Stop")) {
        aiController->GoToState("Wait");
    } else if (Is(command, "AICommand_Move") || Is(command, "AICommand_Follow")) {
        // Only one command of each exact type may run, so a new Move ends an older Move. The new
        // command itself is skipped, as it may already be in the list.
        const std::type_info& kind = typeid(*command);
        for (const auto& c : aiController->_activeCommands) {
            const AICommand& other = *c;
            if (&other != command && typeid(other) == kind && !c->IsFinished()) c->Finish();
        }
        // The command is handed over directly because it is activated only by the base call at the
        // end.
        SetupPath(command);
    } else if (HitOnMe(*this, command)) {
        Ask(this, AIGoal::RequestReason::HitByEnemy, command);
    }
    AIState::OnCommand(command);
}

} // namespace zv
