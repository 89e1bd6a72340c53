/*
 * Runs the manager's purchase and balance reports against a local backend fixture and checks the
 * form fields sent, the log lines written and the error bits left behind. The shared setup stores
 * a nickname and password, then adds the manager to a live engine object. A test scripts a reply
 * for an endpoint, starts the report, pumps frames until the expected log line appears, and then
 * reads back the recorded request. That wait has to come first, because requests finish
 * asynchronously.
 */
#include "backend/BackEndManager.h"

#include <functional>
#include <string>
#include <vector>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "engine/SceneObject.h"
#include "garage/TankUpgrades.h"
#include "menu/AchievementController.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

using platform::Preferences;

// The setup stores this same value as the player's password and the tests decipher with it, so
// both uses must stay on the one constant.
constexpr const char* kPassword = "pw-purchase-1";

class BackEndManagerPurchaseTest : public EngineTest {
protected:
    // The base setup comes first because the engine and log used below belong to it. The fixture,
    // nickname and password are in place before the component is added, so whatever it reads while
    // starting already finds them.
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", kPassword);
        b = &engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        RunFrames(1);
    }
    // Real time passes for the socket while game time stands still, so no retry runs meanwhile.
    bool Deliver(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }

    BackendFixture backend;
    BackEndManager* b = nullptr;
};

// The four plain reports: their fields in order, numbers in plain decimal, and their log lines.
TEST_F(BackEndManagerPurchaseTest, PlainReportsSendTheirFieldsInOrderAndLogTheReply) {
    // One row per report. The field and value pair names the single field whose content differs
    // between reports; the nickname, its enciphered copy and the version are checked for all rows
    // alike.
    struct Case {
        std::string endpoint;
        std::function<void()> start;
        std::vector<std::string> names;
        std::string field, value;
        std::string savedLine;  // "" = no saved line
        std::string resultLine;
    };
    const std::vector<Case> cases = {
        {"PurchaseBooster.php", [&] { b->PurchaseBooster(5, 10101); },
         {"nick", "nickcr", "ver", "booster", "tank"}, "booster", "5", "", "PurchaseBooster.php result:OK"},
        {"SaveCoins.php", [&] { b->SaveCoins(-12); }, {"nick", "nickcr", "coins", "ver"}, "coins", "-12",
         "Coins savedOK", ""},
        {"SaveGold.php", [&] { b->SaveGold(340); }, {"nick", "nickcr", "gold", "ver"}, "gold", "340",
         "Gold savedOK", ""},
        // The count goes out as the caller wrote it.
        {"SavePlatinumBattles.php", [&] { b->SavePlatinumBattles("07"); }, {"nick", "nickcr", "battles", "ver"},
         "battles", "07", "Platinum battles saved", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint);
        backend.Script(c.endpoint, FixtureReply::Ok("OK"));
        c.start();
        // A row without a saved line waits for its result line instead, as the booster report
        // does.
        const std::string line = c.savedLine.empty() ? c.resultLine : c.savedLine;
        ASSERT_TRUE(Deliver([&] { return log->Contains(line); }));
        auto seen = backend.Requests(c.endpoint);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].FieldNames(), c.names);
        EXPECT_EQ(seen[0].Field("nick"), "Rex");
        // The enciphered nickname is compared after deciphering, so the test does not depend on
        // the exact cipher text.
        EXPECT_EQ(BackendFixture::Decipher(kPassword, seen[0].Field("nickcr")), "Rex");
        EXPECT_EQ(seen[0].Field("ver"), "233");
        EXPECT_EQ(seen[0].Field(c.field), c.value);
    }
    // The booster report carries two arguments but a row has room for one, so the vehicle id is
    // checked separately here.
    EXPECT_EQ(backend.Requests("PurchaseBooster.php")[0].Field("tank"), "10101");
    EXPECT_EQ(b->transmissionError, 0);
}

// Only the vehicle purchase asks for a retry; the others leave an error line and nothing else.
TEST_F(BackEndManagerPurchaseTest, FailedPlainReportsOnlyLogAnError) {
    backend.Script("PurchaseBooster.php", FixtureReply::Status(500));
    backend.Script("SaveCoins.php", FixtureReply::Status(500));
    backend.Script("SaveGold.php", FixtureReply::Status(500));
    backend.Script("SavePlatinumBattles.php", FixtureReply::Dropped());
    // All four reports start before the first wait, so they are in flight together and the checks
    // must not assume an order of replies.
    b->PurchaseBooster(7, 10102);
    b->SaveCoins(100);
    b->SaveGold(3);
    b->SavePlatinumBattles("2");
    // The result line is written on failure too. This scripted 500 has no body, so nothing follows
    // the colon, whereas a reply of OK gives "result:OK".
    ASSERT_TRUE(Deliver([&] { return log->Contains("PurchaseBooster.php result:"); }));
    ASSERT_TRUE(Deliver([&] { return log->ContainsSubstring("COINS NOT SAVED: ") &&
                                     log->ContainsSubstring("GOLD NOT SAVED: ") &&
                                     log->ContainsSubstring("PLATINUM BATTLES NOT SAVED: "); }));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "PurchaseBooster.php error:500 Internal Server Error"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "COINS NOT SAVED: 500 Internal Server Error"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "GOLD NOT SAVED: 500 Internal Server Error"));
    // These absence checks mean something only after the waits above, once the failure lines show
    // that the three saves have ended.
    EXPECT_FALSE(log->ContainsSubstring("Coins saved"));
    EXPECT_FALSE(log->ContainsSubstring("Gold saved"));
    EXPECT_FALSE(log->ContainsSubstring("Platinum battles saved"));
    // A dropped connection brings no HTTP status, so only the start of this line is fixed, unlike
    // the 500 lines above.
    EXPECT_TRUE(log->ContainsSubstring("PLATINUM BATTLES NOT SAVED: "));
    EXPECT_EQ(b->transmissionError, 0);
}

