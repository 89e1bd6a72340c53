// The training mission on its real map, entered the way a player enters it: prepared, through its
// loading scene, with the mission objects the match manager creates.
#include "menu/TutorialManager.h"

#include <gtest/gtest.h>

#include <string>

#include "content/TutorialContent.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GunSightuUI.h"
#include "menu/LoadingTutorialScreen.h"
#include "menu/TargetControl.h"
#include "menu/UITutorialManager.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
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
        ui = UITutorialManager::Instance();
        ASSERT_NE(ui, nullptr);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        own = mission->mainTank->GetComponent<VehicleController>();
        ASSERT_NE(own, nullptr);
    }
    // The own vehicle is put down in the middle of the marker; the trigger answers at the next
    // physics steps.
    void DriveInto(const engine::Ref<engine::SceneObject>& marker) {
        own->GetComponent<engine::Rigidbody>()->SetPosition(marker->GetTransform().Position());
        RunFrames(4);
    }
    void Destroy(const engine::Ref<engine::SceneObject>& target) {
        auto* vehicle = target->GetComponent<VehicleController>();
        gm->HitTankByHP(&vehicle->GetTransform(), vehicle->CurrentHP(), &own->GetTransform());
        ASSERT_TRUE(vehicle->IsDestroyed());
        RunFrames(2);
    }
    int StepSounds() const { return mission->mainTank->GetComponent<engine::AudioSource>()->PlayCount(); }
    bool ExitShown() const { return ui->exitTutorialButton->ActiveSelf(); }
    bool BonusShown() const { return ui->bonusText->ActiveSelf(); }

    TutorialManager* mission = nullptr;
    UITutorialManager* ui = nullptr;
    GameManager* gm = nullptr;
    VehicleController* own = nullptr;
};

TEST_F(TutorialManagerTest, MissionStartsAtOnceWithTheOwnVehicleTheGunSightAndOnlyTheFirstMarker) {
    EnterTutorial();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene002_SATURNUS");
    EXPECT_EQ(engine::FindObject(TutorialManager::ObjectName), &mission->GetGameObject());
    EXPECT_TRUE(GameConfig::IsGameSceneLoading());
    EXPECT_TRUE(gm->IsGameStarted());
    EXPECT_EQ(gm->GetMyTankController(), own);
    GameGuiManager& gui = *GameGuiManager::Instance();
    EXPECT_FALSE(gui.score->GetGameObject().ActiveSelf());
    EXPECT_FALSE(gui.timeLeft->GetGameObject().ActiveSelf());
    for (auto& digit : gui.MyTeamScores) EXPECT_FALSE(digit->GetGameObject().ActiveSelf());
    EXPECT_TRUE(gui.gunSightNormal->IsActive());
    EXPECT_FALSE(gm->IsActiveSniper());
    EXPECT_EQ(mission->level, 0);
    EXPECT_TRUE(mission->Arrow1->ActiveSelf());
    for (auto* hidden : {&mission->Arrow2, &mission->Arrow3, &mission->tank, &mission->tank2})
        EXPECT_FALSE((*hidden)->ActiveSelf());
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(BonusShown());
}

// Markers reached by driving into them, targets destroyed by hits, one step each; the bonus is
// paid on the first course only, and a repeated course still offers the way out.
class TutorialCourseTest : public TutorialManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialCourseTest, CourseRunsItsFiveStepsAndPaysTheBonusOncePerProfile) {
    const bool finishedBefore = GetParam();
    if (finishedBefore) PropertiesManager::IsTutorialFinished(true);
    UserSettings::Coins(1000);
    EnterTutorial();
    const int sounds = StepSounds();

    DriveInto(mission->Arrow1);
    EXPECT_EQ(mission->level, 1);
    EXPECT_FALSE(mission->Arrow1->ActiveSelf());
    EXPECT_TRUE(mission->tank->ActiveSelf());
    EXPECT_FALSE(mission->Arrow2->ActiveSelf());

    Destroy(mission->tank);
    EXPECT_EQ(mission->level, 2);
    EXPECT_TRUE(mission->Arrow2->ActiveSelf());
    EXPECT_FALSE(mission->tank2->ActiveSelf());

