/*
 * Drives the bot lobby as the game client of this process against an in-process room server and
 * checks what other members of the room, the log and the scene loads show of it. A test makes
 * human members with Peer, gives one a room with CreateGameRoom, loads the lobby scene with
 * EnterLobby and then runs frames until the host joins, adds bots, starts a match or leaves. Paced
 * ties game time to real time, because the rules under test count game seconds while the messages
 * need real ones. A second fixture needs no room: it checks which vehicles the lobby draws for its
 * bots.
 */
#include "bots/LobbyAIManageruUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "bots/MenuAiManager.h"
#include "content/MapScenes.h"
#include "core/AppConstant.h"
#include "core/Timer.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "match/GameConfig.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/StartingList.h"
#include "platform/realtime/RealtimeClient.h"
#include "support/EngineTest.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"
#include "support/RoomServerFixture.h"
#include "../platform/RealtimeClientTestSupport.h"

namespace zv::test {
namespace {

// The bot lobby as this process's game client against a real room server; raw clients are the
// human members. The bot-host menu and the map scenes are empty scenes, so that their loads are seen.
class LobbyAIManageruUITest : public EngineTest {
protected:
    // The server has to run and be set as the clients' server before a lobby scene loads, since
    // the lobby connects on its own once it is entered. The bot-lobby scene is not replaced by an
    // empty one here, as its real content is what the tests look at.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.StartInProcess());
        server.UseForClients();
        MenuAiManager::IsActiveAI(true);
        engine::SceneRegistry::Register(AppConstant::SceneMenuAI(), [](engine::Scene&) {});
        for (const content::MapRow& row : content::MapRows())
            engine::SceneRegistry::Register(row.sceneName, [](engine::Scene&) {});
        // Each load adds its name again, so a reload of the same scene shows as a second entry,
        // and Loads can tell one entry from two.
        engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.Name()); });
    }
    // Clients go before the server: first the human members, then the host's own client if one was
    // made, then two frames for the disconnect to be worked off. Only after that does the server
    // stop and the engine go down.
    void TearDown() override {
        peers.clear();
        if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) client->Disconnect();
        RunFrames(2);
        server.Stop();
        EngineTest::TearDown();
    }
    // Each check sleeps 1 ms of real time, in which the room messages can travel, while game time
    // moves on by dt a frame. With dt at 0.01 a wait of 8 game seconds takes 800 frames, so at
    // least 0.8 real seconds. The third argument bounds the real time spent, so a condition that
    // never comes true ends as a failed check and not as a hang.
    bool Paced(const std::function<bool()>& pred, float dt = 0.004f, double wall = 10) {
        return RunUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return pred();
        }, wall, dt);
    }
    // Returns while the connection may still be under way, so a test that needs the host in the
    // room waits with HostInRoom afterwards. What has to be in place before the join, such as a
    // cap on the bots, can be set in between.
    LobbyAIManageruUI& EnterLobby() {
        engine::SceneManager::LoadScene(AppConstant::SceneLobbyAI());
        RunFrames(1);
        LobbyAIManageruUI* lobby = LobbyAIManageruUI::Instance();
        EXPECT_NE(lobby, nullptr);
        return *lobby;
    }
    // Makes a connected human member with a client of its own. The vector holds pointers, so the
    // returned reference stays good when later peers are added; it ends with peers.clear().
    RealtimePeer& Peer(const std::string& nick) {
        auto p = std::make_unique<RealtimePeer>();
        p->client = std::make_unique<platform::RealtimeClient>();
        p->client->AddListener(&p->rec);
        p->client->SendRatePerSecond(1000);
        // The name carries vehicle 10101, the same one whose matchmaking id CreateGameRoom writes
        // into the room.
        p->client->SetPlayerName(GameNetwork::BuildNetPlayerName(nick, 10101, false));
        p->client->Connect(platform::RealtimeRegion::Europe, "2018090301", false);
        // Taken before the move, because p is null once its pointer has gone into the vector.
        RealtimePeer& ref = *p;
        peers.push_back(std::move(p));
        EXPECT_TRUE(Paced([&] { return ref->IsConnected(); }, 0.001f));
        return ref;
    }
    // A public room as a human's lobby makes it.
    void CreateGameRoom(RealtimePeer& peer, int maxPlayers, platform::ValueTable extra = {}) {
        platform::RealtimeRoomOptions o;
        o.maxPlayers = maxPlayers;
        o.lobbyKeys = GameNetwork::LobbyListedKeys();
        o.initialProperties = {{"mm", GameNetwork::ResolveMatchMakingId(10101)}, {"ic", 0}, {"sl", ""}, {"mp", 4}, {"ip", 0}};
        // Written after the defaults so that a test's own value wins: {"ip", 1} replaces the 0
        // above it, and {"p0", name} adds a key the defaults do not have.
        for (auto& [key, value] : extra.Entries()) o.initialProperties.Set(key, value);
        ASSERT_TRUE(peer->CreateRoom("", o));
        ASSERT_TRUE(Paced([&] { return peer->InRoom(); }));
    }
    bool HostInRoom() { return Paced([] { return GameNetwork::IsInRoom(); }); }
    // The bots the peer's copy of the room holds.
    static std::vector<std::string> PeerBots(RealtimePeer& peer) {
        std::vector<std::string> names;
        for (int slot = 0; slot < GameNetwork::AiPlayerSlots; ++slot) {
            const platform::RealtimeValue* v = peer->RoomProperties().Find("p" + std::to_string(slot));
            const std::string* name = v ? v->AsStringPtr() : nullptr;
            if (name && !name->empty()) names.push_back(*name);
        }
        return names;
    }
    int Loads(const std::string& scene) const { return static_cast<int>(std::count(loaded.begin(), loaded.end(), scene)); }
    // Row 4 is the index that CreateGameRoom writes under "mp", so a match started from such a
    // room is expected to load this scene.
    std::string MapScene() const { return content::MapRows()[4].sceneName; }
    // With the engine's editor cap the factory stops after this many bots.
    static void CapBots(LobbyAIManageruUI& lobby, int bots) {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
        lobby.maxAIPlayers = bots + 1;
    }

    RoomServerFixture server;
    std::vector<std::unique_ptr<RealtimePeer>> peers;
    std::vector<std::string> loaded;
};

