#include "netmatch/LobbyManageruUI.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "chat/ChatManager.h"
#include "core/AppConstant.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "match/GameConfig.h"
#include "match/GameStats.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/LoadingPaneluUI.h"
#include "netmatch/LobbySounduUI.h"
#include "garage/SwitchImage.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"
#include "netmatch/StartingList.h"
#include "netmatch/TeamPlay.h"
#include "platform/realtime/RealtimeClient.h"
#include "profile/UserSettings.h"
#include "support/EngineTest.h"
#include "support/RoomServerFixture.h"
#include "../platform/RealtimeClientTestSupport.h"

namespace zv::test {
namespace {

// The lobby scene of this process against a real room server, with raw clients that play the
// other room members: their packed names, their room writes, their timing. Network waits advance
// the game clock too, so the timing tests measure from the moment the rule's clock started.
class LobbyManageruUITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.StartInProcess());
        server.UseForClients();
        UserSettings::PlayerName("Me");
        // The way back from the lobby ends in the loading scene; what that scene does with the
        // connection is its own test's business, so here it is a bare scene.
        engine::SceneRegistry::Register("SceneLoading", [](engine::Scene&) {});
    }
    void TearDown() override {
        peers.clear();
        if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) client->Disconnect();
        RunFrames(2);
        server.Stop();
        EngineTest::TearDown();
    }
    bool Wait(const std::function<bool()>& pred) { return RunUntil(pred, 10); }
    // Frames that take about a millisecond each, for waits on the network while the lobby's own
    // limits count game time, which unpaced frames run far ahead of real time. A reconnect waits on
    // the old connection's close, and game time runs at four times real time meanwhile, so a slow
    // close cannot carry the lobby past its time limit. A connect, a join or a round trip that must
    // finish before one of the lobby's shorter limits runs with game time in step with real time.
    bool PacedWait(const std::function<bool()>& pred, float dt) {
        return RunUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return pred();
        }, 10, dt);
    }
    bool WaitForConnection(const std::function<bool()>& pred) { return PacedWait(pred, 0.004f); }
    bool WaitInStep(const std::function<bool()>& pred) { return PacedWait(pred, 0.001f); }
    static float Now() { return engine::Time::TimeSinceStart(); }

    LobbyManageruUI& EnterLobby() {
        engine::SceneManager::LoadScene(AppConstant::SceneLobby());
        RunFrames(1);
        LobbyManageruUI* lobby = LobbyManageruUI::Instance();
        EXPECT_NE(lobby, nullptr);
        return *lobby;
    }
    // The lobby's connect and join, paced so its time limit cannot pass while they are on the way.
    bool InRoom() { return WaitForConnection([] { return GameNetwork::IsInRoom(); }); }

    RealtimePeer& Peer(const std::string& nick, const std::string& version = "2018090301") {
        auto p = std::make_unique<RealtimePeer>();
        p->client = std::make_unique<platform::RealtimeClient>();
        p->client->AddListener(&p->rec);
        p->client->SendRatePerSecond(1000);
        p->client->SetPlayerName(GameNetwork::BuildNetPlayerName(nick, 10101, false));
        p->client->Connect(platform::RealtimeRegion::Europe, version, false);
        RealtimePeer& ref = *p;
        peers.push_back(std::move(p));
        EXPECT_TRUE(WaitInStep([&] { return ref->IsConnected(); }));
        return ref;
    }
    // A room as the game makes it, so the lobby's random join finds it.
    void CreateGameRoom(RealtimePeer& peer, int maxPlayers, platform::ValueTable extra = {}) {
        platform::RealtimeRoomOptions o;
        o.maxPlayers = maxPlayers;
        o.lobbyKeys = GameNetwork::LobbyListedKeys();
        o.initialProperties = {{"mm", GameNetwork::ResolveMatchMakingId(10101)}, {"ic", 0}, {"sl", ""}, {"mp", 4}};
        for (auto& [key, value] : extra.Entries()) o.initialProperties.Set(key, value);
        ASSERT_TRUE(peer->CreateRoom("", o));
        ASSERT_TRUE(Wait([&] { return peer->InRoom(); }));
    }
    void JoinLobbyRoom(RealtimePeer& peer) {
        ASSERT_TRUE(peer->JoinRoom(GameNetwork::GetJoinedRoomName()));
        ASSERT_TRUE(WaitInStep([&] { return peer->InRoom() && GameNetwork::Client().RoomMemberCount() == 2; }));
    }
    int Published() const { return log->CountSubstring("StartingList: "); }

    RoomServerFixture server;
    std::vector<std::unique_ptr<RealtimePeer>> peers;
};

