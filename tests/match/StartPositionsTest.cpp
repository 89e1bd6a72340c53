/*
 * Checks how start places are picked: Setup chooses a group and collects its places by name, and
 * the getters then look them up by side and place number. Four tests build their own groups, with
 * coordinates that tell group and place apart, so one x value shows which spot came back. The last
 * test loads a real map instead and follows the survey through its log lines.
 */
#include "match/StartPositions.h"

#include <gtest/gtest.h>

#include "content/MapScenes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

using engine::SceneObject;

// "StartPositions" with the given number of groups; each group holds the places named in `places`
// of both sides (1..7 unless a test leaves some out), at x = group * 100 + place, z = +-10 by side.
class StartPositionsTest : public EngineTest {
protected:
    StartPositions& Build(int groups, const std::vector<int>& places = {1, 2, 3, 4, 5, 6, 7}) {
        SceneObject& root = SceneObject::Create("StartPositions");
        auto& positions = root.AddComponent<StartPositions>();
        for (int g = 0; g < groups; ++g) {
            SceneObject& group = SceneObject::Create("Group" + std::to_string(g));
            group.GetTransform().SetParent(&root.GetTransform());
            // The order of this list gives the group id, so Group0 has to be entry 0.
            positions.group.emplace_back(&group);
            for (bool a : {true, false})
                for (int n : places) {
                    SceneObject& spot = SceneObject::Create((a ? "AteamPos" : "BteamPos") + std::to_string(n));
                    spot.GetTransform().SetParent(&group.GetTransform());
                    // Place 7 of group 1 stands at x 107; groups stay distinct as long as place
                    // numbers are below 100.
                    spot.GetTransform().SetPosition({g * 100.0f + n, 0, a ? -10.0f : 10.0f});
                }
        }
        return positions;
    }
    // A missing place gives -1, an x that no built spot has, so a comparison fails instead of
    // reading through null.
    static float X(engine::Transform* t) { return t ? t->Position().x : -1; }
};

TEST_F(StartPositionsTest, GroupIdIsClampedAndFallsBackToTheFirstGroup) {
    struct Case {
        int groups;
        int requested;
        int used;
    };
    // An id past the end takes the last group (5 with two groups becomes 1), a negative one takes
    // group 0, and a valid one stays as it is.
    for (Case c : {Case{2, 5, 1}, Case{1, 1, 0}, Case{2, -3, 0}, Case{2, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.groups) + " groups, asked " + std::to_string(c.requested));
        StartPositions& positions = Build(c.groups);
        positions.Setup(c.requested);
        EXPECT_EQ(positions.groupId, c.used);
        EXPECT_FLOAT_EQ(X(positions.GetPositionForPlayer(true, 2)), c.used * 100.0f + 2);
        engine::Destroy(&positions.GetGameObject());
        // The frame lets the removal take effect before the next pass builds objects with the same
        // names.
        RunFrames(1);
    }
}

TEST_F(StartPositionsTest, TheSameGroupIsNotRebuiltAndTheOtherOneIs) {
    StartPositions& positions = Build(2);
    positions.Setup(0);
    positions.Setup(0);
    EXPECT_EQ(positions.buildCount, 1);
    positions.Setup(1);
    EXPECT_EQ(positions.buildCount, 2);
    // An x of 7 here would mean that the places of group 0 were still in use.
    EXPECT_FLOAT_EQ(X(positions.GetPositionForPlayer(false, 7)), 107);
}

TEST_F(StartPositionsTest, PlacesOutsideOneToSevenAreNoneAndTheSeventhIsTheSpare) {
    StartPositions& positions = Build(1);
    positions.Setup(0);
    EXPECT_EQ(positions.GetPositionForPlayer(true, 0), nullptr);
    EXPECT_EQ(positions.GetPositionForPlayer(true, 8), nullptr);
    engine::Transform* b7 = positions.GetPositionForPlayer(false, 7);
    ASSERT_NE(b7, nullptr);
    EXPECT_EQ(b7->GetGameObject().Name(), "BteamPos7");
    ASSERT_NE(positions.GetSparePositionForPlayer(true), nullptr);
    EXPECT_EQ(positions.GetSparePositionForPlayer(true)->GetGameObject().Name(), "AteamPos7");
}

TEST_F(StartPositionsTest, MissingPlaceIsLoggedAndLeftEmpty) {
    engine::LogCapture log;
    StartPositions& positions = Build(1, {1, 2, 4, 5, 6, 7});
    positions.Setup(0);
    EXPECT_EQ(positions.GetPositionForPlayer(true, 3), nullptr);
    // Place 4 keeps its number although 3 is absent: later places do not move up to fill the gap.
    EXPECT_NE(positions.GetPositionForPlayer(true, 4), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Failed Find team pos 'AteamPos3' in group Group0. FIX: Add this position to group."));
}

// The survey drops its body on each of the 28 places of a real map and logs where it rests, side A
// before side B, group 0 before group 1.
TEST_F(StartPositionsTest, SurveyVisitsEveryPlaceOfBothGroupsInOrder) {
    engine::SceneManager::LoadScene(content::MapRows()[0].sceneName);
    RunFrames(2);
    engine::LogCapture log;
    SceneObject& survey = *engine::Instantiate(*engine::Resources::Load(content::CorrectStartPositionPath));
    auto* corrector = survey.GetComponent<CorrectStartPosition>();
    ASSERT_NE(corrector, nullptr);
    ASSERT_TRUE(RunUntil([&] { return corrector->startPositionGroupIndex > 1; }, 60));
    std::vector<std::string> visited;
    // The same log may hold other errors, so only lines that start with "group" count, and each is
    // cut before its position, which the test does not compare.
    for (const std::string& line : log.Texts(engine::LogType::Error))
        if (line.rfind("group", 0) == 0) visited.push_back(line.substr(0, line.find("  position:")));
    ASSERT_EQ(visited.size(), 28u);
    EXPECT_EQ(visited[0], "group0 - AteamPos1");
    EXPECT_EQ(visited[6], "group0 - AteamPos7");
    EXPECT_EQ(visited[7], "group0 - BteamPos1");
    // An entry's index is 14 times the group, plus 7 for side B, plus the place minus 1: group 1
    // opens at 14, and its last place is 14 + 7 + 6 = 27.
    EXPECT_EQ(visited[14], "group1 - AteamPos1");
    EXPECT_EQ(visited[27], "group1 - BteamPos7");
}

} // namespace
} // namespace zv::test
