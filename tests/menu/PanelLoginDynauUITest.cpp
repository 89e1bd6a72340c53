/*
 * Runs the login panel in the loaded menu scene against scripted backend and platform answers. A
 * sign-in goes from a panel call through validation or the platform's answer to the stored account
 * values, and then to a request at the backend. The tests follow that path by reading the visible
 * buttons, the message window, the preferences and the received requests. The mail has to be
 * stored before the menu loads, because the panel is expected to have it in its field already.
 */
#include "menu/PanelLoginDynauUI.h"

#include <string>
#include <vector>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "../support/WindowProbe.h"
#include "MenuSceneTest.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/InputField.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

// The password the account holds before a test types one; a refused entry has to leave it stored.
constexpr const char* kPassword = "rex-pass-123";

class PanelLoginTest : public MenuSceneTest {
protected:
    // The mixed case tells the stored spelling apart from the lower-cased one that the panel puts
    // in its field.
    void BeforeTheMenuLoads() override { platform::Preferences::SetString("mail", "Rex@Example.ORG"); }
    void SetUp() override {
        MenuSceneTest::SetUp();
        // A fatal assertion in the base SetUp() returns from that function alone, so this one has
        // to stop by itself.
        if (HasFatalFailure()) return;
        backend.Script("MigrateToGoogle.php", FixtureReply::Ok("OK"));
        backend.Script("ForgotPassword.php", FixtureReply::Ok("OK"));
        login = engine::FindObjectOfType<PanelLoginDynauUI>();
        ASSERT_NE(login, nullptr);
    }
    static bool Shown(const PanelLoginDynauUI::ObjectRef& obj) { return obj && obj->ActiveSelf(); }
    // Every button and label of the panel that shows, by field order.
    std::vector<bool> ButtonsAndLabels() const {
        std::vector<bool> shown;
        // Indexes in the result: 0 to 2 are the Google, WP and iOS buttons, 3 regular, 4 Facebook,
        // 5 cancel, 6 to 8 the connected labels, 9 the social network label. A new entry shifts
        // the expected vectors in the tests.
        for (const auto* obj : {&login->buttonSignInGP, &login->buttonSignInWP, &login->buttonSignInIOS,
                                &login->buttonSignInRegular, &login->buttonSignInFacebook, &login->buttonCancel,
                                &login->labelConnectedGPlus, &login->labelConnectedGC, &login->labelConnectedFB,
                                &login->labelSocialNetwork})
            shown.push_back(Shown(*obj));
        return shown;
    }
    static std::string Window() { return ShownMessage(WindowManager::GetWindowSystemMessage()); }

    PanelLoginDynauUI* login = nullptr;
};

TEST_F(PanelLoginTest, OffersOnlyTheGoogleButtonOfThePlatformsAndTheFormSwapsWithTheButtons) {
    EXPECT_TRUE(Shown(login->buttonSignInGP));
    EXPECT_FALSE(Shown(login->buttonSignInWP));
    EXPECT_FALSE(Shown(login->buttonSignInIOS));
    EXPECT_EQ(login->inputMail, "rex@example.org");
    EXPECT_TRUE(login->inputPassword->IsPassword());

    login->OnClickLoginRegular();
    // With the form open, only index 9, the social network label, still shows; cancelling brings
    // back the buttons at 0, 3, 4 and 5.
    EXPECT_EQ(ButtonsAndLabels(), (std::vector<bool>{false, false, false, false, false, false, false, false, false, true}));
    login->OnClickLoginRegularCancel();
    EXPECT_EQ(ButtonsAndLabels(), (std::vector<bool>{true, false, false, true, true, true, false, false, false, true}));
}

TEST_F(PanelLoginTest, TypedPasswordIsStoredOnlyWhenValidAndTheMailLowerCased) {
    login->inputMail = "New.Mail@Example.ORG";
    // The space makes this password invalid. The new mail is valid, yet it must not be stored
    // either: both values are written or neither.
    login->inputPassword->SetText("bad pass");
    login->SetPlayerLogin();
    EXPECT_EQ(Window(), "IncorrectPassword");
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), kPassword);
    EXPECT_EQ(platform::Preferences::GetString("mail", ""), "Rex@Example.ORG");

    login->inputPassword->SetText("good_pass_1");
    login->SetPlayerLogin();
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), "good_pass_1");
    EXPECT_EQ(platform::Preferences::GetString("mail", ""), "new.mail@example.org");
    EXPECT_FALSE(log->ContainsSubstring("good_pass_1"));
}

