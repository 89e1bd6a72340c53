/*
 * Checks the friend list and blacklist as separated text: the cut to a limit, the stored profile
 * form, and the changes made through UserRelations. The plain cases call the static helpers
 * directly. The parameterised ones run the component with a chat panel and a local backend, then
 * read back the pasted lines and the saves. An add takes the nick off the opposite list before it
 * touches its own, which is why one call can send two saves.
 */
#include "community/UserRelations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BackendFixture.h"
#include "ChatPanelRig.h"
#include "EngineTest.h"
#include "backend/BackEndManager.h"
#include "chat/ChatPanelController.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv {
namespace {

TEST(UserRelationsTest, ListsAreCutToTheirLimitWithASeparatorBehindEachNick) {
    const std::string& s = UserRelations::separate;
    // Three nicks at a limit of 2 lose the third, and a last nick without a separator gains one. A
    // limit of 0 gives an empty list, not an unlimited one.
    struct Case {
        std::string in;
        int max;
        std::string out;
    } cases[] = {
        {"", 20, ""},
        {"a" + s + "b" + s + "c" + s, 2, "a" + s + "b" + s},
        {"a" + s + "b", 20, "a" + s + "b" + s},
        {"a" + s + "b" + s, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UserRelations::GetMaxUsers(c.in, s, c.max), c.out) << c.in;
}

// gtest does not let TEST and TEST_F share a suite name, so the case that needs the engine's
// set-up has a suite of its own.
class StoredRelationsTest : public test::EngineTest {};

TEST_F(StoredRelationsTest, ProfileKeepsTwentyFriendsAndTenBlockedNicksInTheChatsForm) {
    // The chat's own separator, as lists from older versions and the backup carry it.
    auto list = [](int count) {
        std::string out;
        for (int i = 1; i <= count; ++i) out += "nick" + std::to_string(i) + "*%&%*";
        return out;
    };
    // Each setter is given 25 nicks and keeps those at the front: nick1 to nick20 as friends,
    // nick1 to nick10 as blocked.
    UserSettings::FriendListForChat(list(25));
    UserSettings::BlackListForChat(list(25));
    EXPECT_EQ(UserSettings::FriendListForChat(), list(20));
    EXPECT_EQ(UserSettings::BlackListForChat(), list(10));
    // A longer list written around the profile is still read back at its limit.
    DaoManagerEncrypted().WriteString("flfc", list(22));
    EXPECT_EQ(UserSettings::FriendListForChat(), list(20));
}

TEST(UserRelationsTest, EmptyPiecesNeverBecomeNicks) {
    const std::string& s = UserRelations::separate;
    std::string list;
    // Ten nicks fill the blacklist exactly. If the empty piece behind the last separator counted
    // as a nick, the list would seem to hold eleven.
    for (int i = 1; i <= 10; ++i) list += "n" + std::to_string(i) + s;
    // Rewriting a stored list must not grow it or push its tenth nick out.
    std::string once = UserRelations::GetMaxUsers(list, s, UserRelations::MaxBlacklist);
    EXPECT_EQ(once, list);
    EXPECT_EQ(UserRelations::GetMaxUsers(once, s, UserRelations::MaxBlacklist), list);
    // The leading and the doubled separator make empty pieces. They do not use up the limit of 2,
    // so both a and b stay.
    EXPECT_EQ(UserRelations::GetMaxUsers(s + "a" + s + s + "b" + s, s, 2), "a" + s + "b" + s);
}

} // namespace
} // namespace zv

