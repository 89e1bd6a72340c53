#include "menu/TutorialManager.h"

#include <gtest/gtest.h>

#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "menu/UITutorialManager.h"
#include "support/EngineTest.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

class TutorialManagerTest : public EngineTest {
protected:
    void EnterTutorial() {
        GameConfig::PrepareTutorialSceneForLoading();
        AppManager::LoadLoadingSceneTutorial();
        ASSERT_TRUE(RunUntil([] { return TutorialManager::Instance() != nullptr; }, 30));
        RunFrames(3);
        mission = TutorialManager::Instance();
    }
    TutorialManager* mission = nullptr;
};

TEST_F(TutorialManagerTest, Explore) {
    EnterTutorial();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene002_SATURNUS");
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->IsGameStarted());
    EXPECT_EQ(gm->GetMyTankController(), mission->mainTank->GetComponent<VehicleController>());
    EXPECT_EQ(mission->level, 0);
    EXPECT_TRUE(mission->Arrow1->ActiveSelf());
    EXPECT_FALSE(mission->tank->ActiveSelf());
    VehicleController* own = mission->mainTank->GetComponent<VehicleController>();
    engine::Log::Info("own at " + std::to_string(own->GetTransform().Position().y));
    mission->tank->SetActive(true);
    RunFrames(3);
    auto* t = mission->tank->GetComponent<VehicleController>();
    EXPECT_TRUE(gm->IsTransformPartOfTank(&t->GetTransform()));
    EXPECT_TRUE(gm->IsTransformPartOfTank(&own->GetTransform()));
}

} // namespace
} // namespace zv::test
