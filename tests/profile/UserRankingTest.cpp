/*
 * Tests how total points turn into a level and a progress bar. A ranking takes the saved total
 * when it is made, adds new points on its own, and writes the sum back on Save. The statistics
 * controller then shows the saved progress as an image's fill. Level spans start at 400 points and
 * grow by 100 up to 2000, and a total exactly on a limit still belongs to the lower level with a
 * full bar.
 */
#include "profile/UserRanking.h"

#include <climits>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

class UserRankingTest : public EngineTest {};

TEST_F(UserRankingTest, PointsGiveLevelAndBarFillAtTheBoundaries) {
    // Level 1 ends at 400 and level 2 at 400 + 500 = 900, so 401 is one point into a span of 500,
    // or 0.002. From 18401 on the spans stay at 2000; the INT_MAX row subtracts 1 before dividing
    // so that a full span stays in its own level.
    struct Case {
        int total;
        int level;
        float progress;
    } cases[] = {
        {0, 1, 0.0f},          {-50, 1, 0.0f},           {200, 1, 0.5f},          {400, 1, 1.0f},
        {401, 2, 0.002f},      {900, 2, 1.0f},           {901, 3, 1.0f / 600},    {1500, 3, 1.0f},
        {2201, 5, 1.0f / 800}, {7200, 9, 1.0f},          {7201, 10, 1.0f / 1300}, {18400, 16, 1.0f},
        {18401, 17, 1.0f / 2000}, {20400, 17, 1.0f},     {20401, 18, 1.0f / 2000}, {22400, 18, 1.0f},
        {22401, 19, 1.0f / 2000}, {23400, 19, 0.5f},
        {INT_MAX, 17 + (INT_MAX - 18400 - 1) / 2000, static_cast<float>((INT_MAX - 18400 - 1) % 2000 + 1) / 2000},
    };
    for (const Case& c : cases) {
        PropertiesManager::Blitzes(c.total);
        UserRanking ranking;
        EXPECT_EQ(ranking.LevelNumber(), c.level) << c.total;
        EXPECT_NEAR(ranking.NormalizedLevelValue(), c.progress, 1e-6) << c.total;
    }
}

TEST_F(UserRankingTest, LimitsGrowByAHundredUpToTwoThousand) {
    struct Case {
        int limit, next;
    } cases[] = {{0, 400}, {400, 500}, {1900, 2000}, {2000, 2000}, {INT_MAX, 2000}};
    for (const Case& c : cases) EXPECT_EQ(UserRanking::NextLevelUpLimit(c.limit), c.next) << c.limit;
    EXPECT_EQ(UserRanking::LevelUpBonusCoins(), 6000);
}

TEST_F(UserRankingTest, UnsavedPointsCountUntilSavedAndSavingTwiceWritesTheSameTotal) {
    PropertiesManager::Blitzes(350);
    UserRanking ranking;
    ranking.NewBlitzes(100);
    EXPECT_EQ(ranking.Blitzes(), 450);
    EXPECT_EQ(ranking.LevelNumber(), 2);
    EXPECT_EQ(PropertiesManager::Blitzes(), 350);
    // Save writes the total and does not add to it, so a repeat keeps 450 instead of giving 550.
    ranking.Save();
    ranking.Save();
    EXPECT_EQ(PropertiesManager::Blitzes(), 450);
}

TEST_F(UserRankingTest, ARankingKeepsThePointsItWasMadeWith) {
    // Both rankings start from 100. The other one saves 500, which a ranking made earlier does not
    // pick up.
    PropertiesManager::Blitzes(100);
    UserRanking early;
    UserRanking other;
    other.NewBlitzes(400);
    other.Save();
    EXPECT_EQ(early.Blitzes(), 100);
    EXPECT_EQ(early.LevelNumber(), 1);
    EXPECT_EQ(UserRanking().Blitzes(), 500);
}

TEST_F(UserRankingTest, StatisticsBarShowsTheSavedProgress) {
    // Level 2 begins after 400, so 650 is 250 points into a span of 500, half the bar.
    PropertiesManager::Blitzes(650);
    auto& object = engine().CreateObject("Rank");
    auto& bar = object.AddComponent<engine::Image>();
    auto& rank = object.AddComponent<CurrentRankController>();
    rank.RankProgress = &bar;
    rank.Setup();
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
}

} // namespace
} // namespace zv::test
