/*
 * Runs the menu's cold start against scripted replies and checks how signing in, registering and
 * searching for a nick treat the stored account. A test scripts the login reply, stores a player
 * or leaves the device empty, and enters the menu, which sends the login by itself. It then waits
 * for a log line, a request count or a label, as these tell when the client has handled a reply.
 * Later calls go straight to the client that the scene created. Coins of 777 mark a kept profile
 * and 4000 a fresh one.
 */
#include "backend/BackEndManager.h"

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "../support/WindowProbe.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "garage/TankUpgrades.h"
#include "../support/AccountPanelView.h"
#include "menu/AccountPanelController.h"
#include "menu/EraSelectorController.h"
#include "menu/MenuManager.h"
#include "menu/TapPointerController.h"
#include "menu/WaitingController.h"
#include "menu/WindowManager.h"
#include "engine/presentation/Graphic.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "netmatch/GameNetwork.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserManager.h"

namespace zv::test {
namespace {

using platform::Preferences;

constexpr const char* kNick = "Rex";
// Also the key for the enciphered login fields, so the tests can open them and compare the plain
// text.
constexpr const char* kPassword = "rex-pass-123";

// The real menu scene with a returning player's account: its cold start logs in.
class SignInTest : public EngineTest {
protected:
    // The endpoints scripted here are asked beside or after a login. LogIn.php is left out on
    // purpose: each test has to script it before entering the menu.
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        backend.Script("GetLastVersion.php", FixtureReply::Ok("233*#%#*2018090301"));
        backend.Script("IsBetterBackup.php", FixtureReply::Ok(""));
        backend.Script("UploadUserData.php", FixtureReply::Ok("OK"));
        backend.Script("BackendMessage.php", FixtureReply::Ok(""));
    }
    // Has to run before EnterMenu, because the login reads these values at scene start. The 777
    // coins are the telling mark: tank 10101 also belongs to the starting progress, so owning it
    // does not show whether a profile was kept or wiped.
    static void StoreAccount() {
        Preferences::SetString("pnkn", kNick);
        Preferences::SetString("mail", "rex@example.org");
        DaoManagerEncrypted().WriteString("psw", kPassword);
        PropertiesManager::PlayerName(kNick);
        UserManager::Coins(777);
        TankUpgrades(10101).PurchaseTank();
    }
    // The two frames let the scene's components start, which sets the login going. The reply still
    // has to be awaited separately.
    void EnterMenu() {
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
    }
    // Real time for the sockets, no game time.
    bool Await(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }
    // The log is counted from its beginning, so n is the total number of login replies so far, not
    // the number still to come. A failed request is awaited by its own "LogIn.php error:" line
    // instead.
    bool AwaitLoginReply(int n = 1) {
        return Await([&] { return log->CountSubstring("LogIn results.text: ") >= n; });
    }
    // Dereferences the instance, so call it only after EnterMenu has brought the client into
    // being.
    static BackEndManager& Backend() { return *BackEndManager::Instance(); }
    static std::string WindowLabel() {
        WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
        return ShownMessage(window);
    }
    // Messages appear in two places, the system window and the account panel. Tests check both
    // where it matters that a reply uses one and leaves the other empty.
    static std::string PanelLabel() { return AccountPanelView::ShownLabel(); }

