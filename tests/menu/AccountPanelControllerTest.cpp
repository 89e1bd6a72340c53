/*
 * Drives the account panel in the real menu scene, from button handlers through to stored
 * credentials and the requests a scripted backend receives. The fixture opens the panel on its
 * home view with Rex logged in; tests then fill in forms, invoke buttons and compare three places:
 * what the panel shows, what the preferences and the encrypted store hold, and what was sent.
 * Local effects are checked straight after a click, while server effects are awaited over later
 * frames. Request counts are mostly compared with a number taken at the start, because loading the
 * menu may already have logged in.
 */
#include "menu/AccountPanelController.h"

#include <functional>
#include <string>
#include <vector>

#include "../support/AccountPanelView.h"
#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "MenuSceneTest.h"
#include "backend/BackEndManager.h"
#include "core/AppManager.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/Selectable.h"
#include "menu/MenuManager.h"
#include "menu/WindowManager.h"
#include "../support/WindowProbe.h"
#include "menu/WaitingController.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

// The password of the account the tests start with; it is also what deciphers the mail field of a
// request.
constexpr const char* kPassword = "rex-pass-123";

// The real menu scene with the account panel opened on its home view.
class AccountPanelTest : public MenuSceneTest {
protected:
    // Mixed case on purpose: it lets the tests tell the address as stored from the lower-cased
    // form that is shown and sent.
    void BeforeTheMenuLoads() override { platform::Preferences::SetString("mail", "Rex@Example.ORG"); }
    void SetUp() override {
        MenuSceneTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code below would go on with a menu that may not have loaded.
        if (HasFatalFailure()) return;
        // Default answers for the requests these tests trigger. A test that needs another outcome
        // scripts the same name again before it acts.
        backend.Script("ChangePassword.php", FixtureReply::Ok("OK"));
        backend.Script("SendUserInfo.php", FixtureReply::Ok("OK"));
        backend.Script("MigrateToGoogle.php", FixtureReply::Ok("OK"));
        panel = AccountPanelController::Instance();
        ASSERT_NE(panel, nullptr);
        menu = MenuManager::Instance();
        // The panel has to be open before its views can be checked, and it gets two frames to
        // settle.
        menu->ShowPanelLogin();
        RunFrames(2);
        ASSERT_TRUE(AccountPanelView::BasicViewShown());
    }
    // Taps the button of that name under the object, as the player would.
    static void Click(const AccountPanelController::ObjectRef& parent, const std::string& name) {
        // The ASSERT leaves only this helper, not the calling test, which goes on and reports its
        // own failures after the missing button's name.
        engine::Transform* child = parent->GetTransform().Find(name);
        ASSERT_NE(child, nullptr) << name;
        child->GetGameObject().GetComponent<engine::Button>()->onClick.Invoke();
    }
    // For a button the panel refers to directly; Click is for one that has to be looked up by name
    // under a form.
    static void Press(const AccountPanelController::ObjectRef& button) {
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Reads through a new DaoManagerEncrypted each time, so the tests see what was written to
    // storage and not what an input field holds.
    static std::string StoredPassword() { return DaoManagerEncrypted().ReadString("psw", ""); }
    static std::string StoredNick() { return platform::Preferences::GetString("pnkn", ""); }
    // As once the login has fetched the server's backup: the account may be uploaded.
    static void AllowBackups() {
        // Both flags are set by hand because these tests do not wait for a backup to be fetched.
        BackEndManager::IsReady(true);
        BackEndManager::Instance()->IsBestBackupUploaded = true;
    }
    // Replies come in over later frames, so tests poll a condition instead of counting frames. A
    // timeout is only reported through the result, hence the ASSERT_TRUE around the calls.
    bool Await(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }

    // Both are null until SetUp has loaded the menu; the tests use them but do not own them.
    AccountPanelController* panel = nullptr;
    MenuManager* menu = nullptr;
};

TEST_F(AccountPanelTest, HomeViewShowsTheAccountButNeverThePassword) {
    // Starts from an untidy state, with the password form open and text half typed, so that
    // SetLoginInfoMenu has something to close and clear.
    panel->OnClickPassword();
    panel->password->SetText("half-typed");
    panel->SetLoginInfoMenu();

    EXPECT_EQ(AccountPanelView::ShownLabel(), "");
    EXPECT_EQ(panel->labelIsUser->GetText(), "Rex");
    // A mask of twelve asterisks; kPassword has twelve characters as well.
    EXPECT_EQ(panel->labelIsPassword->GetText(), "************");
    EXPECT_EQ(panel->inputNick->GetText(), "Rex");
    EXPECT_EQ(panel->eMail->GetText(), "rex@example.org");
    EXPECT_EQ(panel->password->GetText(), "");
    EXPECT_EQ(panel->inputRegularNick->GetText(), "Rex");
    EXPECT_EQ(panel->inputRegularPassword->GetText(), "");
    EXPECT_TRUE(panel->password->IsPassword());
    EXPECT_TRUE(panel->inputRegularPassword->IsPassword());
    EXPECT_EQ(panel->version->GetText(), "V233");
    EXPECT_FALSE(AccountPanelView::Shown(panel->passwordChange));

    // The other-account form offers the stored nick and leaves the password to be typed.
    panel->inputRegularNick->SetText("");
    // The nick field was emptied just before, so the "Rex" expected below must have been filled in
    // again by opening the form.
    Click(panel->buttonsAccountChange, "ButtonRegularAccount");
    EXPECT_TRUE(AccountPanelView::Shown(panel->loginInfoInputData));
    EXPECT_FALSE(AccountPanelView::BasicViewShown());
    EXPECT_EQ(panel->inputRegularNick->GetText(), "Rex");
    EXPECT_EQ(panel->inputRegularPassword->GetText(), "");

    // The sweep is not limited to the panel: whatever text or input field the search returns must
    // be free of the password, and the object's name is printed if one is not.
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>(true))
        EXPECT_EQ(text->GetText().find(kPassword), std::string::npos) << text->GetGameObject().Name();
    for (engine::InputField* field : engine::FindObjectsOfType<engine::InputField>(true))
        EXPECT_EQ(field->GetText().find(kPassword), std::string::npos) << field->GetGameObject().Name();
}