TEST_F(LobbyManageruUITest, LobbyMakesARoomAndShowsItsQueueOnlyWhenTheCountChanges) {
    LobbyManageruUI& lobby = EnterLobby();
    ASSERT_TRUE(InRoom());
    const platform::ValueTable& props = GameNetwork::Client().RoomProperties();
    EXPECT_EQ(props.Get("ic"), platform::RealtimeValue(0));
    EXPECT_EQ(props.Get("sl"), platform::RealtimeValue(""));
    EXPECT_EQ(GameNetwork::Client().RoomLobbyKeys(), GameNetwork::LobbyListedKeys());
    EXPECT_EQ(GameNetwork::Client().RoomMaxPlayers(), 12);
    EXPECT_FALSE(GameNetwork::Client().AutoCleanUpPlayerObjects());
    EXPECT_EQ(GameNetwork::Client().MaxResends(), 10);
    EXPECT_EQ(GameNetwork::Client().Version(), "2018090301");
    RunFrames(3);
    EXPECT_EQ(lobby.tankistsQueueLabel->GetText(), "Players in queue: 1");
    EXPECT_TRUE(lobby.waitingForPlayersLabel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(lobby.connectingLabel->GetGameObject().ActiveSelf());

    // A second member: the count changes once, and the room is opened for matchmaking once.
    RealtimePeer& peer = Peer("Other");
    JoinLobbyRoom(peer);
    RunFrames(10);
    EXPECT_EQ(lobby.tankistsQueueLabel->GetText(), "Players in queue: 2");
    EXPECT_EQ(log->CountSubstring("Open room for new players: "), 1);
    EXPECT_EQ(Published(), 0);
}

TEST_F(LobbyManageruUITest, MasterPublishesAtOnceWhenTheRoomFillsAndEveryoneLoadsTheMap) {
    LobbyManageruUI& lobby = EnterLobby();
    lobby.maxRoomPlayers = 2;
    ASSERT_TRUE(InRoom());
    RealtimePeer& peer = Peer("Other");
    JoinLobbyRoom(peer);
    RunFrames(1);
    EXPECT_EQ(Published(), 1);
    // Three writes in this order, one after the other: closed, the list, the room result.
    auto find = [&](const std::string& key) {
        const auto& changes = peer.rec.changes;
        for (std::size_t i = 0; i < changes.size(); ++i)
            if (changes[i].Keys() == std::vector<std::string>{key}) return static_cast<int>(i);
        return -1;
    };
    // The lobby reads the room's list two seconds of game time after its own write, which comes
    // back to it over the network: these waits keep game time in step with the echo.
    ASSERT_TRUE(WaitInStep([&] { return find("gmres") >= 0; }));
    ASSERT_TRUE(WaitInStep([] {
        const platform::RealtimeValue* list = GameNetwork::Client().RoomProperties().Find("sl");
        return list && list->AsString().find(GameNetwork::NetPlayerName()) != std::string::npos;
    }));
    const int closed = find("ic");
    const int listed = find("sl");
    ASSERT_GE(closed, 0);
    EXPECT_EQ(peer.rec.changes[closed].Get("ic"), platform::RealtimeValue(1));
    EXPECT_EQ(listed, closed + 1);
    EXPECT_EQ(find("gmres"), listed + 1);
    EXPECT_EQ(peer.rec.changes[find("gmres")].Get("gmres"), platform::RealtimeValue(4));
    ASSERT_GE(listed, 0);
    const StartingList list = StartingList::DeSerialize("", peer.rec.changes[listed].Get("sl").AsString());
    ASSERT_EQ(list.startingList.size(), 2u);
    GameStats::NetPing(-1);
    // The match manager removes the lobby once the map has loaded: read its panels as soon as the
    // loading shows, before the map can be there.
    ASSERT_TRUE(Wait([&] { return LobbyManageruUI::Instance() != &lobby || !lobby.lobbyPanel->ActiveSelf(); }));
    ASSERT_EQ(LobbyManageruUI::Instance(), &lobby);
    // The loading panel: one row for each side, the own side's from its own template.
    ASSERT_EQ(lobby.loadingPanel->Rows().size(), 2u) << ::testing::PrintToString(log->Texts(engine::LogType::Error));
    RunFrames(144);
    // The match statistics keep the room and the latency the match was loaded with.
    EXPECT_EQ(GameStats::RoomName(), GameNetwork::GetJoinedRoomName());
    EXPECT_GE(GameStats::NetPing(), 0);
    const GCPlayer& me = GameConfig::Player();
    EXPECT_EQ(me.ID, list.GetPlayerId(GameNetwork::NetPlayerName()));
    EXPECT_EQ(me.IsTeamA, me.ID == 1);
    EXPECT_EQ(me.OrderInTeam, 1);
    EXPECT_EQ(me.NickName, "Me");
    EXPECT_EQ(me.TankId, 10101);
    EXPECT_EQ(GameConfig::JoinedRoomName(), GameNetwork::GetJoinedRoomName());
    EXPECT_EQ(GameConfig::GameSceneName(), GameNetwork::GetRoomGameScene());
    const std::string scene = *GameConfig::GameSceneName();
    ASSERT_TRUE(Wait([&] { return engine::SceneManager::GetSceneByName(scene) != nullptr; }));
    EXPECT_NE(engine::SceneManager::GetSceneByName(AppConstant::SceneLobby()), nullptr);
}

TEST_F(LobbyManageruUITest, WithoutTheMasterAnyClientPublishesOnceTheRoomHasBeenFullForMoreThanThreeSeconds) {
    RealtimePeer& master = Peer("Master");
    CreateGameRoom(master, 2);
    EnterLobby();
    ASSERT_TRUE(InRoom());
    RunFrames(1);
    const float full = Now();
    ASSERT_TRUE(Wait([&] { return Published() > 0; }));
    // The lobby may have seen the room full a frame before this test did.
    EXPECT_GE(Now() - full, 3.0f - 1.0f / 60.0f);
    EXPECT_LT(Now() - full, 3.1f);
}

TEST_F(LobbyManageruUITest, TwoPlayersStartAfterFiftyFiveSecondsAndALonePlayerGoesBackAtSixty) {
    LobbyManageruUI& lobby = EnterLobby();
    ASSERT_TRUE(InRoom());
    ASSERT_TRUE(Wait([&] { return log->Contains("LeftLobbyTimeIsOver"); }));
    EXPECT_EQ(Published(), 0);  // alone: the late start needs two
    EXPECT_GT(lobby.GetTimeElapsed(), 60.0f);
    EXPECT_LT(lobby.GetTimeElapsed(), 60.05f);
    const engine::Ref<LobbyManageruUI> kept(&lobby);
    RunFrames(3);
    EXPECT_EQ(log->Count("LeftLobbyTimeIsOver"), 1);
    // The way back to the menu may already have unloaded the lobby.
    if (const LobbyManageruUI* still = kept.Get()) {
        EXPECT_TRUE(still->isDisconnectValid);
    }
    // The disconnect it asked for, when it comes, leads to the menu.
    ASSERT_TRUE(Wait([&] { return log->Contains("Lobby: disconnected"); }));
    EXPECT_FALSE(GameNetwork::IsConnected());
}

TEST_F(LobbyManageruUITest, LateStartWithTwoPlayers) {
    LobbyManageruUI& lobby = EnterLobby();
    ASSERT_TRUE(InRoom());
    RealtimePeer& peer = Peer("Other");
    JoinLobbyRoom(peer);
    ASSERT_TRUE(Wait([&] { return Published() > 0; }));
    EXPECT_GT(lobby.GetTimeElapsed(), 55.0f);
    EXPECT_LT(lobby.GetTimeElapsed(), 55.05f);
}

TEST_F(LobbyManageruUITest, TheSameNickAlreadyInTheRoomSendsTheJoinerBack) {
    RealtimePeer& twin = Peer("Me");
    CreateGameRoom(twin, 12);
    EnterLobby();
    ASSERT_TRUE(Wait([&] { return log->Contains("OnClickBackButton"); }));
    ASSERT_TRUE(Wait([&] { return log->Contains("Lobby: disconnected"); }));
    EXPECT_EQ(log->Count("OnClickBackButton"), 1);
    EXPECT_TRUE(twin->InRoom());
}

TEST_F(LobbyManageruUITest, AListWithoutThisClientClosesTheRoomAndTheLobbyIdles) {
    RealtimePeer& master = Peer("Master");
    CreateGameRoom(master, 12);
    LobbyManageruUI& lobby = EnterLobby();
    ASSERT_TRUE(InRoom());
    master->SetRoomProperties({{"sl", master->PlayerName() + "\n" + GameNetwork::BuildNetPlayerName("Ghost", 10101, false)}});
    ASSERT_TRUE(Wait([] { return GameNetwork::IsReadyRoomStartingList(); }));
    RunFor(2.2);
    EXPECT_EQ(log->CountSubstring("Sorry my player is not on StartingList."), 1);
    ASSERT_TRUE(Wait([&] { return master->RoomProperties().Get("ic") == platform::RealtimeValue(1); }));
    RunFor(3.1);
    EXPECT_EQ(lobby.countReadStartingList, 1);
    EXPECT_FALSE(lobby.isWaitingForPlayers);
    EXPECT_EQ(log->Count("GoBackToMenu"), 0);
}

TEST_F(LobbyManageruUITest, EveryClientLoadsTheListTheRoomHoldsAfterTheWait) {
    RealtimePeer& master = Peer("Master");
    CreateGameRoom(master, 12);
    EnterLobby();
    ASSERT_TRUE(InRoom());
    const std::string me = GameNetwork::NetPlayerName();
    master->SetRoomProperties({{"sl", master->PlayerName() + "\n" + me}});
    ASSERT_TRUE(Wait([] { return GameNetwork::IsReadyRoomStartingList(); }));
    const float seen = Now();
    // A second publisher close behind: its list is the one that counts. One short frame sends it and
    // its arrival is awaited in frames of no time, so it lands inside the lobby's wait however long
    // the sockets take.
    master->SetRoomProperties({{"sl", me + "\n" + master->PlayerName()}});
    RunFrames(1, 0.001f);
    ASSERT_TRUE(RunUntil([&] { return GameNetwork::GetRoomStartingList().startingList[0] == me; }, 10, 0.0f));
    ASSERT_LT(Now() - seen, 1.5f);
    RunFor(2.2f - (Now() - seen));
    EXPECT_EQ(GameConfig::Player().ID, 1);
    EXPECT_TRUE(GameConfig::Player().IsTeamA);
}

TEST_F(LobbyManageruUITest, ARoomWhoseMapIsNotAMapSendsThePlayerBack) {
    for (platform::RealtimeValue mp : {platform::RealtimeValue(), platform::RealtimeValue("x"), platform::RealtimeValue(-1),
                                       platform::RealtimeValue(12)}) {
        log->Clear();
        RealtimePeer& master = Peer("Master");
        CreateGameRoom(master, 12, {{"mp", mp}});
        LobbyManageruUI& lobby = EnterLobby();
        ASSERT_TRUE(InRoom()) << mp.ToString();
        master->SetRoomProperties({{"sl", master->PlayerName() + "\n" + GameNetwork::NetPlayerName()}});
        ASSERT_TRUE(Wait([] { return GameNetwork::IsReadyRoomStartingList(); }));
        const engine::Ref<LobbyManageruUI> kept(&lobby);
        RunFor(2.2);
        EXPECT_EQ(log->Count("Lobby: Failed gameScene is null"), 1) << mp.ToString();
        // The way back to the menu may already have unloaded the lobby.
        if (const LobbyManageruUI* still = kept.Get()) {
            EXPECT_TRUE(still->isDisconnectValid) << mp.ToString();
        }
        ASSERT_TRUE(Wait([] { return !GameNetwork::IsConnected(); }));
        // A disconnect the lobby asked for is not a lost connection.
        EXPECT_EQ(log->Count("ShowWindowOnDiconnect"), 0) << mp.ToString();
        peers.clear();
    }
}

TEST_F(LobbyManageruUITest, AStartingListThatIsNotATextReadsAsNoList) {
    RealtimePeer& master = Peer("Master");
    CreateGameRoom(master, 12, {{"sl", 5}});
    LobbyManageruUI& lobby = EnterLobby();
    (void)lobby;
    // The lobby's random join expects an empty list, so it makes its own room; join the peer's.
    ASSERT_TRUE(InRoom());
    GameNetwork::Client().LeaveRoom();
    ASSERT_TRUE(Wait([] { return !GameNetwork::IsInRoom() && GameNetwork::IsConnected(); }));
    GameNetwork::JoinPrivateRoom(master->RoomName());
    ASSERT_TRUE(InRoom());
    log->Clear();
    RunFrames(5);
    EXPECT_FALSE(GameNetwork::IsReadyRoomStartingList());
    EXPECT_EQ(log->CountSubstring("Room starting list is not a text"), 1);
}

} // namespace
} // namespace zv::test