    BackendFixture backend;
};

// One login reply and the state, sign-in flag and two labels it must lead to. An empty label means
// that place must show nothing.
struct ReplyCase {
    const char* reply;
    LoginState state;
    bool isLogin;
    const char* windowLabel;
    const char* panelLabel;
};

class LoginReplyTest : public SignInTest, public ::testing::WithParamInterface<ReplyCase> {};

// Each reply word at start-up, while the start-up picture is up; none of them touches the
// stored profile or credentials, and each hides the waiting overlay.
TEST_P(LoginReplyTest, ReplyWordSetsLabelsAndLoginStateAndKeepsTheProfile) {
    const ReplyCase& c = GetParam();
    backend.Script("LogIn.php", FixtureReply::Ok(c.reply));
    StoreAccount();
    EnterMenu();
    // The start-up picture has to be up still, since the client treats some replies differently
    // once it is gone.
    ASSERT_TRUE(EraSelectorController::Instance()->BackgroundPicStartingUp->ActiveSelf());
    ASSERT_TRUE(AwaitLoginReply());
    // The awaited log line only shows that the reply was read; one more frame lets its effects
    // reach the windows and the state.
    RunFrames(1);

    EXPECT_EQ(UserAccount::Instance().loginState, c.state) << c.reply;
    EXPECT_EQ(UserAccount::Instance().IsLogin(), c.isLogin) << c.reply;
    EXPECT_EQ(WindowLabel(), c.windowLabel) << c.reply;
    EXPECT_EQ(PanelLabel(), c.panelLabel) << c.reply;
    EXPECT_TRUE(WaitingController::Instance()->IsClosing) << c.reply;
    EXPECT_EQ(Preferences::GetString("pnkn"), kNick) << c.reply;
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), kPassword) << c.reply;
    EXPECT_EQ(UserManager::Coins(), 777) << c.reply;
    EXPECT_TRUE(TankUpgrades::IsTankPurchased(10101)) << c.reply;
    // A nick check would mean that a fresh account is being made, which no reply in this table may
    // cause.
    EXPECT_EQ(backend.Count("IsExistNick.php"), 0) << c.reply;
    // Only "CHEATEREND" bans in the menu. A plain "CHEATER" gets a warning window and is still
    // signed in.
    EXPECT_EQ(MenuManager::Instance()->IsBanned, c.state == LoginState::CheaterEnd) << c.reply;
}

// White space around the word is trimmed, so " OK \r\n" signs in, but case counts and "ok" does
// not. "INFO Rex" has two parts and "INFO a b c d" five; a hand-over needs three or four, so both
// leave the player logged out without any message.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoginReplyTest,
    ::testing::Values(ReplyCase{" OK \r\n", LoginState::Login, true, "", ""},
                      ReplyCase{"ok", LoginState::LogOut, false, "", ""},
                      ReplyCase{"WRONG PASSWORD", LoginState::LogOut, false, "", "WrongPassword"},
                      ReplyCase{"NOTGOOGLE", LoginState::LogOut, false, "NotGoogleAccount", ""},
                      ReplyCase{"CHEATER", LoginState::Cheater, true, "IsCheater", ""},
                      ReplyCase{"TESTEND", LoginState::TestEnd, false, "TestClosed", ""},
                      ReplyCase{"CHEATEREND", LoginState::CheaterEnd, false, "IsBanned", ""},
                      ReplyCase{"VERSION", LoginState::VersionEnd, false, "OutDateVersion", ""},
                      ReplyCase{"INFO Rex", LoginState::LogOut, false, "", ""},
                      ReplyCase{"INFO a b c d", LoginState::LogOut, false, "", ""}));