// One row of the label table: the setter to call, the label it must show, and whether the shared
// back button, the shared confirm button and the basic view are visible afterwards. The setters
// are lambdas without captures, so they convert to plain function pointers.
struct LabelCase {
    void (*setter)(AccountPanelController&);
    const char* label;
    bool back, confirm, basicView;
};

// Each label replaces whatever label showed before; some also take the basic view's place.
TEST_F(AccountPanelTest, EachLabelShowsAloneWithItsButtons) {
    using P = AccountPanelController;
    // For example, the WrongPassword row expects no back button, a confirm button and no basic
    // view, while NickExist expects a back button and leaves the basic view in place.
    const LabelCase cases[] = {
        {[](P& p) { p.SetLabelUnsafePassword(); }, "UnsafePassword", true, false, true},
        {[](P& p) { p.SetLabelIncorrectMail(); }, "IncorrectMail", true, false, true},
        {[](P& p) { p.SetLabelIncorrectNick(); }, "IncorrectNick", true, false, true},
        {[](P& p) { p.SetLabelNickExist(); }, "NickExist", true, false, true},
        {[](P& p) { p.SetLabelGPlusInactive(); }, "GPlusInactive", true, false, false},
        {[](P& p) { p.SetLabelWrongPassword(); }, "WrongPassword", false, true, false},
        {[](P& p) { p.SetLabelCreateAccount(); }, "CreateAccount", false, false, false},
        {[](P& p) { p.ShowLabelConnectingToSocial(); }, "ConnectingToSocial", false, false, false},
        {[](P& p) { p.SendEmail(); }, "SendLoginInfo", false, false, true},
    };
    for (const LabelCase& c : cases) {
        // Each row starts with WrongPassword already set and the basic view asked for again, so
        // the setter under test has to replace an earlier label and, where the row says so, hide
        // the basic view itself.
        panel->SetLoginInfoMenu();
        panel->SetLabelWrongPassword();
        panel->ActivateBasicLoginInfoChange();
        c.setter(*panel);
        EXPECT_EQ(AccountPanelView::ShownLabel(), c.label);
        EXPECT_EQ(AccountPanelView::Shown(panel->buttonBack), c.back) << c.label;
        EXPECT_EQ(AccountPanelView::Shown(panel->buttonConfirm), c.confirm) << c.label;
        EXPECT_EQ(AccountPanelView::BasicViewShown(), c.basicView) << c.label;
        // The summary goes as one: no part of it stays beside a label that takes its place.
        for (const AccountPanelController::ObjectRef* part :
             {&panel->buttonsAccountChange, &panel->labelButtonsConnectVia, &panel->labelConnectedAs})
            EXPECT_EQ(AccountPanelView::Shown(*part), c.basicView) << c.label;
    }
    // Holds for the state the last row leaves behind: SendEmail shows its label together with the
    // mail form, so that row has to stay last.
    EXPECT_TRUE(AccountPanelView::Shown(panel->emailChange));
}