namespace zv::test {
namespace {

TEST_F(LobbyManageruUITest, LoadingPanelRowsSkipNamesWithoutAVehicleAndStayEvenlySpaced) {
    LobbyManageruUI& lobby = EnterLobby();
    RunFrames(2);
    const std::string me = GameNetwork::BuildNetPlayerName("Me", 10101, false);
    const std::vector<std::string> names = {me, GameNetwork::BuildNetPlayerName("Rival", 10101, false), "garbled",
                                            GameNetwork::BuildNetPlayerName("Mate", 10101, false)};
    LoadingPaneluUI& panel = *lobby.loadingPanel;
    panel.Setup(StartingList(me, names));
    // Side A holds ids 1 and 3: me and the garbled entry, which gives no row.
    ASSERT_EQ(panel.Rows().size(), 3u);
    const float top = panel.templatePlayerInfo->GetTransform().LocalPosition().y;
    EXPECT_EQ(panel.Rows()[0]->GetTransform().LocalPosition().y, top);
    EXPECT_EQ(panel.Rows()[1]->GetTransform().LocalPosition().y, top);
    EXPECT_EQ(panel.Rows()[2]->GetTransform().LocalPosition().y, top - 70);
    auto text = [](engine::SceneObject& row, const char* child) {
        return row.GetTransform().Find(child)->GetGameObject().GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text(*panel.Rows()[0], "Name"), "Me");
    EXPECT_EQ(text(*panel.Rows()[1], "Name"), "Rival");
    EXPECT_EQ(text(*panel.Rows()[2], "Name"), "Mate");
    EXPECT_EQ(text(*panel.Rows()[2], "Tank"), TankManager::Instance().ResolveNameById(10101));
    EXPECT_FALSE(panel.templatePlayerInfo->ActiveSelf());
}

TEST_F(LobbyManageruUITest, LobbyMusicFollowsItsStoredSwitch) {
    PropertiesManager::IsLobbySound(true);
    LobbyManageruUI& lobby = EnterLobby();
    RunFrames(2);
    EXPECT_TRUE(lobby.music->IsPlaying());
    LobbySounduUI* sound = engine::FindObjectOfType<LobbySounduUI>();
    ASSERT_NE(sound, nullptr);
    for (bool on : {false, true}) {
        sound->OnClickSoundSwitch();
        EXPECT_EQ(lobby.music->IsPlaying(), on);
        EXPECT_EQ(PropertiesManager::IsLobbySound(), on);
        EXPECT_EQ(sound->soundSwitch->IsOn, on);
    }
}

} // namespace
} // namespace zv::test

