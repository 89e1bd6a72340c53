#include "match/GameManager.h"

#include <gtest/gtest.h>

#include "bots/MenuAiManager.h"
#include "core/FpsMeter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "match/GameStats.h"
#include "match_hud/GameGuiManager.h"
#include "menu/WindowOnDisconnect.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "support/EngineTest.h"
#include "support/MatchSceneFixture.h"
#include "vehicles/MatchVehicleFixture.h"
#include "vehicles/TankOutliner.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

const std::string MateName = "00400_444444333.333.%$%.Mate.%$%.10404.%$%.0.%$%.0";
const std::string RivalName = "00400_222222111.111.%$%.Rival.%$%.10404.%$%.0.%$%.0";

int SideWins(bool teamA) { return teamA ? 1 : 2; }

// Three players on the real map: this client and a mate on one side, a rival on the other.
class GameManagerEndTest : public MatchSceneFixture {
protected:
    void Match(bool teamA) {
        OpenMatch(teamA, {MateName, RivalName});
        mate = &Peer(MateName);
        rival = &Peer(RivalName);
        mateTank = PeerTank(*mate, 2, "Mate", teamA);
        rivalTank = PeerTank(*rival, 3, "Rival", !teamA);
        ASSERT_NE(mateTank, nullptr);
        ASSERT_NE(rivalTank, nullptr);
        Start();
    }
    // A final result as another client writes it: expecting the room to be still in the game.
    static void Write(RoomPeer& peer, int result) { peer.client->SetRoomProperties({{"gmres", result}}, {{"gmres", 4}}); }
    // The room's clock, which every client of the room reads from the agreed start.
    void MatchClock(float seconds) { GameNetManager::Instance()->GameStartTime(GameNetwork::GetTime() - seconds); }
    GameGuiManager& Gui() { return *GameGuiManager::Instance(); }

    RoomPeer* mate = nullptr;
    RoomPeer* rival = nullptr;
    VehicleController* mateTank = nullptr;
    VehicleController* rivalTank = nullptr;
};

struct EliminationCase {
    const char* name;
    bool teamA;
    // Who saw the other side eliminated and wrote the result: 0 this client, 2 the mate, 3 the rival.
    int writer;
};

class GameManagerEliminationTest : public GameManagerEndTest, public ::testing::WithParamInterface<EliminationCase> {};

// One side eliminated on one client gives one accepted room result; every client of that side ends
// with a victory and every client of the other side with a defeat, whichever of them wrote it.
TEST_P(GameManagerEliminationTest, OneRoomResultEndsEveryClientOfASideTheSameWay) {
    const EliminationCase& c = GetParam();
    Match(c.teamA);
    const bool mySideWins = c.writer != 3;
    if (c.writer == 0) {
        rivalTank->DestroyTank();
        gm->GameOver(GameResultEnum::Victory);
        // Nothing ends on this client until the room answers.
        EXPECT_FALSE(gm->IsGameOver());
    } else if (c.writer == 2) {
        rivalTank->DestroyTank();
        Write(*mate, SideWins(c.teamA));
    } else {
        mateTank->DestroyTank();
        Write(*rival, SideWins(!c.teamA));
    }
    ASSERT_TRUE(AwaitRoomResult(SideWins(c.teamA == mySideWins)));
    RunFrames(1);
    ASSERT_TRUE(gm->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), mySideWins ? GameResultEnum::Victory : GameResultEnum::Defeat);
    EXPECT_EQ(Gui().victory->ActiveSelf(), mySideWins);
    EXPECT_EQ(Gui().defeat->ActiveSelf(), !mySideWins);
    EXPECT_FALSE(gm->IsEnabledMyTankControll());
}

