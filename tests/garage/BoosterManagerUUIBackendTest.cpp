/*
 * Runs the match-start booster refill against a scripted backend and checks the local record and
 * coins together with the requests that go out. SetUp brings up the menu scene for a player
 * account; each test then writes a record, sets the coins, calls ConsumeAndAutoRefillAll() and
 * counts requests by script name. The suite is instantiated over BackendKinds(), so the same
 * expectations hold for each kind.
 */
#include "garage/BoosterManagerUUI.h"

#include "BackendFixture.h"
#include "EngineTest.h"
#include "backend/BackEndManager.h"
#include "engine/Scene.h"
#include "garage/TankUpgrades.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

// A signed-in player in the real menu scene with its backend client ready, so a purchase reports
// itself and schedules the account backup; the backend takes both for his account. The sign-in is
// refused so that its own road stays out of the counts.
class BoosterManagerUUIBackendTest : public EngineTest, public OnBothBackends {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        backend.ServeChat();
        backend.AddCheckAccount("Rex", "rex-pass-123");
        backend.SeedCoins("Rex", 10000);
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "rex-pass-123");
        PropertiesManager::PlayerName("Rex");
        TankUpgrades(10101).PurchaseTank();
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        // The sign-in answer has to be in before the ready flag is forced below, and the requests
        // are cleared last so that start-up traffic is not counted by a test.
        ASSERT_TRUE(Await([&] { return log->ContainsSubstring("LogIn results.text: "); }));
        BackEndManager::IsReady(true);
        BackEndManager::Instance()->IsBestBackupUploaded = true;
        backend.ClearRequests();
    }
    bool Await(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }
    static void Record(const std::string& text) {
        UserSettings::Instance().daoManager.WriteString(BoosterManagerUUI::DaoKey(10101), text);
    }

    BackendFixture backend{TestBackendKind()};
};

TEST_P(BoosterManagerUUIBackendTest, MatchStartRefillIsPaidOnceReportedOnceAndBackedUpFiveSecondsLater) {
    Record("0,1,0,0/1/0,1,0,0");
    PropertiesManager::Coins(10000);
    BoosterManagerUUI(10101).ConsumeAndAutoRefillAll();
    // Slot 2 holds id 1 with its refill on. It is used up and bought again for 2100, so 7900 coins
    // remain and the record reads as it did before.
    EXPECT_EQ(PropertiesManager::Coins(), 7900);
    EXPECT_EQ(BoosterManagerUUI(10101).RecordText(), "0,1,0,0/1/0,1,0,0");

    ASSERT_TRUE(Await([&] { return backend.Count("PurchaseBooster.php") == 1; }));
    // The backend took the price from the balance it holds.
    EXPECT_TRUE(backend.BackendLogged("Backend: PurchaseBooster.php booster 1 for Rex"));
    const RecordedRequest report = backend.Requests("PurchaseBooster.php")[0];
    EXPECT_EQ(report.Field("booster"), "1");
    EXPECT_EQ(report.Field("tank"), "10101");
    RunFor(4.0);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
    // Together with the 4 seconds above this makes 5.5, just past the five-second delay.
    RunFor(1.5);
    ASSERT_TRUE(Await([&] { return backend.Count("UploadUserData.php") == 1; }));
    EXPECT_EQ(backend.Requests("UploadUserData.php")[0].Field("coins"), "7900");
    RunFor(10);
    EXPECT_EQ(backend.Count("PurchaseBooster.php"), 1);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 1);
}

TEST_P(BoosterManagerUUIBackendTest, RefillWithTooFewCoinsReportsNothing) {
    Record("0,1,0,0/1/0,1,0,0");
    PropertiesManager::Coins(2099);
    BoosterManagerUUI(10101).ConsumeAndAutoRefillAll();
    EXPECT_EQ(PropertiesManager::Coins(), 2099);
    // One coin short of 2100, the booster is still used up and leaves the owned list, but the
    // refill flag stays on for the next match.
    EXPECT_EQ(BoosterManagerUUI(10101).RecordText(), "0,0,0,0//0,1,0,0");
    // Longer than the backup delay, so a count of zero means that no upload was scheduled.
    RunFor(7);
    RunFrames(3);
    EXPECT_EQ(backend.Count("PurchaseBooster.php"), 0);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, BoosterManagerUUIBackendTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
