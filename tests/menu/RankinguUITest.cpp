/*
 * Checks how a badge turns a level number into one insignia, one emblem and a row of stars, with
 * the sizes of its lists deciding how many levels each step covers.
 */
#include "menu/RankinguUI.h"

#include "EngineTest.h"
#include "engine/SceneObject.h"

namespace zv::test {
namespace {

class RankinguUITest : public EngineTest {
protected:
    engine::Ref<engine::SceneObject> Make(const std::string& name) { return &engine().CreateObject(name); }
};

TEST_F(RankinguUITest, BadgeOfALevelShowsInsigniaEmblemAndStars) {
    auto& badge = engine().CreateObject("Badge").AddComponent<RankinguUI>();
    for (int i = 0; i < 2; ++i) badge.branchlets.push_back(Make("Branchlet" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) badge.ranks.push_back(Make("Rank" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) {
        badge.stripStarsOn.push_back(Make("On" + std::to_string(i)));
        badge.stripStarsOff.push_back(Make("Off" + std::to_string(i)));
    }
    badge.basicBranchlets = Make("BasicBranchlet");
    badge.basicRank = Make("BasicRank");
    badge.Setup();
    // Four stars make a step of 4 + 1 = 5, three emblems plus the lowest one give 5 * 4 = 20, and
    // two insignia plus the lowest one give 20 * 3 = 60 levels, 0 to 59.
    EXPECT_EQ(badge.rank, 5);
    EXPECT_EQ(badge.branchlet, 20);
    EXPECT_EQ(badge.maxLevel, 59);

    // Level 23 is 1 * 20 + 0 * 5 + 3: first insignia, lowest emblem, three stars. 500 is held to
    // 59, the highest level.
    struct Case {
        int level;
        int branchlet;  // -1 the lowest insignia
        int emblem;     // -1 the lowest emblem
        int stars;
    } cases[] = {{0, -1, -1, 0}, {1, -1, -1, 1}, {7, -1, 0, 2}, {23, 0, -1, 3}, {59, 1, 2, 4}, {500, 1, 2, 4}};
    for (const Case& c : cases) {
        badge.SetRanks(c.level);
        EXPECT_EQ(badge.basicBranchlets->ActiveSelf(), c.branchlet == -1) << c.level;
        for (int i = 0; i < 2; ++i) EXPECT_EQ(badge.branchlets[i]->ActiveSelf(), i == c.branchlet) << c.level;
        EXPECT_EQ(badge.basicRank->ActiveSelf(), c.emblem == -1) << c.level;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(badge.ranks[i]->ActiveSelf(), i == c.emblem) << c.level;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(badge.stripStarsOn[i]->ActiveSelf(), i < c.stars) << c.level;
            EXPECT_EQ(badge.stripStarsOff[i]->ActiveSelf(), i >= c.stars) << c.level;
        }
    }
}

} // namespace
} // namespace zv::test