INSTANTIATE_TEST_SUITE_P(, GameManagerEliminationTest,
                         ::testing::Values(EliminationCase{"SideAWinsHere", true, 0},
                                           EliminationCase{"SideBWinsHere", false, 0},
                                           EliminationCase{"MateOfSideBWrites", false, 2},
                                           EliminationCase{"RivalOfSideBBeatsSideA", true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerEndTest, TwoClientsDecidingAtOnceAllEndWithTheFirstResult) {
    Match(true);
    Write(*rival, 2);
    gm->GameOver(GameResultEnum::Victory);
    ASSERT_TRUE(AwaitInMatch([&] { return gm->IsGameOver(); }));
    Settle(*rival);
    const int stored = Room().Get("gmres").AsInt();
    ASSERT_TRUE(stored == 1 || stored == 2) << stored;
    EXPECT_EQ(GameStats::GameResult(), stored == 1 ? GameResultEnum::Victory : GameResultEnum::Defeat);
    EXPECT_EQ(rival->client->RoomProperties().Get("gmres").AsInt(), stored);
}

// A result that this client cannot end on yet is only remembered. Its own later decision then ends
// it on the room's result, with no write of its own, even when it would have decided otherwise.
TEST_F(GameManagerEndTest, ARememberedRoomResultEndsTheMatchAtTheClientsOwnLaterDecision) {
    Match(true);
    Write(*rival, 2);
    ASSERT_TRUE(AwaitRoomResult(2));
    RunFrames(1);
    // Side A still counts two live vehicles: the match goes on.
    EXPECT_FALSE(gm->IsGameOver());
    EXPECT_EQ(gm->lastGameResult, NetGameResultEnum::VictoryB);
    rivalTank->DestroyTank();
    gm->GameOver(GameResultEnum::Victory);
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::Defeat);
    Settle(*rival);
    EXPECT_EQ(Room().Get("gmres").AsInt(), 2);
}

TEST_F(GameManagerEndTest, ADrawBeforeTheThresholdIsRememberedAndTheMatchEndsInADrawByItsOwnClock) {
    Match(true);
    PropertiesManager::LastBattleResult(1);
    MatchClock(700);
    Write(*mate, 3);
    ASSERT_TRUE(AwaitRoomResult(3));
    RunFrames(1);
    EXPECT_FALSE(gm->IsGameOver());
    EXPECT_EQ(gm->lastGameResult, NetGameResultEnum::Draw);
    MatchClock(static_cast<float>(GameConfig::GameDurationInSeconds()) + 0.5f);
    RunFrames(1);
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::Draw);
    EXPECT_EQ(PropertiesManager::LastBattleResult(), 0);
    EXPECT_TRUE(Gui().draw->ActiveSelf());
}

TEST_F(GameManagerEndTest, TheResultsSceneLoadsFiveSecondsAfterTheEnd) {
    Match(false);
    Write(*mate, 2);
    ASSERT_TRUE(AwaitInMatch([&] { return gm->IsGameOver(); }));
    RunFor(GameManager::timeDelayToDisconnectAndLoadResults - 0.1);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(GameNetwork::IsInRoom());
    RunFor(0.2);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneGameResults"});
    EXPECT_FALSE(GameNetwork::IsConnected());
}

