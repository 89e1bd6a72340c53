/*
 * Drives the finder panel and its two linked panels through list switches, searches, invitations
 * and list edits. The panels share the profile lists in PropertiesManager, and the tests compare
 * those stored texts, the visible rows and the requests that reached the backend. A tap on a row
 * sets the nick that later operations act on, while a list switch rebuilds the rows and records
 * the list that was left for the back button. Requests complete asynchronously, so Settle comes
 * before requests are counted. Each test runs once per backend kind.
 */
#include "community/SearcherController.h"

#include <gtest/gtest.h>

#include "../chat/ChatRoomFixture.h"
#include "chat/StaticIdentifiers.h"
#include "content/SearcherContent.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/Selectable.h"

namespace zv::test {
namespace {

// Ends each nick in the list texts. ListOf writes it after the last nick too, so {"Cid", "Dan"}
// becomes "Cid*%&%*Dan*%&%*", the form the profile is compared with.
const std::string kSep = "*%&%*";

std::string ListOf(std::initializer_list<std::string> nicks) {
    std::string text;
    for (const std::string& n : nicks) text += n + kSep;
    return text;
}

// The finder panel of the menu with its private and platoon panels, for "Rex" on a real room
// server and the chat backend.
class SearcherControllerTest : public ChatRoomTest, public OnBothBackends {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on with a half-built room.
        if (HasFatalFailure()) return;
        backend.ServeChat();
        content::BuildSearcherPanels();
        finder = engine::FindObject(content::SearcherPanelName)->GetComponent<SearcherController>();
        // The two other panels are reached through the finder's own links, so the tests look at
        // the very objects its invitations fill.
        privatePanel = finder->PrivateSearcherController.Get();
        platoonPanel = finder->PlatoonSearcherController.Get();
        RunFrames(1, 0.0f);
    }
    static std::vector<std::string> Rows(const SearcherController& panel) {
        std::vector<std::string> names;
        // Empty entries are skipped and the order is kept, as several tests check which row comes
        // first.
        for (const auto& row : panel.UserCollection)
            if (row) names.push_back(row->GetComponent<UserInfo>()->UserName());
        return names;
    }
    // A nick without a row clicks nothing and reports nothing; such a mistake shows up only in the
    // checks that follow.
    void Tap(const std::string& nick) {
        for (const auto& row : finder->UserCollection)
            if (row && row->GetComponent<UserInfo>()->UserName() == nick) row->GetComponent<engine::Button>()->Click();
    }
    void Type(const std::string& text) { finder->GetComponent<engine::InputField>()->SetText(text); }
    std::string BackLabel() const {
        return finder->BackButton->ActiveSelf() ? finder->BackButtonText->GetText() : "<hidden>";
    }
    // Names the active button groups, each followed by a space. Comparing with a single name also
    // proves that the other six groups are hidden.
    static std::string Shown(const SearcherController& panel) {
        std::string out;
        for (auto* group : {&panel.FinderButtons, &panel.FriendButtons, &panel.BlackButtons, &panel.PlatoonButtons,
                            &panel.PrivateButtons, &panel.ClanButtons, &panel.NotificationButtons})
            out += (*group)->ActiveSelf() ? (*group)->Name() + " " : "";
        return out;
    }

