#include "bots/AIGoal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <algorithm>
#include <vector>
#include <typeinfo>

#include "BotMapTest.h"
#include "bots/AICommands.h"
#include "bots/AIState.h"
#include "bots/AITracksController.h"
#include "engine/Time.h"
#include "vehicles/TrackController.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;
using Reason = AIGoal::RequestReason;

// A controller that wires the goal and state layer in: it keeps and activates its goal, builds its
// states and runs the state update every frame.
struct WiredController : AIController {
    void SetGoal(std::shared_ptr<AIGoal> goal) override {
        pGoal = std::move(goal);
        pGoal->aiController = this;
        pGoal->status(AIGoal::Status::Active);
        pGoal->Activated();
    }
    void Update() override {
        AIController::Update();
        if (std::shared_ptr<AIGoal> goal = GoalPtr()) goal->Update();
        UpdateState();
    }
};

// A goal that only counts what it was asked.
struct CountingGoal : AIGoal {
    int asked[7] = {};
    using AIGoal::RequestCommand;
    void RequestCommand(AIState*, RequestReason reason, AICommand*) override { ++asked[static_cast<int>(reason)]; }
    const char* ClassName() const override { return "CountingGoal"; }
};

// The test map's bot driven by a wired controller in place of its own.
class AIGoalTest : public BotMapTest {
protected:
    void Wire(int chance = 100) {
        Load();
        bot->StopPlayer();
        bot->SetEnabled(false);
        wired = &botTank->GetGameObject().AddComponent<WiredController>();
        RunFrames(1);
        wired->TimeToNewCommand = 1e6f;
        AISettings& s = *wired->settings();
        s.probGuardGoesToAttack = s.probStopInGuard = s.probMoveInGuard = s.probFireInGuard = s.probReturnFireInGuard =
            s.probAttackGoesToGuard = s.probAttackFollow = s.probFireInAttack = s.probFireAtChasedEnemy =
                s.probFireAtNonChasedEnemy = chance;
        wired->InitStates();
    }
    void SeeOwnAsEnemy(Vector3 offset, bool asBot = true) {
        own->IsAI(asBot);
        botTank->viewRange = 1000;
        Place(own, botTank->GetTransform().Position() + offset);
        wired->StartPlayer();
        RunFrames(7);
    }
    template <class T>
    int Live() const {
        int n = 0;
        for (const auto& c : wired->_activeCommands)
            if (typeid(*c) == typeid(T) && !c->IsFinished()) ++n;
        return n;
    }
    template <class T>
    T* Last() const {
        for (auto it = wired->_activeCommands.rbegin(); it != wired->_activeCommands.rend(); ++it)
            if (typeid(**it) == typeid(T)) return static_cast<T*>(it->get());
        return nullptr;
    }
    WiredController* wired = nullptr;
};

