/*
 * Drives the chat panel's list area through its own calls and checks the system lines it pastes,
 * the list it shows and the requests that reach the local backend. A nick search goes from the
 * browser's input field through FindUser to a scripted reply, and the test waits for the transfer
 * before it looks. Panel and platoon state is set by hand to choose the branch a call takes. The
 * parameterised cases run once per backend kind.
 */
#include <gtest/gtest.h>

#include "../chat/ChatRoomFixture.h"
#include "chat/PrivateUserCollection.h"
#include "engine/presentation/InputField.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

class UserListControllerTest : public ChatRoomTest, public OnBothBackends {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        backend.ServeChat();
    }
    // The text as the label stores it, with its colour markup and a newline at the end. Comparing
    // the whole label with one Line also proves that no second line was pasted.
    static std::string Line(const std::string& text) { return "<color=#ff8000>" + text + "</color>\n"; }
    // Settles after the call so that a reply has been applied before the caller checks. A search
    // that is refused takes the same path and leaves the request count as it was.
    void Search(const std::string& text) {
        listArea->Browser->GetComponent<engine::InputField>()->SetText(text);
        listArea->FindUser();
        Settle();
    }
};

TEST_F(UserListControllerTest, TheNickSearchNeedsThreeCharactersAndShowsWhatTheServerFound) {
    // The old row makes the emptiness check below meaningful: a refused search clears the previous
    // result too.
    listArea->UserListFinder->PasteUsers("Old*%&%*", false);
    Search("Ad");
    EXPECT_EQ(rig.Messages(), Line("please use at least 3 digits"));
    EXPECT_TRUE(listArea->UserListFinder->GetUsers().empty());
    EXPECT_EQ(backend.Count("FindUser.php"), 0);

    // The replies are used up in order, one per search: nothing for Ada, then Rex alone, then two
    // nicks.
    backend.Script("FindUser.php", {FixtureReply::Ok(""), FixtureReply::Ok("Rex*%&%*"), FixtureReply::Ok("Ada*%&%*Adam*%&%*")});
    rig.ClearMessages();
    Search("Ada");
    EXPECT_EQ(backend.Count("FindUser.php"), 1);
    EXPECT_EQ(rig.Messages(), Line("player not found"));
    rig.ClearMessages();
    Search("Rex");
    // The server did find Rex, so "player not found" does not appear, yet no row is made because
    // Rex is the player's own nick.
    EXPECT_EQ(panel->ActualListType, ListType::Finder);
    EXPECT_TRUE(listArea->UserListFinder->GetUsers().empty());
    EXPECT_EQ(rig.Messages(), "");
    Search(" Ada ");
    EXPECT_EQ(backend.Requests("FindUser.php").back().Field("findNick"), "Ada");
    EXPECT_EQ(ChatPanelRig::Names(listArea->UserListFinder->GetUsers()), (V{"Ada", "Adam"}));

    platoon->PlatoonFriendName = "Mate";
    listArea->ShowPlatoonList();
    rig.ClearMessages();
    Search("Ada");
    EXPECT_EQ(rig.Messages(), Line("not available in the platoon window"));
    EXPECT_EQ(panel->ActualListType, ListType::PlatoonList);
    // Still the three scripted searches: the platoon window refuses before a request is made.
    EXPECT_EQ(backend.Count("FindUser.php"), 3);
}

