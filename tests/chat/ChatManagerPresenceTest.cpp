/*
 * Checks how the chat gets into the shared presence room, stays there, leaves it, and turns
 * arrivals and departures into changes of the lists on screen. Setup starts the connection, and
 * the room callbacks then choose a room, so tests wait on a condition with Await before they look
 * at results. Peers are separate clients of the same room server, and what they saw serves as the
 * proof of what the game did. Where nothing should happen, some frames are run first to give an
 * unwanted reaction time to appear.
 */
#include <gtest/gtest.h>

#include "ChatRoomFixture.h"
#include "core/AppManager.h"
#include "netmatch/TeamPlay.h"

namespace zv::test {
namespace {

using platform::RealtimeState;

class ChatPresenceTest : public ChatRoomTest {};

TEST_F(ChatPresenceTest, SetupJoinsThePresenceRoomUnderThePlayerNameAndStaysThere) {
    ChatPeer& ada = AddPeer("Ada");
    ASSERT_TRUE(Await([&] { return ada.InPresenceRoom(); })) << platform::ToString(ada.Client().State()) << ada.Client().RoomName();
    chat->Setup();
    // Both sides are awaited, as the game may know it is in the room before Ada's client has heard
    // of the arrival.
    ASSERT_TRUE(Await([&] { return GameInPresenceRoom() && ada.NumberOf("Rex") != 0; }));
    EXPECT_EQ(ada.joined, std::vector<std::string>{"Rex"});
    EXPECT_TRUE(AppManager::FirstConnection());
    EXPECT_EQ(log->CountSubstring("RefreshActualList ; Show"), 1);

    // Setup again while in the presence room: the same membership, and not even an attempt to connect.
    const int number = GameNetwork::Client().LocalNumber();
    // The log keeps growing, so the number of these lines is taken before the second Setup and
    // compared after it; an equal count means that no new connection was tried.
    const int connects = log->CountSubstring("VERSION: ");
    chat->Setup();
    RunFrames(10, 0.0f);
    EXPECT_TRUE(GameInPresenceRoom());
    EXPECT_EQ(GameNetwork::Client().LocalNumber(), number);
    EXPECT_EQ(ada.joined.size(), 1u);
    EXPECT_EQ(log->CountSubstring("VERSION: "), connects);
    EXPECT_FALSE(log->ContainsSubstring("Connect: already"));

    // The back button leaves the chat until the next Setup, which connects again.
    chat->OnClickBackButton();
    ASSERT_TRUE(Await([&] { return GameNetwork::Client().State() == RealtimeState::Disconnected; }));
    ASSERT_TRUE(Await([&] { return ada.left.size() == 1; }));
    // Frames to spare for a reconnect: leaving by the back button must not be treated like a lost
    // connection.
    RunFrames(30, 0.0f);
    EXPECT_EQ(GameNetwork::Client().State(), RealtimeState::Disconnected);
    chat->Setup();
    ASSERT_TRUE(Await([&] { return GameInPresenceRoom() && ada.joined.size() == 2; }));
}

TEST_F(ChatPresenceTest, AFailedJoinByNameCreatesThePresenceRoom) {
    // Connected without the lobby, so only the failed join can choose the room.
    platform::RealtimeClient& client = GameNetwork::Client();
    client.Connect(platform::RealtimeRegion::Europe, "2018090301", false);
    ASSERT_TRUE(Await([&] { return client.State() == RealtimeState::Connected; }));
    // No room exists yet, so the join by name fails, and the failure handler creates the room.
    ASSERT_TRUE(client.JoinRoom("pair-room"));
    ASSERT_TRUE(Await([&] { return GameInPresenceRoom(); }));
    EXPECT_TRUE(log->ContainsSubstring("Chat: joining the room failed ("));
    EXPECT_TRUE(log->ContainsSubstring("Room does not exist."));
    // The game is alone in the room, so it was created rather than joined. Ada then finds it under
    // the same name.
    EXPECT_EQ(client.RoomMemberCount(), 1);
    ChatPeer& ada = AddPeer("Ada");
    ASSERT_TRUE(Await([&] { return ada.InPresenceRoom() && ada.NumberOf("Rex") != 0; }));
}

TEST_F(ChatPresenceTest, WhenThePresenceRoomCannotBeCreatedEitherTheChatStaysOffUntilTheNextSetup) {
    // A presence room with no place left: the join fails, and so does creating one of that name.
    peers.push_back(std::make_unique<ChatPeer>("Ada"));
    ChatPeer& ada = *peers.back();
    // Ada fills the only place. The game's join then fails because the room is full, and creating
    // it fails because the name is taken, which leaves no third way in.
    ada.presenceRoomOptions.maxPlayers = 1;
    ada.Join();
    ASSERT_TRUE(Await([&] { return ada.InPresenceRoom(); }));

    chat->Setup();
    ASSERT_TRUE(Await([&] { return log->ContainsSubstring("Chat: creating the room failed ("); }));
    EXPECT_TRUE(log->ContainsSubstring("Room is full."));
    EXPECT_TRUE(log->ContainsSubstring("A room with that name already exists."));
    ASSERT_TRUE(Await([&] { return GameNetwork::Client().State() == RealtimeState::Disconnected; }));
    // After the second failure the chat disconnects and must not retry by itself; these frames
    // would show a retry.
    RunFrames(30, 0.0f);
    EXPECT_EQ(GameNetwork::Client().State(), RealtimeState::Disconnected);
    EXPECT_TRUE(ada.joined.empty());

    // Once there is room again, the next Setup joins.
    ada.Leave();
    // Her own client is done before the server has let her go: the join waits for the room to end
    // with its last member, or it could find the room full still.
    ASSERT_TRUE(Await([&] { return ada.Client().State() == RealtimeState::Disconnected && rooms.Server()->Stats().rooms == 0; }));
    chat->Setup();
    ASSERT_TRUE(Await([&] { return GameInPresenceRoom(); }));
}

TEST_F(ChatPresenceTest, APackedMatchNameBecomesItsNickOnSetup) {
    chat->Setup();
    ASSERT_TRUE(Await([&] { return GameInPresenceRoom(); }));
    // The nick is the second part between the separators. Setup is called while already in the
    // room, so the name has to be corrected even when no connection is made.
    PropertiesManager::PlayerName("00413_1.%$%.Rex.%$%.10101.%$%.0.%$%.0");
    chat->Setup();
    EXPECT_EQ(GameNetwork::Client().PlayerName(), "Rex");
    // A name without separators comes back as it is.
    EXPECT_EQ(ChatManager::CorrectPlayerName("Rex"), "Rex");
    EXPECT_EQ(ChatManager::CorrectPlayerName("a.%$%.b.%$%.c"), "b");
}

TEST_F(ChatPresenceTest, OnlineTrimsWhileTheAddresseeMustMatchExactly) {
    // Ada's nick really has blanks around it on the server, Bob's has none.
    Meet({" Ada ", "Bob"});
    // The online check trims the nick in the room as well as the name asked for, so \"Ada\" finds
    // \" Ada \" and \" Bob\\t\" finds \"Bob\".
    EXPECT_TRUE(chat->UserIsOnline("Ada"));
    EXPECT_TRUE(chat->UserIsOnline(" Bob\t"));
    // The player's own nick does not count as an online user, though the game is in the room too.
    EXPECT_FALSE(chat->UserIsOnline("Rex"));
    EXPECT_FALSE(chat->UserIsOnline("Cid"));
    // A signal's addressee is compared untrimmed: \"Ada\" is not \" Ada \", and \" Bob \" is not
    // \"Bob\".
    EXPECT_FALSE(chat->GetTargetPlayer("Ada"));
    EXPECT_FALSE(chat->GetTargetPlayer(" Bob "));
    ASSERT_TRUE(chat->GetTargetPlayer("Bob"));
    EXPECT_EQ(chat->GetTargetPlayer("Bob")->number, Peer("Bob").Number());
    EXPECT_EQ(chat->GetUserList().size(), 2u);
}

TEST_F(ChatPresenceTest, ArrivalsAndDeparturesReachTheListShown) {
    Meet({});
    UserList& friends = ShowList(ListType::FriendList, {"Ada", "Bob"});
    // Zed is neither in the list nor in the room. He is set only to show below that a departure
    // clears the partner.
    platoon->PlatoonFriendName = "Zed";
    platoon->IsInPlatoon = true;

    ChatPeer& ada = AddPeer(" Ada ");
    // This peer's nick is a packed match name that contains Bob. Peers' nicks are not unpacked, so
    // the friend Bob stays offline although the user list counts two.
    ChatPeer& packed = AddPeer("00413_1.%$%.Bob.%$%.10101.%$%.0.%$%.0");
    ASSERT_TRUE(Await([&] { return chat->GetUserList().size() == 2; }));
    EXPECT_EQ(ChatPanelRig::Names(friends.actual_users), std::vector<std::string>{"Ada"});
    EXPECT_EQ(ChatPanelRig::Names(friends.GetUsers()), (std::vector<std::string>{"Ada", "Bob"}));
    EXPECT_EQ(rig.Row(friends, "Ada")->ActualState(), "online");
    EXPECT_EQ(rig.Row(friends, "Bob")->ActualState(), "offline");

    relations->leftUsers = {"Ada"};
    ada.Leave();
    packed.Leave();
    ASSERT_TRUE(Await([&] { return chat->GetUserList().empty(); }));
    EXPECT_TRUE(friends.actual_users.empty());
    // Ada now stands behind Bob, as she has gone from the online users to the others.
    EXPECT_EQ(ChatPanelRig::Names(friends.GetUsers()), (std::vector<std::string>{"Bob", "Ada"}));
    // Any list but the platoon's drops the platoon partner, whoever left.
    EXPECT_EQ(platoon->PlatoonFriendName, "");
    EXPECT_FALSE(platoon->IsInPlatoon);
    // Only Ada is reported: the packed nick matches no friend, so its departure writes no line.
    EXPECT_EQ(rig.Messages(), "<color=#ff8000>player Ada is now OFFLINE</color>\n");
    EXPECT_EQ(wars->LeftBattleUsers, std::vector<std::string>{"Ada"});
    EXPECT_TRUE(log->Contains("REFRESH: Ada"));
    EXPECT_TRUE(log->Contains("ONLINE IS: Ada"));
}

TEST_F(ChatPresenceTest, ThePlatoonPartnerLeavingIsToldOnlyWhileThePlatoonMayChange) {
    Meet({"Mate"});
    // The first pass ends the platoon, so each pass shows a fresh list and sets the partner again.
    for (bool canChange : {true, false}) {
        SCOPED_TRACE(canChange);
        UserList& list = ShowList(ListType::PlatoonList, {"Mate"});
        platoon->PlatoonFriendName = "Mate";
        platoon->CanChangeState = canChange;
        rig.ClearMessages();
        chat->RefreshStatus("Mate", "busy");
        // The signal is handed on only while the platoon may change. The second pass expects none,
        // so the first pass's entry must already have been taken out by this call.
        EXPECT_EQ(Handed(), canChange ? std::vector<std::string>{"UserLeftFromPlatoonChat:Mate*%&%*Rex"}
                                      : std::vector<std::string>{});
        if (canChange) {
            // The partner gone ends the platoon.
            EXPECT_EQ(rig.Messages(), "<color=#ff8000>player Mate is now BUSY</color>\n"
                                      "<color=#ff8000>player Mate has left this platoon</color>\n");
            EXPECT_EQ(platoon->PlatoonFriendName, "");
            EXPECT_TRUE(list.GetUsers().empty());
        } else {
            // With the platoon locked, Mate only moves to the users who are not online; the
            // partner's name stays and nothing is written to the player.
            EXPECT_EQ(ChatPanelRig::Names(list.other_users), std::vector<std::string>{"Mate"});
            EXPECT_EQ(rig.Messages(), "");
            EXPECT_EQ(platoon->PlatoonFriendName, "Mate");
        }
    }
    // The private list also forgets the one who left.
    ShowList(ListType::PrivateList, {"Mate"});
    rig.ClearMessages();
    chat->RefreshStatus("Mate", "busy");
    EXPECT_EQ(Handed(), std::vector<std::string>{"DeleteLeftUserFromPrivate:Mate"});
    // Here the departure line comes before the status line, the reverse of the platoon's order
    // above.
    EXPECT_EQ(rig.Messages(), "<color=#ff8000>player Mate has left this private chat</color>\n"
                                     "<color=#ff8000>player Mate is now BUSY</color>\n");
}

TEST_F(ChatPresenceTest, InTheModeratorToolTheChatNeitherConnectsNorReacts) {
    tool->IsGame = false;
    chat->Setup();
    RunFrames(30, 0.0f);
    EXPECT_EQ(GameNetwork::Client().State(), RealtimeState::Disconnected);

    // Connected by the tool, the chat chooses no room in the lobby: the tool joins the presence room itself.
    GameNetwork::ConnectToServerAndJoinLobby(platform::RealtimeRegion::Europe, "2018090301");
    ASSERT_TRUE(Await([&] { return GameInPresenceRoom(); }));
    EXPECT_TRUE(log->ContainsSubstring("OnJoinedRoom: all_chat_room"));
    // These two lines come from the chat's own handlers. Their absence shows that the handlers
    // stay out although the room was entered.
    EXPECT_FALSE(log->ContainsSubstring("Chat: joined the lobby"));
    EXPECT_FALSE(log->ContainsSubstring("Chat: joined room"));
}

TEST_F(ChatPresenceTest, WithABrigadeWarFlaggedTheLobbyJoinGoesToTheWarRoom) {
    // The war flag, the room name and the map must be set before Setup, because the room is chosen
    // when the lobby is joined.
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::BrigadeNetRoomName(" war-17 ");
    TeamPlay::MapID(3);
    chat->Setup();
    platform::RealtimeClient& client = GameNetwork::Client();
    ASSERT_TRUE(Await([&] { return client.InRoom(); }));
    // The blanks around the name are trimmed, so players whose stored names differ only in them
    // meet in one room.
    EXPECT_EQ(client.RoomName(), "war-17");
    EXPECT_FALSE(client.RoomVisible());
    EXPECT_EQ(client.RoomMaxPlayers(), 12);
    // Room properties are text, so map 3 is read back as \"3\".
    EXPECT_EQ(GameNetwork::GetRoomProperty(GameNetwork::RoomParam_MapId).value_or(""), "3");
    EXPECT_TRUE(log->Contains("CONNECTIONG TO war-17"));
}

TEST_F(ChatPresenceTest, WithoutARoomServerTheFailureIsLoggedAndTheChatStaysOff) {
    // The server is stopped before Setup, so the very first connection attempt fails.
    rooms.Stop();
    chat->Setup();
    ASSERT_TRUE(Await([&] { return log->ContainsSubstring("Chat: connecting failed"); }, 30));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Chat: connecting failed: Other; first connection 'False'") ||
                log->ContainsSubstring("Chat: connecting failed: "));
    // The flag marks a connection that succeeded, so a failed attempt must leave it unset.
    EXPECT_FALSE(AppManager::FirstConnection());
    RunFrames(30, 0.0f);
    EXPECT_EQ(GameNetwork::Client().State(), RealtimeState::Disconnected);
}

} // namespace
} // namespace zv::test
