/*
 * Drives BackEndManager inside the real menu scene against scripted HTTP replies and checks what
 * it sends and what it does to the stored profile. The fixture scripts the replies, loads the
 * scene and waits for the login to be refused. A test then scripts its own endpoint, starts an
 * operation, waits for the request or a log line, and reads the recorded fields, preferences and
 * counters. The tests lean on shared state: the stored nick and password, the IsBestBackupUploaded
 * flag and the menu's RefreshCount. Timer tests also depend on game time moving only when they ask
 * for it.
 */
#include "backend/BackEndManager.h"

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "../support/WindowProbe.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "garage/TankUpgrades.h"
#include "menu/BottomPanelController.h"
#include "menu/MenuManager.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/Encryptor.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

using platform::Preferences;

// Doubles as the cipher key: stored under "psw", it is what the sealed fields are deciphered with
// here, and replies meant to be readable are encrypted with it.
constexpr const char* kPassword = "rex-pass-123";

// A signed-in returning player in the real menu scene, its login refused quietly so that each
// test starts the sync or upload it looks at.
class BackupTest : public EngineTest {
protected:
    // The replies and the stored account must be in place before LoadScene, because the scene
    // starts the login by itself.
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        backend.Script("UploadUserData.php", FixtureReply::Ok("OK"));
        Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", kPassword);
        PropertiesManager::PlayerName("Rex");
        UserManager::Coins(777);
        TankUpgrades(10101).PurchaseTank();
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        // Waiting for the logged result gets the scene's own login out of the way, so tests that
        // count LogIn.php requests start from a settled number.
        ASSERT_TRUE(Await([&] { return log->ContainsSubstring("LogIn results.text: "); }));
        b = BackEndManager::Instance();
        BackEndManager::IsReady(true);
    }
    // The zero step leaves game time standing still while the HTTP traffic proceeds. The delay
    // tests rely on this: waiting for a reply must not use up seconds they count with RunFor.
    bool Await(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }

    BackendFixture backend;
    BackEndManager* b = nullptr;
};

TEST_F(BackupTest, ReturningPlayersBestBackupIsRestoredOnceAndTheMenusRefresh) {
    // The server's backup: another device's profile of this account.
    UserManager::Coins(9000);
    // The backup is made by turning the local profile into the other device's, serializing it, and
    // then rolling the local one back. The rollback has to come after ToJson, or the backup would
    // equal the local state and the test would prove nothing.
    PropertiesManager::PlayerName("Restored");
    TankUpgrades(10102).PurchaseTank();
    const std::string backup = UserSettings::ToJson(UserSettings::ToBackEndDictionary());
    UserManager::Coins(777);
    PropertiesManager::PlayerName("Rex");
    // Takes back the purchase of tank 10102, so that finding it purchased later can only come from
    // the restore. The cache reset that follows keeps values read earlier from hiding the changed
    // preferences.
    Preferences::DeleteKey("10102uiP");
    PropertiesManager::ResetCache();
    // Encrypted under the account's own password, since that is the key the client has for opening
    // it.
    backend.Script("IsBetterBackup.php", FixtureReply::Ok(Encryptor(kPassword).Encrypt(backup)));

    // Read right before the sync, so that refreshes from loading the scene are not taken for the
    // restore's.
    const int refreshes = MenuManager::Instance()->RefreshCount;
    b->SyncWithBackend();
    ASSERT_TRUE(Await([&] { return b->IsBestBackupUploaded; }));
    RunFrames(1);
    EXPECT_EQ(UserManager::Coins(), 9000);
    EXPECT_TRUE(TankUpgrades::IsTankPurchased(10102));
    // Tank 10101 was already owned when the backup was serialized, so the backup contains it too.
    EXPECT_TRUE(TankUpgrades::IsTankPurchased(10101));
    EXPECT_EQ(Preferences::GetString("pnkn"), "Restored");
    EXPECT_GT(MenuManager::Instance()->RefreshCount, refreshes);
    // A restore must not send the profile straight back, and the start of the plain backup text
    // must not turn up in the log.
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
    EXPECT_FALSE(log->ContainsSubstring(backup.substr(0, 20)));

    // The question carries every progress value enciphered under the account key.
    auto question = backend.Requests("IsBetterBackup.php")[0];
    // Comparing whole vectors pins the order of the fields as well as their names.
    EXPECT_EQ(question.FieldNames(), (std::vector<std::string>{"ni", "acty", "rabl", "mail", "unsi", "uesa", "prt",
                                                               "tupg", "nicr", "platbat", "plac", "plachours", "ver"}));
    // The question is built before the reply is applied, so it carries the 777 coins of the local
    // profile and not the restored 9000.
    EXPECT_EQ(BackendFixture::Decipher(kPassword, question.Field("unsi")), "777");
    EXPECT_EQ(BackendFixture::Decipher(kPassword, question.Field("plac")), "0");

    // A second sync in the process sends nothing.
    b->SyncWithBackend();
    // A few frames give an unwanted request the chance to start before its absence is checked.
    RunFrames(3);
    EXPECT_EQ(backend.Count("IsBetterBackup.php"), 1);
}