// The taken room is made first and has just as many free places, so only its "ip" of 1 can keep
// the host out of it. The mark is then read from the human's copy, which shows that the other
// members see it too.
TEST_F(LobbyAIManageruUITest, JoinsOnlyARoomNoHostHasTakenAndMarksItAtOnce) {
    RealtimePeer& taken = Peer("Taken");
    CreateGameRoom(taken, 12, {{"ip", 1}});
    RealtimePeer& free = Peer("Free");
    CreateGameRoom(free, 12);
    EnterLobby();
    ASSERT_TRUE(HostInRoom());
    EXPECT_EQ(GameNetwork::GetJoinedRoomName(), free->RoomName());
    EXPECT_TRUE(Paced([&] {
        const platform::RealtimeValue* ip = free->RoomProperties().Find("ip");
        return ip && *ip == platform::RealtimeValue(1);
    }));
}

TEST_F(LobbyAIManageruUITest, BotsComeOneByOneTwoToFourSecondsApartWithNicksUnlikeTheHosts) {
    RealtimePeer& human = Peer("Human");
    CreateGameRoom(human, 12);
    LobbyAIManageruUI& lobby = EnterLobby();
    ASSERT_TRUE(HostInRoom());
    const float joined = engine::Time::TimeSinceStart();
    std::vector<float> added;
    // Bounded in game time: four bots at no more than 4 s each need 16 s, so 30 s leaves room
    // without letting a stalled factory run on.
    while (added.size() < 4 && engine::Time::TimeSinceStart() - joined < 30) {
        const std::size_t before = lobby.aiPlayers.size();
        RunFrames(1, 0.01f);
        if (lobby.aiPlayers.size() != before) added.push_back(engine::Time::TimeSinceStart());
    }
    ASSERT_EQ(added.size(), 4u);
    // The join is noticed a little after it happened, so the measured gap can fall short of two
    // seconds by some frames; the 0.05 allows for that.
    EXPECT_GE(added[0] - joined, 2.0f - 0.05f);
    for (std::size_t i = 1; i < added.size(); ++i) {
        // Both times are read after a whole frame of 0.01 s, so a gap can be off by a frame at
        // either end, which makes the 0.02.
        EXPECT_GE(added[i] - added[i - 1], 2.0f - 0.02f);
        EXPECT_LE(added[i] - added[i - 1], 4.0f + 0.02f);
    }
    // The host's list grows first and the slots reach the human through the server later, hence
    // the wait before the names are compared.
    ASSERT_TRUE(Paced([&] { return PeerBots(human).size() == 4; }));
    std::set<std::string> nicks;
    for (const std::string& name : PeerBots(human)) nicks.insert(GameNetwork::DepackNickNameFromNetPlayerName(name));
    // The set drops equal nicks, so a size of 4 from four bots means that no two share one.
    EXPECT_EQ(nicks.size(), 4u);
    EXPECT_EQ(nicks.count(MenuAiManager::PlayerName()), 0u);
    EXPECT_EQ(lobby.nextAIs->GetText().substr(0, 8), "New AI: ");
}

