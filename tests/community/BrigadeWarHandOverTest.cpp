#include <gtest/gtest.h>

#include "WarClientsFixture.h"
#include "community/TimeDecrementator.h"
#include "core/AppConstant.h"
#include "engine/Scene.h"
#include "netmatch/TeamPlay.h"

namespace zv::test {
namespace {

// The countdown of a war of Iron against Oak ends on the game ("Rex", a Soldier of Iron) with the
// General "Gen" in the presence room and Oak's General "Oto", who goes to the war room as his own
// client would; the backend lets the war room be entered.
class BrigadeWarHandOverTest : public WarClientsTest {
protected:
    void SetUp() override {
        WarClientsTest::SetUp();
        engine::SceneRegistry::Register(AppConstant::SceneLobby(), [](engine::Scene&) {});
        engine::SceneManager::AddSceneLoaded([this](engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.Name()); });
        StartClan(kSoldier, {"Gen", "Oto"});
        countdown = TimeDecrementator::Instance();
        ASSERT_NE(countdown, nullptr);
        backend.Script("ControlClanBattleWar.php", FixtureReply::Ok("OK"));
    }
    void TearDown() override {
        TeamPlay::IsBrigadeWar(false);
        WarClientsTest::TearDown();
    }
    // Gen's client announces the roster to the game as the General's change.
    void GeneralAnnounces(const std::vector<std::string>& entries) {
        const std::string roster = Roster(entries);
        Announce(Peer("Gen"), "AddUserToWar", "Gen" + std::string(StaticIdentifiers::CLAN_FINDER_SEPARATOR) + roster);
        ASSERT_EQ(wars->WarPlayers, roster);
    }
    // The war list holds one war starting 20 s from now, which the countdown takes; 21 s of game
    // time later the backend was asked once whether the war room may be entered, and its answer
    // and the war list asked after it are handled.
    void CountDownToTheWarRoom(const std::string& challenger, const std::string& invited) {
        backend.Script("GetClanWar.php", FixtureReply::Ok(Record(challenger, invited, In(20), kRoom, "WW2", "9") +
                                                          StaticIdentifiers::PLATOON_SEPARATOR));
        b->GetClanWar();
        Settle();
        ASSERT_TRUE(wars->ActualBrigadeWar);
        ASSERT_EQ(wars->ActualBrigadeWar->RoomName, kRoom);
        ASSERT_TRUE(countdown->CanCountDown);
        warListsBefore = backend.Count("GetClanWar.php");
        RunFor(21);
        Settle();
        const auto asked = backend.Requests("ControlClanBattleWar.php");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Field("roomName"), kRoom);
        ASSERT_EQ(GoToWarRuns(), 1);
    }
    bool LobbyLoaded() const { return std::find(loaded.begin(), loaded.end(), AppConstant::SceneLobby()) != loaded.end(); }
    // The peer leaves the presence room for the war room, joining it or making it.
    void Enter(ChatPeer& peer, bool create) {
        peer.onJoinedLobby = [create](platform::RealtimeClient& client) {
            platform::RealtimeRoomOptions options;
            options.maxPlayers = GameNetwork::MaxGamePlayers;
            options.initialProperties = {{GameNetwork::RoomParam_MapId, 8}};
            if (create)
                client.CreateRoom(kRoom, options);
            else
                client.JoinRoom(kRoom);
        };
        peer.Client().LeaveRoom();
        ASSERT_TRUE(AwaitRoom([&] { return peer.Client().InRoom() && peer.Client().RoomName() == kRoom; }));
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    static constexpr const char* kRoom = "war-room-9";
    TimeDecrementator* countdown = nullptr;
    std::vector<std::string> loaded;
    int warListsBefore = 0;
};

struct HandOverCase {
    const char* what;
    bool ironChallenges;
    // Oak's General is in the war room before the game, which then joins it; else the game makes it.
    bool otherClanFirst;
    int teamPlayId;
    friend void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.what; }
};

class WarRoomMeetingTest : public BrigadeWarHandOverTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(WarRoomMeetingTest, AtZeroARosterMemberGoesToTheWarRoomWhereTheOtherClanMeetsHim) {
    const HandOverCase& c = GetParam();
    GeneralAnnounces({"Gen*#%#*2", "Rex*#%#*1"});
    if (c.otherClanFirst) Enter(Peer("Oto"), true);
    CountDownToTheWarRoom(c.ironChallenges ? "IRN" : "OAK", c.ironChallenges ? "OAK" : "IRN");