// From 10:00 to 10:30 the next day is 24.5 hours, which is sent as 25. Without premium the same
// dates give 0. A start that is no date also gives 0 and leaves a log entry. The parameters are
// built directly, with no request sent.
TEST_F(BackupTest, PremiumPeriodTravelsInWholeHoursRoundedUp) {
    struct Case {
        bool premium;
        const char* start;
        const char* end;
        const char* hours;
        bool logged;
    } cases[] = {{true, "2026-12-01 10:00", "2026-12-02 10:30", "25", false},
                 {false, "2026-12-01 10:00", "2026-12-02 10:30", "0", false},
                 {true, "soon", "2026-12-02 10:30", "0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Emptied for each case, so that the check for the log entry sees this case alone.
        log->Clear();
        PropertiesManager::IsPlatinum(c.premium);
        PropertiesManager::StartPlatinum(c.start);
        PropertiesManager::EndPlatinum(c.end);
        BackEndManager::PostParams p = b->GetPostParamsBestBackup();
        std::string sealed;
        for (auto& [name, value] : p.GetParams())
            if (name == "plachours") sealed = value;
        EXPECT_EQ(BackendFixture::Decipher(kPassword, sealed), c.hours);
        EXPECT_EQ(log->ContainsSubstring("Premium period unreadable"), c.logged);
    }
}

// The three replies fail at different stages: text that is not base64, a cipher made with another
// key, and a text that opens correctly but holds a JSON array instead of a profile object.
TEST_F(BackupTest, BackupThatIsNoProfileChangesNothingButStillRefreshes) {
    const std::string replies[] = {"not-base64-at-all", Encryptor("another-key").Encrypt("{\"pnk\":\"Eve\"}"),
                                   Encryptor(kPassword).Encrypt("[1,2,3]")};
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply);
        // Cleared before each round so that the sync asks again, whatever the previous round left
        // in the flag.
        b->IsBestBackupUploaded = false;
        backend.Script("IsBetterBackup.php", FixtureReply::Ok(reply));
        const int refreshes = MenuManager::Instance()->RefreshCount;
        b->SyncWithBackend();
        // Once by the refresh itself and once by the vehicle put back on the main-menu stand.
        ASSERT_TRUE(Await([&] { return MenuManager::Instance()->RefreshCount == refreshes + 2; }));
        EXPECT_EQ(UserManager::Coins(), 777);
        EXPECT_EQ(Preferences::GetString("pnkn"), "Rex");
        EXPECT_TRUE(TankUpgrades::IsTankPurchased(10101));
    }
    // Checked after all three rounds: an unusable backup must not lead to the local profile being
    // uploaded in its place.
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
}

