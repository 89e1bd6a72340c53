/*
 * Checks what a clan member may do by role and how a received member list is split into members.
 * The first test builds a user for each role and packs eight permission answers into one string,
 * so a failure shows the whole pattern at once. The other two feed raw lists to ParseList and read
 * back nicks, roles and the log lines for records that gave no member.
 */
#include <gtest/gtest.h>

#include "../support/EngineTest.h"
#include "community/ClanUser.h"

namespace zv::test {
namespace {

class ClanUserTest : public EngineTest {};

TEST_F(ClanUserTest, EachRolePassesOnlyItsOwnTests) {
    // One digit per test: invite, see notices, exclude, make commander, make recruiter, make
    // soldier, change the war roster, request an invitation.
    struct Case {
        int role;
        std::string passes;
    };
    // Role 2 passes every check. Role 4 passes the first two and the last, role 3 the last two.
    // Roles 0, 1 and 5 pass none, so a number outside the known roles grants nothing.
    const Case cases[] = {
        {2, "11111111"}, {4, "11000001"}, {3, "00000011"}, {1, "00000000"}, {0, "00000000"}, {5, "00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        const ClanUser user("Kestrel", c.role);
        // The order here must follow the digits described above: a swapped call would be compared
        // with another permission's digit.
        const bool answers[] = {user.CanISendClanInvitation(), user.CanISeeNotification(),
                                user.CanISendExclusionFromClan(1), user.CanISetCommander(1),
                                user.CanISetRecruit(3),           user.CanISetSoldier(4),
                                user.CanIAddOrRemoveFromBattle(), user.CanIRequestClanInvitation()};
        std::string got;
        for (bool answer : answers) got += answer ? '1' : '0';
        EXPECT_EQ(got, c.passes);
    }
}

TEST_F(ClanUserTest, AMemberListReadsTheSameWithOrWithoutItsClosingSeparator) {
    // The third list starts with a separator and doubles one in the middle, so empty records must
    // vanish without becoming members.
    for (const char* list : {"Kestrel*#%#*2*%&%*Marlin*#%#*1*%&%*", "Kestrel*#%#*2*%&%*Marlin*#%#*1",
                             "*%&%*Kestrel*#%#*2*%&%**%&%*Marlin*#%#*1"}) {
        SCOPED_TRACE(list);
        const std::vector<ClanUser> users = ClanUser::ParseList(list);
        ASSERT_EQ(users.size(), 2u);
        EXPECT_EQ(users[0].UserNick(), "Kestrel");
        EXPECT_EQ(users[0].UserFunction(), 2);
        EXPECT_EQ(users[1].UserNick(), "Marlin");
        EXPECT_EQ(users[1].UserFunction(), 1);
    }
    EXPECT_TRUE(ClanUser::ParseList("").empty());
}

TEST_F(ClanUserTest, ARecordWithoutADecimalRoleIsSkippedAndLoggedTheOthersRead) {
    const std::vector<ClanUser> users =
        ClanUser::ParseList(" Kestrel *#%#*2*%&%*Ghost*#%#*General*%&%*Nobody*%&%*Half*#%#*2x*%&%*Marlin*#%#* 3 ");
    ASSERT_EQ(users.size(), 2u);
    // The nick stays as received; comparisons trim it.
    EXPECT_EQ(users[0].UserNick(), " Kestrel ");
    EXPECT_EQ(users[1].UserNick(), "Marlin");
    EXPECT_EQ(users[1].UserFunction(), 3);
    EXPECT_EQ(log->CountSubstring("clan member with a role that is no number is skipped"), 2);
    EXPECT_EQ(log->CountSubstring("clan member without a role is skipped"), 1);
}

} // namespace
} // namespace zv::test