TEST_F(SignInTest, OkSignsInWithTheRoomServiceValuesAndAsksForTheBestBackup) {
    backend.Script("LogIn.php", FixtureReply::Ok("OK"));
    StoreAccount();
    EnterMenu();
    ASSERT_TRUE(AwaitLoginReply());
    RunFrames(1);

    const platform::RealtimeAuthValues& auth = GameNetwork::CustomAuthValues();
    // Stops the test before the indexed reads below if the list has another length.
    ASSERT_EQ(auth.size(), 3u);
    EXPECT_EQ(auth[0], (std::pair<std::string, std::string>{"ver1", "233"}));
    EXPECT_EQ(auth[1], (std::pair<std::string, std::string>{"user1", kNick}));
    EXPECT_EQ(auth[2].first, "crc1");
    // The third value is the nick enciphered under the password, so the room service is given
    // proof of the password without receiving it.
    EXPECT_EQ(BackendFixture::Decipher(kPassword, auth[2].second), kNick);
    EXPECT_TRUE(BackEndManager::IsReady());
    EXPECT_GE(MenuManager::Instance()->RefreshCount, 1);
    EXPECT_TRUE(TapPointerController::Instance()->PointerInstance);
    EXPECT_EQ(Backend().NumberEnterPassword, 0);
    // Both follow-up requests are sent after the sign-in and may come in either order, so they are
    // awaited together.
    ASSERT_TRUE(Await([&] { return backend.Count("IsBetterBackup.php") == 1 && backend.Count("GetLastVersion.php") == 1; }));

    // The login's fields: the password is not among them, the nick and mail travel enciphered.
    auto login = backend.Requests("LogIn.php")[0];
    // The names are compared in the order sent, so a new login field has to be added here too.
    EXPECT_EQ(login.FieldNames(),
              (std::vector<std::string>{"acty", "sid", "ni", "ver", "mail", "nickcrypt", "sys", "des", "gpu"}));
    EXPECT_EQ(BackendFixture::Decipher(kPassword, login.Field("mail")), "rex@example.org");
    for (auto& [name, value] : login.fields) EXPECT_NE(value, kPassword) << name;
    EXPECT_FALSE(log->ContainsSubstring(kPassword));
}

TEST_F(SignInTest, OneBackendClientLivesAcrossMenuEntries) {
    backend.Script("LogIn.php", FixtureReply::Ok("OK"));
    StoreAccount();
    EnterMenu();
    // The pointer from the first entry is kept to show that later entries reuse this very object
    // instead of replacing it.
    BackEndManager* first = BackEndManager::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(AwaitLoginReply());
    EnterMenu();
    EnterMenu();
    auto clients = engine::FindObjectsOfType<BackEndManager>(true);
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_EQ(clients[0], first);
    EXPECT_EQ(BackEndManager::Instance(), first);
    EXPECT_TRUE(BackEndManager::IsReady());
    // The sign-in events reach it once: a later sign-in makes one best-backup question.
    ASSERT_TRUE(Await([&] {
        // Waiting for an idle client keeps a late question of the first sign-in from being counted
        // for the second one.
        return backend.Count("IsBetterBackup.php") == 1 && platform::HttpClient::PendingCount() == 0;
    }));
    // The flag is taken down so that the next sign-in has a reason to ask for the best backup
    // again.
    first->IsBestBackupUploaded = false;
    const int asked = backend.Count("IsBetterBackup.php");
    UserAccount::Instance().SignInAsGuest();
    ASSERT_TRUE(Await([&] { return backend.Count("IsBetterBackup.php") > asked; }));
    // The wait above ends at the first new question. If the menu entries had added listeners, a
    // second one would follow, and these frames give it time to show up.
    RunFrames(3, 0.0f);
    EXPECT_EQ(backend.Count("IsBetterBackup.php"), asked + 1);
}

TEST_F(SignInTest, FailedLoginShowsCheckConnectionAndChangesNothing) {
    backend.Script("LogIn.php", FixtureReply::Status(500));
    StoreAccount();
    EnterMenu();
    // A server error gives no reply text, so the error line is the sign that the failure was
    // handled.
    ASSERT_TRUE(Await([&] { return log->ContainsSubstring("LogIn.php error:"); }));
    RunFrames(1);
    EXPECT_EQ(WindowLabel(), "CheckConnection");
    EXPECT_EQ(UserAccount::Instance().loginState, LoginState::LogOut);
    EXPECT_FALSE(UserAccount::Instance().IsLogin());
    EXPECT_TRUE(WaitingController::Instance()->IsClosing);
    EXPECT_EQ(Preferences::GetString("pnkn"), kNick);
}