TEST_F(BackEndManagerPurchaseTest, VehiclePurchaseReportEnciphersItsValuesInOrder) {
    backend.Script("PurchaseTank.php", FixtureReply::Ok("OK"));
    // Mixed case on purpose: the address is expected in lower case once deciphered.
    Preferences::SetString("mail", "Pilot@Example.ORG");
    PropertiesManager::Coins(4321);
    b->PurchaseTank(10205);
    ASSERT_TRUE(Deliver([&] { return log->Contains("Purchase tank OK"); }));
    auto seen = backend.Requests("PurchaseTank.php");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].FieldNames(),
              (std::vector<std::string>{"nick", "coin", "tank", "mail", "ver", "nickcr", "acty"}));
    EXPECT_EQ(seen[0].Field("nick"), "Rex");
    // Coins, vehicle id, mail and the nickname copy travel enciphered, while nick, ver and acty
    // are compared as plain text.
    EXPECT_EQ(BackendFixture::Decipher(kPassword, seen[0].Field("coin")), "4321");
    EXPECT_EQ(BackendFixture::Decipher(kPassword, seen[0].Field("tank")), "10205");
    EXPECT_EQ(BackendFixture::Decipher(kPassword, seen[0].Field("mail")), "pilot@example.org");
    EXPECT_EQ(BackendFixture::Decipher(kPassword, seen[0].Field("nickcr")), "Rex");
    EXPECT_EQ(seen[0].Field("ver"), "233");
    EXPECT_EQ(seen[0].Field("acty"), "0");
    EXPECT_EQ(b->transmissionError, 0);
}

// The whole-account upload of the retry carries the owned vehicles instead of this request.
TEST_F(BackEndManagerPurchaseTest, FailedVehiclePurchaseReportAsksForTheAccountUpload) {
    backend.Script("PurchaseTank.php", FixtureReply::Status(500, "down"));
    // Another error bit is set beforehand so the test can tell adding a bit from overwriting the
    // whole value.
    b->transmissionError = BackEndManager::bestBackupError;
    b->PurchaseTank(10205);
    // Matches on the prefix only, since the text after it depends on the failed reply.
    ASSERT_TRUE(Deliver([&] { return log->ContainsSubstring("Purchase tank "); }));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "PurchaseTank.php error:500 Internal Server Error"));
    // Both bits must be present: a plain assignment in the failure path would lose the earlier
    // backup error and its retry.
    EXPECT_EQ(b->transmissionError, BackEndManager::bestBackupError | BackEndManager::purchaseTankError);
}

// A vehicle-count task takes the number owned from the reply; a task of another kind is left alone.
TEST_F(BackEndManagerPurchaseTest, PurchaseReplyStepsOnlyAVehicleCountAchievement) {
    backend.Script("PurchaseTank.php", FixtureReply::Ok("OK"));
    PropertiesManager::LastAttributesWrited(true);
    PropertiesManager::FullUpgradeWrited(true);
    PropertiesManager::LastAchievementVersion(AchievementController::ActualAchievementVersion);
    PropertiesManager::ActualOrder(3);
    PropertiesManager::LastUsedID(2);
    auto& achievements = engine().CreateObject(AchievementController::Panel_name).AddComponent<AchievementController>();
    // Two vehicles are marked as bought, which is where the 2 expected at the end comes from.
    TankUpgrades(10101).PurchaseTestTank();
    TankUpgrades(10102).PurchaseTestTank();
    // Reset after the purchases, so that a step seen later can only come from the replies.
    PropertiesManager::ActualStep(0);

    // Battles fought since the task's last check: a step of 5 for a battles task, were it asked.
    UserSettings::SaveTankStats(10101, "01.01.2020,10:00,01.01.2020,10:00,5,0,0,0");
    // With the last count at 0, the 5 battles stored above would give 5 - 0 = 5, so a wrongly
    // stepped battles task could not pass as 0.
    PropertiesManager::LastBattlesCount(0);
    achievements.actual_achievement_type = AchievementType::Battles;
    b->PurchaseTank(10102);
    ASSERT_TRUE(Deliver([&] { return log->Count("Purchase tank OK") == 1; }));
    EXPECT_EQ(PropertiesManager::ActualStep(), 0);

    achievements.actual_achievement_type = AchievementType::TankCount;
    b->PurchaseTank(10102);
    // Waits for a second occurrence, because the line from the first purchase is still in the log
    // and a plain search would succeed at once.
    ASSERT_TRUE(Deliver([&] { return log->Count("Purchase tank OK") == 2; }));
    EXPECT_EQ(PropertiesManager::ActualStep(), 2);
}

} // namespace
} // namespace zv::test