TEST_F(BackupTest, FailedQuestionIsRetriedFiveSecondsApartUntilTheLimit) {
    // This one scripted reply answers every question of the test, so the first attempt and the
    // retries all fail.
    backend.Script("IsBetterBackup.php", FixtureReply::Status(500));
    b->IsBestBackupUploaded = false;
    const int refreshes = MenuManager::Instance()->RefreshCount;
    b->SyncWithBackend();
    ASSERT_TRUE(Await([&] { return b->transmissionError == BackEndManager::bestBackupError; }));
    // The loop acts at most once per 5 s of game time, counted from the start.
    for (int retry = 1; retry <= 4; ++retry) {
        // The span is computed from the absolute clock, so small overruns do not add up. For retry
        // 1 it runs to 4.8 s, where still one request is counted, and the 0.4 s below passes the 5
        // s mark. Retry 2 does the same around 10 s.
        RunFor(5.0 * retry - 0.2 - engine::Time::TimeSinceStart());
        EXPECT_EQ(backend.Count("IsBetterBackup.php"), retry);
        RunFor(0.4);
        ASSERT_TRUE(Await([&] { return backend.Count("IsBetterBackup.php") == retry + 1; }));
        // The request being counted does not mean its reply was handled. Waiting for the log line
        // as well makes sure the failure is registered before the clock moves on to the next
        // retry.
        ASSERT_TRUE(Await([&] { return log->CountSubstring("GetNewBestBackup text lenght") == retry + 1; }));
    }
    // The fifth failure is past the limit: no retry, the menus refresh, nothing is uploaded.
    RunFor(12);
    // Five is the first question plus four retries. The 12 seconds run from about 20.2 s to 32.2 s
    // and so pass the marks at 25 s and 30 s, where a further retry would have shown.
    EXPECT_EQ(backend.Count("IsBetterBackup.php"), 5);
    EXPECT_FALSE(b->IsBestBackupUploaded);
    // Once by the refresh itself and once by the vehicle put back on the main-menu stand.
    EXPECT_EQ(MenuManager::Instance()->RefreshCount, refreshes + 2);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
    EXPECT_TRUE(log->Contains("Post user info before GetNewBestBackup"));
}

// An empty reply means there is no better backup. On a resume it only ends the resume state: the
// menus are not refreshed, unlike after an unreadable backup.
TEST_F(BackupTest, ResumeAfterALongPauseWithNoBackupUploadsNothing) {
    backend.Script("IsBetterBackup.php", FixtureReply::Ok(""));
    b->IsBestBackupUploaded = false;
    // Set by hand to stand for the resume. It falls again once the answer has been handled, which
    // is what the wait below watches.
    b->IsReturnFromBackground = true;
    const int refreshes = MenuManager::Instance()->RefreshCount;
    b->SyncWithBackend();
    ASSERT_TRUE(Await([&] { return !b->IsReturnFromBackground; }));
    RunFrames(3);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
    EXPECT_EQ(MenuManager::Instance()->RefreshCount, refreshes);
}

TEST_F(BackupTest, AccountStateUploadCarriesTheProfileBackup) {
    Preferences::SetString("mail", "Rex@Example.org");
    b->IsBestBackupUploaded = true;
    b->BackupAccount();
    ASSERT_TRUE(Await([&] { return backend.Count("UploadUserData.php") == 1; }));
    auto upload = backend.Requests("UploadUserData.php")[0];
    EXPECT_EQ(upload.FieldNames(), (std::vector<std::string>{"vc", "id", "did", "mac", "nick", "coins", "marketId", "ver",
                                                             "nickcr", "email", "acty", "cs"}));
    EXPECT_EQ(upload.Field("nick"), "Rex");
    EXPECT_EQ(upload.Field("coins"), "777");
    // The address is stored with capitals and sent in lower case, sealed under the password.
    EXPECT_EQ(BackendFixture::Decipher(kPassword, upload.Field("email")), "rex@example.org");
    // Nothing changes the profile after the upload, so serializing it again must give the very
    // text that was sealed.
    EXPECT_EQ(BackendFixture::Decipher(kPassword, upload.Field("cs")),
              UserSettings::ToJson(UserSettings::ToBackEndDictionary()));
}

