#include "community/UserRelations.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/UserSettings.h"

namespace zv {
namespace {

TEST(UserRelationsTest, ListsAreCutToTheirLimitWithASeparatorBehindEachNick) {
    const std::string& s = UserRelations::separate;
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

class StoredRelationsTest : public test::EngineTest {};

TEST_F(StoredRelationsTest, ProfileKeepsTwentyFriendsAndTenBlockedNicksInTheChatsForm) {
    // The chat's own separator, as lists from older versions and the backup carry it.
    auto list = [](int count) {
        std::string out;
        for (int i = 1; i <= count; ++i) out += "nick" + std::to_string(i) + "*%&%*";
        return out;
    };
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
    for (int i = 1; i <= 10; ++i) list += "n" + std::to_string(i) + s;
    // Rewriting a stored list must not grow it or push its tenth nick out.
    std::string once = UserRelations::GetMaxUsers(list, s, UserRelations::MaxBlacklist);
    EXPECT_EQ(once, list);
    EXPECT_EQ(UserRelations::GetMaxUsers(once, s, UserRelations::MaxBlacklist), list);
    EXPECT_EQ(UserRelations::GetMaxUsers(s + "a" + s + s + "b" + s, s, 2), "a" + s + "b" + s);
}

} // namespace
} // namespace zv