    SearcherController* finder = nullptr;
    SearcherController* privatePanel = nullptr;
    SearcherController* platoonPanel = nullptr;
};

TEST_P(SearcherControllerTest, TheHistoryKeepsThreeListsAndLabelsTheBackButton) {
    EXPECT_EQ(finder->ActualList, ListType::Finder);
    EXPECT_TRUE(finder->PrevPositions.empty());
    EXPECT_EQ(BackLabel(), "<hidden>");
    EXPECT_EQ(Shown(*finder), "FinderButtons ");
    // Re-opening the shown list records nothing.
    finder->GetFinderList();
    EXPECT_TRUE(finder->PrevPositions.empty());

    // The typed text becomes part of the label for the finder, which is why "(ad)" shows up in it
    // from here on.
    Type("ad");
    finder->GetFriendList();
    EXPECT_EQ(BackLabel(), "Back to searcher(ad)");
    EXPECT_EQ(Shown(*finder), "FriendButtons ");
    SearcherController& panel = *finder;
    // Each step leaves the list opened before it, so the label names the previous step's list,
    // starting with the friend list.
    const std::pair<ListType, const char*> steps[] = {{ListType::BlackList, "Back to friendlist"},
                                                      {ListType::ClanList, "Back to blacklist"},
                                                      {ListType::NotificationList, "Back to clan list"}};
    for (const auto& [list, label] : steps) {
        panel.CheckList(list);
        EXPECT_EQ(BackLabel(), label);
    }
    // The oldest entry dropped; the notification view leaves the label as it was.
    EXPECT_EQ(finder->PrevPositions, (std::vector<ListType>{ListType::FriendList, ListType::BlackList, ListType::ClanList}));
    finder->GetFinderList();
    EXPECT_EQ(BackLabel(), "Back to clan list");
    // None is no list to go back to, so adding it must leave the notification list as the newest
    // entry.
    finder->AddPrevPosition(ListType::None);
    EXPECT_EQ(finder->PrevPositions.back(), ListType::NotificationList);

    finder->GetPrivateList("", StaticIdentifiers::OFFLINE);
    EXPECT_EQ(BackLabel(), "Back to searcher(ad)");
    finder->GetPlatoonList("", StaticIdentifiers::OFFLINE);
    EXPECT_EQ(BackLabel(), "Back to private list");
    finder->GetFriendList();
    EXPECT_EQ(BackLabel(), "Back to platoon list");
    // Back opens the last list left and takes it out of the history.
    finder->BackList();
    EXPECT_EQ(finder->ActualList, ListType::PlatoonList);
    // The history was Finder, PrivateList, PlatoonList. Going back first records FriendList, which
    // pushes Finder out of the three places, and then PlatoonList is taken out because it is now
    // shown. Removing it before recording would have kept Finder.
    EXPECT_EQ(finder->PrevPositions, (std::vector<ListType>{ListType::PrivateList, ListType::FriendList}));
    EXPECT_EQ(BackLabel(), "Back to friendlist");
}

TEST_P(SearcherControllerTest, ListSwitchesRebuildTheRowsWithoutTheOwnNick) {
    // "Rex" is the player's own nick and gets no row. " Bob " keeps its spaces in the row.
    PropertiesManager::FriendListForChat(ListOf({"Ada", "Rex", " Bob "}));
    finder->GetFriendList();
    EXPECT_EQ(Rows(*finder), (std::vector<std::string>{"Ada", " Bob "}));
    Tap("Ada");
    EXPECT_EQ(finder->ActualUserItemName, "Ada");
    EXPECT_EQ(finder->NameForOperation, "Ada");
    // A switch that clears the rows forgets the nick the invitations act on.
    finder->GetBlackList();
    EXPECT_TRUE(finder->ActualUserItemName.empty());
    // The nick has no closing separator, so it does not count as a complete entry and adds no row.
    finder->PasteUsers("Cid", StaticIdentifiers::OFFLINE);
    EXPECT_TRUE(Rows(*finder).empty());

    engine::RectTransform& area = *finder->UserList->GetComponent<engine::RectTransform>();
    // The height is read while no rows exist, as the base size that the area must return to.
    const float height = area.GetRect().height;
    std::string eleven, twelve;
    // Eleven rows still fit the base height and the twelfth makes the area grow, so the pair tests
    // both sides of that limit.
    for (int i = 0; i < 11; ++i) eleven += "P" + std::to_string(i) + kSep;
    twelve = eleven + "P11" + kSep;
    finder->PasteUsers(eleven, StaticIdentifiers::OFFLINE);
    EXPECT_EQ(area.GetRect().height, height);
    // The eleven rows must go first, so that the count of 12 below comes from the second paste
    // alone.
    finder->ClearUserCollection();
    finder->PasteUsers(twelve, StaticIdentifiers::OFFLINE);
    EXPECT_EQ(Rows(*finder).size(), 12u);
    EXPECT_GT(area.GetRect().height, height);
    // Switching to a list with two rows must shrink the area again, or it would keep the height of
    // the longer list.
    finder->GetFriendList();
    EXPECT_EQ(area.GetRect().height, height);
}

TEST_P(SearcherControllerTest, SearchesReachTheBackendClientWhichDropsShortTexts) {
    finder->GetFriendList();
    Type("ad");
    finder->Search();
    // The two-letter text does not even change the list, whereas " Ada " switches to the finder at
    // once, before any reply arrives.
    EXPECT_EQ(finder->ActualList, ListType::FriendList);
    Type(" Ada ");
    finder->Search();
    EXPECT_EQ(finder->ActualList, ListType::Finder);
    Settle();
    // One request in total means "ad" was not sent. The nick that was sent has lost its outer
    // spaces.
    EXPECT_EQ(backend.Count("FindUser.php"), 1);
    EXPECT_EQ(backend.Requests("FindUser.php")[0].Field("findNick"), "Ada");

    finder->GetPlatoonList("", StaticIdentifiers::OFFLINE);
    rig.ClearMessages();
    // The field still holds a text long enough to search, so it is the platoon list that stops
    // this search. The count below stays at 1.
    finder->Search();
    Settle();
    EXPECT_EQ(rig.Messages(), "<color=#ff8000>not available in the platoon window</color>\n");
    EXPECT_EQ(finder->ActualList, ListType::PlatoonList);
    EXPECT_EQ(backend.Count("FindUser.php"), 1);
}

TEST_P(SearcherControllerTest, InvitationsStoreInboxNoticesAndFillTheLinkedPanels) {
    PropertiesManager::FriendListForChat(ListOf({"Ada", "Bob"}));
    finder->GetFriendList();
    // No row has been tapped yet, so there is nobody to invite and nothing may be posted.
    finder->SendPrivateRequest();
    Settle();
    EXPECT_EQ(backend.Count("PostUserMessage.php"), 0);

    Tap("Ada");
    rig.ClearMessages();
    finder->SendPrivateRequest();
    EXPECT_EQ(Rows(*privatePanel), (std::vector<std::string>{"Ada", "Ada"}));
    // The linked panel moves to its private list by itself; the test does not switch it.
    EXPECT_EQ(privatePanel->ActualList, ListType::PrivateList);
    // Stored one after the other: two requests in flight may reach the backend in either order.
    Settle();
    Tap("Bob");
    finder->SendPlatoonRequest();
    EXPECT_EQ(Rows(*platoonPanel), std::vector<std::string>{"Bob"});
    Settle();
    auto posted = backend.Requests("PostUserMessage.php");
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].Field("nickto"), "Ada");
    // The number tells the two kinds of notice apart: 3 for a private chat, 4 for a platoon.
    EXPECT_EQ(posted[0].Field("msgId"), "3");
    EXPECT_EQ(posted[0].Field("msg"), "User Rex invited you to private chat");
    EXPECT_EQ(posted[1].Field("nickto"), "Bob");
    EXPECT_EQ(posted[1].Field("msgId"), "4");
    EXPECT_EQ(posted[1].Field("msg"), "User Rex invited you to platoon");
    // The messages were cleared just before Ada was invited, so this text covers both invitations.
    EXPECT_EQ(rig.Messages(), "<color=#ff8000>player Bob is BUSY or OFFLINE</color>\n"
                              "<color=#ff8000>tap to user and you can write your message here</color>\n");
}

