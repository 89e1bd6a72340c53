/*
 * Exercises the random nick generator in three steps. First it pins the fragment tables that nicks
 * are built from, by size, by length and by alphabet. Then it draws 2000 nicks and checks that
 * they already satisfy the profile's own nick rules and end in a number. Last it reseeds the
 * shared random source to show that the same seed repeats the same nicks, which holds as long as
 * nothing else draws from that source in between.
 */
#include "profile/UserName.h"

#include <set>

#include "EngineTest.h"
#include "core/RegexUtils.h"
#include "engine/Random.h"
#include "profile/UserManager.h"

namespace zv::test {
namespace {

class NickNameGeneratorTest : public EngineTest {};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

TEST_F(NickNameGeneratorTest, TablesHoldDistinctLowerCaseFragmentsOfTheStatedShapes) {
    UserName names;
    ASSERT_EQ(names.shortNames.size(), 198u);
    ASSERT_EQ(names.longNames.size(), 189u);
    EXPECT_EQ(std::vector<std::string>(names.shortNames.begin(), names.shortNames.begin() + 5),
              (std::vector<std::string>{"din", "piv", "urr", "cq", "cup"}));
    EXPECT_EQ(std::vector<std::string>(names.longNames.begin(), names.longNames.begin() + 5),
              (std::vector<std::string>{"ars", "akis", "mith", "xtab", "andr"}));
    // Since 34 + 164 = 198 and 56 + 133 = 189, the four counts below also prove that no fragment
    // has another length.
    auto count = [](const std::vector<std::string>& t, std::size_t len) {
        return std::count_if(t.begin(), t.end(), [&](const std::string& s) { return s.size() == len; });
    };
    EXPECT_EQ(count(names.shortNames, 2), 34);
    EXPECT_EQ(count(names.shortNames, 3), 164);
    EXPECT_EQ(count(names.longNames, 3), 56);
    EXPECT_EQ(count(names.longNames, 4), 133);
    EXPECT_EQ(std::set<std::string>(names.shortNames.begin(), names.shortNames.end()).size(), 198u);
    EXPECT_EQ(std::set<std::string>(names.longNames.begin(), names.longNames.end()).size(), 189u);
    for (const auto* table : {&names.shortNames, &names.longNames})
        for (const std::string& s : *table)
            for (char c : s) EXPECT_TRUE(c >= 'a' && c <= 'z') << s;
    EXPECT_EQ(names.separators, std::vector<std::string>{""});
}

TEST_F(NickNameGeneratorTest, GeneratedNicksAreValidNicksEndingInANumber) {
    int withPrefix = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        std::string nick = UserName().CreateNickName();
        ASSERT_GE(nick.size(), 5u) << nick;
        ASSERT_LE(nick.size(), 12u) << nick;
        EXPECT_EQ(UserManager::MakeNickNameValid(nick), nick);
        EXPECT_TRUE(RegexUtils::IsValidNick(nick)) << nick;
        // Walks back over the trailing digits: for "dinars42" tail goes from 8 to 6, leaving "42"
        // as the number.
        std::size_t tail = nick.size();
        while (tail > 0 && IsDigit(nick[tail - 1])) --tail;
        // Without a trailing digit the substring would be empty and std::stoi would throw.
        ASSERT_LT(tail, nick.size()) << nick;
        int suffix = std::stoi(nick.substr(tail));
        EXPECT_GE(suffix, 1);
        EXPECT_LE(suffix, 998);
        if (IsDigit(nick[0])) ++withPrefix;
    }
    // With 2000 draws the standard deviation is about 0.011, so a tolerance of 0.05 is more than
    // four of them wide and chance failures stay rare.
    EXPECT_NEAR(withPrefix / static_cast<double>(n), 0.49, 0.05);
}

TEST_F(NickNameGeneratorTest, SameSeedGivesTheSameNicks) {
    engine::Random::InitState(42);
    std::vector<std::string> first;
    // The first run uses CreateNickAI and the second CreateNickName, so the two must also consume
    // the random sequence identically.
    for (int i = 0; i < 20; ++i) first.push_back(UserName().CreateNickAI());
    engine::Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(UserName().CreateNickName(), first[static_cast<std::size_t>(i)]);
}

} // namespace
} // namespace zv::test
