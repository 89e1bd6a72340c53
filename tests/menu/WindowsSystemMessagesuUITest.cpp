#include "menu/WindowsSystemMessagesuUI.h"

#include <functional>
#include <string>
#include <vector>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "../support/WindowProbe.h"
#include "MenuSceneTest.h"
#include "backend/BackEndManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/ClanManager.h"
#include "core/GameObjectUtils.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/RightPanelController.h"
#include "menu/WindowManager.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

using Window = WindowsSystemMessagesuUI;

// The real menu scene of a returning player whose login was refused quietly.
class SystemMessageTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // A fatal assertion returns only from the function it is in, so a failure in the base
        // set-up has to be asked for here before the scene is used.
        if (HasFatalFailure()) return;
        RunFrames(2);
        window = WindowManager::ShowWindowSystemMessage();
        ASSERT_NE(window, nullptr);
    }
    // The message objects on show, the backdrop and the shared buttons aside.
    std::vector<std::string> ShownMessages() const {
        std::vector<std::string> names;
        // Direct children are looked at, by their own active flag. A message object left active is
        // therefore listed even while the window around it is hidden. The names come in child
        // order.
        for (engine::Transform* child : window->GetTransform().Children()) {
            const std::string& name = child->GetGameObject().Name();
            // These parts may accompany a message without being one. Another shared part added to
            // the window has to be named here too, or the comparison with a single name in the
            // table test fails.
            if (child->GetGameObject().ActiveSelf() && name != "Background" && name != "ZebraStrip" &&
                name != "AlphaStrip" && name != "SystemLabel" && name != "ButtonOk" && name != "YesNoButtons" &&
                name != "ButtonSendPassword" && name != "InputPassword")
                names.push_back(name);
        }
        return names;
    }
    // The button must be active together with all its parents, so tapping a button of a closed
    // window is a failure. The assertion leaves just this helper: the calling test is marked as
    // failed but runs on.
    void Tap(const Window::ObjectRef& button) {
        ASSERT_TRUE(button && button->ActiveInHierarchy());
        TapObject(*button.Get());
    }
    // For messages that bring buttons of their own. Several groups use the same button name, such
    // as "ButtonYes" in the quit prompt and both clan questions, so the group decides which one is
    // tapped.
    void TapChild(const Window::ObjectRef& group, const std::string& name) {
        engine::SceneObject* button = GameObjectUtils::GetChildByName(group->GetTransform(), name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy());
        TapObject(*button);
    }
    bool Shown() const { return window->GetGameObject().ActiveSelf(); }
    // An unset reference counts as inactive. Since the object's own flag is read and not its
    // parents', a button's state can still be checked after the window has closed.
    static bool Active(const Window::ObjectRef& object) { return object && object->ActiveSelf(); }
    // A tap acts after ActionDelay seconds, not at once. The extra 0.05 s puts the check past the
    // moment the action is due, and reading the delay from the window keeps the tests in step when
    // it changes.
    void AfterDelay() { RunFor(window->ActionDelay + 0.05); }

    // Belongs to the scene, not to the fixture. A test that runs TearDown and SetUp by hand gets a
    // new window here, and copies of the old pointer are then stale.
    Window* window = nullptr;
};

// One row of the message table: the name the message object has in the scene, the call that shows
// it and the shared buttons expected with it. Both flags are false for messages without a shared
// button, such as "ConnectingToServer", or with buttons of their own, such as "FreeNick".
struct MessageCase {
    const char* message;
    // Holds a member function pointer or a lambda alike, as std::function calls either with the
    // window as argument. The lambdas are for setters that need further values.
    std::function<void(Window&)> show;
    bool ok;
    bool yesNo;
};

