/*
 * Runs the match's network manager against a room server started inside the test process, and
 * checks how vehicles spawn, which start places they get, how the start time is agreed and what a
 * lost connection does. Set-up connects the client and puts it in a room; LoadMap then loads a map
 * and fetches the manager. Tests of spawning fill GameConfig before LoadMap, because the vehicles
 * are made from it as the scene starts. Outcomes are read from the room's network views, the match
 * singletons and the captured log. Much of this state is shared by the whole process, so set-up
 * clears the player lists, and tests that switch the platform set it back at their end.
 */
#include "netmatch/GameNetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "bots/MenuAiManager.h"
#include "core/AppManager.h"
#include "engine/Application.h"
#include "match_hud/GameGuiManager.h"
#include "engine/presentation/Graphic.h"
#include "content/MapScenes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/Physics.h"
#include "match_hud/PlayerCamera.h"
#include "engine/SceneObject.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "engine/Time.h"
#include "match/GameStats.h"
#include "match/StartPositions.h"
#include "netmatch/GameNetwork.h"
#include "garage/BoosterManagerUUI.h"
#include "netmatch/TankNetDto.h"
#include "profile/UserSettings.h"
#include "platform/realtime/RealtimeClient.h"
#include "support/EngineTest.h"
#include "support/RoomServerFixture.h"
#include "vehicles/TankManager.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

// The game's own client in a room of a real room server, then a real map scene loaded into it.
class GameNetManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.StartInProcess());
        // Clients have to be pointed at the server after it is running and before the first
        // Connect, or they would look for it elsewhere.
        server.UseForClients();
        GameNetwork::IsOfflineGame(false);
        platform::RealtimeClient& client = GameNetwork::Client();
        client.Connect(platform::RealtimeRegion::Europe, "v1", false);
        // Connecting and creating a room are answered some frames later. Each is waited for, as a
        // room needs a connection and the map has to load in a client that is already in the room.
        ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));
        client.CreateRoom("match", {});
        ASSERT_TRUE(RunUntil([&] { return GameNetwork::IsInRoom(); }));
        GameConfig::ResetAiPlayers();
        // A default record stands for a client that isn't on the match list: it gets no vehicle of
        // its own. Tests that want one replace it before loading the map.
        GameConfig::Player() = GCPlayer{};
    }
    void TearDown() override {
        // ClientIfMade doesn't create a client just to disconnect it. The frames after the
        // disconnect let it go out while the server still runs.
        if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) {
            client->Disconnect();
            RunFrames(2);
        }
        server.Stop();
        EngineTest::TearDown();
    }
    void LoadMap() {
        engine::SceneManager::LoadScene(content::MapRows()[0].sceneName);
        // The manager belongs to the loaded scene and exists once the scene has started. Loading
        // again replaces it, so net has to be fetched anew every time.
        RunFrames(2);
        net = GameNetManager::Instance();
        ASSERT_NE(net, nullptr);
    }
    static GCPlayer Player(int id, bool teamA, int order, const std::string& nick) {
        GCPlayer p;
        p.ID = id;
        p.IsTeamA = teamA;
        p.OrderInTeam = order;
        p.TankId = TankManager::StartingTankId;
        p.NickName = nick;
        return p;
    }
    // The views the room made for this client's instantiations, in order.
    std::vector<std::shared_ptr<platform::NetworkView>> Spawned(std::size_t count) {
        // Waits for at least this many, so callers that need an exact number check the size
        // themselves. The expectation isn't fatal: after a timeout a shorter list comes back.
        EXPECT_TRUE(RunUntil([&] { return GameNetwork::Client().Views().size() >= count; }));
        return GameNetwork::Client().Views();
    }
    // Asks the loaded map for the place instead of holding coordinates, so the expected positions
    // follow the map. It works only after LoadMap.
    static engine::Vector3 Place(bool teamA, int place) {
        return StartPositions::Instance()->GetPositionForPlayer(teamA, place)->Position();
    }

    RoomServerFixture server;
    GameNetManager* net = nullptr;
};

