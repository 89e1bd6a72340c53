/*
 * Checks how the user lists turn separated text into rows, order them, and act on the selected
 * row. ShowList fills a list, Select clicks a row, and the button call under test then works on
 * that selection. Its effects are read from several places: the system lines, the requests to
 * peers, the notices stored by the backend, and the platoon, war and conversation state. Whether
 * the other player is present as a peer decides between a direct request and a stored notice, so
 * tests call Meet or AddPeer to bring players online.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../chat/ChatRoomFixture.h"
#include "chat/PrivateUserCollection.h"
#include "engine/presentation/RectTransform.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

// The chat panel's user lists for the game ("Rex") with real peers and the local chat backend.
class UserListTest : public ChatRoomTest, public OnBothBackends {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        backend.ServeChat();
        platoon->CanChangeState = true;
    }
    // The inbox notices stored since the start, as "to|code|text", sorted: the transfers overlap,
    // so their arrival order is not the order they were sent in.
    V Notices() {
        // A notice still on its way would be missing from the recorded requests, so the transfers
        // have to finish first.
        Settle();
        V notices;
        for (const RecordedRequest& r : backend.Requests("PostUserMessage.php"))
            notices.push_back(r.Field("nickto") + "|" + r.Field("msgId") + "|" + r.Field("msg"));
        std::sort(notices.begin(), notices.end());
        return notices;
    }
    static std::string Line(const std::string& text) { return "<color=#ff8000>" + text + "</color>\n"; }
    PrivateUserCollection& Conversations() { return *PrivateUserCollection::Instance(); }
    // Leaves the row selected for the button calls that follow. The nick must already have a row
    // in the list.
    UserInfo& Select(UserList& list, const std::string& nick) {
        UserInfo& row = *rig.Row(list, nick);
        row.OnClick();
        return row;
    }
};

TEST_P(UserListTest, AListTextMakesOneRowPerListedNick) {
    struct Case {
        ListType type;
        const char* text;
        V rows;
    };
    // An entry counts once a separator closes it, so "Ada" alone gives no row. Empty pieces and
    // repeated nicks are dropped: the third text has three filled pieces and gives two rows. The
    // player's own nick is left out of the friend list, even with spaces around it, but stays in
    // the clan list.
    const Case cases[] = {
        {ListType::Finder, "Ada", {}},
        {ListType::Finder, "Ada*%&%*", {"Ada"}},
        {ListType::Finder, "*%&%*Ada*%&%**%&%*Bob*%&%*Ada*%&%*", {"Ada", "Bob"}},
        {ListType::FriendList, "Rex*%&%* Rex *%&%*Ada*%&%*", {"Ada"}},
        {ListType::ClanList, "Rex*#%#*1*%&%*", {"Rex"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UserList& list = ShowList(c.type, {});
        // True goes with the clan list alone, whose entries carry a role number behind the nick.
        list.PasteUsers(c.text, c.type == ListType::ClanList);
        EXPECT_EQ(ChatPanelRig::Names(list.GetUsers()), c.rows);
    }
}

TEST_P(UserListTest, ElevenEntriesGrowTheContainerAndTenDoNot) {
    UserList& list = ShowList(ListType::Finder, {});
    auto* container = list.UserListPrinter->GetComponent<engine::RectTransform>();
    // The offset before any paste is the reference for both the unchanged size and the return to
    // it.
    const engine::Vector2 created = container->OffsetMin();
    auto entries = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "P" + std::to_string(i) + "*%&%*";
        return text;
    };
    list.PasteUsers(entries(10), false);
    EXPECT_EQ(container->OffsetMin().y, created.y);
    list.ClearUsers();
    // Eleven entries and two spare rows make 13 rows of 60, 780 in all, so the lower edge moves to
    // 600 - 780 = -180.
    list.PasteUsers(entries(11), false);
    // Down to room for the entries and two more rows below the container's top.
    EXPECT_FLOAT_EQ(container->OffsetMin().y, 600.0f - 13 * 60.0f);
    // Rules out that the container was created at this offset, in which case the check above would
    // pass without any growth.
    EXPECT_NE(container->OffsetMin().y, created.y);
    // Row i stands a row height below row i - 1, the first at the top edge.
    const std::vector<UserInfo*> rows = list.GetUsers();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_FLOAT_EQ(rows[0]->GetGameObject().GetTransform().LocalPosition().y -
                        rows[1]->GetGameObject().GetTransform().LocalPosition().y,
                    rows[0]->GetGameObject().GetComponent<engine::RectTransform>()->GetRect().height);
    // Growth is undone by a shorter list: three entries after eleven bring the created offset
    // back.
    list.ClearUsers();
    list.PasteUsers(entries(3), false);
    EXPECT_EQ(container->OffsetMin().y, created.y);
}

TEST_P(UserListTest, ClanListsGroupByRoleAndTheWarTabPutsTheRosterFirst) {
    Meet({"Cmd", "Sol"});
    // The groups come out in the role order 2, 3, 4, 1, whatever the order of the text. Being
    // online does not lift Cmd above Gen, and Sol stays ahead of Rex within role 1.
    UserList& list = ShowList(ListType::ClanList, {"Sol*#%#*1", "Rec*#%#*4", "Cmd*#%#*3", "Gen*#%#*2", "Rex*#%#*1"});
    EXPECT_EQ(ChatPanelRig::Names(list.GetUsers()), (V{"Gen", "Cmd", "Rec", "Sol", "Rex"}));

    panel->ActualChatType = ActualChatPanel::BrigadeBattle;
    // Sol has role 1 and would stand behind Gen on the ordinary tab. Being on the roster puts him
    // first, so the tab and roster are set before the list is shown.
    wars->WarPlayers = "Sol*#%#*1*%&%*";
    UserList& war = ShowList(ListType::ClanList, {"Gen*#%#*2", "Sol*#%#*1"});
    EXPECT_EQ(ChatPanelRig::Names(war.GetUsers()), (V{"Sol", "Gen"}));
    EXPECT_TRUE(rig.Row(war, "Sol")->InBrigadeWar);
    EXPECT_TRUE(rig.Row(war, "Sol")->BrigadeBattleIdentificator->ActiveSelf());
}

TEST_P(UserListTest, ArrivalsAndDeparturesMoveRowsBetweenTheGroups) {
    Meet({});
    UserList& friends = ShowList(ListType::FriendList, {"Ada", "Bob"});
    // Ada is marked as having left, so her arrival has two effects to check: her row joins the
    // online group and the mark is cleared.
    relations->leftUsers = {"Ada"};
    AddPeer("Ada");
    ASSERT_TRUE(Await([&] { return chat->GetUserList().size() == 1; }));
    EXPECT_EQ(ChatPanelRig::Names(friends.actual_users), V{"Ada"});
    EXPECT_FALSE(relations->HasLeftApplication("Ada"));
    // Ada moves to the end of the other group, behind Bob, who was already in it.
    friends.AddToOther("Ada", false);
    EXPECT_EQ(ChatPanelRig::Names(friends.GetUsers()), (V{"Bob", "Ada"}));
    // Nobody of that nick: nothing moves.
    friends.AddToOnline("Zed", false);
    EXPECT_EQ(ChatPanelRig::Names(friends.GetUsers()), (V{"Bob", "Ada"}));
}

TEST_P(UserListTest, RelationButtonsNeedASelectionAndSayWhatTheyDid) {
    UserList& friends = ShowList(ListType::FriendList, {});
    friends.RemoveFromFriendList();
    EXPECT_EQ(rig.Messages(), Line("please select a player first"));

    relations->AddFriend("Ada");
    rig.ClearMessages();
    UserList& shown = ShowList(ListType::FriendList, {"Ada"});
    Select(shown, "Ada");
    // Clears what showing and selecting may have pasted, so that the comparison covers the removal
    // alone.
    rig.ClearMessages();
    shown.RemoveFromFriendList();
    // The newest line is on top, so the line about the empty list is pasted first and the deletion
    // line after it.
    EXPECT_EQ(rig.Messages(), Line("player Ada deleted from friendlist") + Line("your friendlist is empty"));
    EXPECT_TRUE(UserRelations::GetFriendList().empty());

    relations->AddToBlacklist("Bob");
    UserList& black = ShowList(ListType::BlackList, {"Bob"});
    Select(black, "Bob");
    // Making a blacklisted player a friend also takes his row out of the blacklist on display.
    black.AddFriend();
    EXPECT_TRUE(black.GetUsers().empty());
    EXPECT_EQ(UserRelations::GetFriendList(), V{"Bob"});
}

TEST_P(UserListTest, APrivateRequestOpensTheConversationAndStoresTheInvitation) {
    Meet({"Ada"});
    UserList& friends = ShowList(ListType::FriendList, {"Ada", "Bob"});
    Select(friends, "Ada");
    friends.SendPrivateRequest();
    EXPECT_TRUE(Conversations().UserExist("Ada"));
    EXPECT_EQ(requests->Requests, V{"SendPrivateRequest:Ada"});
    EXPECT_EQ(panel->ActualChatType, ActualChatPanel::Private);
    EXPECT_EQ(panel->ActualListType, ListType::PrivateList);
    // rfind with position 0 tests for a prefix: the expected line must be the newest, and older
    // ones may follow it.
    EXPECT_EQ(rig.Messages().rfind(Line("waiting for player Ada to accept your request"), 0), 0u) << rig.Messages();

    // The request switched the panel to the private tab, so the public tab is restored before the
    // next one.
    panel->ActualChatType = ActualChatPanel::Public;
    UserList& again = ShowList(ListType::FriendList, {"Ada", "Bob"});
    Select(again, "Bob");
    again.SendPrivateRequest();
    // Bob is no peer, so the list of direct requests does not grow. He is reached by the stored
    // notice alone.
    EXPECT_EQ(requests->Requests, V{"SendPrivateRequest:Ada"});
    EXPECT_EQ(rig.Messages().rfind(Line("player Bob is OFFLINE - tap him and type your message here"), 0), 0u);
    EXPECT_EQ(Notices(), (V{"Ada|3|User Rex invited you to private chat", "Bob|3|User Rex invited you to private chat"}));

    // A second request to a partner only goes to the conversation.
    panel->ActualChatType = ActualChatPanel::Public;
    UserList& third = ShowList(ListType::FriendList, {"Ada"});
    Select(third, "Ada");
    third.SendPrivateRequest();
    EXPECT_EQ(rig.Messages().rfind(Line("you are already in private chat with user Ada"), 0), 0u);
    EXPECT_EQ(Notices().size(), 2u);
}

TEST_P(UserListTest, APlatoonRequestToAnOnlinePlayerMakesThePlayerMaster) {
    Meet({"Ada"});
    UserList& friends = ShowList(ListType::FriendList, {"Ada", "Bob"});
    Select(friends, "Bob");
    // Bob is offline: the request is refused on screen and the player does not become master, but
    // a notice is stored for him all the same.
    friends.SendPlatoonRequest();
    EXPECT_FALSE(platoon->IsMaster);
    EXPECT_EQ(rig.Messages(), Line("player Bob is BUSY or OFFLINE"));
    Select(friends, "Ada");
    friends.SendPlatoonRequest();
    EXPECT_TRUE(platoon->IsMaster);
    EXPECT_EQ(platoon->PlatoonFriendName, "Ada");
    EXPECT_EQ(requests->Requests, V{"SendPlatoonRequest:Ada"});
    EXPECT_EQ(panel->ActualChatType, ActualChatPanel::Platoon);
    EXPECT_EQ(panel->ActualListType, ListType::PlatoonList);
    // Both notices have the code 4, and the one to the online player carries a further value
    // behind a separator.
    EXPECT_EQ(Notices(), (V{"Ada|4|User Rex invited you to platoon chat*%&%*2018090301",
                            "Bob|4|User Rex invited you to platoon chat"}));
}

TEST_P(UserListTest, APrivateLineIsPostedAndRungToAnOnlinePartnerAndBecomesANoticeOtherwise) {
    Meet({"Ada", "Bob"});
    // Ada is a peer and Cid is not, so the two conversations cover both ways of delivery. Bob is
    // online without a conversation.
    for (const char* nick : {"Ada", "Cid"}) Conversations().AddUserMessage(UserMessages(nick, 50, true, true));
    panel->ActualChatType = ActualChatPanel::Private;
    UserList& partners = ShowList(ListType::PrivateList, {"Ada", "Cid"});
    Select(partners, "Ada");
    partners.SendPrivateMessage("Hello Ada");
    Settle();
    ASSERT_EQ(backend.Count("AddPrivateChat.php"), 1);
    // The posted text is in lower case, as is the copy in the conversation and the one Ada hears.
    EXPECT_EQ(backend.Requests("AddPrivateChat.php").back().Field("text"), "hello ada");
    EXPECT_EQ(Heard(), V{"SendPrivateMessage>Ada:Rex*#%#*Ada*#%#*hello ada"});
    EXPECT_NE(Conversations().GetMessages("Ada").find("hello ada"), std::string::npos);

    // A line that holds a separator is shown to its writer only.
    partners.SendPrivateMessage("a*%&%*b");
    Settle();
    EXPECT_EQ(backend.Count("AddPrivateChat.php"), 1);
    EXPECT_NE(Conversations().GetMessages("Ada").find("a*%&%*b"), std::string::npos);

    Select(partners, "Cid");
    // This line holds the other separator and leaves no notice. Of the two lines to Cid, the plain
    // one is stored for him.
    partners.SendPrivateMessage("a*#%#*b");
    partners.SendPrivateMessage("later");
    EXPECT_EQ(Notices(), V{"Cid|2|later"});
    // The count is still the one from the first line to Ada: lines to an offline partner are not
    // posted to the chat.
    EXPECT_EQ(backend.Count("AddPrivateChat.php"), 1);
    EXPECT_EQ(rig.Messages().rfind(Line("player is OFFLINE - your message will be sent as a notification"), 0), 0u);
}

TEST_P(UserListTest, TheReadyButtonFlipsAtOnceAndWaitsForAnAbsentPartner) {
    UserList& list = ShowList(ListType::PlatoonList, {"Mate"});
    list.SetPlatoonReady();
    EXPECT_EQ(rig.Messages(), Line("waiting for the other player to accept"));

    platoon->PlatoonFriendName = "Mate";
    platoon->IsInPlatoon = true;
    list.SetPlatoonReady();
    // The local state flips although no request has gone out yet, since Mate is not in the room.
    EXPECT_TRUE(platoon->IsReady);
    // During 1.2 seconds without Mate nothing is sent, and the press is not lost either: the
    // request goes out within 0.6 seconds of his arrival.
    RunFor(1.2, 0.05f);
    EXPECT_TRUE(requests->Requests.empty());
    Meet({"Mate"});
    RunFor(0.6, 0.05f);
    EXPECT_EQ(requests->Requests, V{"SetReady:"});

    // With Mate present each press is sent at once. Two presses give not ready and then ready, so
    // the state ends as it began.
    list.SetPlatoonReady();
    list.SetPlatoonReady();
    EXPECT_EQ(requests->Requests, (V{"SetReady:", "SetNotReady:", "SetReady:"}));
    EXPECT_TRUE(platoon->IsReady);
}

TEST_P(UserListTest, AWarMessageFromAPlayerOffTheRosterIsRefused) {
    panel->ActualChatType = ActualChatPanel::BrigadeBattle;
    clan->MyUser = ClanUser("Rex", 1);
    wars->WarPlayers = "Ada*#%#*1*%&%*";
    UserList& list = ShowList(ListType::ClanList, {});
    list.SendBrigadeBattleMessage("Rex*#%#*go");
    EXPECT_EQ(rig.Messages(), Line("you are not a member of the team, message ignored"));
    EXPECT_TRUE(requests->Requests.empty());
    // The roster is looked up at the time of sending, so the same list object accepts the same
    // message once Rex is on it.
    wars->WarPlayers = "Rex*#%#*1*%&%*";
    list.SendBrigadeBattleMessage("Rex*#%#*go");
    EXPECT_EQ(requests->Requests, V{"SendBattleBrigadeMessage:Rex*#%#*go"});
    // One entry, not two: the refused message was not stored.
    ASSERT_EQ(wars->WarMessages.size(), 1u);
    EXPECT_EQ(wars->WarMessages[0].Login() + "/" + wars->WarMessages[0].Content(), "Rex/go");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, UserListTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
