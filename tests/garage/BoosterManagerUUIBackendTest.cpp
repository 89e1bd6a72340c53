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
// itself and schedules the account backup.
class BoosterManagerUUIBackendTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        backend.Script("UploadUserData.php", FixtureReply::Ok("OK"));
        backend.Script("PurchaseBooster.php", FixtureReply::Ok("OK"));
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "rex-pass-123");
        PropertiesManager::PlayerName("Rex");
        TankUpgrades(10101).PurchaseTank();
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        ASSERT_TRUE(Await([&] { return log->ContainsSubstring("LogIn results.text: "); }));
        BackEndManager::IsReady(true);
        BackEndManager::Instance()->IsBestBackupUploaded = true;
        backend.ClearRequests();
    }
    bool Await(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }
    static void Record(const std::string& text) {
        UserSettings::Instance().daoManager.WriteString(BoosterManagerUUI::DaoKey(10101), text);
    }

    BackendFixture backend;
};

TEST_F(BoosterManagerUUIBackendTest, MatchStartRefillIsPaidOnceReportedOnceAndBackedUpFiveSecondsLater) {
    Record("0,1,0,0/1/0,1,0,0");
    PropertiesManager::Coins(10000);
    BoosterManagerUUI(10101).ConsumeAndAutoRefillAll();
    EXPECT_EQ(PropertiesManager::Coins(), 7900);
    EXPECT_EQ(BoosterManagerUUI(10101).RecordText(), "0,1,0,0/1/0,1,0,0");

    ASSERT_TRUE(Await([&] { return backend.Count("PurchaseBooster.php") == 1; }));
    const RecordedRequest report = backend.Requests("PurchaseBooster.php")[0];
    EXPECT_EQ(report.Field("booster"), "1");
    EXPECT_EQ(report.Field("tank"), "10101");
    RunFor(4.0);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
    RunFor(1.5);
    ASSERT_TRUE(Await([&] { return backend.Count("UploadUserData.php") == 1; }));
    EXPECT_EQ(backend.Requests("UploadUserData.php")[0].Field("coins"), "7900");
    RunFor(10);
    EXPECT_EQ(backend.Count("PurchaseBooster.php"), 1);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 1);
}

TEST_F(BoosterManagerUUIBackendTest, RefillWithTooFewCoinsReportsNothing) {
    Record("0,1,0,0/1/0,1,0,0");
    PropertiesManager::Coins(2099);
    BoosterManagerUUI(10101).ConsumeAndAutoRefillAll();
    EXPECT_EQ(PropertiesManager::Coins(), 2099);
    EXPECT_EQ(BoosterManagerUUI(10101).RecordText(), "0,0,0,0//0,1,0,0");
    RunFor(7);
    RunFrames(3);
    EXPECT_EQ(backend.Count("PurchaseBooster.php"), 0);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
}

} // namespace
} // namespace zv::test