TEST_P(SearcherControllerTest, ListEditsChangeTheProfileAndNeverPushAPlayerOut) {
    // Twenty friends fill the list, so the next one must be refused rather than push an old one
    // out.
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "F" + std::to_string(i) + kSep;
    PropertiesManager::FriendListForChat(twenty);
    PropertiesManager::BlackListForChat(ListOf({"Ada", "Bob"}));
    finder->NameForOperation = "Ada";
    finder->AddToFriendList();
    EXPECT_EQ(PropertiesManager::FriendListForChat(), twenty);
    // Adding a friend normally takes the nick off the blacklist. When the friend list is full that
    // must not happen either, or Ada would end up in neither list.
    EXPECT_EQ(PropertiesManager::BlackListForChat(), ListOf({"Ada", "Bob"}));
    EXPECT_TRUE(log->ContainsSubstring("The friend list is full: Ada is not added"));
    finder->AddToFriendList("Zed");
    EXPECT_EQ(PropertiesManager::FriendListForChat(), twenty);

    finder->GetFriendList();
    finder->NameForOperation = "F3";
    // The removal acts on the list being shown, here the friend list. It frees one of the twenty
    // places, which the next call needs.
    finder->RemoveFromList();
    EXPECT_TRUE(finder->NameForOperation.empty());
    EXPECT_EQ(Rows(*finder).size(), 19u);
    finder->NameForOperation = "Ada";
    finder->AddToFriendList();
    // A new friend goes to the front: the first 3 + 5 characters are "Ada" and its separator.
    EXPECT_EQ(PropertiesManager::FriendListForChat().substr(0, 3 + kSep.size()), "Ada" + kSep);
    EXPECT_EQ(PropertiesManager::BlackListForChat(), ListOf({"Bob"}));
    // Adding twice changes nothing.
    const std::string friends = PropertiesManager::FriendListForChat();
    finder->AddToFriendList("Ada");
    EXPECT_EQ(PropertiesManager::FriendListForChat(), friends);

    std::string ten;
    // The blacklist is full at ten. As above, a refused move leaves the nick where it was, so Ada
    // stays a friend.
    for (int i = 0; i < 10; ++i) ten += "B" + std::to_string(i) + kSep;
    PropertiesManager::BlackListForChat(ten);
    finder->NameForOperation = "Ada";
    finder->AddToBlackList();
    EXPECT_EQ(PropertiesManager::BlackListForChat(), ten);
    EXPECT_EQ(PropertiesManager::FriendListForChat(), friends);
    EXPECT_TRUE(log->ContainsSubstring("The blacklist is full: Ada is not added"));
    finder->AddToBlackList("Zed");
    EXPECT_EQ(PropertiesManager::BlackListForChat(), ten);

    PropertiesManager::ClanListListForChat(ListOf({"Cid", "Dan"}));
    finder->GetClanList();
    finder->NameForOperation = "Cid";
    finder->RemoveFromList();
    EXPECT_EQ(PropertiesManager::ClanListListForChat(), ListOf({"Dan"}));
    EXPECT_EQ(Rows(*finder), std::vector<std::string>{"Dan"});
    // On the private list removing only forgets the nick.
    finder->GetPrivateList("Eve", StaticIdentifiers::OFFLINE);
    finder->NameForOperation = "Eve";
    finder->RemoveFromList();
    EXPECT_EQ(Rows(*finder), std::vector<std::string>{"Eve"});
    Settle();
    // Settle gives a late request time to arrive before this count. The edits change the stored
    // profile and send no list to the backend.
    EXPECT_EQ(backend.Count("SaveUserList.php"), 0);
}