TEST_F(GameNetManagerTest, OwnVehicleAndHostedBotsSpawnAtTheirSidesPlacesWithTheirRecords) {
    GameConfig::Player() = Player(1, true, 2, "Ann");
    // The entry with id 0 is an empty slot and gets no vehicle: four records including the own
    // one, but three views.
    GameConfig::AiPlayers() = {Player(2, false, 1, "Bot1"), Player(0, false, 3, "Nobody"), Player(3, true, 3, "Bot2")};
    LoadMap();
    auto views = Spawned(3);
    ASSERT_EQ(views.size(), 3u);
    // The own vehicle is made first, then the bots in list order, and the views keep that order.
    const std::vector<std::pair<int, engine::Vector3>> expected = {{1, Place(true, 2)}, {2, Place(false, 1)}, {3, Place(true, 3)}};
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(views[i]->TemplatePath(), TankManager::Instance().ResolveTankResourcePathById(TankManager::StartingTankId));
        EXPECT_LT((views[i]->Position() - expected[i].second).Magnitude(), 1e-3f);
        // The record travels as instantiation data, which is what other clients get to set the
        // vehicle up, so it is decoded from there and not taken from the local object.
        std::optional<TankNetDto> record = TankNetDto::FromInstantiationData(views[i]->InstantiationData());
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->PlayerId(), expected[i].first);
    }
    EXPECT_EQ(GameNetwork::Client().DisconnectTimeoutMs(), 5000);
}

TEST_F(GameNetManagerTest, AnInstantiatedVehicleIsThisClientsCopyAtThePoseWithThePlayersRecord) {
    LoadMap();
    // Counted first, so the wait below is for one view more, whatever the map made by itself.
    const std::size_t before = GameNetwork::Client().Views().size();
    const engine::Vector3 at{3, 1, -4};
    engine::SceneObject* vehicle = GameNetwork::InstantiateTank(Player(5, false, 4, "Cid"), at, engine::Quaternion::identity());
    ASSERT_NE(vehicle, nullptr);
    // The local copy is in place when the call returns, before the room has answered. The view is
    // waited for separately.
    EXPECT_LT((vehicle->GetTransform().Position() - at).Magnitude(), 1e-3f);
    auto views = Spawned(before + 1);
    std::optional<TankNetDto> record = TankNetDto::FromInstantiationData(views.back()->InstantiationData());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->PlayerId(), 5);
    EXPECT_FALSE(record->IsTeamA());
    EXPECT_EQ(record->PlayerOrderInTeam(), 4);
}

// The boosters slotted in the garage travel in the own vehicle's record, so every client sets it up boosted.
TEST_F(GameNetManagerTest, OwnVehicleSpawnsWithItsSlottedBoostersApplied) {
    // Has to be stored before the map loads, under the key of the tank the player will drive, as
    // the boosters are put into the record when the vehicle spawns.
    UserSettings::Instance().daoManager.WriteString(BoosterManagerUUI::DaoKey(TankManager::StartingTankId),
                                                    "7,0,16,0//0,0,0,0");
    GameConfig::Player() = Player(1, true, 2, "Ann");
    LoadMap();
    auto views = Spawned(1);
    ASSERT_EQ(views.size(), 1u);
    std::optional<TankNetDto> record = TankNetDto::FromInstantiationData(views[0]->InstantiationData());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->CurrentTankSettings().HP(), 313);  // 285 x 1.1, truncated
    EXPECT_EQ(record->CurrentTankSettings().ViewRange(), 322);
    EXPECT_EQ(record->CurrentTankSettings().SniperFieldOfView(), 14);
    EXPECT_EQ(record->CurrentTankSettings().MaxSpeed(), 36);
}