// Each message shows its own object and nothing of the message before, whichever it was.
TEST_F(SystemMessageTest, EachMessageShowsItsObjectAloneOverAnyEarlierMessage) {
    const MessageCase cases[] = {
        {"NickExist", &Window::SetLabelNickExist, true, false},
        {"CheckEmail", [](Window& w) { w.SetLabelCheckEmail("Neo", "pw-neo-123", "neo@example.org", 0, ""); }, true,
         false},
        {"CheckEmailAccountInfo", &Window::SetLabelCheckEmailAccountInfo, true, false},
        {"NotNick", &Window::SetLabelNotNick, true, false},
        {"WrongValue", &Window::SetLabelWrongValue, true, false},
        {"ErrorSendPassword", &Window::SetLabelErrorSendPassword, true, false},
        {"OkSendPassword", &Window::SetLabelOkSendPassword, true, false},
        {"IncorrectMail", &Window::SetLabelIncorrectMail, true, false},
        {"IncorrectPassword", &Window::SetLabelIncorrectPassword, true, false},
        {"IncorrectNick", &Window::SetLabelIncorrectNick, true, false},
        {"CheckConnection", &Window::SetLabelCheckConnection, true, false},
        {"VersionIsOld", &Window::SetLabelVersionIsOld, true, false},
        {"IllegalNick", &Window::SetLabelIllegalNick, true, false},
        {"ConfirmNick", [](Window& w) { w.SetLabelConfirmNick("Neo"); }, false, true},
        {"EnterPassword", &Window::SetLabelEnterPassword, true, false},
        {"NotGoogleAccount", &Window::SetLabelNotGoogleAccount, true, false},
        {"ConnectingToServer", &Window::SetLabelConnectingToServer, false, false},
        {"NotConnectingToServer", &Window::SetLabelNotConnectingToServer, true, false},
        {"GplusInactive", [](Window& w) { w.SetLabelGplusInactive("sign-in cancelled"); }, true, false},
        {"DuplicateAccount", &Window::SetLabelDuplicateAccount, false, true},
        {"IsBanned", &Window::SetLabelIsBanned, true, false},
        {"IsCheater", &Window::SetLabelIsCheater, true, false},
        {"TestClosed", &Window::SetLabelTestClosed, true, false},
        {"OutDateVersion", &Window::SetLabelOutDateVersion, false, false},
        {"VRInfo", &Window::SetVRInfo, true, false},
        {"QuitPanel", &Window::ShowQuitPanel, false, false},
        {"PriviligesDenied", &Window::SetPriviligesDenied, true, false},
        {"BanSuccesfull", [](Window& w) { w.SetLabelBanSuccesfull("Banned: Troll", 1, 0, 0, 1); }, true, false},
        {"DifferentNetVersion", &Window::SetDifferentNetVersion, true, false},
        {"ClanCreateDenied", &Window::ShowClanCreateDenied, true, false},
        {"ReallyLeaveFromClan", &Window::SetReallyLeaveFromClan, false, false},
        {"ClanDismiss", &Window::SetDismissClan, false, false},
        {"SendAccountInfo", &Window::SetLabelSendAccountInfo, false, false},
        {"FreeNick", &Window::SetLabelFreeNick, false, false},
        {"LoginToSocial", &Window::SetLabelLoginTo, false, false},
        {"Christmas", &Window::SetChritsmas, false, false},
        {"NewYear", &Window::SetNewYear, false, false},
        {"SocialConnecting", &Window::ShowLabelConnectingToSocial, false, false},
        {"SocialConnect", &Window::ShowLabelConnectedToSocial, true, false},
        {"SocialNotConnect", &Window::ShowLabelNotConnectedToSocial, true, false},
        {"SocialAlreadyConnected", &Window::ShowLabelSocialAlreadyConnected, true, false},
        {"SetupBlaster", &Window::SetLabelSetupBlaster, false, false},
        {"PermissionBlaster", &Window::ShowLabelBlasterPermisions, false, false},
        {"WaitingBlaster", &Window::ShowLabelWaitingForBlaster, false, false},
    };
    // Every message after every other, in both directions of the table.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < std::size(cases); ++i) {
            // The first pass goes down the table and the second comes back up, so neighbouring
            // rows are shown in both orders: "CheckEmail" after "NickExist" in the first,
            // "NickExist" after "CheckEmail" in the second. Where the passes meet, the last row is
            // shown twice running, which covers a message following itself.
            const MessageCase& c = cases[pass == 0 ? i : std::size(cases) - 1 - i];
            SCOPED_TRACE(c.message);
            // No frame runs between two messages, so the change must be complete when the call
            // returns. For the same reason no timed follow-up, such as a message closing itself
            // after three seconds, comes due inside the loop.
            c.show(*window);
            // Comparing the whole list finds a missing object as well as one left over from the
            // row before.
            EXPECT_EQ(ShownMessages(), std::vector<std::string>{c.message});
            EXPECT_EQ(Active(window->okButton), c.ok);
            EXPECT_EQ(Active(window->yesNoButtons), c.yesNo);
            // The quit prompt is the one row shown without backdrop and system label. As both are
            // checked for every row, the message after the prompt must also bring them back and
            // lower QuitPanelShown.
            const bool quit = std::string(c.message) == "QuitPanel";
            EXPECT_EQ(window->QuitPanelShown, quit);
            EXPECT_EQ(Active(window->Background), !quit);
            EXPECT_EQ(Active(window->SystemLabel), !quit);
        }
    // The values some messages write.
    window->SetLabelConfirmNick("Neo");
    EXPECT_EQ(window->nickLabel->GetText(), "Neo");
    window->SetLabelGplusInactive("sign-in cancelled");
    EXPECT_EQ(window->gplusInactiveLabel->GetComponent<engine::Text>()->GetText(), "sign-in cancelled");
    // The table row used red; green here shows that the colour comes from the arguments of this
    // call and isn't left from the earlier one.
    window->SetLabelBanSuccesfull("Banned: Troll", 0, 1, 0, 1);
    EXPECT_EQ(window->BanText->GetText(), "Banned: Troll");
    EXPECT_EQ(window->BanText->color, engine::Color(0, 1, 0, 1));
    window->SetLabelEnterPassword();
    // ShownMessages leaves out the password field and its button, so the table can't tell whether
    // they are there and they are checked by hand.
    EXPECT_TRUE(Active(window->sendPasswordButton));
    ASSERT_TRUE(window->inputPassword->GetGameObject().ActiveSelf());
    EXPECT_TRUE(window->inputPassword->IsPassword());
    // The greetings hold the window open until their own close button.
    window->SetChritsmas();
    EXPECT_TRUE(window->IsNotClose);
    // The greeting's own button works without the action delay: the flag is down and the window
    // hidden right after the tap.
    TapChild(window->christmas, "ButtonClose");
    EXPECT_FALSE(window->IsNotClose);
    EXPECT_FALSE(Shown());
    WindowManager::ShowWindowSystemMessage()->SetNewYear();
    // Another message taking the greeting's place has to lower the flag too, as the greeting's
    // close button is no longer there to do it.
    window->SetVRInfo();
    EXPECT_FALSE(window->IsNotClose);
}

