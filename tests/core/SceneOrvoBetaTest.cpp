/*
 * Checks that adding the component switches the menu and map scene names straight away, with no
 * frame run.
 */
#include "core/SceneOrvoBeta.h"

#include <gtest/gtest.h>

#include "core/AppConstant.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

class SceneOrvoBetaTest : public test::EngineTest {};

TEST_F(SceneOrvoBetaTest, MenuAndEveryMapGoToTheBetaScenes) {
    // Read before the component replaces the names, so the comparison also proves that the number
    // of maps is kept.
    const std::size_t maps = AppConstant::SceneGames().size();
    engine::SceneObject::Create("Beta").AddComponent<SceneOrvoBeta>();
    EXPECT_EQ(AppConstant::SceneMainMenu(), "SceneOrvoBeta");
    EXPECT_EQ(AppConstant::SceneGames(), std::vector<std::string>(maps, "SceneOrvoGameNet"));
    EXPECT_EQ(AppConstant::SceneLobby(), "SceneGameLobby");
}

} // namespace
} // namespace zv
