/*
 * Operates the options window as it opens during a match: settings, the held sensitivity buttons,
 * closing by swipe or back key, and the account forms. The fixture passes through the menu scene
 * first and then loads the test map, so the backend client exists when an account form sends
 * something. A control's handler changes the window, the stored profile and, for the camera and
 * the joystick, the running match; account changes go on to the scripted backend. The tests read
 * all of these places, and they count requests from the moment the window opened. Several start
 * with SetLoginInfoMenu(), which puts the account view back to its main buttons.
 */
#include "menu/PanelOptionsuUI.h"

#include <string>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "backend/BackEndManager.h"
#include "content/TestMapScene.h"
#include "core/GameObjectUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/Selectable.h"
#include "garage/SwitchuUI.h"
#include "match/GameManager.h"
#include "match_hud/PlayerCamera.h"
#include "menu/ChangeNick.h"
#include "menu/InGameObjectsEditor.h"
#include "menu/WindowManager.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

// The in-match options window on the offline test map, reached from the menu of a returning player
// whose login was refused quietly, so the backend client of the menu is still there.
class PanelOptionsuUITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        backend.Script("UploadUserData.php", FixtureReply::Ok("OK"));
        backend.Script("ChangePassword.php", FixtureReply::Ok("OK"));
        backend.Script("SendUserInfo.php", FixtureReply::Ok("OK"));
        platform::Preferences::SetString("pnkn", "Rex");
        platform::Preferences::SetString("mail", "Rex@Example.COM");
        DaoManagerEncrypted().WriteString("psw", kPassword);
        // Known starting values: the sensitivity tests count up from 50, and the language is a
        // word that matches none of the flags.
        PropertiesManager::CameraRotationSpeed(50);
        PropertiesManager::Language("female");
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        // The menu is left only after the login answer has been logged, so the refused login is
        // over before the match loads.
        ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("LogIn results.text: "); }, 10, 0.0f));
        engine::SceneManager::LoadScene(content::TestMapSceneName);
        RunFrames(2);
        game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
        WindowManager::ShowWindowOptions();
        RunFrames(1);
        ui = engine::FindObjectOfType<PanelOptionsuUI>();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->isInGame);
        // Requests made by the start-up are excluded from what Asked() counts.
        requestsBefore = static_cast<int>(backend.Requests().size());
    }

    engine::SceneObject& Control(const std::string& name) {
        engine::SceneObject* control = GameObjectUtils::GetChildByName(ui->GetTransform(), name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    // Calls the button's handlers directly, without a touch, so neither the button's position nor
    // what covers it matters.
    void Click(const std::string& name) { Control(name).GetComponent<engine::Button>()->onClick.Invoke(); }
    // A reference that is not set counts as hidden.
    static bool Shown(const PanelOptionsuUI::ObjectRef& object) { return object && object->ActiveSelf(); }
    bool WindowShown() const { return ui->GetGameObject().ActiveSelf(); }
    // The same finger id joins the two events into one gesture, and the frame after each lets the
    // window read it. This window needs no Moved event between them.
    void Swipe(engine::Vector2 from, engine::Vector2 to) {
        engine::Touch t;
        t.fingerId = 3;
        t.position = from;
        t.phase = engine::TouchPhase::Began;
        engine::Input::InjectTouch(t);
        RunFrames(1);
        t.position = to;
        t.phase = engine::TouchPhase::Ended;
        engine::Input::InjectTouch(t);
        RunFrames(1);
    }
    // The endpoints asked since the window opened.
    int Asked(const std::string& endpoint) const {
        int n = 0;
        const auto requests = backend.Requests();
        // The comparison adds 1 for a match and 0 otherwise; the scan begins at the first request
        // after the window opened.
        for (size_t i = static_cast<size_t>(requestsBefore); i < requests.size(); ++i) n += requests[i].endpoint == endpoint;
        return n;
    }

    // Also the key with which the tests decipher what was uploaded for this account.
    static constexpr const char* kPassword = "rex-pass-123";
    BackendFixture backend;
    GameManager* game = nullptr;
    PanelOptionsuUI* ui = nullptr;
    int requestsBefore = 0;
};

TEST_F(PanelOptionsuUITest, SettingsWriteThroughTheCacheAndApplyToTheMatchWithoutUploading) {
    EXPECT_EQ(ui->senzitivityLabel->GetText(), "50");
    EXPECT_EQ(ui->version->GetText(), "V233");
    // "female" is no flag: GER is the one highlighted.
    EXPECT_FLOAT_EQ(ui->voiceMessagesLanguageGERToggle->color.r, 1.0f);
    // A red channel of 1.0 marks the highlighted flag, 0.7 a dimmed one.
    EXPECT_FLOAT_EQ(ui->voiceMessagesLanguageENToggle->color.r, 0.7f);
    // The present quality is read first, so the test holds whichever value the profile starts
    // with.
    const bool lowQuality = PropertiesManager::IsGameGraphicsLowQuality();
    Click("GraphicsSwitch");
    EXPECT_EQ(PropertiesManager::IsGameGraphicsLowQuality(), !lowQuality);
    // The profile and the stored settings are read separately, because a change that stayed in the
    // cache would pass the check above.
    EXPECT_EQ(UserSettings::IsGameGraphicsLowQuality(), !lowQuality);
    Click("InvertVerticalSwitch");
    Click("ButtonIncrement");
    EXPECT_FLOAT_EQ(UserSettings::CameraRotationSpeed(), 51.0f);
    // Applied to the running camera at once: inverted, at the new speed.
    ASSERT_NE(game->playerCamera, nullptr);
    EXPECT_FLOAT_EQ(game->playerCamera->rotationSpeedY, 51.0f);
    // The speed about X is half of the speed about Y, and the inversion gives it its sign: -(51 /
    // 2) = -25.5.
    EXPECT_FLOAT_EQ(game->playerCamera->rotationSpeedX, -25.5f);
    ui->OnChangeVoiceMessagesLanguage();
    EXPECT_EQ(UserSettings::Language(), "RUS");
    EXPECT_FLOAT_EQ(ui->voiceMessagesLanguageRUSToggle->color.r, 1.0f);
    EXPECT_FLOAT_EQ(ui->voiceMessagesLanguageGERToggle->color.r, 1.0f);
    // Gives an upload started by the changes time to show up before its absence is checked.
    RunFrames(10);
    EXPECT_EQ(Asked("UploadSetup.php"), 0);
    EXPECT_FALSE(BackEndManager::Instance()->isUploadSetup);
}

TEST_F(PanelOptionsuUITest, JoystickSwitchSetsTheMovementModelsFollowingUnlessTheRobotTurnsItself) {
    VehicleController* tank = game->GetMyTankController();
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(tank->ParametersController, nullptr);
    TrackController& model = *tank->ParametersController;
    // Analog turns FollowUp on in both rows. Going back to Digital turns it off only when
    // RobotRotate is false; a robot that turns itself keeps it on.
    struct Case {
        bool robotRotate;
        bool followUpAfterDigital;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        model.RobotRotate = c.robotRotate;
        PropertiesManager::JoyType(JoyTypeEnum::Digital);
        // Setup() makes the window take up the joystick type set just above, so the first click is
        // a change from Digital to Analog.
        ui->Setup();
        Click("JoyButtonSwitch");
        EXPECT_EQ(PropertiesManager::JoyType(), JoyTypeEnum::Analog);
        EXPECT_TRUE(model.FollowUp);
        Click("JoyButtonSwitch");
        EXPECT_EQ(PropertiesManager::JoyType(), JoyTypeEnum::Digital);
        EXPECT_EQ(model.FollowUp, c.followUpAfterDigital);
    }
}

TEST_F(PanelOptionsuUITest, HeldStepperRepeatsAfterASecondEveryTenthUntilReleasedAndStopsAtAHundred) {
    // The press alone does not change the value: after 0.99 s of holding it is still 50.
    ui->OnPressIncrementButton();
    RunFrames(33, 0.03f);  // 0.99 s
    EXPECT_EQ(ui->senzitivity, 50);
    RunFrames(1, 0.03f);  // 1.02 s: the first repeat
    EXPECT_EQ(ui->senzitivity, 51);
    RunFrames(3, 0.03f);  // 1.11 s: not a tenth since the last
    EXPECT_EQ(ui->senzitivity, 51);
    RunFrames(1, 0.03f);  // 1.14 s
    EXPECT_EQ(ui->senzitivity, 52);
    ui->OnReleaseIncrementButton();
    RunFor(2.0);
    EXPECT_EQ(ui->senzitivity, 52);
    // After the release the stored speed matches the value on the label.
    EXPECT_FLOAT_EQ(PropertiesManager::CameraRotationSpeed(), 52.0f);

    // Starting one below the limit, the first repeat reaches 100 after about a second, and the
    // remaining two seconds of repeats must not go past it.
    ui->senzitivity = 99;
    ui->OnPressIncrementButton();
    RunFor(3.0);
    EXPECT_EQ(ui->senzitivity, 100);
    EXPECT_EQ(ui->senzitivityLabel->GetText(), "100");
    ui->OnReleaseIncrementButton();
    ui->OnPressDecrementButton();
    // 1.5 s is beyond the one-second delay, so the value has begun to fall. The exact number would
    // depend on the frame times, hence the plain comparison.
    RunFor(1.5);
    EXPECT_LT(ui->senzitivity, 100);
    ui->OnReleaseDecrementButton();
}

TEST_F(PanelOptionsuUITest, OnlyADownwardSwipeOfMoreThanATenthOfTheScreenCloses) {
    // The division is done in whole pixels before the conversion: a height of 725 gives 72, not
    // 72.5.
    const float tenth = static_cast<float>(engine::Screen::Height() / 10);
    const float x = 20, top = static_cast<float>(engine::Screen::Height()) - 20;
    // A closing swipe has to be longer than a tenth of the height and steep enough. With a tenth
    // of 108, the sideways row goes 109 down and about 100.1 across; 100.1 * 1.1 is just over 109,
    // so it does not close although it is long enough. The last two rows share the same way down
    // and differ only in the sideways part.
    struct Case {
        const char* name;
        engine::Vector2 to;
        bool closes;
    } cases[] = {
        {"exactly a tenth down", {x, top - tenth}, false},
        {"upward", {x, top + 0.0f}, false},
        {"mostly sideways", {x + (tenth + 1) / 1.1f + 1, top - tenth - 1}, false},
        {"one pixel past a tenth down", {x, top - tenth - 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is opened again and the cursor freed in each round, so a locked cursor
        // afterwards comes from this round's closing.
        WindowManager::ShowWindowOptions();
        engine::Cursor::LockState(engine::CursorLockMode::None);
        // y grows upwards, so a downward swipe starts near the top. The upward row runs its own
        // path instead, from y 20 to the top.
        const engine::Vector2 from = std::string(c.name) == "upward" ? engine::Vector2{x, 20} : engine::Vector2{x, top};
        Swipe(from, std::string(c.name) == "upward" ? engine::Vector2{x, top} : c.to);
        EXPECT_EQ(WindowShown(), !c.closes);
        // Closing gives the match its controls back and locks the cursor again.
        EXPECT_EQ(engine::Cursor::LockState() == engine::CursorLockMode::Locked, c.closes);
    }
    // While the HUD layout editor is open the swipe is the editor's.
    InGameObjectsEditor* editor = InGameObjectsEditor::Instance();
    ASSERT_NE(editor, nullptr);
    WindowManager::ShowWindowOptions();
    editor->ShowNow = true;
    // The same swipe closed the window in the last row above; only the open editor makes the
    // difference.
    Swipe({x, top}, {x, top - tenth - 1});
    EXPECT_TRUE(WindowShown());
}

TEST_F(PanelOptionsuUITest, BackKeyReturnsFromTheCreditsOrClosesAfterAFifthOfASecond) {
    Click("ButtonCredits");
    EXPECT_TRUE(ui->IsShowCredits());
    EXPECT_FALSE(Shown(ui->subOptions));
    engine::Input::InjectBackKey();
    // Half a second is longer than the closing delay of 0.2 s, so a window still open shows that
    // the key was spent on leaving the credits.
    RunFor(0.5);
    EXPECT_TRUE(WindowShown());
    EXPECT_FALSE(ui->IsShowCredits());
    EXPECT_TRUE(Shown(ui->subOptions));

    engine::Input::InjectBackKey();
    // One frame lets the window read the key. It is then still open after 0.15 s and gone after
    // 0.25 s, on either side of the delay.
    RunFrames(1);
    RunFor(0.15);
    EXPECT_TRUE(WindowShown());
    RunFor(0.1);
    EXPECT_FALSE(WindowShown());
}

TEST_F(PanelOptionsuUITest, AccountInfoShowsNoPasswordAndTheMailLowerCased) {
    Click("ButtonAccount");
    EXPECT_TRUE(Shown(ui->loginInfoChange));
    EXPECT_FALSE(Shown(ui->subOptions));
    EXPECT_TRUE(Shown(ui->buttonsAccountChange));
    EXPECT_EQ(ui->labelIsUser->GetText(), "Rex");
    // The label may show something in the password's place, but not the password itself.
    EXPECT_EQ(ui->labelIsPassword->GetText().find(kPassword), std::string::npos);
    EXPECT_EQ(ui->password->GetText(), "");
    EXPECT_TRUE(ui->password->IsPassword());
    EXPECT_TRUE(ui->inputRegularPassword->IsPassword());
    EXPECT_EQ(ui->eMail->GetText(), "rex@example.com");
    Click("ButtonRegularAccount");
    EXPECT_TRUE(Shown(ui->loginInfoInputData));
    EXPECT_FALSE(Shown(ui->buttonsAccountChange));
    EXPECT_EQ(ui->inputRegularNick->GetText(), "Rex");
    EXPECT_EQ(ui->inputRegularPassword->GetText(), "");
    EXPECT_FALSE(log->ContainsSubstring(kPassword));
}

TEST_F(PanelOptionsuUITest, PasswordAndMailAreCheckedBeforeAnythingIsSent) {
    ui->SetLoginInfoMenu();
    Click("ButtonPassword");
    EXPECT_TRUE(Shown(ui->passwordChange));
    // Too weak to be accepted: the form answers with the warning and a back button.
    ui->password->SetText("abc");
    ui->ChangePassword();
    EXPECT_TRUE(Shown(ui->labelUnsafePassword));
    EXPECT_TRUE(Shown(ui->buttonBack));
    // Back clears the warning and returns to the account buttons, so the next form starts without
    // it.
    ui->OnClickButtonBack();
    EXPECT_FALSE(Shown(ui->labelUnsafePassword));
    EXPECT_TRUE(Shown(ui->buttonsAccountChange));

    Click("ButtonEmail");
    ui->eMail->SetText("not a mail");
    ui->OnClickMailConfirmButton();
    EXPECT_TRUE(Shown(ui->labelIncorrectMail));
    EXPECT_TRUE(Shown(ui->buttonBack));
    EXPECT_EQ(platform::Preferences::GetString("mail", ""), "Rex@Example.COM");

    ui->SetLoginInfoMenu();
    ui->eMail->SetText("New.Rex@Example.COM");
    ui->OnClickMailConfirmButton();
    // The mail is stored as typed; only the field shows it lower-cased.
    EXPECT_EQ(platform::Preferences::GetString("mail", ""), "New.Rex@Example.COM");
    EXPECT_FALSE(Shown(ui->sentMail)) << "not before the server has it";
    ASSERT_TRUE(RunUntil([&] { return Shown(ui->sentMail); }, 10, 0.0f));
    // The sent notice stays for three seconds: visible at 2.9 s, and at 3.1 s replaced by the
    // account buttons.
    RunFor(2.9);
    EXPECT_TRUE(Shown(ui->sentMail));
    RunFor(0.2);
    EXPECT_FALSE(Shown(ui->sentMail));
    EXPECT_TRUE(Shown(ui->buttonsAccountChange));
    EXPECT_EQ(ui->eMail->GetText(), "new.rex@example.com");

    ui->password->SetText("newpass1");
    ui->ChangePassword();
    EXPECT_FALSE(Shown(ui->passwordChange));
    // The mail change has already asked SendUserInfo.php once, so the accepted password has to add
    // just its own request.
    ASSERT_TRUE(RunUntil([&] { return Asked("ChangePassword.php") == 1 && Asked("SendUserInfo.php") == 1; }, 10, 0.0f));
}

// In a match the check-connection message has no window (it lives on the menu's canvas): the
// failure is logged and the mail form stays, without the sent notice.
TEST_F(PanelOptionsuUITest, MailThatTheServerNeverReceivedIsNotReportedSent) {
    // Replaces the OK answer from SetUp(), which has to happen before the mail is confirmed.
    backend.Script("SendUserInfo.php", FixtureReply::Status(503));
    ui->SetLoginInfoMenu();
    Click("ButtonEmail");
    ui->eMail->SetText("New.Rex@Example.COM");
    ui->OnClickMailConfirmButton();
    ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("SendUserInfo.php error:"); }, 10, 0.0f));
    // Another second after the logged error would reveal a notice that came late.
    RunFor(1.0);
    EXPECT_FALSE(Shown(ui->sentMail));
    EXPECT_TRUE(Shown(ui->emailChange));
}