TEST_F(GameNetManagerTest, ClientNotOnTheListSpawnsOnlyItsBotsAndStillSetsTheTimeout) {
    GameConfig::AiPlayers() = {Player(4, false, 2, "Bot")};
    LoadMap();
    auto views = Spawned(1);
    // The bot's view is there already. Ten more frames would show a vehicle wrongly made for the
    // client itself.
    RunFrames(10);
    ASSERT_EQ(GameNetwork::Client().Views().size(), 1u);
    EXPECT_EQ(TankNetDto::FromInstantiationData(views[0]->InstantiationData())->PlayerId(), 4);
    EXPECT_EQ(GameNetwork::Client().DisconnectTimeoutMs(), 5000);
}

TEST_F(GameNetManagerTest, MissingPlaceTakesTheSpareAndNoPlaceAtAllIsAFatalError) {
    engine::LogCapture log;
    LoadMap();
    StartPositions* positions = StartPositions::Instance();
    positions->Setup(0);
    // Place 9 does not exist: the side's spare, place 7.
    EXPECT_EQ(net->ResolveStartPos(false, 9), positions->GetSparePositionForPlayer(false));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Trying resolve SPARE start position for False, 9"));
    // Falling back to the spare is a warning and leaves the match running, unlike the missing
    // spare below.
    EXPECT_FALSE(GameManager::Instance()->IsGameOver());

    // Both the spare and the wanted place have to go: with place 7 left, the search for place 4
    // would end there as it did above.
    engine::Destroy(&positions->group[0]->GetTransform().Find("AteamPos7")->GetGameObject());
    engine::Destroy(&positions->group[0]->GetTransform().Find("AteamPos4")->GetGameObject());
    RunFrames(1);
    positions->isSetupReady = false;
    EXPECT_EQ(net->ResolveStartPos(true, 4), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cannot resolve start position for True, 4"));
    // Handled as a lost connection before the start, with the game time paused.
    EXPECT_TRUE(GameManager::Instance()->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NetError);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(GameNetwork::IsConnected());
}

// The room takes a check-and-set write only while it holds the expected values.
TEST_F(GameNetManagerTest, CustomRoomWriteIsLoggedAndTakenOnlyWhileTheRoomHoldsTheExpectedValues) {
    LoadMap();
    platform::RealtimeClient& client = GameNetwork::Client();
    engine::LogCapture log;
    // With no expected values the write is unconditional. Both the new and the old values are
    // logged, so one call gives one line of each kind.
    net->SetCustomRoomProperties({{"k", 1}}, {});
    ASSERT_TRUE(RunUntil([&] { return client.RoomProperties().Get("k") == platform::RealtimeValue(1); }));
    EXPECT_EQ(log.CountSubstring("SetCustomProperties:"), 1);
    EXPECT_EQ(log.CountSubstring("SetCustomOldProperties:"), 1);
    net->SetCustomRoomProperties({{"k", 3}}, {{"k", 1}});
    // By the time the room handles this write, k is 3 from the line before. The expected 1 no
    // longer matches, so 4 is refused and 3 stays.
    net->SetCustomRoomProperties({{"k", 4}}, {{"k", 1}});
    // The room answers writes in order: once the plain one is in, the refused one has been refused.
    net->SetCustomRoomProperties({{"m", 1}}, {});
    ASSERT_TRUE(RunUntil([&] { return client.RoomProperties().Get("m") == platform::RealtimeValue(1); }));
    EXPECT_EQ(client.RoomProperties().Get("k"), platform::RealtimeValue(3));
}

// A start point anywhere above or below the ground comes to rest 0.2 m above the terrain under it;
// the survey starts there and the camera is brought to the point.
TEST_F(GameNetManagerTest, RecalculatedStartPointStandsTwentyCentimetresAboveTheTerrain) {
    LoadMap();
    StartPositions::Instance()->Setup(0);
    engine::Transform* place = StartPositions::Instance()->GetPositionForPlayer(true, 1);
    ASSERT_NE(place, nullptr);
    const engine::Vector3 at = place->Position();
    engine::RaycastHit ground;
    // Goes down 800 m from a height of 400, so it meets the ground at any height between 400 and
    // -400, and gives the expected value without the manager's help.
    ASSERT_TRUE(engine::Physics::Raycast({at.x, 400, at.z}, engine::Vector3::down(), ground, 800));
    // One start 30 m above the place and one 3 m below the ground. From the second, a ray cast
    // downwards from the point itself would miss the terrain it has to be lifted onto.
    for (float startY : {at.y + 30, ground.point.y - 3}) {
        SCOPED_TRACE(startY);
        place->SetPosition({at.x, startY, at.z});
        EXPECT_EQ(net->RecalculateStartPosition(place), place);
        EXPECT_NEAR(place->Position().y, ground.point.y + 0.2f, 1e-3f);
        // Only the height may change. Exact equality is fine because x should be passed through
        // untouched.
        EXPECT_EQ(place->Position().x, at.x);
    }
    place->SetPosition({at.x, at.y + 30, at.z});
    engine::LogCapture log;
    // The overload that takes a player does the same correction and also logs the heights, starts
    // the survey and moves the camera.
    net->RecalculateStartPosition(GCPlayer{}, place);
    EXPECT_NEAR(place->Position().y, ground.point.y + 0.2f, 1e-3f);
    const std::vector<std::string> errors = log.Texts(engine::LogType::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](const std::string& line) {
                  return line.rfind("terrain height:", 0) == 0 && line.find(" start position height:") != std::string::npos;
              }),
              1);
    RunFrames(1);
    const std::vector<CorrectStartPosition*> surveys = engine::FindObjectsOfType<CorrectStartPosition>();
    ASSERT_EQ(surveys.size(), 1u);
    EXPECT_TRUE(surveys[0]->startUpdate);
    PlayerCamera* camera = GameManager::Instance()->playerCamera.Get();
    ASSERT_NE(camera, nullptr);
    // The camera gets the bare ground height, without the 0.2 m the vehicle's place is lifted by.
    EXPECT_NEAR(camera->startPosY, ground.point.y, 1e-3f);
}

