/*
 * Loads the team play screen against a room server started by the test and checks how the screen
 * joins its chat room, sets its state button and leaves again. The screen connects by itself after
 * Load, so tests wait for the room with RunUntil. RoomPeer acts as another client in that room,
 * and CallsHeard records which calls reached the game. The team play settings are static values
 * behind TeamPlay: tests write them, and Setup makes the screen take them up.
 */
#include "chat/ChatRoomScreen.h"

#include <gtest/gtest.h>

#include <memory>

#include "../support/EngineTest.h"
#include "../support/RoomServerFixture.h"
#include "content/TeamPlayScreenContent.h"
#include "engine/Scene.h"
#include "menu/BlinkingButton.h"
#include "menu/WindowOnDisconnect.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

// Another player of the game's own version in "chat_room", sending whatever it likes.
class RoomPeer : public platform::RealtimeListener {
public:
    // Only starts the connection. The room is asked for later, in the lobby callback, so a test
    // has to wait for InChatRoom before it uses the peer. The listener is added before Connect so
    // that it misses no callback.
    explicit RoomPeer(const std::string& nick) : client(std::make_unique<platform::RealtimeClient>()) {
        client->AddListener(this);
        client->SetPlayerName(nick);
        client->Connect(platform::RealtimeRegion::Europe, GameNetwork::GameNetVersion(), true);
    }
    // The client is a member and is destroyed only after this body, so it must let go of the
    // listener while the peer is still whole.
    ~RoomPeer() override { client->RemoveListener(this); }
    void OnJoinedLobby() override { client->JoinOrCreateRoom(ChatRoomScreen::chatRoomName, {}); }
    bool InChatRoom() const { return client->InRoom() && client->RoomName() == ChatRoomScreen::chatRoomName; }
    std::unique_ptr<platform::RealtimeClient> client;
};

// What reaches the game's client besides the screen.
struct CallsHeard : platform::RealtimeListener {
    // Names in order of arrival; the arguments of the calls are not kept.
    std::vector<std::string> names;
    void OnRemoteCall(const platform::RemoteCall& call) override { names.push_back(call.name); }
};

class ChatRoomScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(rooms.StartInProcess());
        rooms.UseForClients();
        // The nick is the middle field: other members of the room see this player as "Rex", not as
        // the whole string.
        PropertiesManager::PlayerName("10101.%$%.Rex.%$%.0");
    }
    void Load() {
        engine::SceneManager::LoadScene(content::TeamPlayScreenScene);
        RunFrames(2);
        screen = ChatRoomScreen::Instance();
        ASSERT_NE(screen, nullptr);
    }
    static bool InChatRoom() {
        // There may be no client yet, which counts as not being in the room.
        platform::RealtimeClient* client = GameNetwork::ClientIfMade();
        return client && client->InRoom() && client->RoomName() == ChatRoomScreen::chatRoomName;
    }
    static bool DisconnectedWindowShown() {
        // The window can exist without being shown, so finding it is not enough; it and its
        // parents must be active too.
        WindowOnDisconnect* window = engine::FindObjectOfType<WindowOnDisconnect>(true);
        return window && window->GetGameObject().ActiveInHierarchy();
    }
    // The state button and the one right-side label shown.
    std::string Seen() const {
        const BlinkingButton& button = *screen->stateButton;
        std::string out = button.stateButton == BlinkingButtonStateEnum::red     ? "red"
                          : button.stateButton == BlinkingButtonStateEnum::green ? "green"
                                                                                 : "blinking";
        // Each active label is added, so a second one left on would appear as an extra word and
        // fail the comparison. A result looks like "red TapFriendLabel".
        for (auto* label : {&screen->sendInvitationLabel, &screen->waitingForConfirmLabel, &screen->confirmBattleLabel,
                            &screen->playBattleLabel, &screen->readyForBattleLabel, &screen->diferentEraLabel,
                            &screen->tapFriendLabel, &screen->waitingInvitationLabel, &screen->startingPlatoonLabel})
            if ((*label)->GetGameObject().ActiveSelf()) out += " " + (*label)->GetGameObject().Name();
        return out;
    }

    RoomServerFixture rooms;
    ChatRoomScreen* screen = nullptr;
};