TEST_F(SignInTest, NotNickAtStartUpStartsAFreshAccount) {
    backend.Script("LogIn.php", FixtureReply::Ok("NOT NICK"));
    // Answering "taken" keeps the nick search going, so the test never reaches a registration and
    // needs no reply for one.
    backend.Script("IsExistNick.php", FixtureReply::Ok("TRUE"));
    StoreAccount();
    EnterMenu();
    ASSERT_TRUE(Await([&] { return backend.Count("IsExistNick.php") >= 1; }));
    EXPECT_TRUE(log->Contains("login return NOT NICK start App- CreateAccountWithoutPanel()"));
    // The wipe gives the starting progress, not an empty profile.
    EXPECT_EQ(UserManager::Coins(), 4000);
    EXPECT_TRUE(TankUpgrades::IsTankPurchased(10101));
    EXPECT_EQ(PropertiesManager::ApplicationStarted(), 1);
}

// With the start-up picture hidden, "NOT NICK" no longer wipes the account. It offers to create
// one if the typed nick is valid and otherwise says what is wrong with it, and the stored nick
// stays in both cases.
TEST_F(SignInTest, NotNickInTheMenuOffersOnlyAValidNick) {
    backend.Script("LogIn.php", FixtureReply::Ok("OK"));
    StoreAccount();
    EnterMenu();
    // Must come before the login reply is handled, as the picture decides which way "NOT NICK"
    // goes.
    EraSelectorController::Instance()->HideStartUpBgd();
    ASSERT_TRUE(AwaitLoginReply());
    backend.Script("LogIn.php", FixtureReply::Ok("NOT NICK"));
    const std::pair<const char*, const char*> cases[] = {{"ab", "IncorrectNick"}, {"Abc123", "CreateAccount"}};
    // Starts at 1 because the sign-in above has already logged one reply; the two rounds then wait
    // for the second and third.
    int replies = 1;
    for (auto& [nick, label] : cases) {
        // The first login succeeded, so the signed-in flag is taken down before another attempt.
        UserAccount::Instance().IsLogin(false);
        Backend().LoginWithPassword(nick, kPassword, "");
        ASSERT_TRUE(AwaitLoginReply(++replies));
        EXPECT_EQ(PanelLabel(), label) << nick;
        EXPECT_EQ(Preferences::GetString("pnkn"), kNick) << nick;
    }
    EXPECT_EQ(backend.Count("IsExistNick.php"), 0);

    // Without a stored password the menu's "NOT NICK" makes a fresh account too.
    backend.Script("IsExistNick.php", FixtureReply::Ok("TRUE"));
    // With no password stored there is no account left to keep, and the same reply now starts a
    // fresh one even in the menu.
    DaoManagerEncrypted().DeleteKey("psw");
    UserAccount::Instance().IsLogin(false);
    Backend().LoginWithPassword();
    ASSERT_TRUE(Await([&] { return backend.Count("IsExistNick.php") >= 1; }));
    EXPECT_TRUE(log->Contains("login return NOT NICK - CreateAccountWithoutPanel()"));
}

// "INFO abc def ghi" hands over nick, password and mail, and the client logs in again with them at
// once. Without the fourth part the old mail must be removed, not kept beside the new nick.
TEST_F(SignInTest, InfoReplyHandsOverTheAccountWithThreeOrFourParts) {
    struct Case {
        const char* reply;
        const char* mail;
    } cases[] = {{"INFO abc def", ""}, {"INFO abc def ghi", "ghi"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Restarts the engine for each row. The calls pair up with the test framework's own: this
        // TearDown ends its SetUp, and the SetUp below is ended by its TearDown after the test.
        TearDown();
        SetUp();
        // The fixture object outlives the restart, so requests of the first row would otherwise
        // shift the indexes used below.
        backend.ClearRequests();
        // The second login is refused so that the exchange ends there; only its fields matter.
        backend.Script("LogIn.php", {FixtureReply::Ok(c.reply), FixtureReply::Ok("WRONG PASSWORD")});
        StoreAccount();
        // Stands for leftover data of the old account, which the hand-over must delete.
        Preferences::SetInt("lbm", 5);
        EnterMenu();
        ASSERT_TRUE(AwaitLoginReply(2));
        EXPECT_EQ(Preferences::GetString("pnkn"), "abc");
        EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), "def");
        // The default "none" comes back only if the key is absent, so a stored empty mail would
        // fail here.
        EXPECT_EQ(Preferences::GetString("mail", "none"), std::string(c.mail).empty() ? "none" : c.mail);
        EXPECT_FALSE(Preferences::HasKey("lbm"));
        EXPECT_EQ(PropertiesManager::PlayerName(), "abc");
        auto logins = backend.Requests("LogIn.php");
        ASSERT_EQ(logins.size(), 2u);
        EXPECT_EQ(logins[1].Field("ni"), "abc");
        EXPECT_EQ(BackendFixture::Decipher("def", logins[1].Field("nickcrypt")), "abc");
        // The hand-over's password never reaches the log.
        EXPECT_TRUE(log->ContainsSubstring("LogIn results.text: INFO abc"));
        // The leading blank matches the password as it stands in the reply, right after the nick.
        EXPECT_FALSE(log->ContainsSubstring(" def"));
    }
}