// Every client keeps the earliest start it has heard, never more than one countdown ahead; a time
// that is no time, or one in the past, cannot move the match clock forward.
TEST_F(GameNetManagerTest, StartTimeKeepsTheEarliestProposalWithinOneCountdown) {
    LoadMap();
    const double now = GameNetwork::GetTime();
    const double countdown = GameManager::StartGameCountDownDelay();
    ASSERT_GT(now, 0);
    EXPECT_FALSE(net->IsGameStartCountDownActivated());
    net->SetGameStartTime(now + 10);
    // An earlier proposal replaces the one held: 10 s ahead becomes 8. The later one of 12 s
    // changes nothing, so clients that hear the proposals in a different order end with the same
    // start.
    net->SetGameStartTime(now + 8);
    EXPECT_NEAR(net->GameStartTime(), now + 8, 0.05);
    net->SetGameStartTime(now + 12);
    EXPECT_NEAR(net->GameStartTime(), now + 8, 0.05);
    // Elapsed time is negative until the start, while the countdown is the time still to go: just
    // under 8 s here.
    EXPECT_LT(net->GetGameTimeElapsed(), 0);
    EXPECT_GT(net->GetStartCountDown(), 7);

    // The rule of the earliest alone would not do for these: -1 is before any start, and NaN
    // compares false with everything. They are dropped without touching the 8 s held.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0}) {
        net->SetGameStartTime(bad);
        EXPECT_NEAR(net->GameStartTime(), now + 8, 0.05);
    }
    // A forged start in the past counts as now, not as a match already run for a while.
    const double before = GameNetwork::GetTime();
    // Zero, unlike -1, is taken as a time, but raised to the present. The countdown is then 0 and
    // the match is due at once, with no time already used up.
    net->SetGameStartTime(0);
    EXPECT_GE(net->GameStartTime(), before);
    EXPECT_NEAR(net->GameStartTime(), GameNetwork::GetTime(), 0.05);
    EXPECT_NEAR(net->GetGameTimeElapsed(), 0, 0.05);
    EXPECT_EQ(net->GetStartCountDown(), 0);
    EXPECT_TRUE(net->ShouldBeGameStarted());
    EXPECT_LE(net->GameStartTime(), now + countdown);
}