// The room holds three. Once the human has left, the host counts as one member and needs two bots
// to fill it, which is why exactly two bots and three list entries are expected below.
TEST_F(LobbyAIManageruUITest, AMasterWithAFullRoomStartsAtOnceWithItsBotsInTheMatch) {
    RealtimePeer& human = Peer("Leaver");
    CreateGameRoom(human, 3);
    LobbyAIManageruUI& lobby = EnterLobby();
    ASSERT_TRUE(HostInRoom());
    human->LeaveRoom();
    // Both conditions are needed: the host must have become the master, and the count must have
    // dropped to itself alone, or the start rule for a non-master could apply.
    ASSERT_TRUE(Paced([] { return GameNetwork::IsMaster() && GameNetwork::Client().RoomMemberCount() == 1; }));
    ASSERT_TRUE(Paced([&] { return Loads(MapScene()) == 1; }, 0.01f, 20));
    EXPECT_TRUE(log->Contains(" Game started - room is full and IsMaster"));
    ASSERT_EQ(GameConfig::AiPlayers().size(), 2u);
    const StartingList& list = GameConfig::startingList();
    ASSERT_EQ(list.startingList.size(), 3u);
    for (const GCPlayer& bot : GameConfig::AiPlayers()) {
        // IDs count from 1 and the list from 0, so the bot with ID 2 is entry 1. Odd IDs are on
        // team A: 1 and 3 are, 2 is not.
        const std::string& name = list.startingList[static_cast<std::size_t>(bot.ID - 1)];
        EXPECT_EQ(GameNetwork::DepackNickNameFromNetPlayerName(name), bot.NickName);
        EXPECT_EQ(GameNetwork::DepackTankIdFromNetPlayerName(name), bot.TankId);
        EXPECT_EQ(bot.IsTeamA, bot.ID % 2 == 1);
    }
    EXPECT_GT(GameConfig::Player().ID, 0);
    EXPECT_EQ(MenuAiManager::GamesPlayed(), 1);
    (void)lobby;
}

// The human stays and remains the master, so with the host in a room of three a single bot fills
// it. The host must then give the master its three seconds before it starts the match itself.
TEST_F(LobbyAIManageruUITest, ANonMasterStartsOnlyAfterTheRoomHasBeenFullForThreeSeconds) {
    RealtimePeer& human = Peer("Human");
    CreateGameRoom(human, 3);
    LobbyAIManageruUI& lobby = EnterLobby();
    ASSERT_TRUE(HostInRoom());
    ASSERT_TRUE(Paced([&] { return lobby.IsRoomFull(); }, 0.01f, 20));
    // Started when the full room is first noticed, which can be a frame late; the 0.05 taken off
    // the three seconds covers that.
    Timer full;
    full.Start();
    ASSERT_TRUE(Paced([&] { return Loads(MapScene()) == 1; }, 0.01f, 20));
    full.Stop();
    EXPECT_GT(full.Elapsed(), 3.0f - 0.05f);
    EXPECT_TRUE(log->Contains(" Game started - room is full to long"));
    // The room began with an empty "sl", so text in the human's copy means that the host published
    // a list although it is not the master.
    EXPECT_TRUE(Paced([&] { return human->RoomProperties().Find("sl") && !human->RoomProperties().Find("sl")->AsString().empty(); }));
}