TEST_F(AccountPanelTest, NewPasswordIsCheckedBeforeItIsSent) {
    // The refused samples are an empty text, four letters, one with a blank and one of 21
    // characters. The accepted "brand_new_1" further down has 11 characters and no blank.
    for (const char* unsafe : {"", "abcd", "has space1", "twenty-one-characters"}) {
        // Going home first takes away the label of the previous round, so each sample has to bring
        // up UnsafePassword by itself.
        panel->SetLoginInfoMenu();
        Click(panel->buttonsAccountChange, "ButtonPassword");
        ASSERT_TRUE(AccountPanelView::Shown(panel->passwordChange));
        panel->password->SetText(unsafe);
        Click(panel->passwordChange, "ButtonConfirm");
        EXPECT_EQ(AccountPanelView::ShownLabel(), "UnsafePassword") << unsafe;
        EXPECT_TRUE(AccountPanelView::Shown(panel->buttonBack)) << unsafe;
    }
    // A request sent by mistake would need some frames to reach the backend; a count taken at once
    // could be zero too early.
    RunFrames(5, 0.0f);
    EXPECT_EQ(backend.Count("ChangePassword.php"), 0);

    panel->SetLoginInfoMenu();
    Click(panel->buttonsAccountChange, "ButtonPassword");
    panel->password->SetText("brand_new_1");
    Click(panel->passwordChange, "ButtonConfirm");
    // The form closes on the click itself, while the mail notice has to be awaited.
    EXPECT_FALSE(AccountPanelView::Shown(panel->passwordChange));
    ASSERT_TRUE(Await([] { return AccountPanelView::SendEmailShown(); }));
    EXPECT_EQ(backend.Count("ChangePassword.php"), 1);
    EXPECT_EQ(StoredPassword(), "brand_new_1");
    // The new password must not reach the log on its way to storage and server.
    EXPECT_FALSE(log->ContainsSubstring("brand_new_1"));
}

TEST_F(AccountPanelTest, MailIsStoredAsTypedSentLowerCasedAndTheNoticeGoesHomeAfterThreeSeconds) {
    Click(panel->buttonsAccountChange, "ButtonEmail");
    // Nothing follows the at sign, so the address is refused and the stored one stays as it was.
    panel->eMail->SetText("rex@");
    Click(panel->emailChange, "ButtonConfirm");
    EXPECT_EQ(AccountPanelView::ShownLabel(), "IncorrectMail");
    EXPECT_TRUE(AccountPanelView::Shown(panel->buttonBack));
    EXPECT_EQ(platform::Preferences::GetString("mail", ""), "Rex@Example.ORG");

    panel->SetLoginInfoMenu();
    Click(panel->buttonsAccountChange, "ButtonEmail");
    panel->eMail->SetText("Rex.New@Example.ORG");
    Click(panel->emailChange, "ButtonConfirm");
    // Checked without running a frame: the typed address is stored on the click, capitals
    // included, before the server has answered.
    EXPECT_EQ(platform::Preferences::GetString("mail", ""), "Rex.New@Example.ORG");
    EXPECT_FALSE(AccountPanelView::Shown(panel->sentMail)) << "not before the server has it";
    ASSERT_TRUE(Await([&] { return AccountPanelView::Shown(panel->sentMail); }));
    EXPECT_FALSE(AccountPanelView::BasicViewShown());
    // The two runs straddle the three seconds: after 2.9 s the notice still stands, after 3.1 s it
    // has given way to the basic view.
    RunFor(2.9, 0.1);
    EXPECT_TRUE(AccountPanelView::Shown(panel->sentMail));
    RunFor(0.2, 0.1);
    EXPECT_FALSE(AccountPanelView::Shown(panel->sentMail));
    EXPECT_TRUE(AccountPanelView::BasicViewShown());
    EXPECT_EQ(panel->eMail->GetText(), "rex.new@example.org");

    ASSERT_TRUE(Await([&] { return backend.Count("SendUserInfo.php") == 1; }));
    // The mail field travels enciphered, so it is deciphered with the account's password before it
    // is compared.
    EXPECT_EQ(BackendFixture::Decipher(kPassword, backend.Requests("SendUserInfo.php")[0].Field("mail")),
              "rex.new@example.org");
}