struct OkCase {
    const char* name;
    std::function<void(Window&)> show;
    const char* after;  // the message on show after OK; "" when the window closed
    // True when OK asks the application to quit. The window's state afterwards is then not looked
    // at.
    bool quits;
};

TEST_F(SystemMessageTest, OkDoesWhatItsMessageAsks) {
    const OkCase cases[] = {
        {"invalid nick reopens the nick form", &Window::SetLabelIncorrectNick, "FreeNick", false},
        {"existing nick reopens the nick form", &Window::SetLabelNickExist, "FreeNick", false},
        {"invalid mail reopens the mail form", &Window::SetLabelIncorrectMail, "SendAccountInfo", false},
        {"password sent asks for it", &Window::SetLabelOkSendPassword, "EnterPassword", false},
        {"cheater closes", &Window::SetLabelIsCheater, "", false},
        {"rating info closes", &Window::SetVRInfo, "", false},
        {"not connecting closes", &Window::SetLabelNotConnectingToServer, "", false},
        {"banned quits", &Window::SetLabelIsBanned, "", true},
        {"test closed quits", &Window::SetLabelTestClosed, "", true},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.quits) {
            // Quitting is once per process: a fresh one for each.
            TearDown();
            // This replaces the window member, so everything below works on the new scene. The
            // table survives the change because its rows hold member function pointers and no
            // window.
            SetUp();
        }
        EXPECT_FALSE(engine::Application::QuitRequested());
        // A row whose message closed the window leaves it hidden for the next one, and the OK
        // button can be tapped only in a visible window.
        WindowManager::ShowWindowSystemMessage();
        // The address the mail form is expected to show once OK has reopened it. The other rows
        // don't look at it.
        platform::Preferences::SetString("mail", "rex@example.org");
        c.show(*window);
        Tap(window->okButton);
        // Nothing before the delay.
        EXPECT_EQ(ShownMessages().size(), 1u);
        AfterDelay();
        EXPECT_EQ(engine::Application::QuitRequested(), c.quits);
        if (c.quits) continue;
        EXPECT_EQ(ShownMessage(window), c.after);
        EXPECT_EQ(Shown(), std::string(c.after) != "");
        // The menu manager keeps a flag of its own for the message window. It has to agree with
        // the window: up when OK led to another message, down when OK closed it.
        EXPECT_EQ(MenuManager::Instance()->WindowSystemMEssageShown, std::string(c.after) != "");
        if (std::string(c.after) == "SendAccountInfo") {
            EXPECT_EQ(window->inputMail->GetText(), "rex@example.org");
        }
    }
}