TEST_F(PanelOptionsuUITest, ChangeOfUserBacksThisAccountUpAndMarksTheChangeOrChangesNothing) {
    BackEndManager& backendClient = *BackEndManager::Instance();
    // As after a login and the restore of the best backup: the profile may be backed up.
    BackEndManager::IsReady(true);
    backendClient.IsBestBackupUploaded = true;
    ui->OnClickRegularAccount();
    // The label is a pointer to member, so each row names the warning it expects and the loop
    // reads it from the window through ui->*c.label. An empty password is refused with the same
    // warning as a weak one.
    struct Case {
        const char* nick;
        const char* password;
        PanelOptionsuUI::ObjectRef PanelOptionsuUI::*label;
    } refused[] = {{"Bad nick!", "goodpass1", &PanelOptionsuUI::labelIncorrectNick},
                   {"Other", "", &PanelOptionsuUI::labelUnsafePassword},
                   {"Other", "no", &PanelOptionsuUI::labelUnsafePassword}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.nick + std::string("/") + c.password);
        ui->inputRegularNick->SetText(c.nick);
        ui->inputRegularPassword->SetText(c.password);
        ui->OnClickChangeUser();
        EXPECT_TRUE(Shown(ui->*c.label));
        // A refusal leaves the stored nick, the password and the change mark as they were, so the
        // player stays on the current account.
        EXPECT_EQ(platform::Preferences::GetString("pnkn", ""), "Rex");
        EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), kPassword);
        EXPECT_FALSE(backendClient.IsChangeUser);
    }
    // A few frames for a backup to be sent, had one of the refused attempts started it.
    RunFrames(5);
    EXPECT_EQ(Asked("UploadUserData.php"), 0);

    ui->inputRegularNick->SetText("Other");
    ui->inputRegularPassword->SetText("otherpass1");
    // The backup has to be made from the old nick and password before the new ones overwrite them;
    // the checks on the upload below depend on that order.
    ui->OnClickChangeUser();
    EXPECT_TRUE(backendClient.IsChangeUser);
    EXPECT_EQ(platform::Preferences::GetString("pnkn", ""), "Other");
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), "otherpass1");
    // The backup went out under the account being left.
    ASSERT_TRUE(RunUntil([&] { return Asked("UploadUserData.php") == 1; }, 10, 0.0f));
    // Further frames after the first upload, so that a second one would show in the count.
    RunFrames(5);
    const auto uploads = backend.Requests("UploadUserData.php");
    ASSERT_EQ(uploads.size(), 1u);
    // Deciphering with the old password gives the old nick, although the stored account is already
    // "Other".
    EXPECT_EQ(BackendFixture::Decipher(kPassword, uploads[0].Field("id")), "Rex");
    EXPECT_EQ(BackendFixture::Decipher(kPassword, uploads[0].Field("email")), "rex@example.com");
    // The window keeps the nick it left, so that going back can restore it.
    EXPECT_EQ(ui->nickAfterChange, "Rex");

    // Going back restores the account it left and signs in with it.
    ui->OnClickBackFromCreateAccount();
    EXPECT_EQ(platform::Preferences::GetString("pnkn", ""), "Rex");
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), kPassword);
    EXPECT_FALSE(backendClient.IsChangeUser);
}

