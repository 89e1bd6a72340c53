/*
 * Turns what a bot's states report into commands, mostly by chance draws. Activated builds the
 * chances from the bot's settings, RequestCommand answers an event such as a visible enemy or a
 * hit, and Update sends what had to wait. All commands leave through Issue, which hands them to
 * the controller, or drops them when there is none. Attack and guard can hand over to each other
 * by issuing a goal change.
 */
#include "bots/AIGoal.h"

#include "bots/AICommands.h"
#include "bots/AIController.h"
#include "bots/AIState.h"
#include "engine/Log.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
const AISettings& SettingsOf(const AIController* c) {
    // Static because a reference is returned; it serves bots that have no settings.
    static const AISettings defaults;
    return c && c->settings() ? *c->settings() : defaults;
}
// A chance not yet built by Activated counts as no. So do a failed draw (-1) and a toss made
// within the pause (0).
bool Yes(std::optional<AIManager::Chance>& chance) { return chance && chance->Toss() == 1; }
} // namespace

void AIGoal::status(Status value) {
    // Repeating the current status is refused too, while going straight from Inactive to Finished
    // is allowed.
    if (value <= _status) {
        engine::Log::Error("Can't change command status from " + std::to_string(static_cast<int>(_status)) + " to " +
                           std::to_string(static_cast<int>(value)));
        return;
    }
    _status = value;
}

void AIGoal::RequestCommand(AIState* /*state*/, RequestReason /*reason*/, AICommand* /*externalCommand*/) {}

void AIGoal::Issue(std::unique_ptr<AICommand> command) {
    if (aiController) aiController->IssueCommand(std::move(command));
}

void AIGoal::IssueBufferedFire() {
    // The move empties bufferedFire, so one buffered command is issued once.
    if (bufferedFire) Issue(std::move(bufferedFire));
}

void AIGoal::OnHitByEnemy(AICommand* externalCommand) {
    auto* hit = dynamic_cast<AICommand_Hit*>(externalCommand);
    VehicleController* instigator = hit ? hit->Instigator() : nullptr;
    if (!instigator || !aiController) return;
    if (instigator->IsAI()) {
        // An unpaced draw, made anew for every hit by a bot. A hit by a human skips it and is
        // always answered.
        if (!AIManager::GetChance(static_cast<float>(SettingsOf(aiController).probReturnFireInGuard))) return;
        bufferedFire = std::make_unique<AICommand_FireAt>(aiController, instigator);
        // While another fire command is active, the new one stays buffered until the goal's next
        // Update. A further hit that passes the draw before then replaces it.
        if (!aiController->GetActiveCommand<AICommand_FireAt>()) IssueBufferedFire();
        return;
    }
    bufferedFire = std::make_unique<AICommand_FireAt>(aiController, instigator);
    // The running fire command is ended first, so the bot turns on the human who hit it instead of
    // keeping its old target. The move is issued before the fire command.
    if (AICommand_FireAt* active = aiController->GetActiveCommand<AICommand_FireAt>()) active->Finish();
    Issue(std::make_unique<AICommand_Move>(AIManager::GenerateRandomPositionAround(instigator, aiController)));
    IssueBufferedFire();
}

void AIGoal_Attack::Activated() {
    // The settings are read once per activation, so later changes to them reach these chances only
    // when the goal is activated again.
    const AISettings& s = SettingsOf(aiController);
    attackChance.emplace(static_cast<float>(s.probAttackFollow), 3.0f);
    goToGuardChance.emplace(static_cast<float>(s.probAttackGoesToGuard), 10.0f);
    fireAtEnemy.emplace(static_cast<float>(s.probFireInAttack), 3.0f);
    fireAtChasedChance.emplace(static_cast<float>(s.probFireAtChasedEnemy), 3.0f);
    fireAtNonChasedChance.emplace(static_cast<float>(s.probFireAtNonChasedEnemy), 3.0f);
}

void AIGoal_Attack::Update() {
    // Stands before the early return, so buffered fire goes out even while the bot sees or follows
    // somebody.
    IssueBufferedFire();
    if (!aiController || aiController->VisibleTank() || aiController->GetActiveCommand<AICommand_Follow>()) return;
    if (Yes(goToGuardChance)) Issue(AICommand_ChangeGoal::To<AIGoal_Guard>("AIGoal_Guard"));
}

