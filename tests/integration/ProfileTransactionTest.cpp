/*
 * Checks that a change to the stored profile reaches the preferences file whole or not at all. Two
 * tests hand KillRepeatedly a step that a forked child repeats until it is killed, and a check
 * that the parent runs on the file left behind. The parent works on in-memory preferences at every
 * fork, so that no open database crosses into the child. The third test kills nothing: it plants a
 * trigger that refuses one key, makes a change in the same process and compares the rows on disk
 * before and after.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/AppManager.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "garage/TankUpgrades.h"
#include "match/PlayerStats.h"
#include "menu/AchievementController.h"
#include "menu/PanelUserRankinguUI.h"
#include "menu/TankViewerControlleruUI.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "startup/StartManager.h"
#include "support/EngineTest.h"
#include "vehicles/TankManager.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using platform::Preferences;

// A child process works on the preferences file and is killed with SIGKILL at a random moment; the
// profile the next start reads must then be one the work could have stored, whole.
class ProfileTransactionTest : public test::EngineTest {
protected:
    // Each round sleeps at most 20 ms before its kill, so 30 rounds add at most 0.6 seconds of
    // waiting.
    static constexpr int kKills = 30;

    void SetUp() override {
        test::EngineTest::SetUp();
        dir = fs::path(::testing::TempDir()) / ("zv-kill-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    // The file is let go before its folder is deleted, and both happen while the engine of the
    // base class is still up.
    void TearDown() override {
        Preferences::UseInMemory();
        fs::remove_all(dir);
        test::EngineTest::TearDown();
    }

    // Forks a child that opens the file, says it is ready, then runs `step` over and over until it is
    // killed after a random delay. Then `check` runs on the file as the next start opens it.
    void KillRepeatedly(const std::function<void()>& step, const std::function<void()>& check) {
        // The fixed seed gives the same series of delays on every run; where a kill lands in the
        // child's work still varies with scheduling.
        std::mt19937 rng(19);
        std::uniform_int_distribution<int> delayUs(0, 20000);
        for (int kill = 0; kill < kKills; ++kill) {
            SCOPED_TRACE("kill " + std::to_string(kill));
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(ready[0]);
                // _exit leaves without running the exit handlers and static destructors copied
                // from the parent. Codes 3 and 4 make the child end without a signal, which the
                // WIFSIGNALED check below reports.
                if (!Preferences::OpenFile(dir.string())) ::_exit(3);
                const char byte = 'r';
                if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
                // The child never leaves this loop, so it cannot return into the test framework
                // and run the remaining tests a second time.
                for (;;) step();
            }
            ::close(ready[1]);
            pollfd waitReady{ready[0], POLLIN, 0};
            const int timeoutMs = static_cast<int>(10000 * TimeMultiplier());
            // The parent has closed its own write end, so a child that dies early hangs up the
            // pipe: poll still returns 1, but the read below gets 0 bytes and started becomes
            // false. A child that is stuck runs into the timeout instead.
            bool started = ::poll(&waitReady, 1, timeoutMs) == 1;
            char byte = 0;
            started = started && ::read(ready[0], &byte, 1) == 1;
            // The delay counts from the ready byte, so the kill falls among the steps and not in
            // the opening of the file.
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
            ::kill(child, SIGKILL);
            // The child is reaped before anything is asserted, because a failed ASSERT returns at
            // once and would leave the process behind.
            int status = 0;
            ::waitpid(child, &status, 0);
            ::close(ready[0]);
            ASSERT_TRUE(started) << "the child did not start";
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

            // Cleared so that a "cannot read" found below can only come from this opening of the
            // file.
            log->Clear();
            ASSERT_TRUE(Preferences::OpenFile(dir.string()));
            EXPECT_FALSE(log->ContainsSubstring("cannot read")) << "the file did not survive the kill";
            check();
            // Back to memory before the next fork, so that the next child opens the file on a
            // connection of its own.
            Preferences::UseInMemory();
        }
    }

    fs::path dir;
};

// Every vehicle type of the catalogue that is sold for coins.
std::vector<int> BuyableTanks() {
    std::vector<int> ids;
    // Ace tanks and vehicles without a coin price are left out, since buying them would not move
    // the coin balance the tests add up.
    for (int id : TankManager::Instance().GetAvailableTankIdList())
        if (!TankManager::Instance().GetTank(id).IsAceTank() && TankUpgrades(id).TankPriceCoins() > 0) ids.push_back(id);
    return ids;
}

// A whole profile owning the vehicles [first, first + count) of the buyable ones, each upgraded.
std::string Backup(const std::string& nick, int coins, std::size_t first, std::size_t count) {
    std::vector<int> ids = BuyableTanks();
    std::string json = R"({"pnk":")" + nick + R"(","unsi":")" + std::to_string(coins) + R"(","crs":"12.5")";
    // The range is cut off at the end of the list. Backup("Bravo", 123, 4, 4) takes the vehicles
    // at positions 4 to 7, and the five upgrade kinds of each get the levels 1, 2, 3, 1, 2.
    for (std::size_t i = first; i < first + count && i < ids.size(); ++i) {
        std::string id = std::to_string(ids[i]);
        json += ",\"" + id + "uiP\":\"True\"";
        for (int kind = 0; kind < 5; ++kind) json += ",\"" + id + "u" + std::to_string(kind) + "\":\"" + std::to_string(1 + kind % 3) + "\"";
    }
    return json + "}";
}

// Returns the profile as it reads back after the restore, not the JSON that went in, so that the
// check after a kill compares two results of the same export.
UserSettings::BackupDictionary ProfileAfterRestoring(const std::string& backup) {
    EXPECT_TRUE(UserSettings::RestoreFromJson(backup));
    return UserSettings::ToBackEndDictionary();
}

TEST_F(ProfileTransactionTest, KilledRestoreLeavesTheOldProfileOrTheNewOneWhole) {
    // Alpha owns the first four vehicles and Bravo the next four. With fewer than eight, Bravo's
    // share would be cut short.
    ASSERT_GE(BuyableTanks().size(), 8u);
    const std::string alpha = Backup("Alpha", 4000, 0, 4);
    const std::string bravo = Backup("Bravo", 123, 4, 4);
    const auto alphaProfile = ProfileAfterRestoring(alpha);
    const auto bravoProfile = ProfileAfterRestoring(bravo);
    // If both profiles read back the same, the check could not tell an old profile from a new one.
    ASSERT_NE(alphaProfile, bravoProfile);

    // The file starts out holding Alpha, so a kill before the first restore is finished must also
    // leave one of the two known profiles.
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    ASSERT_TRUE(UserSettings::RestoreFromJson(alpha));
    Preferences::UseInMemory();

    // Each child changes only its own copy of this flag. The parent's stays true, so every child
    // begins with Bravo and then alternates.
    bool toBravo = true;
    KillRepeatedly(
        [&] {
            UserSettings::RestoreFromJson(toBravo ? bravo : alpha);
            toBravo = !toBravo;
        },
        [&] {
            const auto profile = UserSettings::ToBackEndDictionary();
            EXPECT_TRUE(profile == alphaProfile || profile == bravoProfile) << UserSettings::ToJson(profile);
        });
}

// The invariant is that the coins plus the prices of the owned vehicles equal the starting
// balance. With prices 300 and 500 the start is 800, and buying the first leaves 500 + 300. Coins
// taken without the vehicle would give 500, a vehicle without payment 1100.
TEST_F(ProfileTransactionTest, KilledPurchaseNeverTakesTheCoinsWithoutTheVehicleNorTheOtherWay) {
    const std::vector<int> ids = BuyableTanks();
    ASSERT_GE(ids.size(), 2u);
    long long all = 0;
    for (int id : ids) all += TankUpgrades(id).TankPriceCoins();
    // Summed in 64 bits and bounded here, so that the cast to int below cannot overflow.
    ASSERT_LT(all, 2000000000LL);
    const int startCoins = static_cast<int>(all);

    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    UserSettings::Coins(startCoins);
    Preferences::UseInMemory();
    auto& viewer =
        engine::SceneObject::Create(TankViewerControlleruUI::ObjectName).AddComponent<TankViewerControlleruUI>();

    // Like any variable the step changes, this advances in the child's copy only: each new child
    // starts at the first vehicle again, whatever the file already holds.
    std::size_t next = 0;
    KillRepeatedly(
        [&] {
            if (next == ids.size()) {
                // Everything is bought: start over from the same balance, so the child never idles.
                Preferences::RunTransaction([&] {
                    // Removing the purchases and resetting the balance share one transaction,
                    // since a kill between them would break the sum by itself.
                    for (int id : ids) TankUpgrades::DeleteTankPurchase(id);
                    UserSettings::Coins(startCoins);
                });
                next = 0;
            }
            viewer.tankIdInShowRoom = ids[next++];
            viewer.OnClickBuy();
        },
        [&] {
            long long owned = 0;
            for (int id : ids)
                if (TankUpgrades::IsTankPurchased(id)) owned += TankUpgrades(id).TankPriceCoins();
            EXPECT_EQ(UserSettings::Coins() + owned, startCoins);
        });
}

// Every row of the file as a later start reads it, in key order.
std::vector<std::string> FileRows(const fs::path& file) {
    // Reads through a separate read-only connection, so the rows show what is on disk and not what
    // Preferences may hold in memory. A row ('pnkn', 0, 'OldNick') becomes "pnkn=0:OldNick", and
    // the fixed order lets two snapshots be compared with ==.
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + "=" +
                       std::to_string(sqlite3_column_int(s, 1)) + ":" +
                       reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

// From now on the file refuses any write of `key`, as a full disk would refuse the last write of a change.
void RefuseWritesOf(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A write may arrive as an insert or as an update, so both are refused; deletes still pass.
    // RAISE(ABORT) undoes only the failing statement and leaves an open transaction open, so the
    // earlier writes of the same change vanish only if the code under test rolls them back.
    for (const char* when : {"INSERT", "UPDATE"}) {
        std::string sql = std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when + " ON prefs WHEN new.key = '" +
                          key + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
}

TEST_F(ProfileTransactionTest, ChangeTheFileRefusesPartwayLeavesTheWholeOldProfile) {
    struct Case {
        const char* name;
        std::function<std::string()> prepare;  // returns the key the file refuses
        std::function<void()> change;
    };
    const int buyable = BuyableTanks().at(0);
    // Set by the prepare of the last case and used by its change, so that whatever creating the
    // component stores is already part of the snapshot.
    AchievementController* claim = nullptr;
    const Case cases[] = {
        {"restore", [] { return std::string("crs"); },
         [] { EXPECT_FALSE(UserSettings::RestoreFromJson(R"({"pnk":"Newer","unsi":"77","crs":"3.5"})")); }},
        {"first-start grant",
         [] {
             Preferences::DeleteAll();
             return std::string("10101uiP");
         },
         [] { AppManager::ResolveFirstStartEver(); }},
        {"change of user", [] { return std::string("psw"); },
         [] { StartManager::Instance()->ChangeUser("NewNick", "newpass", "new@example.org"); }},
        {"vehicle purchase",
         [&] {
             // Enough to pay for the vehicle with 5 coins left over, so the purchase gets as far
             // as storing the refused key.
             UserSettings::Coins(TankUpgrades(buyable).TankPriceCoins() + 5);
             return TankUpgrades::DaoTankPurchasedKey(buyable);
         },
         [&] {
             auto& viewer = engine::SceneObject::Create("Viewer").AddComponent<TankViewerControlleruUI>();
             viewer.tankIdInShowRoom = buyable;
             viewer.OnClickBuy();
         }},
        {"match results",
         [] {
             UserSettings::XP(10);
             return std::string("unsi");
         },
         [] {
             PlayerStats record;
             record.normalizedBR = 1;
             UserManager::AddGameResults(record);
         }},
        {"rank-up bonus",
         [] {
             UserSettings::Blitzes(0);
             return std::string("unsi");
         },
         [] { PanelUserRankinguUI::SaveNewRankingAndBonusIfAny(100000); }},
        {"achievement claim",
         [&] {
             PropertiesManager::LastAchievementVersion(AchievementController::ActualAchievementVersion);
             PropertiesManager::ActualOrder(3);
             PropertiesManager::ActualStep(5);
             claim = &engine::SceneObject::Create("Claim").AddComponent<AchievementController>();
             return std::string("unsi");
         },
         [&] { claim->ResetAchievement(); }},
    };
    const fs::path file = dir / "preferences.sqlite";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The triggers are stored in the database file itself, so each case needs a new one.
        fs::remove_all(dir);
        ASSERT_TRUE(Preferences::OpenFile(dir.string()));
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        Preferences::SetString("pnkn", "OldNick");
        Preferences::SetString("mail", "old@example.org");
        DaoManagerEncrypted().WriteString("psw", "oldpass");
        UserSettings::PlayerName("OldNick");
        // The order matters: prepare stores the starting state, a frame lets it settle, the
        // snapshot is taken, and only then are writes of the key refused.
        const std::string refused = c.prepare();
        RunFrames(1);
        const int coins = UserManager::Coins();
        const std::vector<std::string> before = FileRows(file);
        RefuseWritesOf(file, refused);
        log->Clear();

        c.change();
        // Proves that the change got as far as the refused write. Without this, a change that
        // stored nothing would pass the comparison below.
        EXPECT_TRUE(log->ContainsSubstring("Preferences: could not store key '" + refused + "'")) << "never reached";
        EXPECT_EQ(FileRows(file), before);
        // The rows cover the file; this covers the balance the running game reports, which must
        // not keep the failed change either.
        EXPECT_EQ(UserManager::Coins(), coins);
        Preferences::UseInMemory();
    }
}

} // namespace
} // namespace zv