TEST_F(PanelOptionsuUITest, ConfirmWithBothLabelsOnlyReopensTheRegularAccountForm) {
    ui->SetLoginInfoMenu();
    // With both labels showing at once, confirming neither creates an account nor switches to the
    // typed one; it just leads back to the form.
    ui->labelWrongPassword->SetActive(true);
    ui->labelCreateAccount->SetActive(true);
    ui->buttonConfirm->SetActive(true);
    ui->inputRegularNick->SetText("Other");
    ui->inputRegularPassword->SetText("otherpass1");
    ui->OnClickButtonConfirm();
    EXPECT_TRUE(Shown(ui->loginInfoInputData));
    EXPECT_FALSE(Shown(ui->labelCreateAccount));
    EXPECT_FALSE(Shown(ui->buttonConfirm));
    EXPECT_EQ(platform::Preferences::GetString("pnkn", ""), "Rex");
    // Frames for a request to go out before the count of zero is taken.
    RunFrames(5);
    EXPECT_EQ(Asked("CreateAccount.php"), 0);
}

TEST_F(PanelOptionsuUITest, SocialSignInsShowTheirLabelsAndKeepTheTokenOutOfTheLog) {
    ui->SetLoginInfoMenu();
    platform::PlatformGamesServiceStandIn::SetAuthenticationResult(false, "", "");
    ui->OnClickLoginInGoogle();
    EXPECT_TRUE(Shown(ui->labelGPlusInactive));
    EXPECT_TRUE(Shown(ui->buttonBack));

    // Takes the view back to its buttons after the refused Google sign-in, before the next one
    // starts.
    ui->SetLoginInfoMenu();
    platform::SocialNetworkStandIn::SetLoginAnswer(true, "", "777", "secret-fb-token");
    ui->OnClickLoginInFacebook();
    EXPECT_TRUE(Shown(ui->labelConnectedFB));
    EXPECT_FALSE(Shown(ui->buttonsAccountChange));
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 3);
    // rfind with position 0 can match only at the start, so this tests for the prefix "f+".
    EXPECT_EQ(PropertiesManager::SocialAccountId().rfind("f+", 0), 0u);
    EXPECT_FALSE(log->ContainsSubstring("secret-fb-token"));
    // The connected label obeys a three-second limit too, checked at 2.9 s and 3.1 s, and then
    // gives way to the account buttons.
    RunFor(2.9);
    EXPECT_TRUE(Shown(ui->labelConnectedFB));
    RunFor(0.2);
    EXPECT_FALSE(Shown(ui->labelConnectedFB));
    EXPECT_TRUE(Shown(ui->buttonsAccountChange));

    platform::PlatformGamesServiceStandIn::SetAuthenticationResult(true, "g-42", "Rex G");
    ui->OnClickLoginInGoogle();
    EXPECT_TRUE(Shown(ui->labelConnectedGPlus));
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 1);
    EXPECT_EQ(platform::Preferences::GetString("sNick", ""), "Rex G");
    EXPECT_EQ(PropertiesManager::SocialAccountId().rfind("g+", 0), 0u);
    // Each sign-in links the signed-in account to its social account.
    EXPECT_TRUE(RunUntil([&] { return Asked("MigrateToGoogle.php") == 2; }, 10, 0.0f));
}