TEST_F(ChatRoomScreenTest, JoinsChatRoomAndShowsTheSavedTeamPlayFriends) {
    // Split at *.+.* this gives Zed, Ada, an empty name and Bob. The empty one is dropped and the
    // others are sorted, which makes Ada, Bob, Zed.
    PropertiesManager::FriendForTeamPlay("Zed*.+.*Ada*.+.**.+.*Bob");
    Load();
    // Alone on the server: the join fails and the screen creates the room.
    ASSERT_TRUE(RunUntil(InChatRoom));
    EXPECT_TRUE(log->ContainsSubstring("OnJoinedRoom: chat_room"));
    RoomPeer ada("Ada");
    ASSERT_TRUE(RunUntil([&] { return ada.InChatRoom() && ada.client->OtherMembers().size() == 1; }));
    EXPECT_EQ(ada.client->OtherMembers()[0].name, "Rex");

    EXPECT_EQ(screen->friendNameList, (std::vector<std::string>{"Ada", "Bob", "Zed"}));
    ASSERT_EQ(screen->friendRows.size(), 3u);
    // The rows start at the template's height and go down by 70 each, so the three lie at offsets
    // 0, -70 and -140.
    const float top = screen->friendTemplate->GetTransform().LocalPosition().y;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(screen->friendRows[i]->GetTransform().LocalPosition().y, top - 70.0f * static_cast<float>(i));
    // Five more rows on top of three would make eight, but the list stops at six. The friends'
    // names stay the saved three after adding and removing rows.
    for (int i = 0; i < 5; ++i) screen->AddUser();
    EXPECT_EQ(screen->friendRows.size(), 6u);
    screen->RemoveUser();
    RunFrames(1);
    EXPECT_EQ(screen->friendNameList, (std::vector<std::string>{"Ada", "Bob", "Zed"}));
}