// An "OK" that arrives while IsChangeUser is set wipes the profile but puts nick, password and
// social account id back. The coins go from 777 to the starting 4000, the "lbm" key disappears,
// and the flag is cleared so that the next login is an ordinary one.
TEST_F(SignInTest, UserChangeKeepsOnlyTheCredentialsAndGivesTheStartingProgress) {
    // The reply waits a second, so the user change is marked before it comes in even on a slow run.
    backend.Script("LogIn.php", FixtureReply::Delayed(1000, "OK"));
    StoreAccount();
    Preferences::SetInt("lbm", 5);
    PropertiesManager::SocialAccountId("g+xyz");
    EnterMenu();
    // Can be set only once the scene has created the client, and has to be set before the reply is
    // handled.
    Backend().IsChangeUser = true;
    ASSERT_TRUE(AwaitLoginReply());
    RunFrames(1);
    EXPECT_FALSE(Backend().IsChangeUser);
    EXPECT_EQ(Preferences::GetString("pnkn"), kNick);
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), kPassword);
    EXPECT_EQ(PropertiesManager::SocialAccountId(), "g+xyz");
    EXPECT_FALSE(Preferences::HasKey("lbm"));
    EXPECT_EQ(UserManager::Coins(), 4000);
    EXPECT_TRUE(TankUpgrades::IsTankPurchased(10101));
    EXPECT_EQ(GameNetwork::PlayerName(), kNick);
    EXPECT_EQ(UserAccount::Instance().loginState, LoginState::Login);
}