// The window's nick view carries the nick change form, which reads the free change and the coins
// each time the view opens and sends the free change from the match as from the menu.
TEST_F(PanelOptionsuUITest, TheNickViewOffersTheChangeByTheFreeChangeAndTheCoinsAndSendsIt) {
    backend.Script("ChangeNick.php", FixtureReply::Ok("OK"));
    auto* form = ui->nickChange->GetComponent<ChangeNick>();
    ASSERT_NE(form, nullptr);
    // The form and the window share one input field, so text set through the window is what the
    // form sends.
    ASSERT_EQ(form->inputNick.Get(), ui->inputNick.Get());
    // While the free change is unused, the change is offered without a price even at 0 coins. Once
    // it is used, one coin below the price offers nothing, and exactly the price offers the change
    // with its price shown.
    struct Case {
        bool freeChangeUsed;
        int coins;
        bool offered, priced;
    };
    for (const Case& c : {Case{false, 0, true, false}, Case{true, ChangeNick::Price - 1, false, false},
                          Case{true, ChangeNick::Price, true, true}}) {
        PropertiesManager::IsFreeNickChange(c.freeChangeUsed);
        PropertiesManager::Coins(c.coins);
        // Both views are opened again in each round, because the form reads the flag and the coins
        // when it opens.
        Click("ButtonAccount");
        Click("ButtonNick");
        EXPECT_TRUE(Shown(ui->nickChange));
        EXPECT_EQ(Shown(form->labelChangeNick), c.offered) << c.freeChangeUsed << " " << c.coins;
        EXPECT_EQ(Shown(form->labelPrice), c.priced) << c.freeChangeUsed << " " << c.coins;
    }
    // False means that the free change is still available. The coins remain at the full price from
    // the last row, so the request also shows that the free change is used before coins.
    PropertiesManager::IsFreeNickChange(false);
    Click("ButtonAccount");
    Click("ButtonNick");
    ui->inputNick->SetText("Rexford");
    form->OnClickOkButton();
    ASSERT_TRUE(RunUntil([&] { return Asked("ChangeNick.php") == 1; }, 5, 0.0f));
    for (const auto& request : backend.Requests()) {
        if (request.endpoint == "ChangeNick.php") {
            EXPECT_EQ(request.Field("free"), "1");
        }
    }
}

} // namespace
} // namespace zv::test
