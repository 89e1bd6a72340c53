#include <gtest/gtest.h>

#include "content/MapScenes.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "menu/WindowGameReconnect.h"
#include "menu/WindowOnDisconnect.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankInstantiation.h"
#include "netmatch/TankNetwork.h"
#include "support/MatchSceneFixture.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

const std::string RivalName = "00400_222222111.111.%$%.Rival.%$%.10404.%$%.0.%$%.0";

// A match whose connection to the room service goes without a word, as when the phone loses its
// network: the server learns of it only through its timeout, and the game hears of it from its
// client.
class ReconnectTest : public MatchSceneFixture {
protected:
    void SetUp() override {
        MatchSceneFixture::SetUp();
        engine::SceneRegistry::Register(AppConstant::SceneLoading(), [](engine::Scene&) {});
    }
    void Match() {
        OpenMatch(true, {RivalName});
        rival = &Peer(RivalName);
        // As every game client joins: it keeps the vehicles of a member whose connection goes.
        rival->client->AutoCleanUpPlayerObjects(false);
        rivalTank = PeerTank(*rival, 2, "Rival", false);
        ASSERT_NE(rivalTank, nullptr);
        Start();
        AppManager::AppState(AppStateEnum::InGame);
        // The server lets the old connection go a second after it falls silent.
        GameNetwork::Client().DisconnectTimeoutMs(1000);
        Settle(*rival);
    }
    void LoseConnection() {
        GameNetwork::Client().DropConnectionSilently();
        net->OnConnectionLost(platform::DisconnectCause::ClientTimeout);
        net->OnDisconnected();
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& label) { return label && label->ActiveInHierarchy(); }

    RoomPeer* rival = nullptr;
    VehicleController* rivalTank = nullptr;
};

TEST_F(ReconnectTest, ADroppedConnectionRejoinsTheRoomAndTakesTheOwnVehicleBackWithItsState) {
    Match();
    const int viewId = own->tankNetwork()->NetId();
    // The own vehicle drives on; its stream leaves the pose it will come back to.
    own->GetTransform().SetPositionAndRotation({43, 1, 47}, Quaternion::Euler(0, 30, 0));
    RunFor(0.5);
    // What the rival's hits left in the room: the own hit points and the damage this player dealt.
    rival->client->SetRoomProperties({{"1*hp", 250}, {"1*da", 120}});
    Settle(*rival);
    const Vector3 pose = gm->lastMyTankPosition;
    ASSERT_LT(Vector3::Distance({pose.x, 0, pose.z}, {43, 0, 47}), 0.5f);

    LoseConnection();
    EXPECT_TRUE(GameNetManager::IsReconnecting());
    ASSERT_NE(WindowGameReconnect::Instance(), nullptr);
    EXPECT_TRUE(WindowGameReconnect::Instance()->GetGameObject().ActiveSelf());
    ASSERT_TRUE(AwaitInMatch([&] { return log->Contains("Joining Room: match"); }));

    ASSERT_TRUE(AwaitInMatch([&] { return !GameNetManager::IsReconnecting(); }, 20));
    VehicleController* back = gm->GetMyTankController();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->tankNetwork()->NetId(), viewId);
    EXPECT_LT(Vector3::Distance(back->GetTransform().Position(), pose), 0.01f);
    EXPECT_EQ(back->CurrentHP(), 250);
    EXPECT_EQ(GameStats::Instance().GetMyPlayerStats().Damage(), 120);
    // The server grants the view once the old connection has gone; every member sees the change.
    ASSERT_TRUE(AwaitInMatch([&] { return back->tankNetwork()->View()->IsMine(); }));
    ASSERT_TRUE(AwaitInMatch([&] {
        const auto seen = rival->client->FindView(viewId);
        return seen && seen->OwnerNumber() == GameNetwork::Client().LocalNumber();
    }));
    EXPECT_FALSE(WindowGameReconnect::Instance()->GetGameObject().ActiveSelf());
    // One copy of each vehicle, the match goes on.
    EXPECT_EQ(engine::FindObjectsOfType<TankNetwork>().size(), 2u);
    EXPECT_EQ(gm->GetAllTankControllers().size(), 2u);
    gm->gameStartTime = engine::Time::TimeSinceStart() - 60;
    RunFrames(3);
    EXPECT_FALSE(gm->IsGameOver());
    EXPECT_TRUE(GameNetwork::IsInRoom());
}