    EXPECT_TRUE(log->ContainsSubstring("Start WAR"));
    EXPECT_TRUE(TeamPlay::IsBrigadeWar());
    EXPECT_FALSE(TeamPlay::IsBackFromBrigadeWar());
    EXPECT_EQ(TeamPlay::WarResult(), "");
    EXPECT_EQ(TeamPlay::ClanTag(), "IRN");
    EXPECT_EQ(TeamPlay::TeamPlayId(), c.teamPlayId);
    EXPECT_EQ(TeamPlay::BrigadeNetRoomName(), kRoom);
    EXPECT_EQ(TeamPlay::MapID(), 8);

    // The game leaves the presence room, goes to the war room and asks for the lobby.
    ASSERT_TRUE(AwaitRoom([&] { return LobbyLoaded(); }));
    platform::RealtimeClient& game = GameNetwork::Client();
    EXPECT_EQ(game.RoomName(), kRoom);
    EXPECT_TRUE(AwaitRoom([&] { return Has(Peer("Gen").left, "Rex"); }));
    if (!c.otherClanFirst) {
        EXPECT_EQ(GameNetwork::GetRoomProperty(GameNetwork::RoomParam_MapId), std::optional<std::string>("8"));
        Enter(Peer("Oto"), false);
    }
    EXPECT_TRUE(AwaitRoom([&] {
        const auto others = game.OtherMembers();
        return others.size() == 1 && others[0].name == "Oto" && Peer("Oto").NumberOf("Rex") != 0;
    }));
    // The General stays behind in the presence room; a war's hand-over sends no service messages.
    EXPECT_TRUE(Peer("Gen").InPresenceRoom());
    EXPECT_TRUE(Peer("Gen").ReceivedNamed("SendChatMessageForPlatoon").empty());
    EXPECT_TRUE(Peer("Oto").ReceivedNamed("SendChatMessageForPlatoon").empty());
}

INSTANTIATE_TEST_SUITE_P(, WarRoomMeetingTest,
                         ::testing::Values(HandOverCase{"the challenger makes the war room", true, false, 1},
                                           HandOverCase{"the invited side joins the room of the other clan", false, true, 2}),
                         [](const auto& info) { return info.param.ironChallenges ? "Challenger" : "Invited"; });

struct StayCase {
    const char* what;
    bool onRoster;
    // A war is flagged before the answer, with the values of an earlier one.
    bool flagged;
    // The team-play values afterwards: flag, side, room, clan tag, map.
    bool isBrigadeWar;
    int teamPlayId;
    const char* room;
    const char* clanTag;
    int mapId;
    const char* line;
    friend void PrintTo(const StayCase& c, std::ostream* os) { *os << c.what; }
};

class StaysInTheMenuTest : public BrigadeWarHandOverTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(StaysInTheMenuTest, AtZeroThePlayerStaysInThePresenceRoomAndOnlyTheWarListIsAskedFor) {
    const StayCase& c = GetParam();
    GeneralAnnounces(c.onRoster ? std::vector<std::string>{"Gen*#%#*2", "Rex*#%#*1"} : std::vector<std::string>{"Gen*#%#*2"});
    if (c.flagged) {
        TeamPlay::IsBrigadeWar(true);
        TeamPlay::TeamPlayId(2);
        TeamPlay::BrigadeNetRoomName("earlier-room");
        TeamPlay::ClanTag("OLD");
        TeamPlay::MapID(5);
    }
    CountDownToTheWarRoom("IRN", "OAK");
    Settle();
    EXPECT_TRUE(log->ContainsSubstring(c.line));
    EXPECT_FALSE(log->ContainsSubstring("Start WAR"));
    EXPECT_EQ(TeamPlay::IsBrigadeWar(), c.isBrigadeWar);
    EXPECT_EQ(TeamPlay::TeamPlayId(), c.teamPlayId);
    EXPECT_EQ(TeamPlay::BrigadeNetRoomName(), c.room);
    EXPECT_EQ(TeamPlay::ClanTag(), c.clanTag);
    EXPECT_EQ(TeamPlay::MapID(), c.mapId);
    EXPECT_EQ(backend.Count("GetClanWar.php"), warListsBefore + 1);

    // Still in the presence room: a round of signals reaches both peers from it.
    Heard();
    EXPECT_TRUE(GameInPresenceRoom());
    EXPECT_FALSE(Has(Peer("Gen").left, "Rex"));
    EXPECT_FALSE(LobbyLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    , StaysInTheMenuTest,
    ::testing::Values(StayCase{"off the roster", false, false, false, 0, "", "", 0, "Not contain in brigade war"},
                      StayCase{"off the roster with an earlier war flagged", false, true, false, 0, "", "", 0,
                               "Not contain in brigade war"},
                      StayCase{"on the roster with a war flagged", true, true, true, 2, "earlier-room", "OLD", 5, "Go to war"}),
    [](const auto& info) {
        return std::string(info.param.onRoster ? "OnRoster" : "OffRoster") + (info.param.flagged ? "Flagged" : "");
    });

} // namespace
} // namespace zv::test