    DriveInto(mission->Arrow2);
    EXPECT_EQ(mission->level, 3);
    EXPECT_TRUE(mission->tank2->ActiveSelf());
    EXPECT_TRUE(gm->IsActiveSniper());
    EXPECT_FALSE(mission->Arrow3->ActiveSelf());

    Destroy(mission->tank2);
    EXPECT_EQ(mission->level, 4);
    EXPECT_TRUE(mission->Arrow3->ActiveSelf());
    EXPECT_FALSE(gm->IsActiveSniper());
    EXPECT_FALSE(ExitShown());
    EXPECT_EQ(UserSettings::Coins(), 1000);

    DriveInto(mission->Arrow3);
    EXPECT_EQ(mission->level, 5);
    EXPECT_EQ(StepSounds() - sounds, 5);
    EXPECT_TRUE(ExitShown());
    EXPECT_EQ(BonusShown(), !finishedBefore);
    EXPECT_EQ(UserSettings::Coins(), finishedBefore ? 1000 : 1000 + content::TutorialLayout::bonus);
    EXPECT_TRUE(PropertiesManager::IsTutorialFinished());
    EXPECT_TRUE(UserSettings::IsTutorialFinished());
    RunFrames(5);
    EXPECT_EQ(mission->level, 5);
    EXPECT_EQ(UserSettings::Coins(), finishedBefore ? 1000 : 1000 + content::TutorialLayout::bonus);
}

INSTANTIATE_TEST_SUITE_P(Profiles, TutorialCourseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FinishedBefore" : "FirstCourse";
                         });

// Another part of the vehicle, or the same one again, entering a reached marker moves nothing on;
// what is not part of a joined vehicle never reaches it.
TEST_F(TutorialManagerTest, MarkerIsReachedOnceAndOnlyByAVehicle) {
    EnterTutorial();
    auto& marker = *mission->Arrow1->GetComponent<TargetControl>();
    engine::SceneObject& crate = engine::SceneObject::Create("Crate");
    marker.OnTriggerEnter(crate.AddComponent<engine::BoxCollider>());
    EXPECT_EQ(mission->level, 0);
    EXPECT_FALSE(marker.isFinished);
    auto colliders = own->GetGameObject().GetComponentsInChildren<engine::Collider>();
    ASSERT_GE(colliders.size(), 2u);
    for (engine::Collider* part : colliders) marker.OnTriggerEnter(*part);
    EXPECT_EQ(mission->level, 1);
    EXPECT_TRUE(marker.isFinished);
    EXPECT_FALSE(mission->Arrow1->ActiveSelf());
}

// The second target must fall in the sniper view: destroyed outside it, the way out is offered
// and the mission waits; turning the view on later still moves it on.
TEST_F(TutorialManagerTest, SecondTargetDestroyedOutsideTheSniperViewShowsTheExitUntilTheViewComesOn) {
    EnterTutorial();
    DriveInto(mission->Arrow1);
    Destroy(mission->tank);
    DriveInto(mission->Arrow2);
    ASSERT_EQ(mission->level, 3);
    gm->DeactivateSniper();
    ASSERT_FALSE(gm->IsActiveSniper());
    Destroy(mission->tank2);
    RunFrames(10);
    EXPECT_EQ(mission->level, 3);
    EXPECT_TRUE(ExitShown());
    EXPECT_FALSE(mission->Arrow3->ActiveSelf());
    gm->ActivateSniper();
    RunFrames(2);
    EXPECT_EQ(mission->level, 4);
    EXPECT_TRUE(mission->Arrow3->ActiveSelf());
    EXPECT_FALSE(gm->IsActiveSniper());
}

TEST_F(TutorialManagerTest, ExitButtonReturnsToTheMainMenuSceneAtNormalSpeed) {
    EnterTutorial();
    ASSERT_EQ(AppConstant::SceneMainMenu(), "Scene000_DynaUI");
    ui->ActivateExitButton();
    engine::Time::TimeScale(0);
    ASSERT_TRUE(ui->exitTutorialButton->GetComponent<engine::Button>()->Click());
    RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene000_DynaUI");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
}

// A match that is not a training has no mission objects.
TEST_F(TutorialManagerTest, OrdinaryMatchOnTheSameMapHasNoMission) {
    GameConfig::PrepareGameSceneForLoading("Scene002_SATURNUS");
    engine::SceneManager::LoadScene("Scene002_SATURNUS");
    RunFrames(3);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
    EXPECT_EQ(UITutorialManager::Instance(), nullptr);
}