// The same endpoint serves two purposes: ShowConfirmNick turns the answer into a label, while
// CreateNewAccount acts on it. CreateAccount then registers directly, without asking about the
// nick.
TEST_F(SignInTest, NickChecksAndRegistrationFollowTheirReplyTables) {
    backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
    StoreAccount();
    EnterMenu();
    ASSERT_TRUE(AwaitLoginReply());
    BackEndManager& b = Backend();

    // The confirming check only shows labels.
    const std::pair<const char*, const char*> confirm[] = {
        {"FALSE", "ConfirmNick"}, {"TRUE", "NickExist"}, {"MAIL", "DuplicateAccount"}, {"PASSWORD", "ConnectingToServer"}};
    for (auto& [reply, label] : confirm) {
        backend.Script("IsExistNick.php", FixtureReply::Ok(reply));
        // Each earlier request has logged one result line, so the line for this round brings the
        // total to before + 1.
        const int before = backend.Count("IsExistNick.php");
        b.ShowConfirmNick("Pilot", "p@example.org", 0);
        EXPECT_EQ(WindowLabel(), "ConnectingToServer");
        // The log line is awaited rather than the label, because for "PASSWORD" the label is the
        // same before and after the reply.
        ASSERT_TRUE(Await([&] { return log->CountSubstring("IsExistNick results.text: ") == before + 1; }));
        EXPECT_EQ(WindowLabel(), label) << reply;
    }
    EXPECT_EQ(WindowManager::GetWindowSystemMessage()->nickLabel->GetText(), "Pilot");

    // The creating check registers on "FALSE" and "MAIL", asks for the password on "PASSWORD".
    backend.Script("CreateAccount.php", FixtureReply::Ok("nope"));
    backend.Script("IsExistNick.php", FixtureReply::Ok("MAIL"));
    b.CreateNewAccount("Pilot", "pw-pilot", "p@example.org", 0, "");
    ASSERT_TRUE(Await([&] { return backend.Count("CreateAccount.php") == 1; }));
    auto registration = backend.Requests("CreateAccount.php")[0];
    EXPECT_EQ(registration.FieldNames(), (std::vector<std::string>{"ni", "psw", "mail", "acty", "goid", "ver", "sNick"}));
    EXPECT_EQ(registration.Field("sNick"), "not name");
    ASSERT_TRUE(Await([&] { return log->Contains("post create account nope"); }));
    backend.Script("IsExistNick.php", FixtureReply::Ok("PASSWORD"));
    b.CreateNewAccount("Pilot", "pw-pilot", "", 0, "");
    // The counter goes up when an existing account asks for its password, which also shows that no
    // registration was sent for it.
    ASSERT_TRUE(Await([&] { return b.NumberEnterPassword == 1; }));
    EXPECT_EQ(WindowLabel(), "EnterPassword");
    // Stored first so that the check below can see it being cleared when the server refuses the
    // social account.
    PropertiesManager::SocialAccountId("g+abc");
    backend.Script("IsExistNick.php", FixtureReply::Ok("NOTGOOGLE"));
    b.CreateNewAccount("Pilot", "pw-pilot", "", 1, "g+abc");
    ASSERT_TRUE(Await([&] { return WindowLabel() == "NotGoogleAccount"; }));
    EXPECT_EQ(PropertiesManager::SocialAccountId(), "");

    // The registration's own replies.
    backend.Script("CreateAccount.php", FixtureReply::Ok("CHEATEND"));
    b.CreateAccount("Pilot", "pw-pilot");
    ASSERT_TRUE(Await([&] { return WindowLabel() == "IsBanned"; }));
    backend.Script("CreateAccount.php", FixtureReply::Status(503));
    b.CreateAccount("Pilot", "pw-pilot");
    ASSERT_TRUE(Await([&] { return WindowLabel() == "CheckConnection"; }));
    // Covers the whole test: three nick checks and three registrations were made with this
    // password, and none may have written it to the log.
    EXPECT_FALSE(log->ContainsSubstring("pw-pilot"));
}

// A successful registration stores the new nick, uploads the profile and logs in. During a user
// change the upload must be left out, because the profile on the device still belongs to the
// previous player.
TEST_F(SignInTest, RegistrationUploadsAndLogsInButNotDuringAUserChange) {
    backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
    backend.Script("CreateAccount.php", FixtureReply::Ok("TRUE"));
    StoreAccount();
    EnterMenu();
    ASSERT_TRUE(AwaitLoginReply());
    BackEndManager& b = Backend();
    // Raised before the rounds so that IsChangeUser is the condition they differ in.
    b.IsBestBackupUploaded = true;
    for (bool changingUser : {false, true}) {
        SCOPED_TRACE(changingUser);
        b.IsChangeUser = changingUser;
        // Both counts are taken anew in each round, since the scene start and the round before
        // have already sent requests.
        const int uploads = backend.Count("UploadUserData.php");
        const int logins = backend.Count("LogIn.php");
        b.CreateAccount("Pilot", "pw-pilot");
        ASSERT_TRUE(Await([&] { return backend.Count("LogIn.php") == logins + 1; }));
        // An upload that must not happen can only be ruled out once nothing is in flight.
        ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
        RunFrames(2);
        EXPECT_EQ(backend.Count("UploadUserData.php"), uploads + (changingUser ? 0 : 1));
        EXPECT_EQ(Preferences::GetString("pnkn"), "Pilot");
        EXPECT_EQ(backend.Requests("LogIn.php").back().Field("ni"), "Pilot");
    }
}