TEST_F(PanelLoginTest, SignInNeedsAValidMailAndTheForgottenPasswordGoesToTheStoredOne) {
    // An old social link shows when the regular sign-in takes effect: a refused mail keeps it, an
    // accepted one clears it.
    PropertiesManager::SocialAccountId("g+old");
    login->inputMail = "not-a-mail";
    login->OnClickSignInBackend();
    EXPECT_EQ(Window(), "IncorrectMail");
    EXPECT_EQ(PropertiesManager::SocialAccountId(), "g+old");
    login->inputMail = "rex@example.org";
    login->OnClickSignInBackend();
    EXPECT_EQ(PropertiesManager::SocialAccountId(), "");

    login->ForgotPassword();
    ASSERT_TRUE(RunUntil([&] { return backend.Count("ForgotPassword.php") == 1; }, 10, 0.0f));
    auto request = backend.Requests("ForgotPassword.php")[0];
    EXPECT_EQ(request.Field("ni"), "Rex");
    // The nick travels as plain text, while the mail is enciphered with the lower-cased mail
    // itself as the key.
    EXPECT_EQ(BackendFixture::Decipher("rex@example.org", request.Field("mail")), "rex@example.org");
}

TEST_F(PanelLoginTest, GoogleSignInShowsItsConnectedLabelForThreeSecondsThenClosesTheMessageWindow) {
    platform::PlatformGamesServiceStandIn::SetAuthenticationResult(false, "", "");
    login->OnClickLoginInGoogle();
    EXPECT_EQ(Window(), "GplusInactive");
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 0);

    platform::PlatformGamesServiceStandIn::SetAuthenticationResult(true, "G-4711", "Rex Player");
    login->OnClickLoginInGoogle();
    // The account id is stored as a prefix for the network followed by the XOR-crypted id, not the
    // raw "G-4711".
    EXPECT_EQ(UserSettings::SocialAccountId(), "g+" + StringUtils::StringXorCrypt("G-4711"));
    EXPECT_EQ(platform::Preferences::GetString("sNick", ""), "Rex Player");
    // SocialId is 1 after a Google sign-in and 3 after a Facebook one; 0 here is the default
    // passed for a missing value.
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 1);
    EXPECT_EQ(ButtonsAndLabels(), (std::vector<bool>{false, false, false, false, false, false, true, false, false, false}));
    // 2.9 s and then 3.1 s lie on either side of the three seconds for which the label and the
    // message window stay.
    RunFor(2.9, 0.1);
    EXPECT_TRUE(Shown(login->labelConnectedGPlus));
    EXPECT_TRUE(WindowManager::GetWindowSystemMessage()->GetGameObject().ActiveSelf());
    RunFor(0.2, 0.1);
    EXPECT_EQ(ButtonsAndLabels(), std::vector<bool>(10, false));
    EXPECT_FALSE(WindowManager::GetWindowSystemMessage()->GetGameObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return backend.Count("MigrateToGoogle.php") == 1; }, 10, 0.0f));
}

TEST_F(PanelLoginTest, FacebookSignInLinksOnGrantAndAnErrorChangesNothing) {
    using Social = platform::SocialNetworkStandIn;
    Social::SetLoginAnswer(false, "network down");
    login->LoginToFacebook();
    EXPECT_TRUE(log->ContainsSubstring("Login Callback - facebook error:network down"));
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 0);
    EXPECT_FALSE(Shown(login->labelConnectedFB));

    Social::SetLoginAnswer(true, "", "fb-77", "secret-token-xyz");
    login->LoginToFacebook();
    // The login asks for this one permission and no more.
    EXPECT_EQ(Social::LoginRequests().back(), std::vector<std::string>{"public_profile"});
    EXPECT_EQ(PropertiesManager::SocialAccountId(), "f+" + StringUtils::StringXorCrypt("fb-77"));
    EXPECT_EQ(platform::Preferences::GetInt("SocialId", 0), 3);
    EXPECT_TRUE(Shown(login->labelConnectedFB));
    ASSERT_TRUE(RunUntil([&] { return backend.Count("MigrateToGoogle.php") == 1; }, 10, 0.0f));
    // The token came with the login answer above, so this checks that the successful path does not
    // log it.
    EXPECT_FALSE(log->ContainsSubstring("secret-token-xyz"));
}

} // namespace
} // namespace zv::test