TEST_P(UserListControllerTest, TheBackButtonFollowsTheListShown) {
    struct Case {
        ActualChatPanel tab;
        ListType shown;
        bool friends;
        bool conversation;
        bool back;
    };
    // With the friend list shown, the public tab hides the button once there are friends, the
    // private tab shows it even then, and the platoon tab hides it even without friends. The
    // private list depends on whether a conversation exists.
    const Case cases[] = {
        {ActualChatPanel::Public, ListType::Finder, true, false, true},
        {ActualChatPanel::Public, ListType::FriendList, false, false, true},
        {ActualChatPanel::Public, ListType::FriendList, true, false, false},
        {ActualChatPanel::Private, ListType::FriendList, true, false, true},
        {ActualChatPanel::Platoon, ListType::FriendList, false, false, false},
        {ActualChatPanel::Private, ListType::PrivateList, true, false, true},
        {ActualChatPanel::Private, ListType::PrivateList, true, true, false},
        {ActualChatPanel::Public, ListType::ClanList, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab) * 10 + static_cast<int>(c.shown));
        PropertiesManager::FriendListForChat(c.friends ? "Ada*%&%*" : "");
        auto* conversations = PrivateUserCollection::Instance();
        // The conversation store is a shared instance that outlives a table row. Without this
        // removal Ada's conversation would carry over into the ClanList row.
        conversations->RemoveUserMessage("Ada");
        if (c.conversation) conversations->AddUserMessage(UserMessages("Ada", 50, true, true));
        panel->ActualChatType = c.tab;
        UserListController& area = rig.Area();
        // No table row shows BlackList, so each ChangeActualList is a real change and has to
        // record it as the previous list.
        area.ActualList = ListType::BlackList;
        area.ChangeActualList(c.shown);
        ASSERT_EQ(area.PrevList, ListType::BlackList);
        EXPECT_EQ(area.btnBack->ActiveSelf(), c.back);
    }
}

TEST_P(UserListControllerTest, TheBackButtonAlternatesBetweenTwoLists) {
    listArea->ShowFriendlist();
    listArea->ShowBlacklist();
    // SetPrevList swaps the two lists instead of walking back through a history, so calling it
    // twice ends on the blacklist again.
    listArea->SetPrevList();
    EXPECT_EQ(listArea->ActualList, ListType::FriendList);
    EXPECT_EQ(listArea->PrevList, ListType::BlackList);
    listArea->SetPrevList();
    EXPECT_EQ(listArea->ActualList, ListType::BlackList);
    // Showing the list shown again keeps the way back.
    listArea->ShowBlacklist();
    EXPECT_EQ(listArea->PrevList, ListType::FriendList);
}

TEST_P(UserListControllerTest, SystemLinesStackNewestOnTopAndNeedACurrentPanel) {
    RequestController::PasteSystemMessage("first", "#ff8000");
    RequestController::PasteSystemMessage("second", "#00ff00");
    EXPECT_EQ(rig.Messages(), "<color=#00ff00>second</color>\n<color=#ff8000>first</color>\n");
    // Removal is given the full stored text, markup and newline included, and leaves the other
    // line in place.
    listArea->RemoveSystemMessage("<color=#00ff00>second</color>\n");
    EXPECT_EQ(rig.Messages(), "<color=#ff8000>first</color>\n");

    // A tab value without a panel: the line is logged and dropped, not kept until a panel is
    // current again.
    panel->ActualChatType = static_cast<ActualChatPanel>(9);
    EXPECT_EQ(panel->GetActualChatPanel(), nullptr);
    RequestController::PasteSystemMessage("lost", "#ff8000");
    panel->ActualChatType = ActualChatPanel::Public;
    EXPECT_EQ(rig.Messages(), "<color=#ff8000>first</color>\n");
    EXPECT_TRUE(log->ContainsSubstring("No chat panel for the system line: lost"));
}

TEST_P(UserListControllerTest, APlatoonLineOutsideAPlatoonOrEmptyIsRefused) {
    auto* input = listArea->InputMessage->GetComponent<engine::InputField>();
    input->SetText("hi");
    listArea->SendPlatoonMessage();
    EXPECT_EQ(rig.Messages(), Line("use platoon chat window to send a platoon message"));
    platoon->IsInPlatoon = true;
    platoon->PlatoonFriendName = "Mate";
    rig.ClearMessages();
    input->SetText("");
    listArea->SendPlatoonMessage();
    EXPECT_EQ(rig.Messages(), Line("please type a message first"));
    input->SetText("Go*#%#*Now");
    listArea->SendPlatoonMessage();
    EXPECT_TRUE(requests->Requests.empty());
    // The one entry is the line with the separator: it is stored locally but not sent. The two
    // refused attempts before it stored nothing.
    ASSERT_EQ(platoon->Messages.size(), 1u);
    input->SetText("Go Now");
    listArea->SendPlatoonMessage();
    // The text goes out in lower case, so "Go Now" arrives as "go now".
    EXPECT_EQ(requests->Requests, V{"SendPlatoonMessage:go now"});
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, UserListControllerTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