namespace zv::test {
namespace {

TEST_F(LobbyManageruUITest, BadPingSwitchReconnectsToTheBadPingPoolWithAFreshRoomSearch) {
    LobbyManageruUI& lobby = EnterLobby();
    ASSERT_TRUE(InRoom());
    const std::string first = GameNetwork::GetJoinedRoomName();
    lobby.ConnectToBadPingServer();
    EXPECT_TRUE(lobby.IsBadPing());
    EXPECT_EQ(lobby.lastPlayerCount, -1);
    EXPECT_EQ(lobby.connectedRoomName, "");
    ASSERT_TRUE(WaitForConnection([] { return GameNetwork::IsInRoom() && GameNetwork::Client().Version() == "2018090301bp"; }));
    EXPECT_NE(GameNetwork::GetJoinedRoomName(), first);
    EXPECT_EQ(log->Count("JoinRandomRoom with: {mm=" + std::to_string(GameNetwork::ResolveMatchMakingId(10101)) +
                         ", ic=0, sl=}"),
              2);
}

TEST_F(LobbyManageruUITest, LostConnectionsShowTheWindowByCauseAndReconnectAfterTheirDelay) {
    using C = platform::DisconnectCause;
    struct Case { C cause; bool connecting; bool window; float delay; };
    const Case cases[] = {
        {C::ServerTimeout, false, true, 1.0f}, {C::ClientTimeout, false, true, 1.0f},
        {C::ExceptionOnConnect, false, true, 2.0f}, {C::Other, false, false, 2.0f},
        {C::ServerTimeout, true, true, 0.5f}, {C::ClientTimeout, true, true, 0.5f},
        {C::ExceptionOnConnect, true, true, 2.0f}, {C::Other, true, false, 2.0f},
    };
    LobbyManageruUI& lobby = EnterLobby();
    // A failed connect also heads back to the menu through the loading scene; the lobby's scene is
    // kept across that load so that its windows and reconnect delays can be read.
    for (engine::SceneObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        engine::DontDestroyOnLoad(root);
    ASSERT_TRUE(InRoom());
    for (const Case& c : cases) {
        const std::string what = std::string(platform::ToString(c.cause)) + (c.connecting ? " connecting" : " lost");
        GameNetwork::Client().DropConnectionSilently();
        const int windows = log->Count("ShowWindowOnDiconnect");
        if (c.connecting) lobby.OnConnectFailed(c.cause);
        else lobby.OnConnectionLost(c.cause);
        EXPECT_EQ(log->Count("ShowWindowOnDiconnect") - windows, c.window ? 1 : 0) << what;
        EXPECT_TRUE(lobby.isReconnecting) << what;
        RunFor(c.delay - 0.05f);
        EXPECT_TRUE(lobby.isReconnecting) << what;
        RunFor(0.1f);
        EXPECT_FALSE(lobby.isReconnecting) << what;
        ASSERT_TRUE(WaitForConnection([] { return GameNetwork::IsInRoom(); })) << what;
    }
}

TEST_F(LobbyManageruUITest, ALostConnectionAsksForTheRememberedRoomAgain) {
    LobbyManageruUI& lobby = EnterLobby();
    ASSERT_TRUE(InRoom());
    RealtimePeer& peer = Peer("Other");
    JoinLobbyRoom(peer);
    const std::string room = GameNetwork::GetJoinedRoomName();
    EXPECT_EQ(lobby.connectedRoomName, room);
    GameNetwork::Client().DropConnectionSilently();
    lobby.OnConnectionLost(platform::DisconnectCause::ClientTimeout);
    ASSERT_TRUE(WaitForConnection([] { return GameNetwork::IsInRoom(); }));
    EXPECT_EQ(GameNetwork::GetJoinedRoomName(), room);
    EXPECT_EQ(log->Count("HideWindowOnDiconnect"), 2);
    // Its own earlier connection, still in the room, is not another player of the same nick.
    RunFrames(3);
    EXPECT_EQ(log->Count("OnClickBackButton"), 0);
    EXPECT_TRUE(GameNetwork::IsInRoom());
}

// The menu's chat and the lobby share one connection. The chat connects, joins the room service's
// lobby and asks for the presence room; play is pressed on the first frame of that and on every
// frame after it up to the one where the chat sits in the presence room. Wherever the chat is, the
// lobby ends in the match room with the player who waits there, and stays in it.
TEST_F(LobbyManageruUITest, PlayPressedOnAnyFrameOfThePresenceJoinStillEndsInTheMatchRoomWithTheOthers) {
    RealtimePeer& other = Peer("Other");
    CreateGameRoom(other, 12);
    const std::string matchRoom = other->RoomName();
    // The chat's start, frame by frame: false once the presence room is joined or the frames run out.
    auto chatFrame = [&](bool& presenceAsked) {
        platform::RealtimeClient& client = GameNetwork::Client();
        if (!presenceAsked && client.State() == platform::RealtimeState::JoinedLobby)
            presenceAsked = client.JoinOrCreateRoom(ChatManager::allChatRoomName, platform::RealtimeRoomOptions{});
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunFrames(1, 0.004f);
        return !(client.InRoom() && client.RoomName() == ChatManager::allChatRoomName);
    };
    auto disconnect = [&] {
        GameNetwork::DisconnectFromServer();
        ASSERT_TRUE(WaitInStep([] { return GameNetwork::Client().State() == platform::RealtimeState::Disconnected; }));
    };
    // How many frames the whole presence join takes here.
    int joinFrames = 0;
    {
        GameNetwork::ConnectToServerAndJoinLobby(platform::RealtimeRegion::Europe, AppConstant::VersionCommCenter);
        bool asked = false;
        while (joinFrames < 300 && chatFrame(asked)) ++joinFrames;
        ASSERT_LT(joinFrames, 300);
        disconnect();
    }
    for (int pressFrame = 0; pressFrame <= joinFrames + 1; ++pressFrame) {
        SCOPED_TRACE("play pressed on frame " + std::to_string(pressFrame) + " of " + std::to_string(joinFrames));
        GameNetwork::ConnectToServerAndJoinLobby(platform::RealtimeRegion::Europe, AppConstant::VersionCommCenter);
        bool asked = false;
        for (int frame = 0; frame < pressFrame && chatFrame(asked); ++frame) {
        }
        LobbyManageruUI& lobby = EnterLobby();
        ASSERT_TRUE(WaitForConnection([&] {
            return GameNetwork::IsInRoom() && GameNetwork::GetJoinedRoomName() == matchRoom &&
                   GameNetwork::Client().RoomMemberCount() == 2;
        })) << "in '" << GameNetwork::GetJoinedRoomName() << "'";
        RunFrames(20, 0.004f);
        EXPECT_EQ(GameNetwork::GetJoinedRoomName(), matchRoom);
        EXPECT_TRUE(lobby.isWaitingForPlayers);
        EXPECT_EQ(lobby.connectedRoomName, matchRoom);
        // Back to the menu's start for the next press: no connection yet.
        engine::SceneManager::LoadScene("SceneLoading");
        disconnect();
        ASSERT_TRUE(WaitInStep([&] { return other->RoomMemberCount() == 1; }));
    }
}

TEST_F(LobbyManageruUITest, TeamPlayLeavesARoomOfTheOtherEraAndABrigadeSideOverItsSizeOnlyOnTheFirstFrame) {
    // The chat has brought the player into a modern-era room with a WW2 vehicle.
    RealtimePeer& host = Peer("Host");
    CreateGameRoom(host, 12, {{"mm", 201}});
    GameNetwork::SetupLobby("Me", 10101, TeamPlay::TeamPlayId(), false);
    GameNetwork::ConnectToServer();
    ASSERT_TRUE(Wait([] { return GameNetwork::IsConnected(); }));
    GameNetwork::JoinPrivateRoom(host->RoomName());
    ASSERT_TRUE(InRoom());
    TeamPlay::TeamPlayId(5);
    EnterLobby();
    EXPECT_EQ(log->Count("Lobby: LeaveLobbyOnEraNotMatched"), 1);
    ASSERT_TRUE(Wait([&] { return log->Contains("Lobby: disconnected"); }));
}

TEST_F(LobbyManageruUITest, BrigadeWarSideCheckRunsOnTheFirstWaitingFrameOnly) {
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::TeamPlayId(1);
    RealtimePeer& host = Peer("Host");
    CreateGameRoom(host, 12, {{"ic", 1}});
    GameNetwork::SetupLobby("Me", 10101, TeamPlay::TeamPlayId(), false);
    GameNetwork::ConnectToServer();
    ASSERT_TRUE(Wait([] { return GameNetwork::IsConnected(); }));
    GameNetwork::JoinPrivateRoom(host->RoomName());
    ASSERT_TRUE(InRoom());
    LobbyManageruUI& lobby = EnterLobby();
    EXPECT_TRUE(TeamPlay::IsBackFromBrigadeWar());
    RunFrames(2);
    EXPECT_FALSE(lobby.CanCheck);
    // Seven of the own side joining later do not trigger it again.
    for (int i = 0; i < 7; ++i) {
        RealtimePeer& mate = Peer("Mate" + std::to_string(i));
        mate->SetPlayerName(GameNetwork::BuildNetPlayerName("Mate" + std::to_string(i), 10101, 1, false));
        ASSERT_TRUE(mate->JoinRoom(host->RoomName()));
        ASSERT_TRUE(Wait([&] { return mate->InRoom(); }));
    }
    ASSERT_TRUE(Wait([] { return GameNetwork::Client().RoomMemberCount() == 9; }));
    RunFrames(3);
    EXPECT_EQ(log->Count("GoBackToMenu"), 0);
    // The brigade war never counts as full and keeps its room closed.
    EXPECT_EQ(log->CountSubstring("Open room for new players"), 0);
    EXPECT_FALSE(lobby.IsRoomFull());
}

TEST_F(LobbyManageruUITest, BrigadeWarWithSevenOfTheOwnSideOnTheFirstFrameGoesBack) {
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::TeamPlayId(1);
    RealtimePeer& host = Peer("Host");
    host->SetPlayerName(GameNetwork::BuildNetPlayerName("Host", 10101, 1, false));
    CreateGameRoom(host, 12, {{"ic", 1}});
    for (int i = 0; i < 5; ++i) {
        RealtimePeer& mate = Peer("Mate" + std::to_string(i));
        mate->SetPlayerName(GameNetwork::BuildNetPlayerName("Mate" + std::to_string(i), 10101, 1, false));
        ASSERT_TRUE(mate->JoinRoom(host->RoomName()));
        ASSERT_TRUE(Wait([&] { return mate->InRoom(); }));
    }
    GameNetwork::SetupLobby("Me", 10101, TeamPlay::TeamPlayId(), false);
    GameNetwork::ConnectToServer();
    ASSERT_TRUE(Wait([] { return GameNetwork::IsConnected(); }));
    GameNetwork::JoinPrivateRoom(host->RoomName());
    ASSERT_TRUE(Wait([] { return GameNetwork::IsInRoom() && GameNetwork::Client().RoomMemberCount() == 7; }));
    EnterLobby();
    RunFrames(2);
    EXPECT_EQ(log->Count("GoBackToMenu"), 1);
}

} // namespace
} // namespace zv::test