namespace zv {
namespace {

// The relations on "Manager" with the chat panel for their lines and the local backend for their saves.
class RelationsChangeTest : public test::EngineTest, public test::OnBothBackends {
protected:
    // The backend and the stored nick are in place before the components that work with them are
    // created, and one frame of zero length runs after the last one is added.
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.ServeChat();
        platform::Preferences::SetString("pnkn", "Rex");
        engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        rig.Build();
        relations = &engine().CreateObject("Manager").AddComponent<UserRelations>();
        RunFrames(1, 0.0f);
    }
    // The saves sent since the last call, as "ult:ul", in the order of their list types: the
    // transfers overlap, so their arrival order is not the order they were sent in.
    std::vector<std::string> Saves() {
        // A save still on its way would turn up in the next call's result, so the transfers must
        // have ended before the requests are read and cleared.
        EXPECT_TRUE(RunUntil([] { return platform::HttpClient::PendingCount() == 0; }, 10, 0.0f));
        std::vector<std::string> saves;
        for (const test::RecordedRequest& r : backend.Requests("SaveUserList.php")) saves.push_back(r.Field("ult") + ":" + r.Field("ul"));
        backend.ClearRequests();
        std::sort(saves.begin(), saves.end());
        return saves;
    }
    // The system lines pasted since the last call, oldest first.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::string text = rig.Messages();
        // Each turn takes the top line off the label. The end mark with its newline is 9
        // characters long, hence end + 9, and the text starts behind the first '>'. The label has
        // the newest line on top, so inserting at the front yields the oldest first.
        for (std::size_t end; (end = text.find("</color>\n")) != std::string::npos; text.erase(0, end + 9)) {
            const std::size_t start = text.find('>') + 1;
            lines.insert(lines.begin(), text.substr(start, end - start));
        }
        rig.ClearMessages();
        return lines;
    }
    // Builds a list in its stored form, with a separator behind each nick, the last one included.
    static std::string L(std::initializer_list<const char*> nicks) {
        std::string list;
        for (const char* n : nicks) list += std::string(n) + "*%&%*";
        return list;
    }
    test::BackendFixture backend{test::TestBackendKind()};
    test::ChatPanelRig rig;
    UserRelations* relations = nullptr;
};

TEST_P(RelationsChangeTest, EachAddAndRemoveSaysWhatHappenedAndSavesItsList) {
    relations->AddToBlacklist("Eve");
    // List type 1 is the friend list and 2 the blacklist. Both are saved although Eve was no
    // friend, because the removal from the other list saves too.
    EXPECT_EQ(Saves(), (std::vector<std::string>{"1:", "2:" + L({"Eve"})}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"user Eve added to your blacklist"});
    // A blacklisted nick made a friend leaves the blacklist first.
    relations->AddFriend(" Eve ");
    EXPECT_EQ(Saves(), (std::vector<std::string>{"1:" + L({"Eve"}), "2:"}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"user Eve added to your friendlist"});
    relations->AddFriend("Ada");
    // New nicks go to the front: Ada was added after Eve and stands before her.
    EXPECT_EQ(UserRelations::GetFriendList(), (std::vector<std::string>{"Ada", "Eve"}));
    // Drops the saves of the add above, so that the next check sees the repeated add alone.
    Saves();
    relations->AddFriend("Ada");
    // A repeated add still clears the nick from the blacklist and saves that list, but the friend
    // list is not saved again.
    EXPECT_EQ(Saves(), std::vector<std::string>{"2:"});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"user Ada added to your friendlist", "your friendlist already contains Ada"}));
    relations->AddToBlacklist("Ada");
    relations->AddToBlacklist("Ada");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"user Ada added to your blacklist", "your blacklist already contains Ada"}));
    // The first add moves Ada and saves both lists, the repeated one saves the friend list alone.
    // That makes three saves, with the two equal ones side by side after sorting.
    EXPECT_EQ(Saves(), (std::vector<std::string>{"1:" + L({"Eve"}), "1:" + L({"Eve"}), "2:" + L({"Ada"})}));

    // Removals say nothing and save even an unchanged list.
    relations->RemoveFromFriend("Zed");
    relations->RemoveFromBlacklist("Ada");
    EXPECT_EQ(Saves(), (std::vector<std::string>{"1:" + L({"Eve"}), "2:"}));
    EXPECT_TRUE(Lines().empty());
    // An empty nick changes nothing and sends nothing.
    for (const char* nick : {"", "  "}) {
        relations->AddFriend(nick);
        relations->AddToBlacklist(nick);
        relations->RemoveFromFriend(nick);
        relations->RemoveFromBlacklist(nick);
    }
    EXPECT_TRUE(Saves().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(PropertiesManager::FriendListForChat(), L({"Eve"}));
}