// The delay runs from the first call. The calls come at 0, 1 and 2 s, nothing is sent by 3 s, and
// the upload is out at 5.2 s. Had later calls restarted the wait, it would be due at 7 s.
TEST_F(BackupTest, DelayedBackupsWithinFiveSecondsGiveOneUpload) {
    b->IsBestBackupUploaded = true;
    for (int i = 0; i < 3; ++i) {
        b->BackupAccountDelayed();
        RunFor(1.0);
    }
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
    RunFor(2.2);
    ASSERT_TRUE(Await([&] { return log->Contains("Upload user data:OK"); }));
    // Long enough for uploads of the second and third call to show, had they been queued
    // separately.
    RunFor(10);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 1);

    // An upload now cancels the pending one.
    b->BackupAccountDelayed();
    RunFor(1.0);
    // Sent 1 s into the delay. The 6 s run afterwards goes past the moment the delayed upload was
    // due, so a count of 2 shows that it was dropped.
    b->BackupAccount();
    ASSERT_TRUE(Await([&] { return backend.Count("UploadUserData.php") == 2; }));
    ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
    RunFor(6);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 2);
}

// With the flag down, Play does not start but leaves a waiting window. The answered upload then
// presses Play on the player's behalf.
TEST_F(BackupTest, UploadAnsweredPressesPlayThatWaitedForTheLogin) {
    b->IsBestBackupUploaded = false;
    BottomPanelController* bottom = engine::FindObjectOfType<BottomPanelController>();
    ASSERT_NE(bottom, nullptr);
    bottom->OnClickPlayButton();
    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ShownMessage(window), "ConnectingToServer");
    EXPECT_TRUE(window->IsWaitForLogin);
    b->IsBestBackupUploaded = true;
    b->BackupAccount();
    // Play runs again and leaves the menu for the lobby, window and bar included.
    ASSERT_TRUE(Await([&] { return log->Contains("Upload user data:OK"); }));
    RunFrames(2);
    // One entry for two runs of Play: the first press was held back before it got that far.
    EXPECT_EQ(log->Count("GoPlay"), 1);
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "SceneGameLobby");
}

// The reply is trimmed but compared with its case: " YES\n" bans, "yes" does not. The banning case
// must stay last, because the login state is not reset between the cases and the others expect the
// LogOut left by the refused login.
TEST_F(BackupTest, BanQueryTakesOnlyYes) {
    const std::pair<const char*, LoginState> cases[] = {
        {"yes", LoginState::LogOut}, {"NO", LoginState::LogOut}, {" YES\n", LoginState::CheaterEnd}};
    int n = 0;
    for (auto& [reply, state] : cases) {
        backend.Script("IsUserBanned.php", FixtureReply::Ok(reply));
        b->IsUserBanned();
        ASSERT_TRUE(Await([&] { return backend.Count("IsUserBanned.php") == n + 1; }));
        // The request count rises when the request arrives. Draining the client and running a
        // frame lets the reply take effect before the state is read.
        ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
        RunFrames(1);
        ++n;
        EXPECT_EQ(UserAccount::Instance().loginState, state) << reply;
    }
}

// "OK" and a blank reply leave the current account alone. Other text, here "TAKEN", means the
// social account belongs to someone else, so the stored nick is dropped and a login by social id
// follows.
TEST_F(BackupTest, ManualSocialLinkSwitchesAccountsOnlyOnANonEmptyRefusal) {
    Preferences::SetInt("SocialId", 1);
    PropertiesManager::SocialAccountId("g+abc");
    UserAccount::Instance().IsLogin(true);
    for (const char* reply : {"OK", "  "}) {
        backend.Script("MigrateToGoogle.php", FixtureReply::Ok(reply));
        const int before = backend.Count("MigrateToGoogle.php");
        b->MigrateToSocial(1);
        ASSERT_TRUE(Await([&] { return backend.Count("MigrateToGoogle.php") == before + 1; }));
        ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
        RunFrames(1);
        EXPECT_EQ(Preferences::GetString("pnkn"), "Rex") << reply;
        EXPECT_EQ(UserManager::Coins(), 777) << reply;
    }
    auto link = backend.Requests("MigrateToGoogle.php")[0];
    EXPECT_EQ(link.FieldNames(), (std::vector<std::string>{"nick", "acty", "goog", "ver", "sNick", "nickcrypt"}));
    EXPECT_EQ(link.Field("goog"), "g+abc");

    backend.Script("MigrateToGoogle.php", FixtureReply::Ok("TAKEN"));
    const int logins = backend.Count("LogIn.php");
    b->MigrateToSocial(1);
    ASSERT_TRUE(Await([&] { return backend.Count("LogIn.php") == logins + 1; }));
    // Getting the default back shows that the key was removed and not just set to an empty text.
    EXPECT_EQ(Preferences::GetString("pnkn", "none"), "none");
    // The social type and id must outlive the sign-out, because the login that follows identifies
    // the player by them alone.
    EXPECT_EQ(Preferences::GetInt("SocialId", 0), 1);
    EXPECT_EQ(PropertiesManager::SocialAccountId(), "g+abc");
    // Lowered along with the account switch, so that a sync for the next account is not taken as
    // already done.
    EXPECT_FALSE(b->IsBestBackupUploaded);
    auto login = backend.Requests("LogIn.php").back();
    EXPECT_EQ(login.Field("ni"), "");
    EXPECT_EQ(login.Field("acty"), "1");
    EXPECT_EQ(login.Field("sid"), "g+abc");
}