// The end adds the own rewards once and takes no premium battle: the start took this match's.
// Whatever comes later (a repeated report, another decision, a quit) changes neither, keeps the
// result, and a quit only leaves for the results at once.
TEST_F(GameManagerEndTest, RewardsAndThePremiumBattleCountOnceAndLaterEndsChangeNothing) {
    UserSettings::PlatinumBattles(3);
    Match(true);
    EXPECT_EQ(UserSettings::PlatinumBattles(), 2);
    GameStats::Instance().GetMyPlayerStats().Damage(400);
    GameStats::Instance().GetMyPlayerStats().Kills(1);
    const int coins = UserSettings::Coins();
    const int xp = UserSettings::XP();
    rivalTank->DestroyTank();
    gm->GameOver(GameResultEnum::Victory);
    ASSERT_TRUE(AwaitInMatch([&] { return gm->IsGameOver(); }));
    const PlayerStats& mine = GameStats::Instance().GetMyPlayerStats();
    EXPECT_TRUE(GameStats::IsMyPlayerStatsValid());
    EXPECT_EQ(UserSettings::Coins(), coins + mine.TotalCoins());
    EXPECT_EQ(UserSettings::XP(), xp + mine.XP());
    EXPECT_EQ(UserSettings::PlatinumBattles(), 2);
    EXPECT_EQ(PropertiesManager::PlatinumBattles(), 2);
    const int coinsAfter = UserSettings::Coins();
    const int xpAfter = UserSettings::XP();

    props->DecodeCustomRoomProperties({{"gmres", 2}});
    gm->GameOver(GameResultEnum::Defeat);
    gm->GameOverFromPropsChange(GameResultEnum::Draw);
    gm->UserQuitTheGame();
    gm->UserQuitTheGame();
    RunFrames(1);
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::Victory);
    EXPECT_EQ(UserSettings::Coins(), coinsAfter);
    EXPECT_EQ(UserSettings::XP(), xpAfter);
    EXPECT_EQ(UserSettings::PlatinumBattles(), 2);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneGameResults"});
    RunFor(GameManager::timeDelayToDisconnectAndLoadResults + 0.5);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneGameResults"});
}

// NA is not the room's: the match ends here at once, the room stays in the game.
TEST_F(GameManagerEndTest, AQuitBeforeTheEndEndsWithNoResultAndLeavesAtOnce) {
    Match(true);
    gm->UserQuitTheGame();
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NA);
    RunFrames(1);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneGameResults"});
    // This client has gone: the mate's own write shows what the room holds.
    mate->client->SetRoomProperties({{"settle", 7}});
    ASSERT_TRUE(RunUntil([&] { return mate->client->RoomProperties().Get("settle").AsInt() == 7; }));
    EXPECT_EQ(mate->client->RoomProperties().Get("gmres").AsInt(), 4);
}

TEST_F(GameManagerEndTest, AFatalErrorAfterTheStartPausesAndOffersTheResultsWithoutRewards) {
    Match(true);
    // The meter averages whole seconds; how many frames the join took depends on the machine.
    ASSERT_TRUE(RunUntil([] { return FpsMeter::AvgFps() > 0; }));
    const int coins = UserSettings::Coins();
    gm->HandleFatalError();
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NetError);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(GameStats::IsMyPlayerStatsValid());
    EXPECT_EQ(UserSettings::Coins(), coins);
    // The frame meter's average, as at every end.
    EXPECT_GT(GameStats::GameAvgFps(), 0);
    EXPECT_EQ(GameStats::GameAvgFps(), FpsMeter::AvgFps());
    RunFrames(1);
    auto* window = engine::FindObjectOfType<WindowOnDisconnect>(true);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetGameObject().ActiveSelf());
    EXPECT_TRUE(window->goToGameResults);
    EXPECT_TRUE(loaded.empty());
}

class GameManagerBotHostEndTest : public GameManagerEndTest {
protected:
    void SetUp() override {
        GameManagerEndTest::SetUp();
        MenuAiManager::IsActiveAI(true);
    }
};

// The exit fallback's end of a never-started match: NA at once, and GameOver says it has no room
// value for it.
TEST_F(GameManagerBotHostEndTest, NoResultEndsANeverStartedMatchAtOnce) {
    OpenMatch(true, {RivalName});
    gm->GameEndedInANA();
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NA);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "GameManager.GameOver(): GameResult is InGame - NA"));
    RunFrames(1);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneGameResults"});
}

TEST_F(GameManagerBotHostEndTest, ALostConnectionAfterTheStartLoadsTheResultsAtOnce) {
    Match(true);
    EXPECT_FALSE(net->IsReconnectingAvailable);
    GameNetwork::Client().DropConnectionSilently();
    net->OnConnectionLost(platform::DisconnectCause::ClientTimeout);
    net->OnDisconnected();
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NetError);
    EXPECT_FALSE(GameNetManager::IsReconnecting());
    RunFrames(1);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneGameResults"});
}