void AIGoal_Attack::RequestCommand(AIState* /*state*/, RequestReason reason, AICommand* externalCommand) {
    if (!aiController) return;
    if (reason == RequestReason::HitByEnemy) {
        OnHitByEnemy(externalCommand);
        return;
    }
    if (reason != RequestReason::EnemyVisible) return;
    VehicleController* enemy = aiController->VisibleTank();
    if (!enemy) return;
    // Target and presence are copied out before anything is issued, because a new follow command
    // changes what is active. The choice of fire chance below depends on the situation before it.
    const AICommand_Follow* before = aiController->GetActiveCommand<AICommand_Follow>();
    VehicleController* followed = before ? before->Target() : nullptr;
    const bool hadFollow = before != nullptr;
    // The draw comes last, so a toss and the pause it starts are not spent on an enemy already
    // being followed.
    if (followed != enemy && Yes(attackChance)) Issue(std::make_unique<AICommand_Follow>(enemy));
    if (aiController->GetActiveCommand<AICommand_FireAt>()) return;
    // Example: a bot following tank A that sees tank B uses fireAtNonChasedChance, even if it has
    // just been told to follow B.
    std::optional<AIManager::Chance>& chance =
        !hadFollow ? fireAtEnemy : (followed == enemy ? fireAtChasedChance : fireAtNonChasedChance);
    if (Yes(chance)) Issue(std::make_unique<AICommand_FireAt>(aiController, enemy));
}

void AIGoal_Guard::Activated() {
    const AISettings& s = SettingsOf(aiController);
    stopChance.emplace(static_cast<float>(s.probStopInGuard), 4.0f);
    moveChance.emplace(static_cast<float>(s.probMoveInGuard), 4.0f);
    fireChance.emplace(static_cast<float>(s.probFireInGuard), 3.0f);
    goToAttackChance.emplace(static_cast<float>(s.probGuardGoesToAttack), 5.0f);
    Issue(std::make_unique<AICommand_Stop>(0.0f));
    Issue(std::make_unique<AICommand_LookAround>(3.0f));
}

void AIGoal_Guard::RequestCommand(AIState* state, RequestReason reason, AICommand* externalCommand) {
    if (!aiController) return;
    switch (reason) {
    case RequestReason::Waiting:
        if (Yes(moveChance))
            if (AIManager* manager = AIManager::Instance())
                Issue(std::make_unique<AICommand_Move>(manager->FindNewTargetPos(aiController)));
        break;
    case RequestReason::EnemyVisible: {
        // A stop is drawn for only in the move state; in other states stopChance is left untouched
        // and its pause doesn't start.
        if (dynamic_cast<AIState_Move*>(state) && Yes(stopChance)) Issue(std::make_unique<AICommand_Stop>(0.0f));
        VehicleController* enemy = aiController->VisibleTank();
        if (enemy && !aiController->GetActiveCommand<AICommand_FireAt>() && Yes(fireChance))
            Issue(std::make_unique<AICommand_FireAt>(aiController, enemy));
        // Drawn whether or not the enemy is still there, and kept last because another goal may
        // take over during the call.
        if (Yes(goToAttackChance)) Issue(AICommand_ChangeGoal::To<AIGoal_Attack>("AIGoal_Attack"));
        break;
    }
    case RequestReason::HitByEnemy: OnHitByEnemy(externalCommand); break;
    default: break;
    }
}

void AIGoal_Wingman::Activated() {
    if (humanTankController) Issue(std::make_unique<AICommand_Follow>(humanTankController.Get()));
    else Issue(AICommand_ChangeGoal::To<AIGoal_Guard>("AIGoal_Guard"));
}

void AIGoal_Wingman::Update() {
    if (commands.empty()) return;
    // Taken off the queue before issuing, so that no emptied entry stays at the front.
    std::unique_ptr<AICommand> next = std::move(commands.front());
    commands.pop_front();
    Issue(std::move(next));
}

void AIGoal_Wingman::RequestCommand(AIState* /*state*/, RequestReason reason, AICommand* externalCommand) {
    if (reason != RequestReason::HitByEnemy) return;
    auto* hit = dynamic_cast<AICommand_Hit*>(externalCommand);
    // A hit with a known instigator queues stop, fire and follow, which go out over three updates.
    // Without one, only the follow is queued.
    if (hit && hit->Instigator()) {
        commands.push_back(std::make_unique<AICommand_Stop>(0.0f));
        commands.push_back(std::make_unique<AICommand_FireAt>(aiController, hit->Instigator()));
    }
    commands.push_back(std::make_unique<AICommand_Follow>(humanTankController.Get()));
}

// The names are the ones ClassName returns.
std::shared_ptr<AIGoal> AIGoalFactory::CreateByName(const std::string& aiGoalName) {
    if (aiGoalName == "AIGoal_Attack") return std::make_shared<AIGoal_Attack>();
    if (aiGoalName == "AIGoal_Wingman") return std::make_shared<AIGoal_Wingman>();
    if (aiGoalName == "AIGoal_Guard") return std::make_shared<AIGoal_Guard>();
    engine::Log::Error("Failed to create AIGoal: " + aiGoalName);
    return nullptr;
}

} // namespace zv