// Unlike the manual link, a refusal here keeps the stored nick, clears the social id and shows a
// notice.
TEST_F(BackupTest, AutomaticSocialLinkRunsOncePerProcessAndKeepsTheNotice) {
    PropertiesManager::SocialAccountId("g+abc");
    backend.Script("MigrateToGoogle.php", FixtureReply::Ok("TAKEN"));
    b->LinkToSocialAutomatic(1);
    b->LinkToSocialAutomatic(1);
    // The window may not exist in the first frames, so it is tested for null before its text is
    // read.
    ASSERT_TRUE(Await([&] { return WindowManager::GetWindowSystemMessage() &&
                                   ShownMessage(WindowManager::GetWindowSystemMessage()) == "SocialAlreadyConnected"; }));
    RunFrames(3);
    EXPECT_EQ(backend.Count("MigrateToGoogle.php"), 1);
    EXPECT_EQ(PropertiesManager::SocialAccountId(), "");
    EXPECT_EQ(Preferences::GetString("pnkn"), "Rex");
    // The server notice is still asked for in this process.
    backend.Script("BackendMessage.php", FixtureReply::Ok(""));
    b->ReadBackendMessage();
    ASSERT_TRUE(Await([&] { return b->IsBackendMessage; }));
    EXPECT_EQ(backend.Count("BackendMessage.php"), 1);
}

TEST_F(BackupTest, SocialSignInLinksAStoredAccountOrAsksForTheBoundOne) {
    backend.Script("MigrateToGoogle.php", FixtureReply::Ok("OK"));
    PropertiesManager::SocialAccountId("f+123");
    b->LoginToBackEndSocial(3);
    ASSERT_TRUE(Await([&] { return backend.Count("MigrateToGoogle.php") == 1; }));
    // Type 3 uses the same endpoint as type 1; the "acty" field tells them apart.
    EXPECT_EQ(backend.Requests("MigrateToGoogle.php")[0].Field("acty"), "3");

    // Without a stored nick there is no account to link, so the same call becomes a login with an
    // empty nick and the social id.
    Preferences::DeleteKey("pnkn");
    const int logins = backend.Count("LogIn.php");
    b->LoginToBackEndSocial(3);
    ASSERT_TRUE(Await([&] { return backend.Count("LogIn.php") == logins + 1; }));
    auto login = backend.Requests("LogIn.php").back();
    EXPECT_EQ(login.Field("ni"), "");
    EXPECT_EQ(login.Field("acty"), "3");
    EXPECT_EQ(login.Field("sid"), "f+123");
    EXPECT_EQ(backend.Count("MigrateToGoogle.php"), 1);
}

TEST_F(BackupTest, AccountDetailsMailCarriesTheSharedCheckWord) {
    Preferences::SetString("mail", "Rex@Example.org");
    backend.Script("SendUserInfo.php", FixtureReply::Ok("OK"));
    b->SendUserInfo();
    ASSERT_TRUE(Await([&] { return backend.Count("SendUserInfo.php") == 1; }));
    auto mail = backend.Requests("SendUserInfo.php")[0];
    EXPECT_EQ(mail.FieldNames(), (std::vector<std::string>{"nick", "mail", "crc", "ver"}));
    // The check word is sealed under the account password, so opening it correctly also confirms
    // the key.
    EXPECT_EQ(BackendFixture::Decipher(kPassword, mail.Field("crc")), "zvc");
    EXPECT_EQ(BackendFixture::Decipher(kPassword, mail.Field("mail")), "rex@example.org");
}

