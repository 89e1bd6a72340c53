// The match start on a real room server: who proposes the start time and when, the members hearing
// it, and the starts that do not wait for the countdown.
#include "match/GameManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/MapScenes.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/Log.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/OtmManager.h"
#include "match_hud/PanelTeamListuUI.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankNetwork.h"
#include "support/MatchRoomFixture.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

const std::string RivalName = "00400_222222111.111.%$%.Rival.%$%.10404.%$%.0.%$%.0";

class GameManagerStartTest : public MatchRoomFixture {
protected:
    void SetUp() override {
        MatchRoomFixture::SetUp();
        // No waiting fallback: a phone would propose by itself once the waits below have run long.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }
    static GameNetManager& Net() { return *GameNetManager::Instance(); }
};

// The room holds this client and a rival: the start is proposed only once both vehicles have
// joined, a vehicle joining twice counts once, and the rival hears the time agreed here.
TEST_F(GameManagerStartTest, MasterProposesOnceEveryMembersVehicleHasJoinedAndTheOthersHearTheTime) {
    OpenRoom({RivalName});
    RoomPeer& rival = Peer(RivalName);
    ASSERT_TRUE(GameNetwork::IsMaster());
    TankNetwork* own = OwnVehicle(Record(1, "Tester", true));
    ASSERT_NE(own, nullptr);
    gm->OnTankJoinedTheGame(own->tankController.Get());
    RunFrames(2);
    EXPECT_EQ(gm->numberOfJoinedTanks, 1);
    EXPECT_FALSE(Net().IsGameStartCountDownActivated());

    engine::LogCapture log;
    ASSERT_NE(PeerVehicle(rival, Record(2, "Rival", false)), nullptr);
    ASSERT_TRUE(Net().IsGameStartCountDownActivated());
    EXPECT_NEAR(Net().GameStartTime(), GameNetwork::GetTime() + GameManager::StartGameCountDownDelay(), 1.0);
    EXPECT_EQ(log.CountSubstring("Match: proposed the start at server time"), 1);
    EXPECT_TRUE(log.ContainsSubstring("as the room's master"));
    ASSERT_TRUE(RunUntil([&] { return rival.Last("RPC_SetGameStartTime") != nullptr; }));
    const platform::RemoteCall& heard = *rival.Last("RPC_SetGameStartTime");
    ASSERT_EQ(heard.args.size(), 1u);
    EXPECT_EQ(heard.args[0].AsDouble(), Net().GameStartTime());
    EXPECT_EQ(heard.viewId, own->NetId());
    EXPECT_FALSE(gm->IsGameStarted());
}

// A member's earlier time wins over the master's own proposal, and the battle starts at it with
// the time every client compares logged.
TEST_F(GameManagerStartTest, BattleStartsAtTheEarliestTimeHeardAndLogsIt) {
    OpenRoom({RivalName});
    RoomPeer& rival = Peer(RivalName);
    ASSERT_NE(OwnVehicle(Record(1, "Tester", true)), nullptr);
    ASSERT_NE(PeerVehicle(rival, Record(2, "Rival", false)), nullptr);
    ASSERT_TRUE(Net().IsGameStartCountDownActivated());
    const double agreed = GameNetwork::GetTime() + 2;
    ASSERT_LT(agreed, Net().GameStartTime());
    rival.client->Rpc(peerView->Id(), "RPC_SetGameStartTime", {platform::RealtimeValue(agreed)});
    // One short frame sends the call; its way back runs frames of no time. The proposer's fallback
    // counts game time from the proposal, and frames as fast as the sockets allow could run it
    // down before the frames below.
    RunFrames(1, 0.001f);
    ASSERT_TRUE(RunUntil([&] { return Net().GameStartTime() == agreed; }, 10, 0.0f));
    // Frames at about real time, so that the start comes from the agreed time and not from the
    // proposer's fallback.
    engine::LogCapture log;
    for (int i = 0; i < 1000 && !gm->IsGameStarted(); ++i) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(gm->IsGameStarted());
    EXPECT_GE(GameNetwork::GetTime(), agreed);
    EXPECT_TRUE(log.ContainsSubstring("Match: battle started; agreed start at server time " + std::to_string(agreed)));
}

// The rival made the room and is its master: this client never proposes, even with every vehicle
// joined, and starts only from the master's time.
TEST_F(GameManagerStartTest, AMemberThatIsNotTheMasterNeverProposes) {
    RoomPeer& rival = OpenRoomMadeBy(RivalName);
    ASSERT_FALSE(GameNetwork::IsMaster());
    ASSERT_NE(OwnVehicle(Record(2, "Tester", false)), nullptr);
    ASSERT_NE(PeerVehicle(rival, Record(1, "Rival", true)), nullptr);
    Settle(rival);
    RunFrames(2);
    EXPECT_EQ(gm->numberOfJoinedTanks, 2);
    EXPECT_FALSE(Net().IsGameStartCountDownActivated());
    EXPECT_EQ(rival.Last("RPC_SetGameStartTime"), nullptr);
}

// Online the match waits behind the waiting panel and the team list; the start hides both.
TEST_F(GameManagerStartTest, OnlineMatchWaitsBehindTheWaitingPanelAndTheTeamListUntilTheStart) {
    OpenRoom({RivalName});
    engine::SceneManager::LoadScene(content::MapRows()[0].sceneName);
    RunFrames(2);
    GameGuiManager* gui = GameGuiManager::Instance();
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(gui->WaitingForPlayers && gui->panelTeamList);
    EXPECT_TRUE(gui->WaitingForPlayers->ActiveSelf());
    EXPECT_TRUE(gui->panelTeamList->GetGameObject().ActiveSelf());
    GameManager::Instance()->StartTheGame();
    EXPECT_FALSE(gui->WaitingForPlayers->ActiveSelf());
    EXPECT_FALSE(gui->panelTeamList->GetGameObject().ActiveSelf());
}

// The markers of a played map come with its match manager from the start, so the first join
// already rebuilds them.
TEST_F(GameManagerStartTest, PlayedMapsMatchManagerHasItsOwnObjectsMarkersFromItsCreation) {
    OpenRoom({RivalName});
    engine::SceneManager::LoadScene(content::MapRows()[0].sceneName);
    RunFrames(1);
    engine::SceneObject* object = engine::FindObject("GameManager");
    ASSERT_NE(object, nullptr);
    GameManager* manager = object->GetComponent<GameManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(object->GetComponent<OtmManager>(), nullptr);
    EXPECT_EQ(manager->otmManager.Get(), object->GetComponent<OtmManager>());
}

// A second vehicle claiming a registered network id would take the first one's hits and kill
// marks: the first registration stays.
TEST_F(GameManagerStartTest, RegistryKeepsTheFirstVehicleOfANetworkId) {
    OpenRoom({});
    TankNetwork* own = OwnVehicle(Record(1, "Tester", true));
    ASSERT_NE(own, nullptr);
    const std::size_t registered = gm->GetAllTankControllers().size();
    engine::SceneObject& object = engine::SceneObject::Create("Impostor");
    auto& impostor = object.AddComponent<VehicleController>();
    impostor.PlayerId(7);
    object.AddComponent<TankNetwork>().OnNetworkInstantiate(own->View());
    engine::LogCapture log;
    gm->AddTankToPools(&impostor);
    EXPECT_EQ(gm->GetAllTankControllers().size(), registered);
    EXPECT_EQ(gm->GetTankControllerByNetId(own->NetId()), own->tankController.Get());
    EXPECT_EQ(gm->GetTankNetwork(own->NetId()), own);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Refused a second vehicle with network id " + std::to_string(own->NetId())));
    engine::Destroy(&object);
}

// Game time here runs far ahead of the server's clock: the proposer starts by its fallback one
// second after its countdown, whether or not the agreed time has come.
TEST_F(GameManagerStartTest, ProposerStartsOneSecondAfterItsCountdownEvenBeforeTheAgreedTime) {
    OpenRoom({});
    ASSERT_NE(OwnVehicle(Record(1, "Tester", true)), nullptr);
    ASSERT_TRUE(Net().IsGameStartCountDownActivated());
    RunFor(GameManager::StartGameCountDownDelay() + 0.5);
    ASSERT_LT(GameNetwork::GetTime(), Net().GameStartTime());
    EXPECT_FALSE(gm->IsGameStarted());
    RunFor(1);
    EXPECT_TRUE(gm->IsGameStarted());
}

// Online the match clock is the room's: a client back from a rejoin reads the time since the
// agreed start, not since its own start of the battle.
TEST_F(GameManagerStartTest, OnlineMatchClockCountsFromTheAgreedStartOnTheServersClock) {
    OpenRoom({});
    ASSERT_NE(OwnVehicle(Record(1, "Tester", true)), nullptr);
    const double agreed = GameNetwork::GetTime() - 120;
    Net().GameStartTime(agreed);
    gm->StartTheGame();
    RunFor(5);
    EXPECT_NEAR(gm->GetGameTimeElapsed(), GameNetwork::GetTime() - agreed, 0.5);
    EXPECT_GT(gm->GetGameTimeElapsed(), 119);
}

// The start counts the sides but decides nothing: the rival whose vehicle has not joined yet has
// not lost, and the battle goes on.
TEST_F(GameManagerStartTest, AStartBeforeTheOtherSideHasJoinedEndsNothing) {
    OpenRoom({RivalName});
    ASSERT_NE(OwnVehicle(Record(1, "Tester", true)), nullptr);
    gm->isOnePlayerGame = false;  // a room of two, as a match manager made in it counts
    gm->StartTheGame();
    EXPECT_TRUE(gm->IsGameStarted());
    // A decided match would hear its result back from the room within this second.
    EXPECT_FALSE(RunUntil([&] { return gm->IsGameOver(); }, 1.0));
}

// While the match rejoins its room the countdown starts nothing; it does once the client is back.
TEST_F(GameManagerStartTest, AgreedTimeStartsNothingWhileRejoining) {
    OpenRoom({});
    ASSERT_NE(OwnVehicle(Record(1, "Tester", true)), nullptr);
    GameNetManager::IsReconnecting(true);
    Net().GameStartTime(GameNetwork::GetTime());
    RunFrames(3);
    EXPECT_FALSE(gm->IsGameStarted());
    GameNetManager::IsReconnecting(false);
    RunFrames(1);
    EXPECT_TRUE(gm->IsGameStarted());
}

} // namespace
} // namespace zv::test