TEST_P(RelationsChangeTest, TheTwentyFirstFriendAndTheEleventhBlockedNickAreRefused) {
    std::string friends;
    // Counting down leaves f20 in front, the order that twenty adds from f1 onwards would give.
    // The list is exactly at its limit.
    for (int i = 20; i >= 1; --i) friends += "f" + std::to_string(i) + "*%&%*";
    PropertiesManager::FriendListForChat(friends);
    relations->AddFriend("f21");
    EXPECT_EQ(Lines(), std::vector<std::string>{"your friendlist is full"});
    // The blacklist's save of the first step still goes.
    EXPECT_EQ(Saves(), std::vector<std::string>{"2:"});
    EXPECT_EQ(PropertiesManager::FriendListForChat(), friends);

    std::string blocked;
    for (int i = 10; i >= 1; --i) blocked += "b" + std::to_string(i) + "*%&%*";
    PropertiesManager::BlackListForChat(blocked);
    relations->AddToBlacklist("b11");
    EXPECT_EQ(Lines(), std::vector<std::string>{"your blacklist is full"});
    // The mirror case: the friend list is saved by the first step, while the full blacklist is
    // neither changed nor saved.
    EXPECT_EQ(Saves(), std::vector<std::string>{"1:" + friends});
}

TEST_P(RelationsChangeTest, WholeEntriesAreComparedNeverParts) {
    // The text "superbob" ends in "bob", so removing by plain text search would damage the longer
    // entry.
    PropertiesManager::BlackListForChat(L({"superbob", "bob"}));
    relations->RemoveFromBlacklist("bob");
    EXPECT_EQ(PropertiesManager::BlackListForChat(), L({"superbob"}));
    // The result is false for a nick that is on the blacklist and true for one that is not. Spaces
    // around the nick are ignored, and "super" is not listed, though it begins an entry.
    EXPECT_FALSE(UserRelations::CheckBlacklist(" superbob "));
    EXPECT_TRUE(UserRelations::CheckBlacklist("bob"));
    EXPECT_TRUE(UserRelations::CheckBlacklist("super"));
    EXPECT_TRUE(UserRelations::CheckBlacklist(""));
    // The remaining "superbob" must not make "bob" look present, so the add succeeds.
    relations->AddToBlacklist("bob");
    EXPECT_EQ(Lines(), std::vector<std::string>{"user bob added to your blacklist"});
    relations->RemoveFromBlacklist("superbob");
    EXPECT_EQ(PropertiesManager::BlackListForChat(), L({"bob"}));
    PropertiesManager::BlackListForChat("");
    EXPECT_TRUE(UserRelations::CheckBlacklist("bob"));
}

TEST(UserRelationsCountTest, RoomIsCountedInNicksNotPieces) {
    std::string nineteen;
    for (int i = 0; i < 19; ++i) nineteen += "n" + std::to_string(i) + "*%&%*";
    // True means there is room for one more. Two extra separators add empty pieces but no nick, so
    // 19 of 20 places are taken.
    EXPECT_TRUE(UserRelations::CheckMaxUsers(nineteen + "*%&%**%&%*", "*%&%*", 20));
    // The twentieth nick fills the list, and the answer turns to false.
    EXPECT_FALSE(UserRelations::CheckMaxUsers(nineteen + "last*%&%*", "*%&%*", 20));
    // An empty text counts as no nicks, so even a limit of 1 leaves room.
    EXPECT_TRUE(UserRelations::CheckMaxUsers("", "*%&%*", 1));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, RelationsChangeTest, ::testing::ValuesIn(test::BackendKinds()), test::BackendKindName);

} // namespace zv