TEST_F(GameNetManagerTest, StartTimeFarAheadIsPulledInToOneCountdown) {
    LoadMap();
    const double now = GameNetwork::GetTime();
    net->SetGameStartTime(now + 60);
    // Without the limit one client could hold up the match for a minute by a single proposal.
    EXPECT_NEAR(net->GameStartTime(), now + GameManager::StartGameCountDownDelay(), 0.05);
}

TEST_F(GameNetManagerTest, OwnProposalInThePastOrTooFarAheadStartsAtOnce) {
    LoadMap();
    // Five seconds ago, and six seconds beyond one countdown. For the client's own proposal both
    // mean "start now", whereas SetGameStartTime above shortens a far one to a full countdown.
    for (double offset : {-5.0, GameManager::StartGameCountDownDelay() + 6.0}) {
        SCOPED_TRACE(offset);
        engine::LogCapture log;
        net->CallRPC_SetGameStartTime(GameNetwork::GetTime() + offset);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "SetStartTimeElapsed() called."));
        EXPECT_NEAR(net->GameStartTime(), GameNetwork::GetTime(), 0.05);
    }
    engine::LogCapture log;
    // Exactly one countdown ahead is still a proper proposal and must not trigger the immediate
    // start.
    net->CallRPC_SetGameStartTime(GameNetwork::GetTime() + GameManager::StartGameCountDownDelay());
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "SetStartTimeElapsed() called."));
}

TEST_F(GameNetManagerTest, BotHostWithNoHumanLeftAndALostConnectionThatNeverRejoins) {
    // Set before the map loads, since the manager then comes up with rejoining switched off.
    MenuAiManager::IsActiveAI(true);
    LoadMap();
    EXPECT_FALSE(net->IsReconnectingAvailable);
    GameManager* gm = GameManager::Instance();
    std::vector<engine::SceneObject*> made;
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& object = engine::SceneObject::Create("V" + std::to_string(i));
        auto& v = object.AddComponent<VehicleController>();
        v.PlayerId(i + 1);
        // Vehicles 1 to 3 are bots and 4 and 5 human. With one player gone a human is left, 5 - 3
        // - 1 = 1; with two gone there is none.
        v.IsAI(i < 3);
        gm->OnTankJoinedTheGame(&v);
    }
    GameNetManager::DisconnectedPlayers(1);
    EXPECT_TRUE(GameNetManager::IsAnyHumanPlayerInGame());
    GameNetManager::DisconnectedPlayers(2);
    EXPECT_FALSE(GameNetManager::IsAnyHumanPlayerInGame());

    // Where rejoining isn't available the loss ends the match at once, as a network error.
    net->OnDisconnected();
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NetError);
    EXPECT_FALSE(GameNetManager::IsReconnecting());
}

TEST_F(GameNetManagerTest, LostConnectionRejoinsUnlessThePlayerQuitOrTheMatchIsOver) {
    LoadMap();
    GameManager* gm = GameManager::Instance();
    EXPECT_TRUE(net->IsReconnectingAvailable);
    engine::LogCapture log;
    net->OnDisconnected();
    EXPECT_TRUE(GameNetManager::IsReconnecting());
    EXPECT_EQ(log.Count("NetIsLostTryToReconnect"), 1);
    net->hasUserQuitTheGame = true;
    net->OnDisconnected();
    // Lowered again so that the next call is judged by the finished match alone. Both later calls
    // leave the count of rejoin attempts at 1.
    net->hasUserQuitTheGame = false;
    gm->isGameOver = true;
    net->OnDisconnected();
    EXPECT_EQ(log.Count("NetIsLostTryToReconnect"), 1);
    // Neither leaving nor a finished match may be treated as a connection error.
    EXPECT_EQ(log.CountSubstring("HandleDisconnection"), 0);
}