TEST_F(AccountPanelTest, MailThatTheServerNeverReceivedAsksToCheckTheConnection) {
    // Replaces the OK reply from SetUp with HTTP 503, so the request is answered but not accepted.
    backend.Script("SendUserInfo.php", FixtureReply::Status(503));
    Click(panel->buttonsAccountChange, "ButtonEmail");
    panel->eMail->SetText("Rex.New@Example.ORG");
    Click(panel->emailChange, "ButtonConfirm");
    ASSERT_TRUE(Await([] { return ShownMessage(WindowManager::GetWindowSystemMessage()) == "CheckConnection"; }));
    // The sent notice must not turn up late either, so another second passes before the check.
    RunFor(1.0, 0.1);
    EXPECT_FALSE(AccountPanelView::Shown(panel->sentMail));
}

TEST_F(AccountPanelTest, SwitchingAccountNeedsAValidTypedPasswordOrChangesNothing) {
    // The coins stand for the profile: a switch that went ahead and reset the account's data would
    // show as a changed balance.
    UserManager::Coins(777);
    const int logins = backend.Count("LogIn.php");
    for (const char* typed : {"", "abc", "bad pass!"}) {
        Click(panel->buttonsAccountChange, "ButtonRegularAccount");
        panel->inputRegularNick->SetText("Other");
        panel->inputRegularPassword->SetText(typed);
        Click(panel->loginInfoInputData, "ButtonChangeUser");
        EXPECT_EQ(AccountPanelView::ShownLabel(), "UnsafePassword") << typed;
        // IsClearAccount marks a switch under way; a refused password must not set it, or leaving
        // the panel would be treated as abandoning a switch.
        EXPECT_FALSE(panel->IsClearAccount) << typed;
        panel->SetLoginInfoMenu();
    }
    // Gives a wrongly started login or upload time to show up before the counts are compared.
    RunFrames(5, 0.0f);
    EXPECT_EQ(StoredNick(), "Rex");
    EXPECT_EQ(StoredPassword(), kPassword);
    EXPECT_EQ(UserManager::Coins(), 777);
    EXPECT_EQ(backend.Count("LogIn.php"), logins);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
}