// OK on a new account's check-e-mail message logs in with the kept details, once for a double tap.
TEST_F(SystemMessageTest, OkOnCheckEmailLogsInWithTheKeptDetailsOnce) {
    // Requests recorded during set-up would spoil the exact count below.
    backend.ClearRequests();
    backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
    window->SetLabelCheckEmail("Neo", "pw-neo-123", "neo@example.org", 0, "");
    // No time passes between the two taps, so the second one comes while the first is still
    // waiting for its delay. It must not queue a second login.
    Tap(window->okButton);
    Tap(window->okButton);
    AfterDelay();
    ASSERT_TRUE(RunUntil([&] { return backend.Count("LogIn.php") >= 1; }, 10, 0.0f));
    // The wait above ends with the first request. Five more frames give a second one the chance to
    // turn up before the count is taken.
    RunFrames(5, 0.0f);
    EXPECT_EQ(backend.Count("LogIn.php"), 1);
    EXPECT_EQ(backend.Requests("LogIn.php")[0].Field("ni"), "Neo");
}

TEST_F(SystemMessageTest, OkOnCheckConnectionRefreshesTheMenuThenCloses) {
    MenuManager* menu = MenuManager::Instance();
    PropertiesManager::PlayerName("Rex");
    window->SetLabelCheckConnection();
    // The side bars are away while a message is up, which makes their return at the end of the
    // test mean something.
    EXPECT_FALSE(LeftPanelController::Instance()->ShowNow);
    Tap(window->okButton);
    AfterDelay();
    // The refresh gives nothing back to the caller. Its log line with the name set above shows
    // that it ran, and with the current player.
    EXPECT_TRUE(log->Contains("nick:Rex"));
    EXPECT_TRUE(menu->Scene_3D->ActiveSelf());
    EXPECT_FALSE(Shown());
    // Close ran after the refresh: the bars are back and the flag is down.
    EXPECT_FALSE(menu->WindowSystemMEssageShown);
    EXPECT_TRUE(LeftPanelController::Instance()->ShowNow);
    EXPECT_TRUE(RightPanelController::Instance()->ShowNow);
}

TEST_F(SystemMessageTest, CloseBringsTheSideBarsBackOnlyWhenNothingElseCoversTheMenu) {
    window->SetLabelNotNick();
    EXPECT_FALSE(LeftPanelController::Instance()->ShowNow);
    window->HideThis();
    EXPECT_TRUE(LeftPanelController::Instance()->ShowNow);
    EXPECT_TRUE(RightPanelController::Instance()->ShowNow);
    EXPECT_FALSE(MenuManager::Instance()->WindowSystemMEssageShown);

    // With the chat open, closing the message must leave the side bars hidden, since they would
    // come up over the chat.
    ChatPanelController::Instatce()->ShowNow(true);
    WindowManager::ShowWindowSystemMessage()->SetLabelNotNick();
    // Raised by hand so that the close can be seen to lower it.
    window->ClanInfo = true;
    window->HideThis();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(LeftPanelController::Instance()->ShowNow);
    EXPECT_FALSE(RightPanelController::Instance()->ShowNow);
    EXPECT_FALSE(window->ClanInfo);
}

TEST_F(SystemMessageTest, NoButtonGivesTheOkButtonBackAndCloses) {
    window->SetLabelConfirmNick("Neo");
    TapChild(window->yesNoButtons, "ButtonNo");
    AfterDelay();
    EXPECT_FALSE(Shown());
    // The window is hidden by now, but the buttons' own flags can still be read. The question had
    // swapped OK for yes and no, and the close has to undo that swap, not leave it to the next
    // message.
    EXPECT_TRUE(Active(window->okButton));
    EXPECT_FALSE(Active(window->yesNoButtons));
}

TEST_F(SystemMessageTest, SendPasswordButtonAsksTheBackendToMailThePasswordOnce) {
    // A late reply keeps the first request open while the second tap and the extra frames go by,
    // so a repeat would have to be held back without the help of an answer.
    backend.Script("ForgotPassword.php", FixtureReply::Delayed(2000, "OK"));
    platform::Preferences::SetString("mail", "Rex@Example.org");
    window->SetLabelWrongValue();
    Tap(window->sendPasswordButton);
    Tap(window->sendPasswordButton);
    AfterDelay();
    ASSERT_TRUE(RunUntil([&] { return backend.Count("ForgotPassword.php") >= 1; }, 10, 0.0f));
    RunFrames(5, 0.0f);
    EXPECT_EQ(backend.Count("ForgotPassword.php"), 1);
    EXPECT_EQ(backend.Requests("ForgotPassword.php")[0].Field("ni"), "Rex");
}

