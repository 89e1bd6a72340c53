/*
 * Checks private conversations from the collection that stores them to the rows and indicators of
 * the chat panel. Some tests call the collection directly; others script a server reply, trigger a
 * fetch through RecievePrivateMessage and let it settle before looking at the result. Fetched
 * lines pass through the requests object, which files them under the partner's nick and decides
 * between showing them, marking a row and playing the indicator. In replies *%&%* ends a record
 * and *#%#* separates its fields.
 */
#include "chat/PrivateUserCollection.h"

#include <gtest/gtest.h>

#include "ChatRoomFixture.h"
#include "engine/presentation/Animator.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

// Only the TEST_P test runs once per backend kind; the TEST_F tests run a single time and have no
// parameter to read.
class PrivateUserCollectionTest : public ChatRoomTest, public OnBothBackends {
protected:
    PrivateUserCollection& Conversations() { return *PrivateUserCollection::Instance(); }
};

TEST_F(PrivateUserCollectionTest, OneConversationPerExactNickNewestFirstInTheNickList) {
    PrivateUserCollection& c = Conversations();
    EXPECT_EQ(c.GetPrivateUsersAsString(), "");
    c.AddUserMessage(UserMessages("Ada", 50, true, false));
    EXPECT_EQ(c.GetPrivateUsersAsString(), "Ada*%&%*");
    c.AddUserMessage(UserMessages("ada", 50, false, true));
    // A second entry for a known nick is dropped and not merged: its last argument would have made
    // Ada accepted, yet IsAccepted stays false. Nor does it move Ada up, so "ada" remains first in
    // the list.
    c.AddUserMessage(UserMessages("Ada", 50, false, true));
    ASSERT_EQ(c.UserMessagesList().size(), 2u);
    EXPECT_FALSE(c.IsAccepted("Ada"));
    EXPECT_TRUE(c.IsAccepted("ada"));
    EXPECT_EQ(c.GetPrivateUsersAsString(), "ada*%&%*Ada*%&%*");

    // A line for a nick without a conversation does not create one, and the lookups that follow
    // answer with empty text or false.
    c.AddMessage("Bob", "lost", false);
    EXPECT_EQ(c.GetMessages("Bob"), "");
    EXPECT_FALSE(c.IsAccepted("Bob"));
    EXPECT_FALSE(c.IsLeft("Bob"));

    // The last argument marks the line as the player's own, so it appears under Rex and not under
    // Ada. It still counts as new until SetAsRead.
    c.AddMessage("Ada", "mine", true);
    const UserMessages& ada = *c.Find("Ada");
    ASSERT_EQ(ada.GetMessagesCount(), 1);
    EXPECT_NE(ada.GetMessages().front().GetMessage().find(">Rex</color> : mine"), std::string::npos);
    EXPECT_TRUE(ada.NewMessage());
    c.SetAsRead("Ada");
    EXPECT_FALSE(c.Find("Ada")->NewMessage());
    c.RemoveUserMessage("Ada");
    EXPECT_EQ(c.GetPrivateUsersAsString(), "ada*%&%*");
}

TEST_F(PrivateUserCollectionTest, TheIndicatorShowsItsButtonAndPlaysItsMarker) {
    PrivateUserCollection& c = Conversations();
    engine::SceneObject& button = *c.PrivateIndicatorButton;
    engine::Animator& marker = *c.PrivateIndicator->GetComponent<engine::Animator>();
    EXPECT_FALSE(button.ActiveSelf());
    c.PlayInternPrivateIterator();
    EXPECT_TRUE(c.IndicatorIsPlaying);
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_TRUE(c.PrivateIndicator->ActiveSelf());
    EXPECT_EQ(marker.GetInteger("State"), 1);
    c.StopInternPrivateIndicator();
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_EQ(marker.GetInteger("State"), 0);
}

TEST_F(PrivateUserCollectionTest, APrivateListReplyIsReadFromItsLastRecordAndRaisesTheLastId) {
    backend.ServeChat();
    // The conversation has to exist beforehand, because lines for an unknown nick are lost.
    Conversations().AddUserMessage(UserMessages("A", 50, true, true));
    backend.Script("GetPrivateChatMessage.php", FixtureReply::Ok("A*#%#*hi*#%#*7*%&%*A*#%#*there*#%#*9*%&%*"));
    b->RecievePrivateMessage(0, "A");
    Settle();
    // The record with id 9 is delivered before the one with id 7. The last id still ends at 9, so
    // it is the highest seen and not the latest handled.
    EXPECT_EQ(requests->PrivateMessages, (V{"A*#%#*Rex*#%#*there", "A*#%#*Rex*#%#*hi"}));
    EXPECT_EQ(ChatManager::lastPrivateMessage(), 9);
    const std::string shown = Conversations().GetMessages("A");
    // The conversation puts the line added last on top, which is why reading the reply backwards
    // shows "hi" above "there".
    EXPECT_LT(shown.find("hi"), shown.find("there"));
}