// Covers the start by time in a room that cannot fill: twelve places, one host and one bot. The
// cap is set before the join so that no second bot can come first.
TEST_F(LobbyAIManageruUITest, AHostAloneWithOneBotStartsFortyFiveSecondsAfterJoining) {
    RealtimePeer& human = Peer("Leaver");
    CreateGameRoom(human, 12);
    LobbyAIManageruUI& lobby = EnterLobby();
    CapBots(lobby, 1);
    ASSERT_TRUE(HostInRoom());
    human->LeaveRoom();
    ASSERT_TRUE(Paced([] { return GameNetwork::Client().RoomMemberCount() == 1; }));
    ASSERT_TRUE(Paced([&] { return lobby.aiPlayers.size() == 1; }, 0.01f));
    // Brings the lobby's own clock to 44 s whatever the steps before took: if the bot came at 3 s,
    // this runs 41 s more. No map may have loaded by then, and the wait below carries the clock
    // past 45 s.
    RunFor(44.0f - lobby.GetTimeElapsed(), 0.05f);
    EXPECT_EQ(Loads(MapScene()), 0);
    ASSERT_TRUE(Paced([&] { return Loads(MapScene()) == 1; }, 0.05f));
    EXPECT_TRUE(log->Contains(" Game started - Start Game With MinPlayers In Time45"));
}

// The human is the master and publishes the list, so the host must take its own number and those
// of its bots from it and not make a list of its own.
TEST_F(LobbyAIManageruUITest, AHumansPublishedListIsFollowedWithTheHostsBots) {
    RealtimePeer& human = Peer("Human");
    CreateGameRoom(human, 12);
    LobbyAIManageruUI& lobby = EnterLobby();
    CapBots(lobby, 2);
    ASSERT_TRUE(HostInRoom());
    ASSERT_TRUE(Paced([&] { return PeerBots(human).size() == 2; }, 0.01f));
    // The place in this list decides the number: the human gets 1, the host 2, the bots 3 and 4.
    // The host's 2 is even, so it is not on team A.
    std::vector<std::string> names = {human->PlayerName(), GameNetwork::NetPlayerName()};
    for (const std::string& bot : PeerBots(human)) names.push_back(bot);
    human->SetRoomProperties({{"sl", StartingList("", names).Serialize()}});
    ASSERT_TRUE(Paced([&] { return Loads(MapScene()) == 1; }));
    EXPECT_EQ(GameConfig::Player().ID, 2);
    EXPECT_FALSE(GameConfig::Player().IsTeamA);
    ASSERT_EQ(GameConfig::AiPlayers().size(), 2u);
    // The sum is compared because the order of the two bots in AiPlayers is left open; 3 and 4
    // give 7 either way round.
    EXPECT_EQ(GameConfig::AiPlayers()[0].ID + GameConfig::AiPlayers()[1].ID, 3 + 4);
    EXPECT_EQ(GameConfig::JoinedRoomName(), human->RoomName());
}