// The connecting message turns into "not connecting" after 30 s, but only while it is the message
// on show: another message, or closing, cancels the switch.
TEST_F(SystemMessageTest, ConnectingSwitchReplacesOnlyItsOwnMessage) {
    window->SetLabelConnectingToServer();
    // The checks stand at 29.9 s and 30.1 s, on either side of the switch.
    RunFor(29.9);
    EXPECT_EQ(ShownMessage(window), "ConnectingToServer");
    RunFor(0.2);
    EXPECT_EQ(ShownMessage(window), "NotConnectingToServer");

    window->SetLabelConnectingToServer();
    RunFor(10);
    window->SetLabelCheckConnection();
    // 10 + 25 = 35 s after the connecting message appeared, well past the switch. A timer still
    // running would have put "NotConnectingToServer" over the newer message.
    RunFor(25);
    EXPECT_EQ(ShownMessage(window), "CheckConnection");

    window->SetLabelConnectingToServer();
    window->HideThis();
    // Past the 30 s with the window closed: the switch must neither open it again nor change the
    // message inside.
    RunFor(31);
    EXPECT_FALSE(Shown());
    // Showing the window sets no message by itself, so the one it was closed with is back. It
    // still reads "ConnectingToServer" although 31 s have gone by, and the old timer doesn't catch
    // up in the following second either.
    WindowManager::ShowWindowSystemMessage();
    EXPECT_EQ(ShownMessage(window), "ConnectingToServer");
    RunFor(1);
    EXPECT_EQ(ShownMessage(window), "ConnectingToServer");
}

TEST_F(SystemMessageTest, ThreeSecondMessagesCloseThemselvesUnlessHiddenFirst) {
    const std::function<void(Window&)> shows[] = {
        &Window::SetLabelCheckEmailAccountInfo, &Window::ShowLabelConnectedToSocial,
        &Window::ShowLabelNotConnectedToSocial, &Window::ShowLabelSocialAlreadyConnected};
    for (const auto& show : shows) {
        // The message before has closed the window, so it is opened again for this one.
        WindowManager::ShowWindowSystemMessage();
        show(*window);
        // Looks at 2.9 s and 3.1 s, on either side of the three seconds.
        RunFor(2.9);
        EXPECT_TRUE(Shown());
        RunFor(0.2);
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(MenuManager::Instance()->WindowSystemMEssageShown);
    }
    // Hidden before, it does not close the next showing.
    WindowManager::ShowWindowSystemMessage()->SetLabelCheckEmailAccountInfo();
    window->Hide();
    WindowManager::ShowWindowSystemMessage();
    // Longer than the three seconds of the first showing. Had hiding the window not cancelled that
    // timer, it would close this second showing, which has no timer of its own.
    RunFor(3.5);
    EXPECT_TRUE(Shown());
}

// ---- the forms and questions

TEST_F(SystemMessageTest, MailFormRejectsAnInvalidAddressAndReturnsToTheForm) {
    platform::Preferences::SetString("mail", "rex@example.org");
    window->SetLabelSendAccountInfo();
    EXPECT_EQ(window->inputMail->GetText(), "rex@example.org");
    // An empty text, one without an @, one with nothing after the @, and one with a space in its
    // place.
    for (const char* address : {"", "rex", "rex@", "rex example.org"}) {
        SCOPED_TRACE(address);
        window->inputMail->SetText(address);
        TapChild(window->sendAccountInfo, "ButtonSend");
        AfterDelay();
        EXPECT_EQ(ShownMessage(window), "IncorrectMail");
        Tap(window->okButton);
        AfterDelay();
        EXPECT_EQ(ShownMessage(window), "SendAccountInfo");
        // The form is filled from the stored address again, not with the rejected text. This also
        // shows that a rejected address isn't stored.
        EXPECT_EQ(window->inputMail->GetText(), "rex@example.org");
    }
    // Counted once, after all four addresses: none of them may have reached the backend.
    EXPECT_EQ(backend.Count("SendUserInfo.php"), 0);
}

