/*
 * Drives the static AppManager operations and checks what they leave behind in the engine, the log
 * and the stored profile. The first tests cover scene changes, where the state and time scale are
 * set at once and the new scene is checked after a frame has run. The later ones cover the map
 * list, the granting of vehicles and coins, the first-start decision and the bonus stamp. Much of
 * this state is static or stored, so the tests set a known starting value before a call and
 * compare afterwards.
 */
#include <map>

#include "EngineTest.h"
#include "bots/MenuAiManager.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "netmatch/GameLoader.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "netmatch/SceneLoadingManager.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "garage/TankUpgrades.h"

using namespace zv;

class AppManagerTest : public test::EngineTest {
protected:
    // Registers an empty builder for each scene name the tests load, so a load succeeds without
    // real content. Names already in the registry keep the builder they have.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"SceneLoading", "SceneGameLobby", "SceneLobbyAI", "SceneMenuAI", "SceneLoadingTutorial",
                                 "SceneGameResults", "Scene003_URANUS"})
            if (!engine::SceneRegistry::Has(name)) engine::SceneRegistry::Register(name, [](engine::Scene&) {});
    }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->Name(); }
};

TEST_F(AppManagerTest, SceneOperationsLoadTheirScenesWithTimeScaleAndState) {
    struct Case {
        // A plain function pointer, so the last row wraps its call in a lambda without captures to
        // supply the scene name.
        void (*op)();
        const char* scene;
        AppStateEnum state;
    } cases[] = {
        {&AppManager::LoadMenuScene, "SceneLoading", AppStateEnum::OutOfGame},
        {&AppManager::LoadLobbyScene, "SceneGameLobby", AppStateEnum::OutOfGame},
        {&AppManager::LoadLobbyAiScene, "SceneLobbyAI", AppStateEnum::OutOfGame},
        {&AppManager::LoadMenuAiScene, "SceneMenuAI", AppStateEnum::OutOfGame},
        {&AppManager::LoadLoadingSceneTutorial, "SceneLoadingTutorial", AppStateEnum::OutOfGame},
        {&AppManager::LoadGameResultsScene, "SceneGameResults", AppStateEnum::OutOfGame},
        {[] { AppManager::LoadGameScene("Scene003_URANUS"); }, "Scene003_URANUS", AppStateEnum::InGame},
    };
    for (auto& c : cases) {
        // Start from the opposite state, so that the check below cannot pass on a value left by
        // the previous row.
        AppManager::AppState(c.state == AppStateEnum::InGame ? AppStateEnum::OutOfGame : AppStateEnum::InGame);
        AppManager::ForbidUpdates();
        c.op();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << c.scene;
        EXPECT_EQ(AppManager::AppState(), c.state) << c.scene;
        // The requested scene is looked up only after a frame, while the time scale and state must
        // already hold when the operation returns.
        RunFrames(1);
        EXPECT_EQ(ActiveScene(), c.scene);
    }
    EXPECT_TRUE(log->Contains("pool manager cleanUp"));
}

TEST_F(AppManagerTest, MenuSceneGoesThroughTheLoadingSceneAndClearsThePools) {
    // A marker value: the menu load has to overwrite it with the real target, which the loading
    // scene then stands in front of.
    SceneLoadingManager::SceneToLoad("elsewhere");
    AppManager::LoadMenuScene();
    EXPECT_EQ(SceneLoadingManager::SceneToLoad(), "Scene000_DynaUI");
    EXPECT_EQ(log->Count("pool manager cleanUp"), 1);
}

// With the bot flag set, the same call goes straight to the bot lobby: the marker in SceneToLoad
// survives and the pools are not cleaned.
TEST_F(AppManagerTest, BotHostMenuSceneIsTheBotLobby) {
    MenuAiManager::IsActiveAI(true);
    SceneLoadingManager::SceneToLoad("elsewhere");
    AppManager::LoadMenuScene();
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), "SceneLobbyAI");
    EXPECT_EQ(SceneLoadingManager::SceneToLoad(), "elsewhere");
    EXPECT_FALSE(log->Contains("pool manager cleanUp"));
}

TEST_F(AppManagerTest, AdditivePreparationLoadsNothingAndStartsTheStopwatch) {
    int scenes = engine::SceneManager::SceneCount();
    AppManager::PrepareLoadGameSceneAdditiveAsync();
    RunFrames(2);
    EXPECT_EQ(engine::SceneManager::SceneCount(), scenes);
    EXPECT_TRUE(AppManager::IsInGame());
    EXPECT_TRUE(GameLoader::Instance().LoadingTimer.IsStarted());
    clock().Advance(1.5);
    GameLoader::Instance().OnSceneLoaded();
    // The stopwatch has been running since the preparation call, so the two frames of 1/60 s count
    // as well: 1.5 + 0.0333 = about 1.5333 s.
    EXPECT_NEAR(GameLoader::Instance().GetLoadingDuration(), 1.5f + 2.0f / 60.0f, 1e-3f);
}