TEST_F(ChatRoomScreenTest, TheStateButtonFollowsTheOpenTeamPlayForLeaderAndGuest) {
    Load();
    EXPECT_EQ(Seen(), "red TapFriendLabel");
    // Without an open team play a press changes nothing.
    screen->OnClickStateButton();
    EXPECT_EQ(Seen(), "red TapFriendLabel");
    struct Case {
        bool leader;
        const char* afterSetup;
        const char* afterPress;
        const char* afterSecondPress;
    } cases[] = {
        {true, "green PlayBattleLabel", "blinking WaitingForConfirmLabel", "blinking WaitingForConfirmLabel"},
        {false, "green ReadyForBattleLabel", "blinking ConfirmBattleLabel", "blinking ConfirmBattleLabel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leader ? "leader" : "guest");
        TeamPlay::IsOpenTeamPlay(true);
        TeamPlay::IsTeamPlayMaster(c.leader);
        TeamPlay::TeamMatchMaking(7);
        // The TeamPlay values are taken up only here, so the second pass needs its own call to
        // turn the leader's screen into the guest's.
        screen->Setup();
        EXPECT_EQ(Seen(), c.afterSetup);
        EXPECT_EQ(screen->isReadyPlay, c.leader);
        // The leader takes the stored value 7, while the guest goes by his own myMatchMaking.
        EXPECT_EQ(screen->maxMatchMaking, c.leader ? 7 : screen->myMatchMaking);
        screen->OnClickStateButton();
        EXPECT_EQ(Seen(), c.afterPress);
        // A button that already blinks must not change on a further press.
        screen->OnClickStateButton();
        EXPECT_EQ(Seen(), c.afterSecondPress);
    }
    // A ready leader with a friend starts the platoon label from a green button.
    TeamPlay::IsTeamPlayMaster(true);
    TeamPlay::TeamFriend("Ada");
    // The loop ended on the guest's blinking button; this call takes up the leader's role and the
    // friend and makes the button green again.
    screen->Setup();
    screen->OnClickMakeTeamPlay();
    EXPECT_EQ(Seen(), "green StartingPlatoonLabel");
}

TEST_F(ChatRoomScreenTest, TheBackButtonLeavesQuietlyButALostServerShowsTheWindow) {
    Load();
    ASSERT_TRUE(RunUntil(InChatRoom));
    TeamPlay::IsOpenTeamPlay(true);
    TeamPlay::IsTeamPlayMaster(true);
    TeamPlay::TeamFriend("Ada");
    // The team play values are cleared at once, with -1 as the empty matchmaking value. The room
    // is left about half a second later: the game is still inside after 0.45 s, and the disconnect
    // is awaited from 0.55 s on.
    screen->OnClickBackButton();
    EXPECT_FALSE(TeamPlay::IsOpenTeamPlay());
    EXPECT_FALSE(TeamPlay::IsTeamPlayMaster());
    EXPECT_EQ(TeamPlay::TeamFriend(), "");
    EXPECT_EQ(TeamPlay::TeamMatchMaking(), -1);
    RunFor(0.45);
    EXPECT_TRUE(InChatRoom());
    RunFor(0.1);
    ASSERT_TRUE(RunUntil([] { return GameNetwork::Client().State() == platform::RealtimeState::Disconnected; }));
    // A few more frames give the window the chance to appear, so that its absence means something.
    RunFrames(3);
    EXPECT_FALSE(DisconnectedWindowShown());
    EXPECT_TRUE(log->ContainsSubstring("leave chat room"));

    // Opened again, the screen holds the room until the server goes away.
    screen->ActivateTeamPlay();
    EXPECT_TRUE(TeamPlay::IsOpenTeamPlay());
    ASSERT_TRUE(RunUntil(InChatRoom));
    // Nobody has pressed back this time, so losing the connection must bring up the window. The
    // wait is given up to 30 seconds for the client to notice.
    rooms.Stop();
    ASSERT_TRUE(RunUntil(DisconnectedWindowShown, 30));
}

TEST_F(ChatRoomScreenTest, SignalsOfPeersInTheRoomStartNoTeamPlay) {
    Load();
    ASSERT_TRUE(RunUntil(InChatRoom));
    // Without this record the checks at the end would also pass if no call had arrived at all.
    CallsHeard heard;
    GameNetwork::AddListener(&heard);
    RoomPeer mallory("Mallory");
    ASSERT_TRUE(RunUntil([&] { return mallory.InChatRoom() && mallory.client->OtherMembers().size() == 1; }));
    // The game's member number in the room, used as the target of the calls below.
    const int rex = mallory.client->OtherMembers()[0].number;
    const char* const forged[][2] = {
        {"SendChatMessageForPlatoon", "Mallory&Rex#Private room#room1"},
        {"SendChatMessageForPlatoon", "Mallory&Rex#Get Era MM#7"},
        {"SendPlatoonRequest", "Mallory*#%#*Rex"},
        {"SendPrivateRequest", "Mallory*#%#*Rex"},
    };
    for (const auto& f : forged) mallory.client->Rpc(0, f[0], {platform::RealtimeValue(std::string(f[1]))}, rex);
    // With the four calls before it, this one makes the five names awaited next.
    mallory.client->Rpc(0, "SendAllChatMessage", {platform::RealtimeValue(std::string("closing"))}, rex);
    // The peer's calls arrive in order: with the last one, all have been handled.
    ASSERT_TRUE(RunUntil([&] { return heard.names.size() == 5; }));
    GameNetwork::RemoveListener(&heard);
    // The state must be the same as right after loading: no open team play, no friend, still in
    // the room and the first label showing.
    EXPECT_FALSE(TeamPlay::IsOpenTeamPlay());
    EXPECT_EQ(TeamPlay::TeamFriend(), "");
    EXPECT_TRUE(InChatRoom());
    EXPECT_EQ(Seen(), "red TapFriendLabel");
}

} // namespace
} // namespace zv::test
