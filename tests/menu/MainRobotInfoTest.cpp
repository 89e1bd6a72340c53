/*
 * Checks the line that names the selected vehicle and gives its tier as a Roman numeral. The first
 * test wires two labels by hand and calls Setup after changing the tank, while the second loads
 * the menu scene and goes through the bottom bar's refresh.
 */
#include "menu/MainRobotInfo.h"

#include "../support/EngineTest.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "menu/BottomPanelController.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

class MainRobotInfoTest : public EngineTest {};

TEST_F(MainRobotInfoTest, ShowsTheSelectedVehiclesTierAndTrimmedName) {
    auto& info = engine::SceneObject::Create("RobotInfo").AddComponent<MainRobotInfo>();
    info.Tier = &engine::SceneObject::Create("Tier").AddComponent<engine::Text>();
    info.RobotName = &engine::SceneObject::Create("Name").AddComponent<engine::Text>();
    Tank& tank = TankManager::Instance().GetTank(TankManager::StartingTankId);
    PropertiesManager::SelectedTankId(TankManager::StartingTankId);
    const struct {
        int tier;
        const char* roman;
    } cases[] = {{1, "I"}, {4, "IV"}, {11, "XI"}, {12, ""}, {-1, ""}};
    // Spaces and a tab surround the name, so both kinds of blank must go from both ends.
    tank.name = "  Warden \t";
    for (const auto& c : cases) {
        tank.tier = c.tier;
        info.Setup();
        EXPECT_EQ(info.Tier->GetText(), c.roman) << c.tier;
        EXPECT_EQ(info.RobotName->GetText(), "Warden");
    }
    // Either label may be missing.
    info.Tier = nullptr;
    info.Setup();
    EXPECT_EQ(info.RobotName->GetText(), "Warden");
}

TEST_F(MainRobotInfoTest, BottomBarRefreshShowsTheLineInTheMenu) {
    engine::SceneManager::LoadScene("Scene000_DynaUI");
    // The scene's objects need frames to start before the bar's instance can be asked for.
    RunFrames(2);
    BottomPanelController* bottom = BottomPanelController::Instance();
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(bottom->RobotInfo.Get(), nullptr);
    bottom->RefreshMenu();
    const int selected = PropertiesManager::SelectedTankId();
    EXPECT_EQ(bottom->RobotInfo->RobotName->GetText(), TankManager::Instance().ResolveNameById(selected));
    EXPECT_FALSE(bottom->RobotInfo->Tier->GetText().empty());
}

} // namespace
} // namespace zv::test
