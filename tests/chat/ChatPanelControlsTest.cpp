/*
 * Presses the chat panel's own buttons, found by name in the object tree, and checks what comes of
 * it: the current tab, the friend and black lists, requests to the backend, or signals recorded by
 * the request controller. A typical test meets peers in the presence room, shows a user list
 * through the rig, taps a row to select it and presses a button that acts on the selection. What
 * goes over HTTP needs Settle before its result is read, while recorded signals can be read right
 * after the press. The whole suite runs once for each backend kind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ChatRoomFixture.h"
#include "chat/PrivateUserCollection.h"
#include "core/AppConstant.h"
#include "core/GameObjectUtils.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/Selectable.h"
#include "profile/UserAccount.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

// The chat panel's controls as the content builds them, pressed the way a finger would, with real
// peers in the presence room and the local chat backend.
class ChatPanelControlsTest : public ChatRoomTest, public OnBothBackends {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        backend.ServeChat();
        platoon->CanChangeState = true;
        // With these two values the clan tab opens. A different network version at 233 would bring
        // up a window instead, and the tab would not change.
        UserAccount::Instance().lastVersion = 233;
        UserAccount::Instance().lastNetVersion = std::stoi(AppConstant::VersionNetWW2);
    }
    // Gives null when no child has the name; the war tab's checks rely on that to prove that a
    // button is absent.
    static engine::SceneObject* Find(engine::SceneObject& under, const std::string& name) {
        return GameObjectUtils::GetChildByName(under.GetTransform(), name);
    }
    // Runs the button's click handlers directly. The search stays beneath the given object, which
    // matters because several panes have a child of the same name, such as ButtonSend. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    static void Press(engine::SceneObject& under, const std::string& name) {
        engine::SceneObject* button = Find(under, name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_NE(button->GetComponent<engine::Button>(), nullptr) << name;
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }
    void PressTab(const std::string& name) { Press(panel->GetGameObject(), name); }
    // A row is selected by tapping it.
    static void Tap(UserInfo& row) {
        auto* button = row.GetGameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    void Type(const std::string& text) {
        rig.Area().InputMessage->GetComponent<engine::InputField>()->SetText(text);
    }
    PrivateUserCollection& Conversations() { return *PrivateUserCollection::Instance(); }
};

TEST_P(ChatPanelControlsTest, EachTabButtonOpensItsTabAndShowsItsPane) {
    struct Case {
        const char* button;
        ActualChatPanel tab;
    };
    // The public tab comes last, after five others, so its press really has to switch the panel.
    for (const Case c : {Case{"TabPrivate", ActualChatPanel::Private}, Case{"TabPlatoon", ActualChatPanel::Platoon},
                         Case{"TabNotification", ActualChatPanel::Notification}, Case{"TabClan", ActualChatPanel::Clan},
                         Case{"TabBrigadeBattle", ActualChatPanel::BrigadeBattle},
                         Case{"TabPublic", ActualChatPanel::Public}}) {
        SCOPED_TRACE(c.button);
        PressTab(c.button);
        EXPECT_EQ(panel->ActualChatType, c.tab);
        UserListController* area = panel->GetActualChatPanel();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->Tab->Name(), c.button);
        // For the clan tab only the switch and the button's name are checked, not the pane.
        if (c.tab != ActualChatPanel::Clan) {
            EXPECT_TRUE(area->Pane->ActiveSelf());
        }
        RunFrames(1);
    }
}

TEST_P(ChatPanelControlsTest, ThePrivateTabAcceptsTheOneWaitingInvitationWhileItsIndicatorPlays) {
    Meet({"Ada"});
    // With both flags false the conversation is an invitation still waiting for an answer; the
    // other tests here pass true twice for one that is already agreed.
    Conversations().AddUserMessage(UserMessages("Ada", 50, false, false));
    // The indicator has to play before the press, because the same press that opens the tab then
    // also accepts the invitation.
    requests->PlayPrivateIndicator();
    PressTab("TabPrivate");
    EXPECT_EQ(panel->ActualChatType, ActualChatPanel::Private);
    EXPECT_EQ(requests->Requests, V{"AcceptPrivateRequest:Ada"});
}

TEST_P(ChatPanelControlsTest, TheSendButtonsOfThePrivatePlatoonAndWarTabsSendTheTypedLine) {
    Meet({"Ada", "Mate"});
    Conversations().AddUserMessage(UserMessages("Ada", 50, true, true));
    PressTab("TabPrivate");
    UserList& partners = ShowList(ListType::PrivateList, {"Ada"});
    // Tapping the row selects Ada as the partner the line is meant for.
    Tap(*rig.Row(partners, "Ada"));
    Type("Hello Ada");
    Press(*panel->PrivatePane, "ButtonSend");
    // The private line travels as an HTTP request, so the answer is awaited before the requests
    // are counted. The text arrives in lower case: "Hello Ada" becomes "hello ada".
    Settle();
    ASSERT_EQ(backend.Count("AddPrivateChat.php"), 1);
    EXPECT_EQ(backend.Requests("AddPrivateChat.php")[0].Field("text"), "hello ada");

    // No row is tapped for the platoon: the partner is set through PlatoonFriendName. The line is
    // recorded as a signal, so it can be checked without Settle.
    platoon->PlatoonFriendName = "Mate";
    platoon->IsInPlatoon = true;
    panel->ActualChatType = ActualChatPanel::Platoon;
    Type("Go Left");
    Press(*panel->PlatoonPane, "ButtonSend");
    ASSERT_FALSE(requests->Requests.empty());
    // Earlier steps may have left signals in the list, so only the newest is compared. The ASSERT
    // before it matters because back() on an empty vector is undefined.
    EXPECT_EQ(requests->Requests.back(), "SendPlatoonMessage:go left");

    panel->ActualChatType = ActualChatPanel::BrigadeBattle;
    clan->MyUser = ClanUser("Rex", 1);
    // Rex is put among the war's players and is also the player's own clan entry. The signal joins
    // nick and line with *#%#*, which gives "Rex*#%#*attack".
    wars->WarPlayers = "Rex*#%#*1*%&%*";
    ShowList(ListType::ClanList, {});
    Type("attack");
    Press(*panel->BrigadeBattlePane, "ButtonSend");
    ASSERT_FALSE(requests->Requests.empty());
    EXPECT_EQ(requests->Requests.back(), "SendBattleBrigadeMessage:Rex*#%#*attack");
}

TEST_P(ChatPanelControlsTest, EachListsButtonsActOnTheTappedRow) {
    Meet({"Ada"});
    struct Case {
        ListType list;
        const char* button;
        // Runs after the clean-up and before the list is shown, to create what the button is to
        // undo. For ButtonRemoveFriend it makes Ada a friend; without it the friend list would be
        // empty from the start and the check would prove nothing.
        std::function<void()> setUp;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {ListType::Finder, "ButtonAddFriend", [] {}, [] { return UserRelations::GetFriendList() == V{"Ada"}; }},
        {ListType::Finder, "ButtonAddToBlacklist", [] {}, [] { return UserRelations::GetBlackList() == V{"Ada"}; }},
        {ListType::FriendList, "ButtonRemoveFriend", [&] { relations->AddFriend("Ada"); },
         [] { return UserRelations::GetFriendList().empty(); }},
        {ListType::FriendList, "ButtonPrivateRequest", [] {},
         [&] { return requests->Requests == V{"SendPrivateRequest:Ada"}; }},
        {ListType::FriendList, "ButtonPlatoonRequest", [] {},
         [&] { return requests->Requests == V{"SendPlatoonRequest:Ada"}; }},
        {ListType::BlackList, "ButtonRemoveFromBlacklist", [&] { relations->AddToBlacklist("Ada"); },
         [] { return UserRelations::GetBlackList().empty(); }},
        {ListType::PrivateList, "ButtonLeavePrivate",
         [&] { Conversations().AddUserMessage(UserMessages("Ada", 50, true, true)); },
         [&] { return requests->Requests == V{"LeftFromPrivateChat:Ada"} && !Conversations().UserExist("Ada"); }},
        {ListType::ClanList, "ButtonPrivateRequest", [] {},
         [&] { return requests->Requests == V{"SendPrivateRequest:Ada"}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // All cases use the same nick, so leftovers would spoil the next one: Ada stays a friend
        // after ButtonAddFriend. The checks on Requests compare the whole list, which therefore
        // has to start empty.
        for (const std::string& nick : UserRelations::GetFriendList()) relations->RemoveFromFriend(nick);
        for (const std::string& nick : UserRelations::GetBlackList()) relations->RemoveFromBlacklist(nick);
        Conversations().RemoveUserMessage("Ada");
        requests->Requests.clear();
        platoon->ResetPlatoonInfo();
        panel->ActualChatType = c.list == ListType::ClanList ? ActualChatPanel::Clan : ActualChatPanel::Public;
        c.setUp();
        UserList& list = ShowList(c.list, {"Ada"});
        UserInfo* row = rig.Row(list, "Ada");
        ASSERT_NE(row, nullptr);
        Tap(*row);
        // Press does not look at whether the buttons are shown, so it is checked here that the tap
        // has brought them up.
        ASSERT_TRUE(list.ButtonsPanel->ActiveSelf());
        Press(*list.ButtonsPanel, c.button);
        Settle();
        EXPECT_TRUE(c.done()) << rig.Messages();
    }
    // The war tab's clan list offers the roster's buttons only.
    engine::SceneObject& warButtons = *panel->BrigadeBattleCtrl->UserListClan->ButtonsPanel;
    EXPECT_EQ(Find(warButtons, "ButtonPrivateRequest"), nullptr);
    EXPECT_EQ(Find(warButtons, "ButtonPlatoonRequest"), nullptr);
}

TEST_P(ChatPanelControlsTest, ThePlatoonListsButtonsAndTheRowsDenyButtonWorkWithoutASelection) {
    Meet({"Mate"});
    panel->ActualChatType = ActualChatPanel::Platoon;
    platoon->PlatoonFriendName = "Mate";
    platoon->IsInPlatoon = true;
    UserList& list = ShowList(ListType::PlatoonList, {"Mate"});
    // No row has been tapped, and the buttons still work. SetReady carries no text, so nothing
    // follows its colon.
    Press(*list.ButtonsPanel, "ButtonReady");
    EXPECT_EQ(requests->Requests, V{"SetReady:"});
    Press(*list.ButtonsPanel, "ButtonLeavePlatoon");
    // The first signal is still in the list, so both are expected. The extra parentheses keep the
    // preprocessor from taking the comma inside the braces as the end of a macro argument.
    EXPECT_EQ(requests->Requests, (V{"SetReady:", "LeftFromPlatoonChat:Mate"}));
    EXPECT_TRUE(platoon->PlatoonFriendName.empty());

    // An invitation waits: the row's deny button refuses it.
    requests->Requests.clear();
    // Only the name is set this time, not IsInPlatoon: a friend without that mark is an invitation
    // still to be answered.
    platoon->PlatoonFriendName = "Mate";
    UserList& invited = ShowList(ListType::PlatoonList, {"Mate"});
    UserInfo* row = rig.Row(invited, "Mate");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->DeniedButton->ActiveSelf());
    Press(row->GetGameObject(), "DeniedButton");
    EXPECT_EQ(requests->Requests, V{"SendPlatoonDenied:Mate"});
    EXPECT_TRUE(platoon->PlatoonFriendName.empty());
}

TEST_P(ChatPanelControlsTest, TheSearchAndBackButtonsFindANickAndReturnToTheListBefore) {
    UserListController& area = rig.Area();
    // Gives the back button a known list to return to at the end.
    area.ShowFriendlist();
    area.Browser->GetComponent<engine::InputField>()->SetText("Ad");
    Press(*panel->PublicPane, "ButtonFind");
    // rfind from position 0 that must return 0 is a starts-with test, so later messages do not
    // matter. "Ad" is one character short of the limit.
    EXPECT_EQ(rig.Messages().rfind("<color=#ff8000>please use at least 3 digits</color>\n", 0), 0u) << rig.Messages();
    area.Browser->GetComponent<engine::InputField>()->SetText("Ada");
    Press(*panel->PublicPane, "ButtonFind");
    Settle();
    // One request in all: "Ada" with its three characters was sent, and the short nick was not.
    ASSERT_EQ(backend.Count("FindUser.php"), 1);

    area.ShowFinder();
    ASSERT_TRUE(area.btnBack->ActiveSelf());
    Press(*panel->PublicPane, "btnBack");
    EXPECT_EQ(area.ActualList, ListType::FriendList);
}

TEST_P(ChatPanelControlsTest, AFingerOverTheMessagesKeepsTheSwipeFromClosingThePanel) {
    auto* touches = Find(*panel->PublicPane, "MessageContent")->GetComponent<engine::EventTrigger>();
    ASSERT_NE(touches, nullptr);
    // Entering and leaving the message area switch the flag that blocks closing by swipe. Without
    // the exit it would stay set and the panel could not be swiped shut.
    touches->OnPointerEnter({});
    EXPECT_TRUE(panel->IsInChatRect);
    touches->OnPointerExit({});
    EXPECT_FALSE(panel->IsInChatRect);
}

} // namespace

// Tests written with TEST_P do not run until they are instantiated; BackendKindName supplies the
// ending of each test's name.
INSTANTIATE_TEST_SUITE_P(Backends, ChatPanelControlsTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