// The sent message follows the request: a failed one asks to check the connection.
TEST_F(SystemMessageTest, MailFormSendsOnceAndTellsWhatTheRequestDid) {
    const std::pair<FixtureReply, const char*> replies[] = {{FixtureReply::Ok("OK"), "CheckEmailAccountInfo"},
                                                            {FixtureReply::Status(503), "CheckConnection"}};
    for (const auto& [reply, message] : replies) {
        SCOPED_TRACE(message);
        // Both replies are tried in one test, so the count starts again at zero to make "exactly
        // one" hold for each.
        backend.ClearRequests();
        backend.Script("SendUserInfo.php", reply);
        WindowManager::ShowWindowSystemMessage()->SetLabelSendAccountInfo();
        window->inputMail->SetText("neo@example.org");
        TapChild(window->sendAccountInfo, "ButtonSend");
        // The second tap falls within the delay of the first and must not send the mail twice.
        TapChild(window->sendAccountInfo, "ButtonSend");
        AfterDelay();
        // An accepted address becomes the stored one, which the form is filled with when it is
        // next shown.
        EXPECT_EQ(platform::Preferences::GetString("mail", ""), "neo@example.org");
        ASSERT_TRUE(RunUntil([&] { return ShownMessage(window) == message; }, 10, 0.0f));
        EXPECT_EQ(backend.Count("SendUserInfo.php"), 1);
    }
}

TEST_F(SystemMessageTest, FreeNickFormSendsOnlyAWellFormedNickOnce) {
    backend.Script("ChangeNick.php", FixtureReply::Delayed(3000, "OK"));
    // Two characters are too few and thirteen too many; a space, an empty text and a punctuation
    // mark are refused as well. "Neo12" further down, five letters and digits, passes.
    for (const char* nick : {"ab", "ThirteenChars", "Neo Two", "", "Neo!"}) {
        SCOPED_TRACE(nick);
        WindowManager::ShowWindowSystemMessage()->SetLabelFreeNick();
        window->inputNick->SetText(nick);
        TapChild(window->freeNickChange, "ButtonConfirm");
        AfterDelay();
        EXPECT_EQ(ShownMessage(window), "IncorrectNick");
        Tap(window->okButton);
        AfterDelay();
        EXPECT_EQ(ShownMessage(window), "FreeNick");
    }
    // Frames for a request that was wrongly started to reach the backend before the count of zero
    // is taken.
    RunFrames(3, 0.0f);
    EXPECT_EQ(backend.Count("ChangeNick.php"), 0);
    window->inputNick->SetText("Neo12");
    TapChild(window->freeNickChange, "ButtonConfirm");
    TapChild(window->freeNickChange, "ButtonConfirm");
    AfterDelay();
    // The form waits for the reply.
    EXPECT_EQ(ShownMessage(window), "FreeNick");
    ASSERT_TRUE(RunUntil([&] { return backend.Count("ChangeNick.php") >= 1; }, 10, 0.0f));
    RunFrames(5, 0.0f);
    EXPECT_EQ(backend.Count("ChangeNick.php"), 1);
    EXPECT_EQ(backend.Requests("ChangeNick.php")[0].Field("free"), "1");
}

TEST_F(SystemMessageTest, GoogleSignInLinksTheAccountOnceAndAFailureChangesNothing) {
    backend.Script("MigrateToGoogle.php", FixtureReply::Ok("OK"));
    platform::PlatformGamesServiceStandIn::SetAuthenticationResult(false, "", "");
    window->AutomaticLoginToSocialAccount();
    EXPECT_EQ(ShownMessage(window), "SocialNotConnect");
    EXPECT_EQ(UserSettings::SocialAccountId(), "");
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 0);
    EXPECT_EQ(platform::Preferences::GetString("sNick", ""), "");

    platform::PlatformGamesServiceStandIn::SetAuthenticationResult(true, "G-4711", "Rex Player");
    window->AutomaticLoginToSocialAccount();
    EXPECT_TRUE(log->Contains("LoginToGoogle"));
    EXPECT_TRUE(platform::PlatformGamesServiceStandIn::IsActivated());
    EXPECT_EQ(ShownMessage(window), "SocialConnect");
    // The "g+" prefix stays readable and only the id behind it goes through StringXorCrypt. Code
    // that compares account ids has to build them the same way.
    EXPECT_EQ(UserSettings::SocialAccountId(), "g+" + StringUtils::StringXorCrypt("G-4711"));
    EXPECT_EQ(platform::Preferences::GetString("sNick", ""), "Rex Player");
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 1);
    ASSERT_TRUE(RunUntil([&] { return backend.Count("MigrateToGoogle.php") == 1; }, 10, 0.0f));
    // Signing in again once the account is linked must send no second migration, hence the count
    // is still 1 after more frames.
    window->LoginInGoogle();
    RunFrames(5, 0.0f);
    EXPECT_EQ(backend.Count("MigrateToGoogle.php"), 1);
}