TEST_F(LobbyAIManageruUITest, EachFailureReloadsTheLobby) {
    // room is laid over the default room properties, noRoom and badList choose the extra steps of
    // a case, and line is the text the log must hold by the time the lobby has been reloaded.
    struct Case {
        const char* name;
        platform::ValueTable room;
        bool noRoom = false;
        bool badList = false;
        const char* line;
    };
    // A bot name in slot p0 that this host did not put there, so the room looks as if another
    // host's bots were in it already.
    const std::string alien = GameNetwork::BuildAiPlayerName("Alien", 10101);
    const Case cases[] = {
        {"another host's bots", {{"p0", alien}}, false, false, "Alien BOT detected, reloading lobby.."},
        // The host's vehicle is of the other era than the room it joined with its name's vehicle.
        {"era", {}, false, false, "LobbyAI: LeaveLobbyOnEraNotMatched"},
        {"bad list", {}, false, true, "LobbyAI: Sorry AI player is not on StartingList."},
        {"no room", {}, true, false, "random join failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The human of the case before has to go first: a room left over from it could be joined,
        // and the case without a room would then find one.
        peers.clear();
        RunFrames(2);
        RealtimePeer& human = Peer("Human");
        if (!c.noRoom) CreateGameRoom(human, 12, c.room);
        // Cleared after the room is made and before the lobby is entered, so that entering counts
        // as load 1 and the reload under test as load 2.
        loaded.clear();
        log->Clear();
        // The era case leaves 20101 selected, so the choice is put back before each entry.
        MenuAiManager::SelectedTankId(10101);
        LobbyAIManageruUI& lobby = EnterLobby();
        if (std::string(c.name) == "era") {
            if (!TankManager::Instance().IsTankIdValid(20101)) TankManager::Instance().Register(std::make_unique<Tank>(20101));
            // Has to follow EnterLobby: the lobby is entered with 10101, and only the check made
            // after the join meets 20101.
            MenuAiManager::SelectedTankId(20101);
        }
        if (c.badList) {
            // With no bots allowed, the list alone can be the reason for the reload.
            CapBots(lobby, 0);
            ASSERT_TRUE(HostInRoom());
            // Names the human and a stranger but not the host, which therefore finds no place of
            // its own in the list.
            human->SetRoomProperties({{"sl", StartingList("", {human->PlayerName(), "Stranger"}).Serialize()}});
            ASSERT_TRUE(Paced([&] { return log->ContainsSubstring(c.line); }));
            // The room's "ic" started at 0. The human must see it at 1 while the lobby has still
            // been loaded only once, so the room is told before the host leaves and reloads.
            EXPECT_TRUE(Paced([&] {
                const platform::RealtimeValue* ic = human->RoomProperties().Find("ic");
                return ic && *ic == platform::RealtimeValue(1);
            }));
            EXPECT_EQ(Loads(AppConstant::SceneLobbyAI()), 1);
        }
        ASSERT_TRUE(Paced([&] { return Loads(AppConstant::SceneLobbyAI()) == 2; }, 0.01f, 30));
        EXPECT_TRUE(log->ContainsSubstring(c.line));
        if (c.noRoom) {
            // The lobby tries to join five times before it gives up and reloads.
            EXPECT_EQ(log->CountSubstring("random join failed"), 5);
        }
        // No bot went into a room this host was leaving.
        EXPECT_EQ(log->CountSubstring("SetRoomAiPlayer "), 0);
        // Undoes the platform set by CapBots, so that the next case runs without the editor's cap.
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    }
}

// The human stays behind, so slots left filled would go on showing bots in its room whose host has
// gone. The host must therefore clear both slots when Escape takes it back to the menu.
TEST_F(LobbyAIManageruUITest, LeavingBeforeTheListClearsTheBotSlotsItWrote) {
    RealtimePeer& human = Peer("Human");
    CreateGameRoom(human, 12);
    LobbyAIManageruUI& lobby = EnterLobby();
    CapBots(lobby, 2);
    ASSERT_TRUE(HostInRoom());
    ASSERT_TRUE(Paced([&] { return PeerBots(human).size() == 2; }, 0.01f));
    engine::Input::InjectKeyTap(engine::KeyCode::Escape);
    ASSERT_TRUE(Paced([&] { return Loads(AppConstant::SceneMenuAI()) == 1; }));
    EXPECT_TRUE(log->ContainsSubstring("LobbyAI: cleared 2 bot slots"));
    // Asked in one condition, since the emptied slots and the host's departure may reach the human
    // at different moments.
    EXPECT_TRUE(Paced([&] { return PeerBots(human).empty() && human->RoomMemberCount() == 1; }));
}

TEST_F(LobbyAIManageruUITest, AFailedConnectionTriesAgainAfterAWaitThatDoublesToThirtySeconds) {
    engine::Settings::Set("realtime-disconnect-timeout-ms", "500");
    // Nothing is expected to listen there, so each attempt fails, and the shorter timeout above
    // makes it fail soon. Both settings have to be in place before the lobby connects.
    engine::Settings::Set("realtime-address-eu", "127.0.0.1:1");
    EnterLobby();
    ASSERT_TRUE(Paced([&] { return log->ContainsSubstring("trying again in 1 s"); }, 0.01f, 20));
    ASSERT_TRUE(Paced([&] { return log->ContainsSubstring("trying again in 2 s"); }, 0.01f, 20));
    EXPECT_TRUE(log->ContainsSubstring("LobbyAI: connecting again in 1 s"));
    // One load for entering and one after each of the two waits makes three; the wait goes on
    // doubling although every reload starts the scene afresh.
    EXPECT_TRUE(Paced([&] { return Loads(AppConstant::SceneLobbyAI()) >= 3; }));
    // The wait stops growing at 30 s.
    for (int i = 0; i < 6; ++i) {
        // Reporting the failure directly saves sitting through the waits. After 1 and 2 the next
        // are 4, 8, 16 and then 30 in place of 32, and it stays there. The instance is looked up
        // on each turn because a reload may have put a new lobby in its place.
        LobbyAIManageruUI::Instance()->OnConnectFailed(platform::DisconnectCause::ServerTimeout);
        RunFrames(2);
    }
    EXPECT_EQ(LobbyAIManageruUI::ReconnectDelay(), 30.0f);
    std::vector<int> waits;
    for (const engine::LogEntry& entry : log->Entries()) {
        const std::size_t at = entry.text.find("trying again in ");
        // The searched text is 16 characters long, so the number starts at at + 16, and stoi stops
        // at the space before the "s".
        if (at != std::string::npos) waits.push_back(std::stoi(entry.text.substr(at + 16)));
    }
    ASSERT_GE(waits.size(), 7u);
    EXPECT_EQ(waits[0], 1);
    // Checks the rule and not a fixed list, so additional real failures in between do no harm:
    // after 8 comes 16, after 16 comes min(32, 30) = 30.
    for (std::size_t i = 1; i < waits.size(); ++i) EXPECT_EQ(waits[i], std::min(2 * waits[i - 1], 30));
}

// A bot plays only a vehicle that can spawn: one whose template is registered.
using LobbyAIVehicleChoiceTest = EngineTest;
TEST_F(LobbyAIVehicleChoiceTest, ARandomBotVehicleIsAlwaysOneThatCanSpawn) {
    TankManager& tanks = TankManager::Instance();
    // Both parts are needed: an id can be known to the TankManager and still have no template to
    // spawn from.
    auto spawnable = [&](int id) { return tanks.IsTankIdValid(id) && engine::Resources::Has(tanks.ResolveTankResourcePathById(id)); };
    // The host's group with both kinds of candidate.
    const int host = MenuAiManager::DefaultTankId;
    ASSERT_TRUE(spawnable(host));
    std::vector<int> withTemplate, without;
    // Splits the vehicles of the host's matchmaking group by whether they can spawn; other groups
    // are left out, as they would not test the choice between the two kinds.
    for (int id : tanks.GetTankIDList())
        if (GameNetwork::ResolveMatchMakingId(id) == GameNetwork::ResolveMatchMakingId(host))
            (spawnable(id) ? withTemplate : without).push_back(id);
    ASSERT_GE(withTemplate.size(), 2u);
    ASSERT_FALSE(without.empty()) << "every vehicle of the group has a template; the case cannot be shown";
    // The component is made directly, without the lobby scene, so the test has to fill in the
    // candidate list itself.
    auto& lobby = engine::SceneObject::Create("Lobby").AddComponent<LobbyAIManageruUI>();
    lobby.aiTankIds = tanks.GetTankIDList();
    MenuAiManager::IsOnlyOneTankSelected(false);
    std::set<int> drawn;
    // Many draws from the full list, which also holds vehicles that cannot spawn, so that a wrong
    // candidate would have a fair chance to turn up.
    for (int i = 0; i < 300; ++i) drawn.insert(lobby.RandomTankId(host));
    for (int id : drawn) EXPECT_TRUE(spawnable(id)) << id;
    // Without this check a lobby that gave every bot the host's own vehicle would pass as well.
    EXPECT_GE(drawn.size(), 2u);
    // Only candidates without a template: the host's own vehicle, or the default when that cannot
    // spawn either.
    lobby.aiTankIds = without;
    EXPECT_EQ(lobby.RandomTankId(host), host);
    EXPECT_EQ(lobby.RandomTankId(without.front()), MenuAiManager::DefaultTankId);
}

} // namespace
} // namespace zv::test