// The vehicles' destroy step asks for it again and again; the quit comes once, 10 seconds after
// the first ask.
TEST_F(GameManagerBotHostEndTest, TheDelayedQuitLeavesTenSecondsAfterTheFirstAsk) {
    Match(true);
    const engine::Ref<GameManager> match(gm);
    gm->UserQuitTheGameDelayed();
    RunFor(5);
    gm->UserQuitTheGameDelayed();
    RunFor(4.9);
    EXPECT_FALSE(gm->IsGameOver());
    RunFor(0.2);
    // The match scene has gone with its manager: the quit's NA went to the statistics.
    EXPECT_FALSE(match);
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NA);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneGameResults"});
}

class GameManagerCommercialTest : public EngineTest {};

// The end on a practice map, where a result applies at once.
class GameManagerOfflineEndTest : public MatchVehicleFixture {};

TEST_F(GameManagerOfflineEndTest, TheEndRecordsTheFrameMetersAverageAndRecountsTheSidesWithoutTheAnnouncer) {
    VehicleController& own = Own({50, 0, 50});
    Join(1, {50, 0, 90}, false, false);
    VehicleController& enemy = Join(2, {50, 0, 70}, false, true, Stats(120));
    Gm().isGameStarted = true;
    RunFor(3);
    // Hit points run out without the destroy operation: only the end's own recount sees it.
    enemy.SetCurretHP(0);
    Gm().GameOverFromPropsChange(GameResultEnum::Victory);
    EXPECT_NEAR(GameStats::GameAvgFps(), 60, 0.5f);  // three one-second windows of 1/60 s frames
    EXPECT_EQ(Gm().gameScore.GetScore(), "2 : 0");
    EXPECT_FALSE(own.IsDestroyed());
}

TEST_F(GameManagerOfflineEndTest, TheHudOffTakesOffTheOutlineOnlyWhenAVehicleIsGiven) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true);
    TankOutliner& outliner = TankOutliner::GetInstance();
    for (VehicleController* given : {static_cast<VehicleController*>(nullptr), &own}) {
        SCOPED_TRACE(given ? "own vehicle" : "none");
        outliner.ActivateTankOutline(&enemy.GetTransform(), true, false, &enemy);
        Gui().ActivateGunSight();
        Gm().DeactivateTankGui(given);
        EXPECT_FALSE(Gui().gunSightNormal->IsActive());
        EXPECT_EQ(outliner.outlinedTank.Get(), given ? nullptr : &enemy.GetTransform());
    }
}

// The advert allowance: every N-th match or past it, never while an advert is already allowed.
TEST_F(GameManagerCommercialTest, AdvertAllowanceCountsMatchesUpToTheStoredEvery) {
    struct Case {
        int every;
        int canShow;
        int counted;
        int counterAfter;
        int canShowAfter;
    };
    const Case cases[] = {
        {0, 0, 3, 3, 0},  // no schedule
        {3, 1, 1, 1, 1},  // already allowed
        {3, 0, 0, 1, 0},
        {3, 0, 2, 0, 1},  // the third match
        {3, 0, 3, 0, 1},  // past it
        {1, 0, 0, 0, 1},
    };
    GameManager& gm = engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
    for (const Case& c : cases) {
        platform::Preferences::SetInt("reklamaCountBattle", c.every);
        UserSettings::CanShowComm(c.canShow);
        UserSettings::ApplicationAfterBattle(c.counted);
        gm.SetCommercialInfo();
        EXPECT_EQ(UserSettings::ApplicationAfterBattle(), c.counterAfter) << c.every << " " << c.counted;
        EXPECT_EQ(UserSettings::CanShowComm(), c.canShowAfter) << c.every << " " << c.counted;
    }
}

} // namespace
} // namespace zv::test