TEST_F(PrivateUserCollectionTest, AHostileReplyIsSkippedRecordByRecordAndItsMarkupNeutralised) {
    Conversations().AddUserMessage(UserMessages("A", 50, true, true));
    // Four records: a good one with id 3, one with a field too many, one with only a nick, and one
    // whose id is no number.
    backend.Script("GetPrivateChatMessage.php",
                   FixtureReply::Ok("A*#%#*<color=red>x</color>*#%#*3*%&%*A*#%#*a*#%#*b*#%#*4*%&%*A*%&%*A*#%#*ok*#%#*zz*%&%*"));
    b->RecievePrivateMessage(0, "A");
    Settle();
    // The bad id does not cost the line "ok", while the two records with a wrong field count are
    // skipped. The last id stays 3, as neither "zz" nor the 4 of a skipped record counts. The
    // markup is still raw at this stage and is changed only in the conversation's text.
    EXPECT_EQ(requests->PrivateMessages, (V{"A*#%#*Rex*#%#*ok", "A*#%#*Rex*#%#*<color=red>x</color>"}));
    EXPECT_TRUE(log->ContainsSubstring("Private message id is not a whole 32-bit number  zz"));
    EXPECT_EQ(log->CountSubstring("record skipped"), 2);
    EXPECT_EQ(ChatManager::lastPrivateMessage(), 3);
    const std::string shown = Conversations().GetMessages("A");
    EXPECT_EQ(shown.find("<color=red>"), std::string::npos) << shown;

    // Without the closing *%&%* the text is not taken as a record, so the two earlier lines remain
    // the only ones.
    backend.Script("GetPrivateChatMessage.php", FixtureReply::Ok("A*#%#*no separator*#%#*12"));
    b->RecievePrivateMessage(0, "A");
    Settle();
    EXPECT_EQ(requests->PrivateMessages.size(), 2u);
}

TEST_P(PrivateUserCollectionTest, RingsWhileAFetchIsOutAskForOneMoreFetchNotOneEach) {
    backend.ServeChat();
    for (int i = 0; i < 3; ++i) b->RecievePrivateMessage(0, "A");
    b->RecievePrivateMessage(0, "B");
    Settle();
    // The repeated fetch can start only after the first reply is in, hence a second round. The
    // total is 3: two for A, whose second and third rings share one repeat, and one for B.
    Settle();
    EXPECT_EQ(backend.Count("GetPrivateChatMessage.php"), 3);
    // With nothing outstanding a ring fetches at once and leaves no repeat behind, so the count
    // rises by exactly one.
    b->RecievePrivateMessage(0, "A");
    Settle();
    EXPECT_EQ(backend.Count("GetPrivateChatMessage.php"), 4);
}

TEST_F(PrivateUserCollectionTest, ALineForTheSelectedPartnerIsShownAndForAnotherOneBlinks) {
    for (const char* nick : {"Ada", "Bob"}) Conversations().AddUserMessage(UserMessages(nick, 50, true, true));
    panel->ActualChatType = ActualChatPanel::Private;
    UserList& partners = ShowList(ListType::PrivateList, {"Ada", "Bob"});
    // The click selects Ada as the partner, which is what separates her line from Bob's below.
    rig.Row(partners, "Ada")->OnClick();
    requests->RecievePrivateMessage("Ada*#%#*Rex*#%#*hello");
    EXPECT_NE(rig.Messages().find("hello"), std::string::npos);
    EXPECT_FALSE(Conversations().Find("Ada")->NewMessage());
    requests->RecievePrivateMessage("Bob*#%#*Rex*#%#*psst");
    EXPECT_EQ(rig.Row(partners, "Bob")->ActualState(), "private waiting");
    EXPECT_TRUE(Conversations().Find("Bob")->NewMessage());
    // The waiting row is enough while the private tab is open; the indicator is kept for the other
    // tabs.
    EXPECT_FALSE(requests->PrivateIndicatorIsPlaying);
    // Lines for somebody else, and on another tab the indicator.
    requests->RecievePrivateMessage("Bob*#%#*Zed*#%#*not yours");
    // The second field names the receiver. Zed is not this player, so Bob's conversation still
    // holds just "psst".
    EXPECT_EQ(Conversations().Find("Bob")->GetMessagesCount(), 1);
    panel->ActualChatType = ActualChatPanel::Public;
    requests->RecievePrivateMessage("Ada*#%#*Rex*#%#*again");
    EXPECT_TRUE(requests->PrivateIndicatorIsPlaying);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, PrivateUserCollectionTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
