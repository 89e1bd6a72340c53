/*
 * Follows single rows of the chat lists: which state and colour a row takes, what its badges and
 * text show, and what a tap or a denial does. ShowList builds the rows, while real peers joining,
 * leaving or sending messages change them, so tests wait for the room before they check. A row's
 * result depends on the kind of list it stands in, and the same nick is therefore tried in
 * different lists.
 */
#include <gtest/gtest.h>

#include "../chat/ChatRoomFixture.h"
#include "chat/PrivateUserCollection.h"

namespace zv::test {
namespace {

// Backgrounds are compared at full alpha, so the alpha of a row's configured colour does not
// decide the result.
engine::Color Opaque(engine::Color c) { return {c.r, c.g, c.b, 1}; }

// Rows of the chat panel's lists for the game ("Rex") with real peers in the presence room.
class UserInfoTest : public ChatRoomTest {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        // Rows may follow presence changes by default; the test of the locked state turns this off
        // itself.
        platoon->CanChangeState = true;
    }
    static bool Shows(const UserInfo& row, engine::Color colour) { return row.BackgroundColor() == Opaque(colour); }
};

TEST_F(UserInfoTest, PresenceBeatsTheBusyListWhichOnlyFriendAndClanListsRead) {
    Meet({"Ada"});
    // Ada is busy here but also present, so she is online. Bob is only on the busy list. Cid is on
    // it too but has left, which makes him offline, and Dan is on no list at all.
    relations->BusyFriends = "Ada*%&%*Bob*%&%*Cid*%&%*";
    relations->leftUsers = {"Cid"};
    UserList& friends = ShowList(ListType::FriendList, {"Ada", "Bob", "Cid", "Dan"});
    struct Case {
        const char* nick;
        const char* state;
    };
    for (const Case c : {Case{"Ada", "online"}, Case{"Bob", "busy"}, Case{"Cid", "offline"}, Case{"Dan", "offline"}}) {
        SCOPED_TRACE(c.nick);
        UserInfo& row = *rig.Row(friends, c.nick);
        EXPECT_EQ(row.ActualState(), c.state);
        const std::string s = c.state;
        EXPECT_TRUE(Shows(row, s == "online" ? row.Online : s == "busy" ? row.Busy : row.Offline));
    }
    // The online group comes first.
    EXPECT_EQ(ChatPanelRig::Names(friends.GetUsers()), (std::vector<std::string>{"Ada", "Bob", "Cid", "Dan"}));
    // Bob is still on the busy list, but the finder does not read it, so the same nick is offline
    // here.
    UserList& found = ShowList(ListType::Finder, {"Bob"});
    EXPECT_EQ(rig.Row(found, "Bob")->ActualState(), "offline");
}

TEST_F(UserInfoTest, WhileThePlatoonStateIsLockedALeavingPlayerKeepsHisColour) {
    Meet({"Ada"});
    UserList& friends = ShowList(ListType::FriendList, {"Ada"});
    UserInfo& ada = *rig.Row(friends, "Ada");
    ASSERT_TRUE(Shows(ada, ada.Online));
    // The lock must be set before Ada leaves, or her row would already have been recoloured.
    platoon->CanChangeState = false;
    Peer("Ada").Leave();
    ASSERT_TRUE(Await([&] { return chat->GetUserList().empty(); }));
    // She does move to the group of players who are not online; the lock holds back the colour
    // alone.
    EXPECT_EQ(ChatPanelRig::Names(friends.other_users), std::vector<std::string>{"Ada"});
    EXPECT_TRUE(Shows(ada, ada.Online));
}

TEST_F(UserInfoTest, BlacklistAndOwnClanRowsHaveTheirOwnColours) {
    UserList& black = ShowList(ListType::BlackList, {"Ada"});
    UserInfo& ada = *rig.Row(black, "Ada");
    EXPECT_TRUE(Shows(ada, ada.InBlacklist));
    ada.OnClick();
    // Selecting changes the state, yet the blacklist colour wins over the selection colour.
    EXPECT_EQ(ada.ActualState(), "actual");
    EXPECT_TRUE(Shows(ada, ada.InBlacklist));

    // The part after the separator is the clan role. The player's own row has a colour of its own
    // and an empty state instead of online or offline.
    UserList& clanList = ShowList(ListType::ClanList, {"Rex*#%#*1"});
    UserInfo& me = *rig.Row(clanList, "Rex");
    EXPECT_TRUE(Shows(me, me.MyUserInClan));
    EXPECT_EQ(me.ActualState(), "");
    me.OnClick();
    EXPECT_TRUE(Shows(me, me.Actual));
    me.OnClick();
    EXPECT_TRUE(Shows(me, me.MyUserInClan));
}

TEST_F(UserInfoTest, AClanEntryShowsTheNickAloneAndTheBadgeOfItsRole) {
    struct Case {
        const char* entry;
        const char* nick;
        const char* badge;
    };
    // Roles 3, 2 and 4 each have a badge and role 1 has none. A role that is no number, or no role
    // at all, still gives a row with the bare nick.
    for (const Case c : {Case{"Ada*#%#*3", "Ada", "CommanderIndicator"}, Case{"Bob*#%#*2", "Bob", "GeneralIndicator"},
                         Case{"Cid*#%#*4", "Cid", "RecruitIndicator"}, Case{"Dan*#%#*1", "Dan", ""},
                         Case{"Eve*#%#*x4", "Eve", ""}, Case{"Fay", "Fay", ""}}) {
        SCOPED_TRACE(c.entry);
        UserList& list = ShowList(ListType::ClanList, {c.entry});
        ASSERT_EQ(list.GetUsers().size(), 1u);
        UserInfo& row = *list.GetUsers().front();
        EXPECT_EQ(row.UserName(), c.nick);
        EXPECT_EQ(row.UserNameText->GetText(), c.nick);
        // The loop looks at all three badges, so one left on by mistake fails the test as well as
        // a missing one.
        for (const char* badge : {"CommanderIndicator", "GeneralIndicator", "RecruitIndicator"})
            EXPECT_EQ(row.GetGameObject().GetTransform().Find(badge)->GetGameObject().ActiveSelf(),
                      std::string(badge) == c.badge)
                << badge;
    }
}

TEST_F(UserInfoTest, ANickWithMarkupIsShownAsPlainText) {
    UserList& list = ShowList(ListType::Finder, {"<color=red>Ada</color>"});
    ASSERT_EQ(list.GetUsers().size(), 1u);
    const std::string shown = list.GetUsers().front()->UserNameText->GetText();
    // Stripping tags must change nothing, which shows that no working markup is left in the text.
    EXPECT_EQ(engine::Text::StripRichText(shown), shown);
}

TEST_F(UserInfoTest, APrivateWaitingRowBlinksEveryHalfSecondAndARecolourDoesNotSpeedItUp) {
    UserList& friends = ShowList(ListType::FriendList, {"Ada"});
    UserInfo& friendRow = *rig.Row(friends, "Ada");
    // Waiting has no effect on a friend row: it stays offline. The private list below is where it
    // applies.
    friendRow.SetPrivateWaiting();
    EXPECT_EQ(friendRow.ActualState(), "offline");

    UserList& partners = ShowList(ListType::PrivateList, {"Ada"});
    UserInfo& row = *rig.Row(partners, "Ada");
    row.SetPrivateWaiting();
    EXPECT_TRUE(Shows(row, row.PrivateColorOne));
    // The recolour comes at 0.3 s. At 0.6 s only 0.3 s have passed since then, so the first colour
    // holds. After 0.25 s more the count is 0.55 s and the colour has flipped; another 0.5 s flips
    // it back.
    RunFor(0.3, 0.05f);
    row.SetStateColor();
    EXPECT_TRUE(Shows(row, row.PrivateColorOne));
    // The first blink would have flipped here; the recolour started the count again.
    RunFor(0.3, 0.05f);
    EXPECT_TRUE(Shows(row, row.PrivateColorOne));
    RunFor(0.25, 0.05f);
    EXPECT_TRUE(Shows(row, row.PrivateColorTwo));
    RunFor(0.5, 0.05f);
    EXPECT_TRUE(Shows(row, row.PrivateColorOne));
    row.StopPrivateWaiting();
    EXPECT_EQ(row.ActualState(), "offline");
    // One second would hold two blinks, so a timer that was still running would have had time to
    // act.
    RunFor(1.0, 0.05f);
    EXPECT_TRUE(Shows(row, row.Offline));
}

TEST_F(UserInfoTest, TappingSelectsAndATapOnTheSelectedRowDeselectsExceptInThePlatoonList) {
    UserList& friends = ShowList(ListType::FriendList, {"Ada", "Bob"});
    UserInfo& ada = *rig.Row(friends, "Ada");
    UserInfo& bob = *rig.Row(friends, "Bob");
    ada.OnClick();
    EXPECT_TRUE(ada.IsActual());
    EXPECT_TRUE(friends.ButtonsPanel->ActiveSelf());
    EXPECT_FALSE(friends.DefaultButtons->ActiveSelf());
    bob.OnClick();
    // A list has one selected row at a time: tapping Bob releases Ada without a tap on her.
    EXPECT_FALSE(ada.IsActual());
    EXPECT_EQ(friends.ActualUserItem(), &bob);
    bob.OnClick();
    EXPECT_FALSE(bob.IsActual());
    EXPECT_FALSE(friends.ButtonsPanel->ActiveSelf());
    EXPECT_TRUE(friends.DefaultButtons->ActiveSelf());
    // The selection is kept for the buttons.
    EXPECT_EQ(friends.ActualUserItem(), &bob);

    UserList& platoonList = ShowList(ListType::PlatoonList, {"Mate"});
    UserInfo& mate = *rig.Row(platoonList, "Mate");
    EXPECT_TRUE(mate.DeniedButton->ActiveSelf());
    mate.OnClick();
    // The second tap would deselect the row in the friend list; here the selection has to stay.
    mate.OnClick();
    EXPECT_TRUE(mate.IsActual());
}

TEST_F(UserInfoTest, OnlyTheStampedSenderMarksHisOwnFriendRowsLeft) {
    Meet({"Ada", "Bob"});
    UserList& friends = ShowList(ListType::FriendList, {"Ada", "Bob", "Cid"});
    // Ada sends this message but names Bob. The row follows the peer who really sent it, so the
    // claim about Bob is ignored.
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendILeftFromApp", "Bob", "Rex"); });
    EXPECT_EQ(rig.Row(friends, "Bob")->ActualState(), "online");
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendILeftFromApp", "Cid", "Rex"); });
    EXPECT_EQ(rig.Row(friends, "Cid")->ActualState(), "offline");
    EXPECT_FALSE(relations->HasLeftApplication("Cid"));
    // Now the name and the sender agree, so Ada's row is marked as left although she is still in
    // the room, and Bob's row does not change.
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendILeftFromApp", "Ada", "Rex"); });
    EXPECT_EQ(rig.Row(friends, "Ada")->ActualState(), "left");
    EXPECT_EQ(rig.Row(friends, "Bob")->ActualState(), "online");
    EXPECT_TRUE(relations->HasLeftApplication("Ada"));
}

TEST_F(UserInfoTest, DenyingThePrivateRequestLeavesTheConversationAndShowsTheFriendsWhenNoneIsLeft) {
    auto* conversations = PrivateUserCollection::Instance();
    // The conversation has to exist first, or its absence after the denial would prove nothing.
    conversations->AddUserMessage(UserMessages("Ada", 50, false, false));
    panel->ActualChatType = ActualChatPanel::Private;
    UserList& partners = ShowList(ListType::PrivateList, {"Ada"});
    rig.Row(partners, "Ada")->OnDenied();
    EXPECT_EQ(requests->Requests, std::vector<std::string>{"SendPrivateDenied:Ada"});
    EXPECT_FALSE(conversations->UserExist("Ada"));
    // Ada was the last partner, so the empty private list gives way to the friend list.
    EXPECT_EQ(rig.Area().ActualList, ListType::FriendList);
}

} // namespace
} // namespace zv::test