// The room holds only this client: once its one vehicle has joined, the master proposes the start,
// the HUD counts down and the battle starts at the agreed server time.
TEST_F(GameNetManagerTest, MasterProposesOnceEveryVehicleJoinedAndTheHudCountsDown) {
    // With beta testing on the start is expected 3 s ahead. Without it the countdown is longer, as
    // the tests above keep a start 8 s ahead unchanged.
    AppManager::IsBetaTesting(true);
    LoadMap();
    GameManager* gm = GameManager::Instance();
    engine::SceneObject& object = engine::SceneObject::Create("Own");
    auto& own = object.AddComponent<VehicleController>();
    own.PlayerId(1);
    gm->OnTankJoinedTheGame(&own);
    ASSERT_TRUE(net->IsGameStartCountDownActivated());
    EXPECT_NEAR(net->GameStartTime(), GameNetwork::GetTime() + 3, 0.1);
    RunFrames(2);
    const std::string shown = GameGuiManager::Instance()->waitingForStartText->GetText();
    // The two frames may or may not carry the countdown past a tenth of a second, so either text
    // is right.
    EXPECT_TRUE(shown == "3.0" || shown == "2.9") << shown;
    EXPECT_FALSE(gm->IsGameStarted());
    // Game time runs far ahead of the server's clock here: the agreed time is moved to now
    // instead of waiting for it, and the battle starts on the next frame, not by its fallback.
    net->GameStartTime(GameNetwork::GetTime());
    RunFrames(1);
    EXPECT_TRUE(gm->IsGameStarted());
    EXPECT_TRUE(GameGuiManager::Instance()->start->ActiveSelf());
    AppManager::IsBetaTesting(false);
}

TEST_F(GameNetManagerTest, VehicleJoiningAfterTheStartStartsNoCountdown) {
    LoadMap();
    GameManager* gm = GameManager::Instance();
    // Started before the vehicle joins: it is still registered with the match, but must not set
    // off a countdown for a battle already running.
    gm->StartTheGame();
    engine::SceneObject& object = engine::SceneObject::Create("Late");
    auto& late = object.AddComponent<VehicleController>();
    late.PlayerId(2);
    gm->OnTankJoinedTheGame(&late);
    EXPECT_EQ(gm->GetAllTankControllers().size(), 1u);
    EXPECT_FALSE(net->IsGameStartCountDownActivated());
}

TEST_F(GameNetManagerTest, WaitingFallbackProposesOnlyOnAPhone) {
    for (engine::RuntimePlatform platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::LinuxPlayer}) {
        // Set before the map is loaded. The loop loads it anew for each platform, so the second
        // round starts with a fresh manager and no start time left from the first.
        engine::Application::SetPlatform(platform);
        LoadMap();
        // Half a second before the waiting limit and half a second after it. Past the limit the
        // phone has proposed a start by itself and the desktop player has not.
        RunFor(GameManager::maxTimeToWaitForOtherPlayers - 0.5);
        EXPECT_FALSE(net->IsGameStartCountDownActivated());
        RunFor(1);
        EXPECT_EQ(net->IsGameStartCountDownActivated(), platform == engine::RuntimePlatform::Android);
    }
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
}

TEST_F(GameNetManagerTest, BotHostStartsByItselfAfterTheCountdownAndTwentyFiveSeconds) {
    // On this platform the waiting fallback proposes nothing, so the start seen below comes from
    // the bot host's own timer.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    MenuAiManager::IsActiveAI(true);
    LoadMap();
    GameManager* gm = GameManager::Instance();
    // The checks stand 24.5 s and 25.5 s after the countdown, on either side of the 25 s. No
    // vehicle has joined, so nothing else brings the start about.
    RunFor(GameManager::StartGameCountDownDelay() + 24.5);
    EXPECT_FALSE(gm->IsGameStarted());
    RunFor(1);
    EXPECT_TRUE(gm->IsGameStarted());
    EXPECT_FALSE(gm->IsGameOver());
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
}

} // namespace
} // namespace zv::test