// The refused switch: the old account is backed up under its own nick, the new one is tried, and
// closing the panel on the wrong-password label logs the old account in again.
TEST_F(AccountPanelTest, SwitchBacksTheOldAccountUpAndClosingAfterARefusalRestoresIt) {
    // The old account's upload is part of this switch, so uploading has to be allowed before the
    // click.
    AllowBackups();
    const int logins = backend.Count("LogIn.php");
    Click(panel->buttonsAccountChange, "ButtonRegularAccount");
    panel->inputRegularNick->SetText("Other");
    panel->inputRegularPassword->SetText("other_pass_1");
    Click(panel->loginInfoInputData, "ButtonChangeUser");
    // All of this holds right after the click: the old nick is remembered for a way back, and the
    // new credentials are already in storage although the server has not judged them.
    EXPECT_TRUE(panel->IsClearAccount);
    EXPECT_EQ(panel->nickAfterChange, "Rex");
    EXPECT_EQ(StoredNick(), "Other");
    EXPECT_EQ(StoredPassword(), "other_pass_1");

    ASSERT_TRUE(Await([&] { return backend.Count("UploadUserData.php") >= 1 && backend.Count("LogIn.php") > logins; }));
    // The first upload must carry "Rex" even though the stored nick is "Other" by now; otherwise
    // the old progress would be filed under the new account.
    EXPECT_EQ(backend.Requests("UploadUserData.php")[0].Field("nick"), "Rex");
    EXPECT_EQ(backend.Requests("LogIn.php").back().Field("ni"), "Other");
    ASSERT_TRUE(Await([] { return AccountPanelView::ShownLabel() == "WrongPassword"; }));
    EXPECT_TRUE(AccountPanelView::Shown(panel->buttonConfirm));

    // With the panel open, playing its animation closes it, and closing is what puts the
    // remembered account back.
    menu->PlayAnimation(MenuManager::accountPanelName);
    EXPECT_EQ(StoredNick(), "Rex");
    EXPECT_EQ(StoredPassword(), kPassword);
    // The attempt as "Other" made the count at least logins + 1, so only a higher number shows the
    // login that follows the restoring.
    ASSERT_TRUE(Await([&] { return backend.Count("LogIn.php") > logins + 1; }));
    EXPECT_EQ(backend.Requests("LogIn.php").back().Field("ni"), "Rex");
    EXPECT_FALSE(log->ContainsSubstring("other_pass_1"));
}

TEST_F(AccountPanelTest, ConfirmingTheWrongPasswordAsksAgainAndTheCreateOfferRegistersTheTypedAccount) {
    // SetUp gives no answer for this request, so the test scripts its own.
    backend.Script("CreateAccount.php", FixtureReply::Ok("OK"));
    panel->SetLabelWrongPassword();
    // Typed before the confirm and not entered again: the nick has to survive the return to the
    // form, since "Fresh" is expected in storage at the end.
    panel->inputRegularNick->SetText("Fresh");
    Press(panel->buttonConfirm);
    EXPECT_EQ(AccountPanelView::ShownLabel(), "");
    EXPECT_TRUE(AccountPanelView::Shown(panel->loginInfoInputData));

    panel->inputRegularPassword->SetText("fresh_pass_1");
    panel->SetLabelCreateAccount();
    EXPECT_FALSE(AccountPanelView::BasicViewShown());
    // This label carries a confirm button of its own; the shared buttonConfirm stays hidden for
    // it, as the label table also expects.
    Click(panel->labelCreateAccount, "ButtonConfirm");
    EXPECT_EQ(AccountPanelView::ShownLabel(), "");
    // The typed credentials are stored on the click, before the request to create the account has
    // arrived.
    EXPECT_EQ(StoredNick(), "Fresh");
    EXPECT_EQ(StoredPassword(), "fresh_pass_1");
    ASSERT_TRUE(Await([&] { return backend.Count("CreateAccount.php") == 1; }));
}