TEST_F(ReconnectTest, ARejoinWhoseRoomHasEndedTellsThePlayerAndItsQuitLeadsToTheMenu) {
    Match();
    rival->client->Disconnect();
    GameNetwork::Client().DropConnectionSilently();
    // The room ends with its last member, once the server has timed the old connection out.
    ASSERT_TRUE(AwaitInMatch([&] { return server.Server()->Stats().rooms == 0; }, 10));
    net->OnConnectionLost(platform::DisconnectCause::ClientTimeout);
    net->OnDisconnected();
    WindowGameReconnect* window = WindowGameReconnect::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(AwaitInMatch([&] { return Shown(window->labelGameDoesNotExist) && !Shown(window->labelReconnecting); }));
    EXPECT_TRUE(log->ContainsSubstring("Join room failed"));

    window->OnClickQuitButton();
    RunFor(window->DeactivateDelay + 0.1);
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NA);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneLoading"});
}

// Neither repeated reports of the lost connection, the HUD's reconnect button nor failed connects
// start a rejoin every frame: while one runs, the next try comes a second later.
TEST_F(ReconnectTest, WhileARejoinRunsTheNextTryComesOnceASecond) {
    Match();
    server.Stop();
    LoseConnection();
    for (int frame = 0; frame < 150; ++frame) {
        net->OnConnectFailed(platform::DisconnectCause::ExceptionOnConnect);
        RunFrames(1);
    }
    EXPECT_EQ(log->Count("ReconnectGame"), 3);
    for (int frame = 0; frame < 120; ++frame) {
        gm->NetIsLostTryToReconnect();
        RunFrames(1);
    }
    EXPECT_EQ(log->Count("ReconnectGame"), 5);
    EXPECT_EQ(log->Count("ShowWindowGameReconnect"), 1);
    EXPECT_FALSE(gm->IsGameOver());
}

// A view whose owner left is handed over by the server only to that owner coming back with its own
// authentication values: a rejoining client asks again once a second, not every frame, until then.
TEST_F(ReconnectTest, TheOwnVehiclesViewIsAskedForOnceASecondUntilTheServerGrantsIt) {
    Match();
    platform::RealtimeClient impostor;
    impostor.SetPlayerName("00400_555555444.444.%$%.Tester.%$%.10404.%$%.0.%$%.0");
    impostor.SetAuthValues({{"ver1", "233"}, {"user1", "Tester"}, {"crc1", "forged"}});
    impostor.AutoCleanUpPlayerObjects(false);
    impostor.Connect(platform::RealtimeRegion::Europe, version, false);
    ASSERT_TRUE(AwaitInMatch([&] { return impostor.IsConnected(); }));
    impostor.JoinRoom("match");
    ASSERT_TRUE(AwaitInMatch([&] { return impostor.InRoom(); }));
    GameNetManager::IsReconnecting(true);
    const auto view = impostor.Instantiate(VehiclePath(), {70, 0, 70}, Quaternion::identity(), 0,
                                           Data(Record(3, "Tester", true)));
    ASSERT_TRUE(AwaitInMatch([&] { return TankInstantiation::FindByViewId(view->Id()) != nullptr; }));
    impostor.LeaveRoom();
    TankNetwork* taken = nullptr;
    ASSERT_TRUE(AwaitInMatch([&] {
        taken = TankInstantiation::FindByViewId(view->Id());
        return taken && taken->isReadyToGetNetMsgs;
    }));
    const std::string refused = "refused ownership of view " + std::to_string(view->Id());
    ASSERT_TRUE(AwaitInMatch([&] { return log->CountSubstring(refused) >= 1; }));
    // This client's own write comes back after every request it sent before. The vehicle asks
    // nothing while it waits for it, however many frames the sockets take: only the requests of the
    // timed run below are counted.
    const auto answered = [&](int mark) {
        taken->SetEnabled(false);
        GameNetwork::Client().SetRoomProperties({{"settle", mark}});
        const bool back = AwaitInMatch([&] { return Room().Get("settle").AsInt() == mark; });
        taken->SetEnabled(true);
        return back;
    };
    ASSERT_TRUE(answered(98));
    const int before = log->CountSubstring(refused);
    RunFor(3.5);
    ASSERT_TRUE(answered(99));
    // One request a second: three or four in three and a half seconds, by the phase of the timer.
    const int asked = log->CountSubstring(refused) - before;
    EXPECT_GE(asked, 3);
    EXPECT_LE(asked, 4);
    EXPECT_FALSE(taken->View()->IsMine());
    impostor.Disconnect();
}

// The match scene starts with no connection: the match ends as a lost connection before the start,
// and its window leads back to the menu.
TEST_F(ReconnectTest, NoConnectionAtTheStartShowsTheDisconnectWindowThatLeadsToTheMenu) {
    GameConfig::Player().ID = 1;
    engine::SceneManager::LoadScene(content::MapRows()[0].sceneName);
    RunFrames(2);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NetError);
    auto* window = engine::FindObjectOfType<WindowOnDisconnect>(true);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetGameObject().ActiveSelf());
    EXPECT_FALSE(window->goToGameResults);
    loaded.clear();
    window->OnClickMainMenuButton();
    RunFor(window->DeactivateDelay + 0.1);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneLoading"});
}

} // namespace
} // namespace zv::test