TEST(AIGoalStatusTest, TheStatusOnlyMovesForwardAndUnknownNamesMakeNoGoal) {
    engine::LogCapture log;
    AIGoal_Guard goal;
    goal.status(AIGoal::Status::Active);
    goal.status(AIGoal::Status::Active);
    goal.status(AIGoal::Status::Inactive);
    EXPECT_EQ(goal.status(), AIGoal::Status::Active);
    EXPECT_EQ(log.CountSubstring("Can't change command status from 1 to 1"), 1);
    EXPECT_EQ(log.CountSubstring("Can't change command status from 1 to 0"), 1);
    goal.status(AIGoal::Status::Finished);
    EXPECT_EQ(goal.status(), AIGoal::Status::Finished);

    for (const char* name : {"AIGoal_Attack", "AIGoal_Guard", "AIGoal_Wingman"}) {
        std::shared_ptr<AIGoal> made = AIGoalFactory::CreateByName(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(std::string(made->ClassName()), name);
    }
    for (const char* name : {"AIGoal_guard", "", "AIGoal"}) {
        EXPECT_EQ(AIGoalFactory::CreateByName(name), nullptr);
        const std::vector<std::string> lines = log.Texts();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Failed to create AIGoal: ") + name), 1) << name;
    }
}

TEST_F(AIGoalTest, TheGuardStopsAndLooksAroundThenMovesWhenWaitingAndFiresAndTurnsToAttackOnSeeingAnEnemy) {
    Wire();
    wired->GoToState("Start");
    wired->UpdateState();
    wired->SetGoal(std::make_shared<AIGoal_Guard>());
    // The stop takes the bot from the start to waiting, where the goal is asked and moves it.
    EXPECT_EQ(Live<AICommand_LookAround>(), 1);
    ASSERT_NE(Last<AICommand_Stop>(), nullptr);
    EXPECT_TRUE(Last<AICommand_Stop>()->IsActive());
    RunFrames(1);
    EXPECT_STREQ(wired->ActiveState()->ClassName(), "AIState_Wait");
    RunFrames(2);
    ASSERT_STREQ(wired->ActiveState()->ClassName(), "AIState_Move");
    EXPECT_NE(static_cast<AIState_Move*>(wired->ActiveState())->pathTo, Vector3::zero());

    // An enemy seen from the move state: a stop (once per 4 s), a fire command at it, and the
    // goal turns into an attack.
    SeeOwnAsEnemy({30, 0, 0});
    ASSERT_EQ(wired->VisibleTank(), own);
    ASSERT_NE(Last<AICommand_FireAt>(), nullptr);
    EXPECT_EQ(Last<AICommand_FireAt>()->targetTank.Get(), own);
    EXPECT_STREQ(wired->Goal()->ClassName(), "AIGoal_Attack");
    EXPECT_EQ(wired->Goal()->status(), AIGoal::Status::Active);
}

TEST_F(AIGoalTest, AGuardStopsAtMostOnceWithinItsPauseAndFiresOnlyWithoutAnActiveFireCommand) {
    Wire();
    wired->settings()->probGuardGoesToAttack = 0;
    wired->settings()->probMoveInGuard = 0;
    SeeOwnAsEnemy({30, 0, 0});
    auto guard = std::make_shared<AIGoal_Guard>();
    guard->aiController = wired;
    guard->Activated();
    AIState_Move moving;
    moving.aiController = wired;
    auto stops = [&] {
        int n = 0;
        for (const auto& c : wired->_activeCommands) n += typeid(*c) == typeid(AICommand_Stop);
        return n;
    };
    // Stops finish at their first update, so they are counted before any frame runs.
    int before = stops();
    guard->RequestCommand(&moving, Reason::EnemyVisible);
    guard->RequestCommand(&moving, Reason::EnemyVisible);
    EXPECT_EQ(stops(), before + 1);
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
    RunFor(4.2);
    before = stops();
    guard->RequestCommand(&moving, Reason::EnemyVisible);
    EXPECT_EQ(stops(), before + 1);
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
    // Asked from a waiting state it does not stop.
    AIState_Wait waiting;
    waiting.aiController = wired;
    RunFor(4.2);
    before = stops();
    guard->RequestCommand(&waiting, Reason::EnemyVisible);
    EXPECT_EQ(stops(), before);
}

TEST_F(AIGoalTest, HitByABotReturnsFireByChanceAndHitByAHumanMovesAroundItFirst) {
    Wire();
    SeeOwnAsEnemy({30, 0, 0});
    auto guard = std::make_shared<AIGoal_Guard>();
    guard->aiController = wired;
    AIState_Wait waiting;
    waiting.aiController = wired;
    // By a bot: fire at it; while a fire command runs, the new one waits for the next update.
    AICommand_Hit byBot(own, botTank, Vector3::zero());
    guard->RequestCommand(&waiting, Reason::HitByEnemy, &byBot);
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
    guard->RequestCommand(&waiting, Reason::HitByEnemy, &byBot);
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
    Last<AICommand_FireAt>()->Finish();
    guard->Update();
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
    wired->settings()->probReturnFireInGuard = 0;
    Last<AICommand_FireAt>()->Finish();
    guard->RequestCommand(&waiting, Reason::HitByEnemy, &byBot);
    guard->Update();
    EXPECT_EQ(Live<AICommand_FireAt>(), 0);

    // By a human: the running fire command ends, a move to 25 to 50 around the human, then fire.
    own->IsAI(false);
    wired->DoCommand(std::make_unique<AICommand_FireAt>(wired, botTank));
    AICommand_Hit byHuman(own, botTank, Vector3::zero());
    guard->RequestCommand(&waiting, Reason::HitByEnemy, &byHuman);
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
    EXPECT_EQ(Last<AICommand_FireAt>()->targetTank.Get(), own);
    ASSERT_NE(Last<AICommand_Move>(), nullptr);
    const Vector3 o = own->GetTransform().Position(), t = Last<AICommand_Move>()->TargetPos();
    const float d = std::hypot(t.x - o.x, t.z - o.z);
    EXPECT_GE(d, 25 - 0.01f);
    EXPECT_LE(d, 50 + 0.01f);
    // Anything but a hit record is no hit.
    AICommand_Stop notAHit;
    const int moves = Live<AICommand_Move>();
    guard->RequestCommand(&waiting, Reason::HitByEnemy, &notAHit);
    EXPECT_EQ(Live<AICommand_Move>(), moves);
}

TEST_F(AIGoalTest, TheAttackFollowsTheSeenEnemyAndFiresByTheChanceOfWhatItFollowed) {
    Wire(0);
    SeeOwnAsEnemy({30, 0, 0});
    auto attack = std::make_shared<AIGoal_Attack>();
    attack->aiController = wired;
    wired->settings()->probAttackFollow = 100;
    wired->settings()->probFireInAttack = 100;
    attack->Activated();
    attack->RequestCommand(nullptr, Reason::EnemyVisible);
    EXPECT_EQ(Live<AICommand_Follow>(), 1);
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
    // Following it already: no second follow; the chased chance (0 here) decides the fire.
    Last<AICommand_FireAt>()->Finish();
    RunFor(3.2);
    attack->RequestCommand(nullptr, Reason::EnemyVisible);
    EXPECT_EQ(Live<AICommand_Follow>(), 1);
    EXPECT_EQ(Live<AICommand_FireAt>(), 0);
    wired->settings()->probFireAtChasedEnemy = 100;
    auto chased = std::make_shared<AIGoal_Attack>();
    chased->aiController = wired;
    chased->Activated();
    chased->RequestCommand(nullptr, Reason::EnemyVisible);
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
    // Seen again once the chance may fire anew: the fire that stands is not doubled.
    RunFor(3.2);
    ASSERT_EQ(Live<AICommand_FireAt>(), 1);
    chased->RequestCommand(nullptr, Reason::EnemyVisible);
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
}

TEST_F(AIGoalTest, TheMoveStateDrivesThePathOfItsMoveAndReplansAfterAFailedOne) {
    Wire();
    auto counting = std::make_shared<CountingGoal>();
    wired->SetGoal(counting);
    wired->GoToState("Start");
    wired->UpdateState();
    const Vector3 b = botTank->GetTransform().Position();
    wired->IssueCommand(std::make_unique<AICommand_Move>(b + Vector3{30, 0, 10}));
    EXPECT_STREQ(wired->ActiveState()->ClassName(), "AIState_Start");
    RunFrames(3);
    ASSERT_STREQ(wired->ActiveState()->ClassName(), "AIState_Move");
    auto* moving = static_cast<AIState_Move*>(wired->ActiveState());
    EXPECT_EQ(moving->pathTo, (b + Vector3{30, 0, 10}));
    ASSERT_GE(wired->trackController()->path.size(), 1u);
    EXPECT_NEAR(wired->trackController()->path.back().x, b.x + 30, 0.5f);

    // A hit on another vehicle leaves the goal alone; one on this bot asks it.
    AICommand* other = wired->IssueCommand(std::make_unique<AICommand_Hit>(botTank, own, Vector3::zero()));
    EXPECT_EQ(counting->asked[static_cast<int>(Reason::HitByEnemy)], 0);
    (void)other;
    wired->IssueCommand(std::make_unique<AICommand_Hit>(own, botTank, Vector3::zero()));
    EXPECT_EQ(counting->asked[static_cast<int>(Reason::HitByEnemy)], 1);

    // An unreachable target: a warning and a new target.
    wired->IssueCommand(std::make_unique<AICommand_Move>(Vector3{5000, 0, 5000}));
    EXPECT_EQ(moving->pathTo, (Vector3{5000, 0, 5000}));
    RunFrames(3);
    EXPECT_EQ(log->CountSubstring(" AI Path to "), log->CountSubstring(" failed errorLog: "));
    EXPECT_GE(log->CountSubstring(" failed errorLog: "), 1);
    EXPECT_NE(moving->pathTo, (Vector3{5000, 0, 5000}));
    // A move to the zero point sets up no path.
    wired->IssueCommand(std::make_unique<AICommand_Move>(Vector3::zero()));
    EXPECT_EQ(log->CountSubstring("SetupPath: GetTargetPos failed."), 1);
}

TEST_F(AIGoalTest, AStuckVehicleIsStoppedAndWaits) {
    Wire();
    wired->SetGoal(std::make_shared<CountingGoal>());
    wired->GoToState("Start");
    wired->UpdateState();
    const Vector3 b = botTank->GetTransform().Position();
    wired->IssueCommand(std::make_unique<AICommand_Move>(b + Vector3{60, 0, 0}));
    RunFrames(3);
    ASSERT_STREQ(wired->ActiveState()->ClassName(), "AIState_Move");
    // Held in place after it left its start position.
    TrackController* model = wired->trackController()->tracksController.Get();
    ASSERT_NE(model, nullptr);
    model->IsStopped(true);
    Place(botTank, b + Vector3{3, 0, 0});
    RunFor(9);
    EXPECT_EQ(log->CountSubstring("AI did AICommand_Stop cos tank is got stuck: "), 1);
    EXPECT_STREQ(wired->ActiveState()->ClassName(), "AIState_Wait");
    EXPECT_TRUE(wired->trackController()->path.empty());
}

TEST_F(AIGoalTest, StatesActivateOnlyTheCommandsTheySupportAndUnknownStatesAreRefused) {
    Wire();
    wired->GoToState("Nowhere");
    EXPECT_EQ(log->CountSubstring("Unknown AI state: Nowhere"), 1);
    AIState_Start start;
    start.aiController = wired;
    AICommand_FireAt fire(wired, own);
    AICommand_ChangeGoal change = *AICommand_ChangeGoal::To<CountingGoal>("CountingGoal");
    AICommand_LookAround look(3);
    look._controller = wired;
    start.ActivateSupported(&fire);
    EXPECT_FALSE(fire.IsActive());
    start.ActivateSupported(&look);
    EXPECT_TRUE(look.IsActive());
    AIState_Move moving;
    moving.aiController = wired;
    moving.ActivateSupported(&fire);
    EXPECT_TRUE(fire.IsActive());
    // The base class's list: a goal change, which hands over its goal and ends.
    change._controller = wired;
    start.ActivateSupported(&change);
    EXPECT_TRUE(change.IsFinished());
    ASSERT_NE(wired->Goal(), nullptr);
    EXPECT_STREQ(wired->Goal()->ClassName(), "CountingGoal");
}

TEST_F(AIGoalTest, InPlayNoGoalIsKept) {
    Load();
    bot->SetGoal(std::make_shared<AIGoal_Guard>());
    EXPECT_EQ(bot->Goal(), nullptr);
    EXPECT_EQ(bot->ActiveState(), nullptr);
}

} // namespace
} // namespace zv::test
