/*
 * Checks which icons of each team are lit for given counts of living vehicles. SetUp builds a
 * controller with five icons a side by hand; a test then calls SetIcons and reads the result back
 * through Lit.
 */
#include "match_hud/TeamIconsController.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

class TeamIconsControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        icons = &engine::SceneObject::Create("Icons").AddComponent<TeamIconsController>();
        for (int i = 0; i < 5; ++i) {
            icons->MyTeamIcons.emplace_back(&Icon());
            icons->EnemyTeamIcons.emplace_back(&Icon());
        }
    }
    // Lit reads child 0 of an icon, so the child is attached before the icon joins a list.
    static engine::SceneObject& Icon() {
        engine::SceneObject& icon = engine::SceneObject::Create("Icon");
        engine::SceneObject& lit = engine::SceneObject::Create("Lit");
        lit.GetTransform().SetParent(&icon.GetTransform());
        return icon;
    }
    // Gives one-based positions: with the first two children active the result is {1, 2}.
    static std::vector<int> Lit(const std::vector<engine::Ref<engine::SceneObject>>& list) {
        std::vector<int> lit;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->GetTransform().GetChild(0)->GetGameObject().ActiveSelf()) lit.push_back(static_cast<int>(i) + 1);
        return lit;
    }
    TeamIconsController* icons = nullptr;
};

TEST_F(TeamIconsControllerTest, LightsTheFirstIconsOfEachSideForTheVehiclesAlive) {
    icons->SetIcons(3, 0);
    EXPECT_EQ(Lit(icons->MyTeamIcons), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Lit(icons->EnemyTeamIcons).empty());
    // Going from 3 to 2 shows that an icon lit by the earlier call goes out again.
    icons->SetIcons(2, 1);
    EXPECT_EQ(Lit(icons->MyTeamIcons), (std::vector<int>{1, 2}));
    EXPECT_EQ(Lit(icons->EnemyTeamIcons), (std::vector<int>{1}));
    // More alive than icons, or a negative count, lights what there is and nothing more.
    icons->SetIcons(9, -1);
    EXPECT_EQ(Lit(icons->MyTeamIcons).size(), 5u);
    EXPECT_TRUE(Lit(icons->EnemyTeamIcons).empty());
}

} // namespace
} // namespace zv