// Closing or going back restores the remembered account only where a switch was under way.
TEST_F(AccountPanelTest, BackAndCloseRestoreTheRememberedAccountOnlyWhenOneIsRemembered) {
    // The exact comparison with logins + 1 further down also covers the first close: had it logged
    // in without a remembered account, the count would be one too high.
    const int logins = backend.Count("LogIn.php");
    // A nick error without a remembered account: nothing to restore.
    panel->SetLabelIncorrectNick();
    menu->PlayAnimation(MenuManager::accountPanelName);
    EXPECT_EQ(StoredNick(), "Rex");

    // The panel was closed just above and has to be opened again before the next case.
    menu->ShowPanelLogin();
    // Filled in by hand in place of a real switch. IsClearAccount is not set here, so on this
    // label the remembered account alone is enough to restore.
    panel->nickAfterChange = "Older";
    panel->passwordAfterChange = "older_pass";
    panel->SetLabelIncorrectNick();
    Press(panel->buttonBack);
    EXPECT_EQ(StoredNick(), "Older");
    EXPECT_EQ(StoredPassword(), "older_pass");
    EXPECT_EQ(panel->inputRegularNick->GetText(), "Older");
    // The restored nick is offered in the form, but the password goes only to storage.
    EXPECT_EQ(panel->inputRegularPassword->GetText(), "");
    EXPECT_TRUE(AccountPanelView::BasicViewShown());
    ASSERT_TRUE(Await([&] { return backend.Count("LogIn.php") == logins + 1; }));
    EXPECT_EQ(backend.Requests("LogIn.php").back().Field("ni"), "Older");

    // The home view closes without a login.
    menu->PlayAnimation(MenuManager::accountPanelName);
    // Nothing is expected to happen, so some frames pass before the count is shown to be
    // unchanged.
    RunFrames(5, 0.0f);
    EXPECT_EQ(backend.Count("LogIn.php"), logins + 1);

    // The nick-exists label's back button returns to the nick form.
    menu->ShowPanelLogin();
    panel->SetLabelNickExist();
    panel->OnClickButtonBack();
    EXPECT_TRUE(AccountPanelView::Shown(panel->nickChange));
    EXPECT_EQ(AccountPanelView::ShownLabel(), "");
}

// A switch under way whose remembered account the nick form has since forgotten.
TEST_F(AccountPanelTest, MailBackWithoutARememberedAccountKeepsTheStoredOne) {
    // The flag says a switch is under way while nothing is remembered; going back must clear the
    // flag without writing the empty nick and password over the stored ones.
    panel->IsClearAccount = true;
    panel->nickAfterChange.clear();
    panel->passwordAfterChange.clear();
    panel->OnClickEmail();
    Click(panel->emailChange, "ButtonBack");
    EXPECT_FALSE(panel->IsClearAccount);
    EXPECT_EQ(StoredNick(), "Rex");
    EXPECT_EQ(StoredPassword(), kPassword);

    // The same button with an account remembered: now the stored credentials are replaced. Click
    // invokes the handler directly, so the test does not open the mail form again.
    panel->IsClearAccount = true;
    panel->nickAfterChange = "Older";
    panel->passwordAfterChange = "older_pass";
    Click(panel->emailChange, "ButtonBack");
    EXPECT_EQ(StoredNick(), "Older");
    EXPECT_EQ(StoredPassword(), "older_pass");
}

TEST_F(AccountPanelTest, GoogleSignInBacksUpFirstAndItsConnectedLabelHoldsTheBasicViewForThreeSeconds) {
    AllowBackups();
    // The answer must be set before the click, because the sign-in is finished within it: the
    // label is checked with no frame in between.
    platform::PlatformGamesServiceStandIn::SetAuthenticationResult(true, "G-4711", "Rex Player");
    Click(panel->labelButtonsConnectVia, "ButtonGoogle");
    // After a successful sign-in the waiting window is not yet closing, unlike after a refused
    // one, where the tests below expect IsClosing to be true.
    EXPECT_FALSE(WaitingController::Instance()->IsClosing);
    EXPECT_EQ(AccountPanelView::ShownLabel(), "ConnectedGPlus");
    // The id is kept as a prefix for the network, "g+" here and "f+" for Facebook, followed by the
    // scrambled id.
    EXPECT_EQ(UserSettings::SocialAccountId(), "g+" + StringUtils::StringXorCrypt("G-4711"));
    EXPECT_EQ(platform::Preferences::GetString("sNick", ""), "Rex Player");
    // SocialId is 1 for Google, 2 for Game Center and 3 for Facebook, and 0 when none is
    // connected. The migration request repeats the number in its "acty" field.
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 1);
    EXPECT_TRUE(AppManager::IsLoginScreenShowing());
    // The login reply asks for the basic view; the connected label keeps it away.
    panel->ActivateBasicLoginInfoChange();
    EXPECT_FALSE(AccountPanelView::BasicViewShown());
    // 2.9 s and then 0.2 s more step over the three-second mark; only after it may the basic view
    // return.
    RunFor(2.9, 0.1);
    EXPECT_EQ(AccountPanelView::ShownLabel(), "ConnectedGPlus");
    EXPECT_FALSE(AccountPanelView::BasicViewShown());
    RunFor(0.2, 0.1);
    EXPECT_EQ(AccountPanelView::ShownLabel(), "");
    EXPECT_TRUE(AccountPanelView::BasicViewShown());
    ASSERT_TRUE(Await([&] { return backend.Count("UploadUserData.php") >= 1 && backend.Count("MigrateToGoogle.php") >= 1; }));
    EXPECT_EQ(backend.Requests("UploadUserData.php")[0].Field("nick"), "Rex");
    EXPECT_EQ(backend.Requests("MigrateToGoogle.php")[0].Field("acty"), "1");
}

