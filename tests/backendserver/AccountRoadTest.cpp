/*
 * Drives the game's request layer against a backend running as a separate process, then checks
 * what that process stored. The fixture creates the account straight in the store, starts the
 * program on the same data folder, points the game's settings at the port it was given and signs
 * the player in through preferences. The test sends a batch of requests, runs frames until the
 * backend's output names each endpoint, and then reads the store file. Results are seen in three
 * places: the process output, the game's log and the store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "BackendProcess.h"
#include "ProgramRunner.h"
#include "StoreTest.h"
#include "backend/BackEndManager.h"
#include "backendserver/AccountRecordStore.h"
#include "engine/Settings.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/Encryptor.h"
#include "profile/PropertiesManager.h"

namespace zv::backendserver {
namespace {

using test::BackendProcess;

constexpr const char* kPassword = "rex-pass-123";

// The game's own request layer against the built zelvantor-backend on loopback, signed in as Rex;
// the test reads the program's store file beside it.
class AccountRoadTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The store keeps a digest of the nick encrypted with the password, so this account
        // matches the game's requests as long as both use kPassword.
        ASSERT_TRUE(store->CreateAccount("Rex", DigestOf(Encryptor(kPassword).Encrypt("Rex"))));
        records = std::make_unique<AccountRecordStore>(*store);
        const std::string portFile = (folder / "port").string();
        // Port 0 lets the system pick a free port, which the program writes to the port file. The
        // file is read after the output says the server is listening.
        server = std::make_unique<BackendProcess>(
            std::vector<std::string>{"--port", "0", "--port-file", portFile, "--data", folder.string()}, folder / "backend.out");
        ASSERT_TRUE(test::WaitInRealTime([&] { return server->Output().find("Listening on") != std::string::npos; },
                                         10 * test::ProgramTimeStretch()));
        // Stays 0 if the file is missing or holds no number, and the check below then ends the
        // set-up.
        int port = 0;
        std::ifstream(portFile) >> port;
        ASSERT_GT(port, 0);
        platform::Preferences::SetString("pnkn", "Rex");
        platform::Preferences::SetString("mail", "rex@example.org");
        DaoManagerEncrypted().WriteString("psw", kPassword);
        PropertiesManager::PlayerName("Rex");
        engine::Settings::Set("backend-url", "http://127.0.0.1:" + std::to_string(port) + "/");
        engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        BackEndManager::IsReady(true);
        manager = BackEndManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        // The child process goes first, then records, which was built on *store, and last whatever
        // the base class tears down.
        server.reset();
        records.reset();
        StoreTest::TearDown();
    }
    // Runs frames until the backend has logged its answer to every endpoint.
    bool Answered(const std::vector<std::string>& endpoints) {
        return RunUntil(
            [&] {
                const std::string served = server->Output();
                // The space after the name ends the match, so a longer name that begins the same
                // way does not count as an answer.
                for (const std::string& e : endpoints)
                    if (served.find("Backend: " + e + " ") == std::string::npos) return false;
                return true;
            },
            20 * test::ProgramTimeStretch(), 0.0f);
    }

    std::unique_ptr<AccountRecordStore> records;
    std::unique_ptr<BackendProcess> server;
    BackEndManager* manager = nullptr;
};

// The twenty calls below pair with the twenty names in endpoints. A call added without its
// endpoint would not be waited for, and the store could be read before its write.
TEST_F(AccountRoadTest, TheGamesOwnGarageAndAccountRequestsAreStoredAndNoneIsRefused) {
    ASSERT_TRUE(store->SetCoins("Rex", 4000));
    PropertiesManager::HelpHand(6);
    PropertiesManager::LastNewsDateHour(2018090301);
    PropertiesManager::SocialAccountId("g-rex");
    manager->IsUploadUpgradesToBackend = false;
    manager->UploadSetup();
    manager->UploadSetupBlaster();
    manager->UploadTankUpgrades(10101);
    manager->SaveTapPointer();
    manager->SaveGold(40);
    manager->SavePlatinumBattles("3");
    manager->ChangeEmail("New@example.org");
    manager->UploadClickToAds();
    manager->SendFacebook();
    manager->UploadNews();
    manager->MigrateToSocial(1);
    manager->PurchaseBooster(2, 10101);
    manager->PurchaseTank(10102);
    manager->ChangeUserAccount("ADS Coins", 100);
    manager->BackEndAnalytics("Bad Ping");
    manager->LogDebugNet("room-1", "Rex", "Max", 2, "Max ActualHp:12", "3 : 2", true, false);
    manager->StartRoutine(manager->PostDeveloperLog("developer line"));
    manager->GetLastGameCodeVersion();
    manager->SendUserInfo();
    manager->ForgotPassword("Rex", "rex@example.org");
    const std::vector<std::string> endpoints = {
        "UploadSetup.php", "UploadSetupBlaster.php", "TankUpgrades.php", "SaveTapPointer.php", "SaveGold.php",
        "SavePlatinumBattles.php", "ChangeEmail.php", "ClickAds.php", "PostFacebook.php", "PostNews.php",
        "MigrateToGoogle.php", "PurchaseBooster.php", "PurchaseTank.php", "ChangeAccountPrice.php", "Analytics.php",
        "LogDebugNet.php", "BackEndLog.php", "LastVersion.php", "SendUserInfo.php", "ForgotPassword.php"};
    ASSERT_TRUE(Answered(endpoints)) << server->Output();
    const std::string served = server->Output();
    EXPECT_EQ(served.find("refused"), std::string::npos) << served;
    EXPECT_EQ(served.find("no such request"), std::string::npos) << served;
    EXPECT_EQ(served.find(kPassword), std::string::npos) << served;
    // A request that fails is logged by the game as its endpoint followed by " error:" and the
    // status, so this catches refusals seen from the game's side.
    for (const std::string& line : log->Texts()) EXPECT_EQ(line.find(" error:"), std::string::npos) << line;
    for (const char* kind : {"UploadSetup.php", "UploadSetupBlaster.php", "SaveTapPointer.php", "SaveGold.php",
                             "SavePlatinumBattles.php", "ChangeEmail.php", "ClickAds.php", "PostFacebook.php"})
        EXPECT_TRUE(records->Record("Rex", kind)) << kind;
    EXPECT_EQ(records->Record("Rex", "SaveTapPointer.php"), "heha=6\n");
    // The vehicle id is part of the record's kind, encrypted with the password: it is the 10101
    // given to UploadTankUpgrades.
    EXPECT_TRUE(records->Record("Rex", "TankUpgrades.php " + Encryptor(kPassword).Encrypt("10101")));
    EXPECT_EQ(records->SocialLinkOwner("g-rex"), "Rex");
    EXPECT_EQ(records->PurchaseCount("Rex", "vehicle"), 1);
    EXPECT_EQ(records->CoinChangeCount("Rex"), 1);
    // From 4000 the whole batch takes a net 1500.
    EXPECT_EQ(store->Coins("Rex"), 2500);
}

} // namespace
} // namespace zv::backendserver