// The arrow climbs by its step every frame until it is above its upper bound, then sinks until it
// is below its lower bound, over the marker's place.
TEST_F(TutorialManagerTest, ArrowBobsByItsStepEveryFrameBetweenItsBounds) {
    engine::SceneObject& marker = engine::SceneObject::Create("Marker");
    marker.GetTransform().SetPosition({10, 5, 20});
    engine::SceneObject& arrow = engine::SceneObject::Create("Arrow");
    // A hair above the marker's height, so that no step lands on a bound; off its place, which the
    // first step puts right.
    arrow.GetTransform().SetPosition({11, 5.02f, 19});
    arrow.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& control = marker.AddComponent<TargetControl>();
    control.arrow = &arrow;
    control.minY = 0;
    control.maxY = 1;
    control.speed = 0.05f;
    RunFrames(1);
    EXPECT_NEAR(arrow.GetTransform().Position().y, 5.07f, 1e-4);
    EXPECT_EQ(arrow.GetTransform().Position().x, 10.0f);
    EXPECT_EQ(arrow.GetTransform().Position().z, 20.0f);
    float previous = 5.07f;
    int up = 1;
    while (arrow.GetTransform().Position().y <= 6.0f && up < 100) {
        RunFrames(1);
        EXPECT_NEAR(arrow.GetTransform().Position().y - previous, 0.05f, 1e-4);
        previous = arrow.GetTransform().Position().y;
        ++up;
    }
    EXPECT_EQ(up, 20);
    RunFrames(1);
    EXPECT_NEAR(arrow.GetTransform().Position().y, previous - 0.05f, 1e-4);
    EXPECT_FLOAT_EQ(control.direct, -1.0f);
    int down = 1;
    while (arrow.GetTransform().Position().y >= 5.0f && down < 100) {
        RunFrames(1);
        ++down;
    }
    EXPECT_EQ(down, 21);
    EXPECT_FLOAT_EQ(control.direct, -1.0f);
    const float lowest = arrow.GetTransform().Position().y;
    RunFrames(1);
    EXPECT_FLOAT_EQ(control.direct, 1.0f);
    EXPECT_NEAR(arrow.GetTransform().Position().y, lowest + 0.05f, 1e-4);
    EXPECT_EQ(arrow.GetTransform().Position().x, 10.0f);
    EXPECT_EQ(arrow.GetTransform().Position().z, 20.0f);
    EXPECT_NEAR(control.maxY1, 6.0f, 1e-6);
    EXPECT_NEAR(control.minY1, 5.0f, 1e-6);
}

// The loading scene asks for the map once: a second loading screen while it loads asks nothing,
// and a map that cannot be loaded leaves the one error line.
TEST_F(TutorialManagerTest, LoadingScreenLoadsThePreparedMapOnceAndReportsAFailedLoad) {
    engine::LogCapture log;
    int mapLoads = 0;
    const int watch = engine::SceneManager::AddSceneLoaded([&](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.Name() == "Scene002_SATURNUS") ++mapLoads;
    });
    GameConfig::PrepareTutorialSceneForLoading();
    engine::SceneObject::Create("First").AddComponent<LoadingTutorialScreen>();
    engine::SceneObject::Create("Second").AddComponent<LoadingTutorialScreen>();
    RunFrames(1);
    EXPECT_EQ(mapLoads, 1);
    EXPECT_TRUE(GameConfig::IsGameSceneLoading());
    EXPECT_FALSE(engine::SceneManager::IsLoadingLevel());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene002_SATURNUS");
    EXPECT_EQ(log.CountSubstring("Failed to load scene"), 0);

    GameConfig::PrepareGameSceneForLoading("SceneThatDoesNotExist");
    engine::SceneObject::Create("Third").AddComponent<LoadingTutorialScreen>();
    RunFrames(1);
    EXPECT_EQ(log.CountSubstring("Failed to load scene"), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene002_SATURNUS");
    EXPECT_EQ(mapLoads, 1);
    engine::SceneManager::RemoveSceneLoaded(watch);
}

} // namespace
} // namespace zv::test
