#include "bots/ExpertSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "bots/AIController.h"
#include "content/BotMapContent.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

using S = AISituation;
using A = AIAction;

// A bare controller whose flags the test sets. The rules name only situations without a mirror,
// none of which holds until a case turns it on (the team-hit condition always holds).
class ExpertSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bot = &engine::SceneObject::Create("Bot").AddComponent<AIController>();
        bot->IAmOnStart = false;
        table = &engine::SceneObject::Create("ExpertSystem").AddComponent<ExpertSystem>();
    }
    std::vector<A> Pick() { return table->GetAction(bot); }
    AIController* bot = nullptr;
    ExpertSystem* table = nullptr;
};

TEST_F(ExpertSystemTest, TheBestPartialMatchWinsAndNothingMatchingGivesNoAction) {
    bot->ISeeEnemyUnit = true;
    table->rules = {{{S::ISeeEnemyUnit, S::Fire}, {A::FireToEnemy}}, {{S::IAmOnStart}, {A::MoveToRandomCheckPoint}}};
    EXPECT_EQ(Pick(), std::vector<A>{A::FireToEnemy});
    // Three of four beats two of three.
    bot->Move = bot->Wait = true;
    table->rules.push_back({{S::ISeeEnemyUnit, S::Move, S::Wait, S::Fire}, {A::Stop}});
    table->rules.push_back({{S::ISeeEnemyUnit, S::Move, S::Fire}, {A::MoveBack}});
    EXPECT_EQ(Pick(), std::vector<A>{A::Stop});
    // A condition listed twice counts twice: 2 of 3 against 1 of 2.
    bot->Move = bot->Wait = false;
    table->rules = {{{S::ISeeEnemyUnit, S::Fire}, {A::FireToEnemy}}, {{S::ISeeEnemyUnit, S::ISeeEnemyUnit, S::Fire}, {A::MoveBack}}};
    EXPECT_EQ(Pick(), std::vector<A>{A::MoveBack});
    // Nothing holds, no table, or only a rule without conditions: no action.
    bot->ISeeEnemyUnit = false;
    EXPECT_TRUE(Pick().empty());
    table->rules.clear();
    EXPECT_TRUE(Pick().empty());
    table->rules = {{{}, {A::Stop}}};
    EXPECT_TRUE(Pick().empty());
    table->rules = {{{}, {A::Stop}}, {{S::Fire, S::ISeeEnemyUnit, S::IAmOnStart, S::EnemyUnitHitMyTeamUnit}, {A::MoveBack}}};
    EXPECT_EQ(Pick(), std::vector<A>{A::MoveBack});
}

TEST_F(ExpertSystemTest, TheTeamHitConditionAlwaysHolds) {
    table->rules = {{{S::Fire}, {A::FireToEnemy}}, {{S::EnemyUnitHitMyTeamUnit}, {A::Wait}}};
    EXPECT_EQ(Pick(), std::vector<A>{A::Wait});
}

TEST_F(ExpertSystemTest, EqualBestScoresAreDrawnAboutEvenlyWhateverTheirPlaceInTheTable) {
    bot->Wait = bot->Move = true;
    table->rules = {{{S::Wait}, {A::Stop}},
                      {{S::Fire}, {A::FireToEnemy}},
                      {{S::Move, S::Wait}, {A::MoveBack}},
                      {{S::Move, S::Fire}, {A::Locked}}};
    int first = 0, second = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const std::vector<A> actions = Pick();
        ASSERT_EQ(actions.size(), 1u);
        if (actions[0] == A::Stop) ++first;
        else if (actions[0] == A::MoveBack) ++second;
        else ADD_FAILURE() << "a rule below the best was chosen";
    }
    EXPECT_GT(first, draws * 45 / 100);
    EXPECT_GT(second, draws * 45 / 100);
}

TEST_F(ExpertSystemTest, TheFirstMatchingParameterRowCountsAndNoneGivesZero) {
    EXPECT_EQ(table->GetParameters(ParameterType::ScatteringOfShotting, ParameterCondition::League1), 0);
    table->parameters = {{ParameterType::Agresivity, ParameterCondition::League1, 1},
                           {ParameterType::ScatteringOfShotting, ParameterCondition::League2, 2},
                           {ParameterType::ScatteringOfShotting, ParameterCondition::League1, 3},
                           {ParameterType::ScatteringOfShotting, ParameterCondition::League1, 4}};
    EXPECT_EQ(table->GetParameters(ParameterType::ScatteringOfShotting, ParameterCondition::League1), 3);
    EXPECT_EQ(table->GetParameters(ParameterType::Agresivity, ParameterCondition::League3), 0);
}

TEST_F(ExpertSystemTest, TheTraceBotLogsTheChoice) {
    bot->GetGameObject().SetName("MineRobot");
    table->rules = {{{S::Fire}, {A::FireToEnemy}}, {{S::Wait}, {A::Stop}}};
    bot->Wait = true;
    Pick();
    EXPECT_EQ(log->CountSubstring("only one rules 1"), 1);
    bot->Fire = true;
    Pick();
    EXPECT_EQ(log->CountSubstring("random rules "), 1);
    bot->Fire = bot->Wait = false;
    Pick();
    EXPECT_EQ(log->CountSubstring("not find rules"), 1);
}

// The map scenes' table: a fire or move action toward a target stands only in rules that require
// that target to be seen, so no partial match sends a bot after an empty slot.
TEST(BotRulesContentTest, FireAndMoveActionsStandOnlyUnderTheSightingOfTheirTarget) {
    ExpertSystem rules;
    content::FillBotRules(rules);
    ASSERT_FALSE(rules.rules.empty());
    auto needs = [](A a) -> int {
        switch (a) {
        case A::FireToEnemy:
        case A::MoveToEnemyUnit:
        case A::FireRocketToEnemy: return static_cast<int>(S::ISeeEnemyUnit);
        case A::FireToHumanEnemy:
        case A::MoveToHumanEnemyUnit:
        case A::FireRocketToHumanEnemy: return static_cast<int>(S::ISeeHumanEnemyUnit);
        case A::FireToAgresor:
        case A::MoveToAgresor:
        case A::FireRocketToAgresor: return static_cast<int>(S::EnemyUnitHitMe);
        default: return -1;
        }
    };
    for (const ExpertSystem::Rules& rule : rules.rules) {
        EXPECT_FALSE(rule.state.empty());
        for (A a : rule.action) {
            if (needs(a) < 0) continue;
            // The only condition, so the rule scores nothing while the slot is empty.
            ASSERT_EQ(rule.state.size(), 1u) << ToString(a);
            EXPECT_EQ(static_cast<int>(rule.state[0]), needs(a)) << ToString(a);
        }
    }
    EXPECT_GT(rules.GetParameters(ParameterType::ScatteringOfShotting, ParameterCondition::League1), 0);
    EXPECT_LT(rules.GetParameters(ParameterType::ScatteringOfShotting, ParameterCondition::League1), 9);
}

} // namespace
} // namespace zv::test
