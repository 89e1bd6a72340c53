#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "bots/AIManager.h"
#include "engine/Ref.h"

namespace zv {

class AICommand;
class AIController;
class AIState;
class VehicleController;

// A bot's longer aim, issuing commands by chance. Nothing in play gives a bot a goal; a controller
// that keeps one activates it, updates it and asks it for commands from its states.
class AIGoal {
public:
    enum class Status { Inactive = 0, Active = 1, Finished = 2 };
    enum class RequestReason {
        Unspecified = 0,
        Waiting = 1,
        MovingTooLong = 2,
        EnemyVisible = 3,
        TargetReached = 4,
        HitByEnemy = 5,
        EnemyHit = 6,
    };

    virtual ~AIGoal() = default;

    Status status() const { return _status; }
    // Only forward: a value not above the current one is refused with an error line.
    void status(Status value);
    AIController* aiController = nullptr;

    virtual void Activated() {}
    virtual void Update() {}
    virtual void RequestCommand(AIState* state, RequestReason reason, AICommand* externalCommand);
    void RequestCommand(AIState* state, RequestReason reason) { RequestCommand(state, reason, nullptr); }
    virtual const char* ClassName() const = 0;

protected:
    void Issue(std::unique_ptr<AICommand> command);
    // A fire command waiting for the next update.
    std::unique_ptr<AICommand> bufferedFire;
    void IssueBufferedFire();
    // Returning fire on the vehicle that hit this bot, shared by the attack and guard goals.
    void OnHitByEnemy(AICommand* externalCommand);

private:
    Status _status = Status::Inactive;
};

class AIGoal_Attack : public AIGoal {
public:
    void Activated() override;
    void Update() override;
    using AIGoal::RequestCommand;
    void RequestCommand(AIState* state, RequestReason reason, AICommand* externalCommand) override;
    const char* ClassName() const override { return "AIGoal_Attack"; }

    std::optional<AIManager::Chance> attackChance, goToGuardChance, fireAtEnemy, fireAtChasedChance, fireAtNonChasedChance;
};

class AIGoal_Guard : public AIGoal {
public:
    void Activated() override;
    void Update() override { IssueBufferedFire(); }
    using AIGoal::RequestCommand;
    void RequestCommand(AIState* state, RequestReason reason, AICommand* externalCommand) override;
    const char* ClassName() const override { return "AIGoal_Guard"; }

    std::optional<AIManager::Chance> stopChance, moveChance, fireChance, goToAttackChance;
};

class AIGoal_Wingman : public AIGoal {
public:
    void Activated() override;
    void Update() override;
    using AIGoal::RequestCommand;
    void RequestCommand(AIState* state, RequestReason reason, AICommand* externalCommand) override;
    const char* ClassName() const override { return "AIGoal_Wingman"; }

    engine::Ref<VehicleController> humanTankController;
    // Issued one per update, in order.
    std::deque<std::unique_ptr<AICommand>> commands;
};

struct AIGoalFactory {
    // One of the three goal classes by its exact name; none, with an error line, for any other.
    static std::shared_ptr<AIGoal> CreateByName(const std::string& aiGoalName);
};

} // namespace zv
