#include "community/UserRelations.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(UserRelations::MaxFriends, 20);
    EXPECT_EQ(UserRelations::MaxBlacklist, 10);
    EXPECT_EQ(s, "*%&%*");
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