// Without a reachable answer the search waits 1 s, then 2, 4 ... up to 30 s of game time.
TEST_F(SignInTest, NickSearchBacksOffOnFailuresAndPausesAfterTenTakenNicks) {
    backend.Script("IsExistNick.php", FixtureReply::Status(500));
    // No account is stored here, so the menu goes directly to the search for a free nick.
    EnterMenu();
    // A round counts once the client has handled its failure, which starts the next pause.
    auto failures = [&] { return log->CountSubstring("IsExistNick.php error:"); };
    // Counts the starts of rounds, while failures counts their ends. Between rounds the two are
    // equal, which the loop below relies on when it waits for asked + 1 failures.
    auto rounds = [&] { return log->CountSubstring("Get new nick: "); };
    ASSERT_TRUE(Await([&] { return failures() == 1; }));
    EXPECT_EQ(Backend().NickSearchPauseSeconds(), 1.0f);
    // What the player chooses during the search stays: only the search's start wipes the profile.
    PropertiesManager::Language("EN");
    // The pause expected after each further failure. It doubles from 1, and 30 takes the place of
    // 32, where it then stays.
    const float expected[] = {2, 4, 8, 16, 30, 30};
    for (float pause : expected) {
        const int asked = rounds();
        // Stops 0.3 seconds before the pause is over. With a pause of 4 seconds, 3.7 go by without
        // a new round.
        RunFor(Backend().NickSearchPauseSeconds() - 0.3);
        EXPECT_EQ(rounds(), asked) << pause;
        // Game time runs on until the round's failure is handled, which starts the next pause.
        ASSERT_TRUE(RunUntil([&] { return failures() == asked + 1; }));
        EXPECT_EQ(Backend().NickSearchPauseSeconds(), pause);
    }

    // Taken nicks are tried at once, ten in a row, then the search waits a second.
    backend.Script("IsExistNick.php", FixtureReply::Ok("TRUE"));
    const int beforeTaken = rounds();
    // The pause stands at 30 seconds now, so the changed reply must not be asked for early either.
    RunFor(29.7);
    EXPECT_EQ(rounds(), beforeTaken);
    ASSERT_TRUE(RunUntil([&] {
        // Reading the pause as well as the count makes sure the tenth answer has been handled. The
        // pause falls from 30 to 1 second because the server can be reached again.
        return rounds() == beforeTaken + 10 && Backend().NickSearchPauseSeconds() == 1.0f;
    })) << rounds() - beforeTaken << " " << Backend().NickSearchPauseSeconds();
    // Five frames of 0.1 make half of the one-second pause, too little for an eleventh round.
    RunFrames(5, 0.1f);
    EXPECT_EQ(rounds(), beforeTaken + 10);

    // "FALSE" ends the search with a registration.
    backend.Script("IsExistNick.php", FixtureReply::Ok("FALSE"));
    backend.Script("CreateAccount.php", FixtureReply::Ok("later"));
    // Together with the 0.5 seconds above this makes 1.1, just past the pause, so the next round
    // asks and gets the free nick.
    RunFor(0.6);
    ASSERT_TRUE(Await([&] { return backend.Count("CreateAccount.php") == 1; }));
    // Zero means that no pause is running, as the search has ended.
    EXPECT_EQ(Backend().NickSearchPauseSeconds(), 0.0f);
    EXPECT_EQ(PropertiesManager::Language(), "EN");
    EXPECT_EQ(UserManager::Coins(), 4000);
    auto registration = backend.Requests("CreateAccount.php")[0];
    // The player typed nothing, so the password is a generated one of twelve characters, the mail
    // is empty and the nick is the one the search has stored.
    EXPECT_EQ(registration.Field("psw").size(), 12u);
    EXPECT_EQ(registration.Field("mail"), "");
    EXPECT_EQ(registration.Field("ni"), Preferences::GetString("pnkn"));
}

} // namespace
} // namespace zv::test
