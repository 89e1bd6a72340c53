/*
 * Plays the hand-over that takes a platoon pair from the presence room into a shared room, with
 * the game once as master and once as partner. Service texts have the form
 * "sender&addressee#command#fields". The master sends "Get Era MM", the partner answers "Send Era
 * MM" with era and matchmaking id, and the master then sends "Private room" with a room name and
 * team id. The outcome is read from the TeamPlay values, the platoon's CanChangeState flag and the
 * recorded scene loads. A peer's messages pile up until ServiceHeard empties them, so the order of
 * those calls decides what a later check sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "ChatRoomFixture.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/EnumEra.h"
#include "core/StringUtils.h"
#include "engine/Scene.h"
#include "netmatch/TeamPlay.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

// Id 9 gives way to the other side's id in either position, so 9 and 3 give 3. Two other ids give
// the larger, so 1 and 2 give 2, and 9 with 9 stays 9.
TEST(ChatManagerMatchMaking, ANovicePlaysAtThePartnersIdElseTheLargerCounts) {
    const int cases[][3] = {{9, 3, 3}, {3, 9, 3}, {1, 2, 2}, {2, 1, 2}, {9, 9, 9}, {201, 202, 202}};
    for (const auto& c : cases) EXPECT_EQ(ChatManager::GetMaxMatchMaking(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

// The game ("Rex") and its platoon partner "Mate", both ready, with an intruder "Eve" in the
// presence room; the partner plays the other side of the hand-over by hand.
class TeamPlayHandOverTest : public ChatRoomTest {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        // The lobby gets an empty builder: these tests need only its load event, not its content.
        engine::SceneRegistry::Register(AppConstant::SceneLobby(), [](engine::Scene&) {});
        engine::SceneManager::AddSceneLoaded([this](engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.Name()); });
        // The answers in the tests name ww2 as the matching era, so the game's own era is fixed
        // here.
        AppManager::era(EnumEra::ww2);
        Meet({"Mate", "Eve"});
    }
    // Relies on SetUp having met Mate already, because the target player is looked up by name.
    // Both matchmaking values start equal, so a later difference comes from the partner's answer.
    void ReadyPlatoon(bool master, int matchMaking) {
        platoon->PlatoonFriendName = "Mate";
        platoon->IsInPlatoon = true;
        platoon->IsMaster = master;
        platoon->IsReady = platoon->FriendIsReady = true;
        platoon->TargetPlayer = chat->GetTargetPlayer("Mate");
        chat->myMatchMaking = chat->maxMatchMaking = matchMaking;
    }
    // The service messages the peer got since the last call.
    V ServiceHeard(ChatPeer& peer) {
        V heard;
        for (const ChatPeer::Received& r : peer.ReceivedNamed("SendChatMessageForPlatoon")) heard.push_back(r.text);
        // Drops everything the peer has received, not just service messages, so check other kinds
        // of message before calling this.
        peer.received.clear();
        return heard;
    }
    void Service(ChatPeer& peer, const std::string& text) {
        // The message is delivered to Rex whatever addressee the text itself names. That lets a
        // test hand the game a text such as "Mate&Eve#Out room", which is meant for somebody else.
        FromPeer(peer, [&](ChatPeer& p) { p.Send("SendChatMessageForPlatoon", text, "Rex"); });
    }
    // The list of loaded scenes is not cleared, so this stays true once the lobby has loaded in a
    // test.
    bool LobbyLoaded() const { return std::find(loaded.begin(), loaded.end(), AppConstant::SceneLobby()) != loaded.end(); }
    static std::vector<std::string> Fields(const std::string& text) { return StringUtils::Split(text, "#"); }
    // The peer leaves the presence room and joins the named room, waiting until it is in.
    void Enter(ChatPeer& peer, const std::string& room, bool create) {
        // The handler has to be in place before LeaveRoom, since it is what moves the peer on once
        // it is back in the lobby. It captures by value because it runs after this lambda's
        // surroundings may have gone.
        peer.onJoinedLobby = [room, create](platform::RealtimeClient& client) {
            if (create)
                client.CreateRoom(room, platform::RealtimeRoomOptions{});
            else
                client.JoinRoom(room);
        };
        peer.Client().LeaveRoom();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Await([&] { return peer.Client().InRoom() && peer.Client().RoomName() == room; }));
    }
    // A match room of the given matchmaking id held by a peer, with bots filling `bots` places.
    void HostMatchRoom(int matchMaking, int bots) {
        ChatPeer& host = AddPeer("Host");
        ASSERT_TRUE(Await([&] { return host.InPresenceRoom(); }));
        platform::RealtimeRoomOptions options;
        options.maxPlayers = GameNetwork::MaxGamePlayers;
        options.initialProperties = {{GameNetwork::RoomParam_MatchMakingId, matchMaking},
                                     {GameNetwork::RoomParam_IsClosed, 0},
                                     {GameNetwork::RoomParam_StartingList, ""}};
        // The places are numbered from 0, so six bots fill the keys ending in 0 to 5.
        for (int i = 0; i < bots; ++i)
            options.initialProperties.Set(GameNetwork::RoomParam_AiPlayerPref + std::to_string(i), "bot" + std::to_string(i));
        options.lobbyKeys = GameNetwork::LobbyListedKeys();
        host.onJoinedLobby = [options](platform::RealtimeClient& client) { client.CreateRoom("matchroom", options); };
        host.Client().LeaveRoom();
        ASSERT_TRUE(Await([&] { return host.Client().InRoom() && host.Client().RoomName() == "matchroom"; }));
    }

    // The game as master up to the partner's era answer.
    void StartAsMaster(int myMatchMaking, const std::string& answer) {
        ReadyPlatoon(true, myMatchMaking);
        // Two clicks must still lead to one request: the messages heard below are compared with a
        // list of one.
        chat->OnClickMakeTeamPlay();
        chat->OnClickMakeTeamPlay();
        ASSERT_TRUE(Await([&] { return !Peer("Mate").ReceivedNamed("SendChatMessageForPlatoon").empty(); }));
        EXPECT_EQ(ServiceHeard(Peer("Mate")), V{"Rex&Mate#Get Era MM#ww2"});
        EXPECT_NE(rig.Messages().find("STARTING YOUR PLATOON, PLEASE WAIT..."), std::string::npos);
        EXPECT_FALSE(platoon->CanChangeState);
        // The intruder's answer under its own name steers nothing.
        Service(Peer("Eve"), "Eve&Rex#Send Era MM#ww2#1");
        EXPECT_TRUE(log->ContainsSubstring("Service message \"Send Era MM\" refused"));
        EXPECT_TRUE(GameInPresenceRoom());
        // Sent last, so the checks above see the game while it is still waiting for its partner.
        Service(Peer("Mate"), answer);
    }
    // The master's "Private room" as the partner heard it: room name and team id.
    std::pair<std::string, std::string> AwaitPrivateRoom() {
        EXPECT_TRUE(Await([&] { return !Peer("Mate").ReceivedNamed("SendChatMessageForPlatoon").empty(); }));
        V heard = ServiceHeard(Peer("Mate"));
        // Anything but one message is reported here, before heard[0] is read, which would be out
        // of range on an empty list.
        if (heard.size() != 1) {
            ADD_FAILURE() << heard.size();
            return {};
        }
        const V fields = Fields(heard[0]);
        EXPECT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[0], "Rex&Mate");
        EXPECT_EQ(fields[1], "Private room");
        const std::string room = fields.size() > 2 ? fields[2] : "";
        const std::string team = fields.size() > 3 ? fields[3] : "";
        // The name "matchroom" also has nine letters, so a found room passes the same checks as a
        // newly made one.
        EXPECT_EQ(room.size(), 9u);
        // The cast is needed because isalpha is undefined for negative char values.
        EXPECT_TRUE(std::all_of(room.begin(), room.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }));
        const int id = team.empty() ? 0 : std::stoi(team);
        EXPECT_GE(id, 1);
        // The bounds mirror the partner's side, where the ids 0 and 9999 are refused.
        EXPECT_LE(id, 9998);
        return {room, team};
    }
    // Both clients in the pair's room, the lobby load requested and the master's values handed over.
    void ExpectMasterInRoom(const std::string& room, const std::string& team, int matchMaking) {
        // The lobby load marks the end of the master's part, so the handed-over values are read
        // only after it.
        ASSERT_TRUE(Await([&] { return LobbyLoaded(); }));
        EXPECT_EQ(GameNetwork::Client().RoomName(), room);
        EXPECT_TRUE(TeamPlay::IsOpenTeamPlay());
        EXPECT_EQ(TeamPlay::TeamFriend(), "Mate");
        EXPECT_TRUE(TeamPlay::IsTeamPlayMaster());
        EXPECT_EQ(TeamPlay::TeamMatchMaking(), matchMaking);
        EXPECT_EQ(TeamPlay::TeamPlayId(), std::stoi(team));
        // Room properties are read back as text, hence "0" and not the number. The value is
        // awaited because it may arrive after the lobby load.
        EXPECT_TRUE(Await([] { return GameNetwork::GetRoomProperty(GameNetwork::RoomParam_IsClosed) == std::optional<std::string>("0"); }));
    }

    std::vector<std::string> loaded;
};

TEST_F(TeamPlayHandOverTest, AsMasterWithoutAMatchRoomThePairMeetsInANewPrivateRoom) {
    StartAsMaster(9, "Mate&Rex#Send Era MM#ww2#3");
    const auto [room, team] = AwaitPrivateRoom();
    // The room must exist before Mate can join it by name, so the game's own entry is awaited
    // first.
    ASSERT_TRUE(Await([&] { return GameNetwork::Client().InRoom() && GameNetwork::Client().RoomName() == room; }));
    Enter(Peer("Mate"), room, false);
    // The game's 9 and Mate's 3 give 3, by the rule that 9 yields to the partner's id.
    ExpectMasterInRoom(room, team, 3);
    EXPECT_TRUE(log->ContainsSubstring("251: Joint to random room for Team play"));
    EXPECT_TRUE(log->ContainsSubstring("262: Create chat room " + room));
    // The exchange is private to the pair: Eve shares the presence room but must hear none of it.
    EXPECT_TRUE(ServiceHeard(Peer("Eve")).empty());
}

// The game's own place counts: with six bots and the host the found room holds eight, with seven
// nine, and a private room is made instead.
class FoundRoomTest : public TeamPlayHandOverTest, public ::testing::WithParamInterface<int> {};

TEST_P(FoundRoomTest, AsMasterAFoundRoomOfEightIsUsedAndOneOfNineIsNot) {
    const int bots = GetParam();
    // The room has to stand before the search starts. Its id 2 equals the larger of the game's 2
    // and Mate's 1.
    HostMatchRoom(2, bots);
    StartAsMaster(2, "Mate&Rex#Send Era MM#ww2#1");
    const auto [room, team] = AwaitPrivateRoom();
    // Comparing the two conditions tests both directions: six bots must give the host's room, and
    // seven must give another one.
    EXPECT_EQ(room == "matchroom", bots == 6);
    ASSERT_TRUE(Await([&] { return GameNetwork::Client().InRoom() && GameNetwork::Client().RoomName() == room; }));
    Enter(Peer("Mate"), room, false);
    ExpectMasterInRoom(room, team, 2);
}

INSTANTIATE_TEST_SUITE_P(Bots, FoundRoomTest, ::testing::Values(6, 7));

TEST_F(TeamPlayHandOverTest, AsMasterAnotherEraOrAMalformedAnswerStopsTheHandOver) {
    // In turn: another era, an id that is not a number, and an answer without era and id. The same
    // message is expected for all three.
    for (const char* answer : {"Mate&Rex#Send Era MM#modernEra#202", "Mate&Rex#Send Era MM#ww2#x", "Mate&Rex#Send Era MM"}) {
        SCOPED_TRACE(answer);
        chat->Setup();
        // Without this, the message left by the previous answer would satisfy the check for the
        // next one.
        rig.ClearMessages();
        StartAsMaster(9, answer);
        RunFrames(5, 0.0f);
        EXPECT_NE(rig.Messages().find("players can not have different eras"), std::string::npos) << rig.Messages();
        // StartAsMaster saw this flag false, so the refusal has to release the platoon again.
        EXPECT_TRUE(platoon->CanChangeState);
        EXPECT_TRUE(GameInPresenceRoom());
        EXPECT_FALSE(chat->getingRoomForTeamPlay);
    }
}

TEST_F(TeamPlayHandOverTest, AsPartnerTheGameAnswersAndJoinsTheMastersRoomTwoSecondsLater) {
    ReadyPlatoon(false, 3);
    // Only the platoon partner may ask for the era.
    Service(Peer("Eve"), "Eve&Rex#Get Era MM#ww2");
    EXPECT_TRUE(ServiceHeard(Peer("Eve")).empty());
    // An ignored request must leave no trace, so the team friend is still unset.
    EXPECT_EQ(TeamPlay::TeamFriend(), "");

    Service(Peer("Mate"), "Mate&Rex#Get Era MM#ww2");
    ASSERT_TRUE(Await([&] { return !Peer("Mate").ReceivedNamed("SendChatMessageForPlatoon").empty(); }));
    // The names are swapped for the way back, and 3 is the matchmaking id given to ReadyPlatoon.
    EXPECT_EQ(ServiceHeard(Peer("Mate")), V{"Rex&Mate#Send Era MM#ww2#3"});
    EXPECT_NE(rig.Messages().find("STARTING YOUR PLATOON, PLEASE WAIT..."), std::string::npos);
    EXPECT_EQ(TeamPlay::TeamFriend(), "Mate");
    EXPECT_FALSE(platoon->CanChangeState);

    // Malformed rooms and the intruder's room are refused; the game keeps waiting.
    for (const char* text : {"Mate&Rex#Private room#abc#77", "Mate&Rex#Private room#abcdefgh1#77",
                             "Mate&Rex#Private room#abcdefghi#0", "Mate&Rex#Private room#abcdefghi#9999",
                             "Mate&Rex#Private room#abcdefghi", "Eve&Rex#Private room#abcdefghi#77"})
        Service(Peer(text[0] == 'E' ? "Eve" : "Mate"), text);
    // One refusal per text: a name of three letters, a digit in the name, the ids 0 and 9999, no
    // id at all, and a well-formed text from Eve, who is not the partner.
    EXPECT_EQ(log->CountSubstring("Service message \"Private room\" refused"), 6);
    EXPECT_FALSE(chat->IsJoiningToPrivateRoom);

    // The master's room exists before its name is sent. The wait for the name ends in the frame
    // that handles it, where the 2 s start, so from then on only the frames given here count.
    ChatPeer& host = AddPeer("Host");
    ASSERT_TRUE(Await([&] { return host.InPresenceRoom(); }));
    Enter(host, "pairRoomX", true);
    Peer("Mate").Send("SendChatMessageForPlatoon", "Mate&Rex#Private room#pairRoomX#77", "Rex");
    ASSERT_TRUE(Await([&] { return chat->IsJoiningToPrivateRoom; }));
    // After 1.8 s the game must still be in the presence room. The next 0.4 s bring the total to
    // 2.2 s, past the 2 s delay.
    RunFor(1.8, 0.05f);
    EXPECT_TRUE(GameInPresenceRoom());
    RunFor(0.4, 0.05f);
    ASSERT_TRUE(Await([&] { return !Peer("Mate").ReceivedNamed("SendChatMessageForPlatoon").empty(); }));
    // Leaving is announced to everybody with "^all^" as addressee, where the earlier answer named
    // Mate.
    EXPECT_EQ(ServiceHeard(Peer("Mate")), V{"Rex&^all^#Out room"});
    ASSERT_TRUE(Await([&] { return LobbyLoaded(); }));
    EXPECT_EQ(GameNetwork::Client().RoomName(), "pairRoomX");
    EXPECT_TRUE(TeamPlay::IsOpenTeamPlay());
    EXPECT_EQ(TeamPlay::TeamFriend(), "Mate");
    EXPECT_FALSE(TeamPlay::IsTeamPlayMaster());
    EXPECT_EQ(TeamPlay::TeamPlayId(), 77);
    // Mate moves only now, because he had to be in the presence room to hear the announcement.
    Enter(Peer("Mate"), "pairRoomX", false);
    // The three members are Host, who made the room, the game and Mate.
    EXPECT_TRUE(Await([] { return GameNetwork::Client().RoomMemberCount() == 3; }));
}

TEST_F(TeamPlayHandOverTest, AsPartnerAMissingRoomEndsTheHandOverBackInThePresenceRoom) {
    ReadyPlatoon(false, 3);
    Service(Peer("Mate"), "Mate&Rex#Get Era MM#ww2");
    ASSERT_TRUE(Await([&] { return !Peer("Mate").ReceivedNamed("SendChatMessageForPlatoon").empty(); }));
    // Nine letters and an id in range pass the checks on the text, so the failure comes only when
    // the room is joined.
    Service(Peer("Mate"), "Mate&Rex#Private room#nowhereXY#5");
    // Runs past the 2 s delay before the join is tried.
    RunFor(2.2, 0.05f);
    ASSERT_TRUE(Await([&] { return log->ContainsSubstring("could not be joined; the team play ends"); }));
    ASSERT_TRUE(Await([&] { return GameInPresenceRoom(); }));
    // A failed join must undo the whole hand-over: no lobby, a platoon that can change again, and
    // no team friend or pending join left behind.
    EXPECT_FALSE(LobbyLoaded());
    EXPECT_TRUE(platoon->CanChangeState);
    EXPECT_FALSE(TeamPlay::IsOpenTeamPlay());
    EXPECT_EQ(TeamPlay::TeamFriend(), "");
    EXPECT_FALSE(chat->IsJoiningToPrivateRoom);
    // Only the join fails; the connection itself has to survive it.
    EXPECT_TRUE(GameNetwork::Client().IsConnected());
}

TEST_F(TeamPlayHandOverTest, RoomAnnouncementsToEverybodyChangeNothingAndOnlyTheTeamFriendsOutRoomClears) {
    ReadyPlatoon(false, 3);
    // Sets by hand the two values an "Out room" can clear, so that a wrongly accepted text would
    // show.
    TeamPlay::TeamFriend("Mate");
    chat->isSendingPrivateRoomName = true;
    // Two texts go to everybody, one comes from somebody who is not the team friend, and the last
    // is addressed to Eve though it reaches Rex.
    for (const char* text : {"Mate&^all^#Out room", "Mate&^all^#In room", "Eve&Rex#Out room", "Mate&Eve#Out room"})
        Service(Peer(text[0] == 'E' ? "Eve" : "Mate"), text);
    EXPECT_EQ(TeamPlay::TeamFriend(), "Mate");
    EXPECT_TRUE(chat->isSendingPrivateRoomName);
    // Sender is the team friend and addressee is the game, so both values are cleared.
    Service(Peer("Mate"), "Mate&Rex#Out room");
    EXPECT_EQ(TeamPlay::TeamFriend(), "");
    EXPECT_FALSE(chat->isSendingPrivateRoomName);
}

TEST_F(TeamPlayHandOverTest, ABrigadeWarGoesToTheWarRoomWithoutServiceMessages) {
    ReadyPlatoon(true, 2);
    // The war's flag, room and map are set before StartBrigadeWar, which takes no arguments.
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::BrigadeNetRoomName("warroom17");
    TeamPlay::MapID(0);
    chat->StartBrigadeWar();
    ASSERT_TRUE(Await([&] { return LobbyLoaded(); }));
    // The room name is used as given. Its digits would be refused in a "Private room" message.
    EXPECT_EQ(GameNetwork::Client().RoomName(), "warroom17");
    EXPECT_EQ(TeamPlay::TeamMatchMaking(), 2);
    // Checked after the lobby load, when the move to the war room is done.
    EXPECT_TRUE(Peer("Mate").ReceivedNamed("SendChatMessageForPlatoon").empty());
    EXPECT_TRUE(Peer("Eve").ReceivedNamed("SendChatMessageForPlatoon").empty());
}

} // namespace
} // namespace zv::test
