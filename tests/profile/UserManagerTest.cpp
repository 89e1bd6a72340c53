/*
 * Tests the operations that change a player's profile: coins, experience, match earnings, nick
 * clean-up and the first start. Changes are made through the manager and then read back through
 * the properties cache, so a write that missed the cache would show. Two tests add a scripted
 * backend to see whether the new balance is posted, which depends on the profile having a nick.
 * Those need the backend object in the scene and frames to run before a request can be counted.
 */
#include "profile/UserManager.h"

#include <climits>

#include "../support/BackendFixture.h"
#include "EngineTest.h"
#include "backend/BackEndManager.h"
#include "core/AppManager.h"
#include "engine/SceneObject.h"
#include "garage/TankUpgrades.h"
#include "match/PlayerStats.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

class UserManagerTest : public EngineTest {
protected:
    PropertiesManager& Cache() { return engine().CreateObject("Manager").AddComponent<PropertiesManager>(); }
};

TEST_F(UserManagerTest, CoinChangesReachTheCache) {
    Cache();
    // This read loads 0 into the cache, so the balances below can only appear if the changes
    // update it.
    EXPECT_EQ(PropertiesManager::Coins(), 0);
    // The steps share one running balance. Adding -5 lowers it from 100 to 95, but subtracting 0
    // or -5 leaves it alone. Subtracting 100 from 65 gives -35, so there is no floor at zero.
    struct Step {
        void (*op)(int);
        int amount;
        int balance;
    } steps[] = {
        {&UserManager::AddCoins, 100, 100}, {&UserManager::AddCoins, -5, 95}, {&UserManager::SubCoins, 0, 95},
        {&UserManager::SubCoins, -5, 95},   {&UserManager::SubCoins, 30, 65}, {&UserManager::SubCoins, 100, -35},
    };
    for (const Step& s : steps) {
        s.op(s.amount);
        EXPECT_EQ(PropertiesManager::Coins(), s.balance);
        EXPECT_EQ(UserManager::Coins(), s.balance);
    }
}

// Plain signed addition past INT_MAX is undefined behaviour in C++, so the sum has to be limited:
// INT_MAX - 1 plus 10 stops at INT_MAX, and the lower end mirrors it.
TEST_F(UserManagerTest, BalanceSaturatesInsteadOfWrapping) {
    UserManager::Coins(INT_MAX - 1);
    UserManager::AddCoins(10);
    EXPECT_EQ(UserManager::Coins(), INT_MAX);
    UserManager::Coins(INT_MIN + 1);
    UserManager::SubCoins(10);
    EXPECT_EQ(UserManager::Coins(), INT_MIN);
}

TEST_F(UserManagerTest, MatchEarningsRaiseExperienceAndBalanceAndUploadTheBalanceOnce) {
    BackendFixture backend;
    backend.UseAsBackend();
    backend.Script("SaveCoins.php", FixtureReply::Ok("OK"));
    engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
    RunFrames(1);
    Cache();
    // The nick under this key is what lets the balance be posted; with an empty one the upload is
    // skipped, as the next test shows.
    platform::Preferences::SetString("pnkn", "Rex");
    UserManager::Coins(1000);
    UserManager::XP(40);
    EXPECT_EQ(PropertiesManager::XP(), 40);

    // A record whose rating the match has fixed at 0.5: 110 experience and 6800 coins.
    PlayerStats record;
    record.normalizedBR = 0.5f;
    // Experience goes from 40 to 150 and coins from 1000 to 7800. The request carries the new
    // total, 7800, and not the 6800 gained.
    UserManager::AddGameResults(record);
    EXPECT_EQ(PropertiesManager::XP(), 150);
    EXPECT_EQ(PropertiesManager::Coins(), 7800);
    ASSERT_TRUE(RunUntil([&] { return backend.Count("SaveCoins.php") == 1; }, 10, 0.0f));
    EXPECT_EQ(backend.Requests("SaveCoins.php")[0].Field("coins"), "7800");
    // A second upload would need more frames to arrive, so a few are run before counting again.
    RunFrames(5, 0.0f);
    EXPECT_EQ(backend.Count("SaveCoins.php"), 1);
}

// A bot host never signs in: its match still pays its own profile, but nothing goes out under an
// empty nick.
TEST_F(UserManagerTest, AProfileWithoutAnAccountKeepsItsMatchEarningsAndPostsNoCoins) {
    BackendFixture backend;
    backend.UseAsBackend();
    backend.Script("SaveCoins.php", FixtureReply::Ok("OK"));
    engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
    RunFrames(1);
    Cache();
    platform::Preferences::SetString("pnkn", "");
    UserManager::Coins(1000);
    PlayerStats record;
    record.normalizedBR = 0.5f;
    UserManager::AddGameResults(record);
    EXPECT_EQ(PropertiesManager::Coins(), 7800);
    // Experience was never set here, so the total is just the 110 earned.
    EXPECT_EQ(PropertiesManager::XP(), 110);
    // Gives a stray request time to go out; a count of 0 right after the call would prove nothing.
    RunFrames(10, 0.0f);
    EXPECT_EQ(backend.Count("SaveCoins.php"), 0);
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "UserManager: no account, the match's coins stay on this device"));
}

TEST_F(UserManagerTest, NicksAreTrimmedAndCutToTheirLimit) {
    // Twenty letters are cut to twelve, but thirteen letters followed by "[AB]" come back whole,
    // so a nick with a clan tag is not cut at twelve. The fourth case trims a no-break space as
    // well as a tab, and a blank nick becomes empty.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"  Rex  ", "Rex"},
        {"abcdefghijklmnopqrst", "abcdefghijkl"},
        {"abcdefghijklm[AB]", "abcdefghijklm[AB]"},
        {"\u00a0\u0416\u0443\u043a\t", "\u0416\u0443\u043a"},
        {"   ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UserManager::MakeNickNameValid(c.in), c.out) << c.in;
    EXPECT_EQ(UserManager::MakeMyNickNameValid(std::string(" Pilot ")), "Pilot");
    // A missing nick and an empty one are both replaced by a made-up nick, whose length lies in
    // the generator's range.
    for (const std::optional<std::string>& empty : {std::optional<std::string>(), std::optional<std::string>("")}) {
        std::string made = UserManager::MakeMyNickNameValid(empty);
        EXPECT_GE(made.size(), 5u);
        EXPECT_LE(made.size(), 12u);
    }
}

TEST_F(UserManagerTest, FirstStartGrantsCoinsTheStartingVehicleAndTheStartingSettings) {
    AppManager::ResolveFirstStartEver();
    EXPECT_TRUE(AppManager::IsFirstStartEver());
    EXPECT_EQ(UserManager::Coins(), 4000);
    EXPECT_TRUE(TankUpgrades(10101).IsTankPurchased());
    // The unset default is true, so false proves that first start wrote this setting.
    EXPECT_FALSE(UserSettings::IsGameGraphicsLowQuality());
    // An unset vehicle also reads as 10101, so the key itself is checked to show that it was
    // stored.
    EXPECT_TRUE(UserSettings::Instance().daoManager.IsSet("stki"));
    EXPECT_EQ(UserSettings::SelectedTankId(), 10101);
    EXPECT_EQ(AppManager::era(), EnumEra::ww2);
}

} // namespace
} // namespace zv::test