TEST_F(BackupTest, AccountInfoGoesToTheBackupEndpointWhileTheFlagIsUp) {
    backend.Script("BackupAccount.php", {FixtureReply::Ok("OK"), FixtureReply::Status(500)});
    // Holding the reply back keeps the posting in progress long enough to see the flag raised;
    // Release then lets it finish.
    backend.Hold("BackupAccount.php");
    b->StartRoutine(b->PostAccountInfo());
    ASSERT_TRUE(Await([&] { return backend.Count("BackupAccount.php") == 1; }));
    EXPECT_TRUE(BackEndManager::isPostingAccountInfo());
    const RecordedRequest backup = backend.Requests("BackupAccount.php")[0];
    EXPECT_EQ(backup.FieldNames(), (std::vector<std::string>{"vc", "id", "did", "mac", "nick", "coins", "marketId", "ver",
                                                             "nickcr", "acty", "cs"}));
    // Looks through every field for the password in plain text, whatever the field is called.
    for (const auto& [name, value] : backup.fields)
        EXPECT_EQ(value.find(kPassword), std::string::npos) << name;
    backend.Release("BackupAccount.php");
    ASSERT_TRUE(Await([&] { return !BackEndManager::isPostingAccountInfo(); }));
    EXPECT_FALSE(log->ContainsSubstring("BackupAccount.php error:"));

    b->StartRoutine(b->PostAccountInfo());
    ASSERT_TRUE(Await([&] { return log->ContainsSubstring("BackupAccount.php error:"); }));
    // The flag must come down after a failure too, or the account info would appear to be in
    // posting for good.
    EXPECT_FALSE(BackEndManager::isPostingAccountInfo());
}

// The key seals the backup and goes nowhere itself; neither does the password.
TEST_F(BackupTest, NewBackendAccountStateSealsTheBackupUnderTheKeyAndCarriesNoSecret) {
    const std::string key = "new-backend-key-9";
    const platform::HttpFields fields = b->GetPostParamsStateOfAccountForNewBackend(key).GetParams();
    std::vector<std::string> names;
    for (const auto& [name, value] : fields) {
        names.push_back(name);
        EXPECT_EQ(value.find(key), std::string::npos) << name;
        EXPECT_EQ(value.find(kPassword), std::string::npos) << name;
    }
    // The list is shorter than that of the other uploads: it has no "ver", "nickcr" or "acty".
    EXPECT_EQ(names, (std::vector<std::string>{"vc", "id", "did", "mac", "nick", "coins", "marketId", "cs"}));
    auto field = [&](const std::string& name) {
        for (const auto& [n, v] : fields)
            if (n == name) return v;
        return std::string();
    };
    EXPECT_EQ(field("vc"), "233");
    EXPECT_EQ(field("nick"), "Rex");
    EXPECT_EQ(field("coins"), "777");
    EXPECT_EQ(field("id"), BackEndManager::AccountIdField());
    // Here the backup opens with the key that was passed in, not with the account password.
    EXPECT_EQ(BackendFixture::Decipher(key, field("cs")), UserSettings::ToJson(UserSettings::ToBackEndDictionary()));
}

TEST_F(BackupTest, DelayedMigrationSignsInAfterItsSeconds) {
    const int before = backend.Count("LogIn.php");
    b->IsMigratedDelayedSec(false, 3);
    RunFor(2.9);
    // The predicate never holds, so this simply waits 0.3 with game time frozen at 2.9 s. A login
    // started too early gets time to arrive, and the 0.2 s after it crosses the 3 s mark.
    RunUntil([] { return false; }, 0.3, 0.0f);
    EXPECT_EQ(backend.Count("LogIn.php"), before);
    RunFor(0.2);
    EXPECT_TRUE(Await([&] { return backend.Count("LogIn.php") == before + 1; }));
}

} // namespace
} // namespace zv::test