TEST_F(AccountPanelTest, FailedGoogleSignInShowsInactiveAndItsBackMarksTheAccountLoggedIn) {
    platform::PlatformGamesServiceStandIn::SetAuthenticationResult(false, "", "");
    panel->OnClickLoginInGoogle();
    EXPECT_EQ(AccountPanelView::ShownLabel(), "GPlusInactive");
    EXPECT_TRUE(WaitingController::Instance()->IsClosing);
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 0);
    // Checked first so that the true expected after the back button can only come from that
    // button.
    ASSERT_FALSE(UserAccount::Instance().IsLogin());
    panel->OnClickButtonBack();
    EXPECT_TRUE(UserAccount::Instance().IsLogin());
    EXPECT_TRUE(AccountPanelView::BasicViewShown());

    // Game Center goes no further here than its waiting label; its button stays covered.
    panel->OnClickLoginInGameCenter();
    EXPECT_EQ(AccountPanelView::ShownLabel(), "ConnectingToSocial");
    EXPECT_FALSE(AccountPanelView::BasicViewShown());
    // The number is stored although no sign-in has completed, whereas the failed Google sign-in
    // above left it at 0.
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 2);
    EXPECT_TRUE(AccountPanelView::Shown(panel->GCLock));
    EXPECT_FALSE(AccountPanelView::Shown(panel->GPLock));
}

TEST_F(AccountPanelTest, FacebookSignInKeepsOnlyTheScrambledUserIdAndReportsRefusals) {
    using Social = platform::SocialNetworkStandIn;
    // A refusal with an error text is logged with that text; the same refusal without one, further
    // down, is logged as cancelled by the player. Both show the same label.
    Social::SetLoginAnswer(false, "denied by policy");
    panel->OnClickLoginInFacebook();
    EXPECT_EQ(AccountPanelView::ShownLabel(), "GPlusInactive");
    EXPECT_TRUE(log->ContainsSubstring("Error Login: denied by policy"));
    EXPECT_TRUE(WaitingController::Instance()->IsClosing);

    Social::SetLoginAnswer(false);
    panel->OnClickLoginInFacebook();
    EXPECT_EQ(AccountPanelView::ShownLabel(), "GPlusInactive");
    EXPECT_TRUE(log->ContainsSubstring("Login cancelled by Player"));
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 0);

    // The last argument is an access token; the test ends by making sure that it never got into
    // the log.
    Social::SetLoginAnswer(true, "", "fb-77", "secret-token-xyz");
    Click(panel->labelButtonsConnectVia, "ButtonFacebook");
    EXPECT_EQ(AccountPanelView::ShownLabel(), "ConnectedFB");
    EXPECT_EQ(PropertiesManager::SocialAccountId(), "f+" + StringUtils::StringXorCrypt("fb-77"));
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 3);
    // The fallback "x" tells a stored empty nick from a missing key: only a key that was really
    // written gives "" here.
    EXPECT_EQ(platform::Preferences::GetString("sNick", "x"), "");
    // The login may ask for the public profile and for no further permission.
    EXPECT_EQ(Social::LoginRequests().back(), std::vector<std::string>{"public_profile"});
    ASSERT_TRUE(Await([&] { return backend.Count("MigrateToGoogle.php") >= 1; }));
    EXPECT_EQ(backend.Requests("MigrateToGoogle.php")[0].Field("acty"), "3");
    EXPECT_FALSE(log->ContainsSubstring("secret-token-xyz"));
}

} // namespace
} // namespace zv::test