// One state of the phone before the set-up button is tapped: whether the location permission is
// granted and whether the controller is connected.
struct BlasterCase {
    const char* name;
    bool granted;
    bool connected;
    const char* shown;  // after the set-up button
};

TEST_F(SystemMessageTest, GunControllerSetupAsksForThePermissionAndWaitsForTheController) {
    const BlasterCase cases[] = {{"granted and connected", true, true, "SetupBlaster"},
                                 {"granted, not connected", true, false, "WaitingBlaster"},
                                 {"not granted", false, false, "PermissionBlaster"}};
    for (const BlasterCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AndroidPermissionsStandIn::SetGranted(Window::CoarseLocationPermission, c.granted);
        platform::ArkadeBlasterStandIn::SetConnected(c.connected);
        WindowManager::ShowWindowSystemMessage()->SetLabelSetupBlaster();
        TapChild(window->SetupBlaster, "ButtonYes");
        // Checked before any delay. With both in place the set-up message is still up and closes
        // only after the delay. The last row lacks the controller as well as the permission and
        // gets the permission question, so the permission is looked at first.
        EXPECT_EQ(ShownMessage(window), c.shown);
        if (c.connected) {
            AfterDelay();
            EXPECT_FALSE(Shown());
        }
    }
    // Waiting: the poll finds the controller once it connects, then the set-up step closes.
    engine::AndroidPermissionsStandIn::SetGranted(Window::CoarseLocationPermission, true);
    platform::ArkadeBlasterStandIn::SetConnected(false);
    WindowManager::ShowWindowSystemMessage()->ShowLabelWaitingForBlaster();
    // Five seconds without a controller leave the waiting message up: the poll goes on and doesn't
    // give up.
    RunFor(5);
    EXPECT_EQ(ShownMessage(window), "WaitingBlaster");
    platform::ArkadeBlasterStandIn::SetConnected(true);
    // Room for two action delays, as finding the controller and closing the set-up step follow
    // each other, with 0.1 s to spare.
    RunFor(window->ActionDelay * 2 + 0.1);
    EXPECT_FALSE(Shown());
}

TEST_F(SystemMessageTest, RefusedPermissionClosesAndAGrantedOneStartsTheController) {
    engine::AndroidPermissionsStandIn::SetGranted(Window::CoarseLocationPermission, false);
    // SetGranted sets the permission as it stands now, SetAnswer what the player will reply when
    // asked. Both are needed to play a refusal.
    engine::AndroidPermissionsStandIn::SetAnswer(Window::CoarseLocationPermission, false);
    window->ShowLabelBlasterPermisions();
    TapChild(window->PermissionBlaster, "ButtonYes");
    // The answer arrives after the tap, not inside it, so frames have to run before its effect is
    // checked.
    RunFrames(2);
    AfterDelay();
    EXPECT_TRUE(log->Contains("Arkade Blaster not permision"));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(platform::ArkadeBlasterStandIn::IsInitialized());

    engine::AndroidPermissionsStandIn::SetAnswer(Window::CoarseLocationPermission, true);
    // Without a controller the flow stops at the waiting message, so the start of the controller
    // library can be checked while the window is still open.
    platform::ArkadeBlasterStandIn::SetConnected(false);
    WindowManager::ShowWindowSystemMessage()->ShowLabelBlasterPermisions();
    TapChild(window->PermissionBlaster, "ButtonYes");
    RunFrames(2);
    EXPECT_TRUE(platform::ArkadeBlasterStandIn::IsInitialized());
    EXPECT_FALSE(platform::ArkadeBlasterStandIn::LogsEnabled());
    EXPECT_TRUE(platform::ArkadeBlasterStandIn::SceneSupport());
    EXPECT_EQ(ShownMessage(window), "WaitingBlaster");
}