// Indexes 9 to 11 repeat the scenes of 1 to 3, so a name alone does not identify an index, and
// removing the repeats would shorten the list. The comparison is exact, including the lower-case
// "scene009_CALLISTO".
TEST_F(AppManagerTest, MapListIsTheOneEveryPeerIndexes) {
    // A room carries its map as an index into this list, so every client must hold it in this order.
    const std::vector<std::string> expected = {
        "Scene001_MARS",     "Scene002_SATURNUS", "Scene003_URANUS", "Scene004_IO",
        "Scene005_EARTH",    "Scene006_EUROPA",   "Scene007_ASTEROID", "Scene008_VENUS",
        "scene009_CALLISTO", "Scene002_SATURNUS", "Scene003_URANUS", "Scene004_IO",
    };
    EXPECT_EQ(AppConstant::SceneGames(), expected);
}

TEST_F(AppManagerTest, TestVehiclesBecomeOwnedWithoutTouchingTheRestOfTheProfile) {
    PropertiesManager::Coins(700);
    AppManager::PurchaseTestTank();  // the empty list buys nothing
    EXPECT_FALSE(TankUpgrades(10102).IsTankPurchased());

    // One listed vehicle is owned beforehand and one is not, so the call has to cope with both;
    // 10104 is in neither place and must stay unowned.
    TankUpgrades(10103).PurchaseTestTank();
    AppManager::testTank() = {10102, 10103};
    AppManager::PurchaseTestTank();
    EXPECT_TRUE(TankUpgrades(10102).IsTankPurchased());
    EXPECT_TRUE(TankUpgrades(10103).IsTankPurchased());
    EXPECT_FALSE(TankUpgrades(10104).IsTankPurchased());
    EXPECT_EQ(PropertiesManager::Coins(), 700);
}

TEST_F(AppManagerTest, NickWithoutPasswordCountsAsFirstStartEver) {
    platform::Preferences::SetString("pnkn", "Pilot");
    AppManager::ResolveFirstStartEver();
    EXPECT_TRUE(AppManager::IsFirstStartEver());
    EXPECT_EQ(PropertiesManager::Coins(), 4000);
    EXPECT_TRUE(TankUpgrades(10101).IsTankPurchased());

    DaoManagerEncrypted().WriteString("psw", "secret");
    // With a readable password the flag turns false again, and the coins stay at 4000 because
    // nothing is granted a second time.
    AppManager::ResolveFirstStartEver();
    EXPECT_FALSE(AppManager::IsFirstStartEver());
    EXPECT_EQ(PropertiesManager::Coins(), 4000);
}

TEST_F(AppManagerTest, PasswordThatNoLongerDeciphersKeepsTheProfile) {
    platform::Preferences::SetString("pnkn", "Pilot");
    PropertiesManager::Coins(1234);
    // Written under other device facts: stored, but this device's store cannot read it.
    DaoManagerEncrypted(std::optional<std::string>("another device")).WriteString("psw", "secret");
    // A stored but unreadable password must not count as a missing one, otherwise an existing
    // player would receive the starting grant.
    AppManager::ResolveFirstStartEver();
    EXPECT_FALSE(AppManager::IsFirstStartEver());
    EXPECT_EQ(PropertiesManager::Coins(), 1234);
    EXPECT_FALSE(TankUpgrades(10101).IsTankPurchased());
    EXPECT_TRUE(log->Contains(engine::LogType::Warning,
                              "Stored password cannot be deciphered; keeping the profile, sign in again"));

    // A password stored as the empty text is no password.
    DaoManagerEncrypted().WriteString("psw", "");
    // Now the first start applies, and its 4000 coins are added to the balance instead of
    // replacing it: 1234 + 4000 = 5234.
    AppManager::ResolveFirstStartEver();
    EXPECT_TRUE(AppManager::IsFirstStartEver());
    EXPECT_EQ(PropertiesManager::Coins(), 5234);
}

// Needs the flag still unset by any earlier start, since OnAppStart is what turns it false.
TEST_F(AppManagerTest, ColdStartRunsOnce) {
    EXPECT_TRUE(AppManager::IsAppFreshlyStarted());
    AppManager::OnAppStart();
    EXPECT_FALSE(AppManager::IsAppFreshlyStarted());
    EXPECT_TRUE(log->Contains("ExceptionHandler is ready."));
}

// The limit is inclusive: a stored stamp one below it still yields the 50 coins, the limit itself
// yields 0.
TEST_F(AppManagerTest, BonusCoinsEndAtTheNewsStamp) {
    AppConstant::bonusCoins(50);
    PropertiesManager::LastBonusDateHour(2018091700);
    EXPECT_EQ(AppManager::BonusCoins(), 50);
    PropertiesManager::LastBonusDateHour(2018091701);
    EXPECT_EQ(AppManager::BonusCoins(), 0);
    // Back to 0, so the stamp read afterwards can only come from ClearBonusCoins, which also
    // zeroes the configured bonus.
    PropertiesManager::LastBonusDateHour(0);
    AppManager::ClearBonusCoins();
    EXPECT_EQ(PropertiesManager::LastBonusDateHour(), 2018091701);
    EXPECT_EQ(AppConstant::bonusCoins(), 0);
}