TEST_P(SearcherControllerTest, PrivateRowsAreKeptWhileOtherListsShowAndComeBack) {
    // Two calls in a row add up: the second keeps Ada's row and adds Bob's.
    finder->GetPrivateList("Ada", StaticIdentifiers::OFFLINE);
    finder->GetPrivateList("Bob", StaticIdentifiers::OFFLINE);
    finder->GetFinderList();
    // Leaving the private list puts its rows aside here. The assertions must be fatal because the
    // lines below access the optional and its two entries.
    ASSERT_TRUE(finder->TmpUserCollection.has_value());
    ASSERT_EQ(finder->TmpUserCollection->size(), 2u);
    // A message for somebody whose row is not on show is marked on the kept entry, and on that
    // nick alone.
    finder->SendMessageInTempCollection("Bob");
    EXPECT_FALSE((*finder->TmpUserCollection)[0].HasMessage());
    EXPECT_TRUE((*finder->TmpUserCollection)[1].HasMessage());
    finder->GetPrivateList("", StaticIdentifiers::OFFLINE);
    EXPECT_EQ(Rows(*finder), (std::vector<std::string>{"Ada", "Bob"}));
    // The rows moved back, so the kept copy must be empty, or the next return would show them
    // twice.
    EXPECT_TRUE(finder->TmpUserCollection->empty());
    // Back to the finder searches again, which keeps them first.
    Type("Ada");
    finder->BackList();
    EXPECT_EQ(finder->ActualList, ListType::Finder);
    finder->GetPlatoonList("Cid", StaticIdentifiers::PLATOON_WAITING);
    // The platoon list takes the kept rows as well: the new nick comes first, then Ada and Bob in
    // their old order.
    EXPECT_EQ(Rows(*finder), (std::vector<std::string>{"Cid", "Ada", "Bob"}));
}

TEST_P(SearcherControllerTest, OnlineMeansInThePresenceRoomByExactName) {
    Meet({"Ada"});
    EXPECT_EQ(SearcherController::SetUserCollectionStatus("Ada"), "online");
    // Case and a trailing space both count here, unlike in the search, which trims the nick before
    // sending it.
    EXPECT_EQ(SearcherController::SetUserCollectionStatus("ada"), "offline");
    EXPECT_EQ(SearcherController::SetUserCollectionStatus("Ada "), "offline");
    EXPECT_EQ(SearcherController::SetUserCollectionStatus("Bob"), "offline");
}

} // namespace

// A parameterized suite needs this line to run; it creates every test above once for each backend
// kind.
INSTANTIATE_TEST_SUITE_P(Backends, SearcherControllerTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