TEST_F(SystemMessageTest, QuitPromptHidesTheBackdropAndItsYesQuits) {
    window->ShowQuitPanel();
    EXPECT_FALSE(Active(window->Background));
    EXPECT_TRUE(window->QuitPanelShown);
    // The side bars stay out while it is up.
    LeftPanelController::Instance()->ShowPanel();
    RightPanelController::Instance()->ShowPanel();
    EXPECT_FALSE(LeftPanelController::Instance()->ShowNow);
    EXPECT_FALSE(RightPanelController::Instance()->ShowNow);
    // A message after it brings the backdrop back.
    window->SetLabelNotNick();
    EXPECT_TRUE(Active(window->Background));
    EXPECT_FALSE(window->QuitPanelShown);
    window->ShowQuitPanel();
    TapChild(window->QuitPanel, "ButtonYes");
    RunFor(1.0);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

// Adds a clan with three members, the player "Rex" among them, so that leaving has a record to
// take out and two to keep.
class ClanQuestionTest : public SystemMessageTest {
protected:
    void SetUp() override {
        SystemMessageTest::SetUp();
        // Made only when the scene brought none. The next line fetches it through Instance(), so
        // the component must register itself as soon as it is added.
        if (!ClanManager::Instance()) engine::SceneObject::Create("ClanManager").AddComponent<ClanManager>();
        clan = ClanManager::Instance();
        clan->HasClan(true);
        clan->ClanNameString = "Iron";
        clan->Users = {{"Rex", 1}, {"Ada", 2}, {"Bob", 1}};
    }
    // Where each step's line stands in the log; -1 when missing.
    int Position(const std::string& line) const {
        // Finds the first entry containing the text, so a step logged twice counts from its
        // earliest line. Callers pass enough of the line to tell similar ones apart: "DeleteClan
        // '" with its quote doesn't match "DeleteClanUser '".
        const auto entries = log->Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].text.find(line) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    ClanManager* clan = nullptr;
};

TEST_F(ClanQuestionTest, TheLockedClanCreationSaysWhyInTheMessageWindow) {
    // Puts another message up first, so that the lock notice has something to replace.
    window->SetLabelConnectingToServer();
    clan->ShowLockInfo();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(ShownMessage(window), "ClanCreateDenied");
}

TEST_F(ClanQuestionTest, TheGeneralsLeaveTurnsIntoTheDismissQuestionAndSendsNothing) {
    // The rank alone decides what yes does here: with GeneralID the question changes to dismissing
    // the clan, with rank 1 in the next test the player leaves.
    clan->MyUser = ClanUser{"Rex", StaticIdentifiers::GeneralID};
    window->SetReallyLeaveFromClan();
    TapChild(window->ReallyLeaveFromClan, "ButtonYes");
    // The second question comes up at once, with no action delay, and nothing has been sent until
    // that one is answered too.
    EXPECT_EQ(ShownMessage(window), "ClanDismiss");
    EXPECT_EQ(Position("DeleteClanUser"), -1);
    EXPECT_EQ(Position("SendNotificationAllClanUsersWithPrivileges"), -1);
    EXPECT_TRUE(clan->HasClan());

    TapChild(window->ClanDismiss, "ButtonYes");
    EXPECT_NE(Position("DeleteClan 'Iron'"), -1);
    EXPECT_NE(Position("DeleteClanNotificationsAfterDisband"), -1);
    EXPECT_FALSE(Shown());
}

TEST_F(ClanQuestionTest, AMembersLeaveTellsTheClanRemovesTheMemberAndForgetsTheClan) {
    clan->MyUser = ClanUser{"Rex", 1};
    window->SetReallyLeaveFromClan();
    TapChild(window->ReallyLeaveFromClan, "ButtonYes");
    const int notified = Position("SendNotificationAllClanUsersWithPrivileges 8 Iron: Player Rex left the Brigade.");
    const int deleted = Position("DeleteClanUser 'Iron#&*&#Rex'");
    const int refreshed = Position("SendRefreshClan");
    const int told = Position("SendILeaveFromClan 'Iron'");
    const int left = Position("LeftFromClan");
    // Position gives -1 for a missing line, so it is enough to test the first step for that. Each
    // later one must stand after the one before it, which a missing line at -1 could not.
    EXPECT_NE(notified, -1);
    EXPECT_LT(notified, deleted);
    EXPECT_LT(deleted, refreshed);
    EXPECT_LT(refreshed, told);
    EXPECT_LT(told, left);
    RequestController* requests = RequestController::Instance();
    // The refresh carries the members left once the player's own record was removed.
    EXPECT_EQ(requests->SentRefreshClan, std::vector<std::string>{"Ada*#%#*2*%&%*Bob*#%#*1*%&%*"});
    EXPECT_EQ(requests->SentILeaveFromClan, std::vector<std::string>{"Rex*#%#*Iron"});
    EXPECT_FALSE(clan->HasClan());
    EXPECT_FALSE(Shown());
    // Dismissing needs the General: a member's yes sends nothing.
    WindowManager::ShowWindowSystemMessage()->SetDismissClan();
    TapChild(window->ClanDismiss, "ButtonYes");
    // The quote matters: the log still holds the "DeleteClanUser" line from the leave above, which
    // the bare word would find.
    EXPECT_EQ(Position("DeleteClan '"), -1);
}

} // namespace
} // namespace zv::test
