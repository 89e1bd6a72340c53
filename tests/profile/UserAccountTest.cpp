/*
 * Tests the account singleton: its logged-out state, guest sign-in with its callbacks, one-time
 * setup, the version comparison and the scrambled form of the social id. Sign-in and setup act on
 * the instance directly. The cheater verdict comes in from outside, through a backend reply that
 * changes the login state. Much of the behaviour is observed through the log, so a log check has
 * to follow the call that writes the line.
 */
#include "profile/UserAccount.h"

#include "BackendFixture.h"
#include "EngineTest.h"
#include "backend/BackEndManager.h"
#include "core/AppManager.h"
#include "core/CryptUtils.h"
#include "core/StringUtils.h"
#include "platform/PlatformGamesServiceStandIn.h"

using namespace zv;

class UserAccountTest : public test::EngineTest {};

TEST_F(UserAccountTest, AFreshAccountIsLoggedOut) {
    UserAccount& a = UserAccount::Instance();
    EXPECT_EQ(&a, &UserAccount::Instance());
    EXPECT_FALSE(a.IsLogin());
    EXPECT_FALSE(a.IsSignedIn());
    EXPECT_FALSE(a.IsLastNetVersion());
    EXPECT_EQ(a.AccountId(), "");
    // Written by the AccountId call just above: asking while logged out gives an empty id and this
    // message, not a failure.
    EXPECT_TRUE(log->Contains("AccountId is null. You must sign in first."));
}

TEST_F(UserAccountTest, GuestSignInLogsInWithTheDeviceIdAndCallsEachSubscriberOnce) {
    UserAccount& a = UserAccount::Instance();
    AppManager::IsFirstStartEver(true);
    std::vector<std::string> calls;
    a.SubscribeSignInSucceeded([&] { calls.push_back("first"); });
    // Its token is used to unsubscribe before sign-in; the remaining two must still be called in
    // the order they subscribed.
    int dropped = a.SubscribeSignInSucceeded([&] { calls.push_back("dropped"); });
    a.SubscribeSignInSucceeded([&] { calls.push_back("second"); });
    a.SubscribeSignInFailed([&] { calls.push_back("failed"); });
    a.UnsubscribeSignInSucceeded(dropped);
    // Set beforehand, like the first-start mark above, so that finding both false afterwards
    // proves the guest sign-in cleared them.
    a.IsSignedInWithGoogle = true;

    a.SignInAsGuest();

    EXPECT_TRUE(a.IsLogin());
    EXPECT_TRUE(a.IsSignedIn());
    EXPECT_EQ(a.AccountId(), "none");
    EXPECT_FALSE(a.IsSignedInWithGoogle);
    EXPECT_FALSE(AppManager::IsFirstStartEver());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log->Contains("SignedIn As Guest Id=none"));
    EXPECT_FALSE(log->ContainsSubstring("AccountId is null"));
}

TEST_F(UserAccountTest, BackendCallingThePlayerACheaterEndsTheLoginState) {
    test::BackendFixture backend;
    backend.UseAsBackend();
    // The replies are used in order, one per upload. The second has a space and a newline around
    // the word, so the verdict must be recognised despite surrounding whitespace.
    backend.Script("UploadGameResults.php", {test::FixtureReply::Ok("OK"), test::FixtureReply::Ok(" CHEATER\n")});
    engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
    RunFrames(1);
    BackEndManager::IsReady(true);
    UserAccount& a = UserAccount::Instance();
    a.SignInAsGuest();
    a.loginState = LoginState::Login;

    BackEndManager::Instance()->UploadGameResults();
    // Frames have to run until the reply is handled; checking the state straight after the call
    // would pass whatever the reply said. Waiting here also keeps the second upload paired with
    // the second reply.
    ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("upload Game Result"); }, 10, 0.0f));
    EXPECT_EQ(a.loginState, LoginState::Login);

    BackEndManager::Instance()->UploadGameResults();
    ASSERT_TRUE(RunUntil([&] { return log->Count("upload Game Result CHEATER\n") == 1; }, 10, 0.0f));
    EXPECT_EQ(a.loginState, LoginState::CheaterEnd);
    // The verdict replaces the login state but does not sign the player out.
    EXPECT_TRUE(a.IsSignedIn());
}

// The comparison is exact equality: one below and one above the current number both fail, so a
// newer version is not the last one either.
TEST_F(UserAccountTest, OnlyTheCurrentNetVersionIsTheLastOne) {
    struct Case {
        int version;
        bool last;
    } cases[] = {{2018090301, true}, {2018090300, false}, {2018090302, false}, {0, false}, {-2018090301, false}};
    for (auto& c : cases) {
        UserAccount::Instance().lastNetVersion = c.version;
        EXPECT_EQ(UserAccount::Instance().IsLastNetVersion(), c.last) << c.version;
    }
}

TEST_F(UserAccountTest, SetupActivatesTheGamesServiceOnce) {
    UserAccount& a = UserAccount::Instance();
    // The second call must leave the service alone and only log that setup was done.
    a.Setup();
    a.Setup();
    EXPECT_TRUE(a.isSetuped);
    EXPECT_EQ(platform::PlatformGamesServiceStandIn::ActivationCount(), 1);
    EXPECT_TRUE(platform::PlatformGamesServiceStandIn::DebugLogEnabled());
    EXPECT_EQ(log->Count("Already setuped."), 1);
}

TEST_F(UserAccountTest, ScrambledSocialIdIsTheSameOnEveryRun) {
    // "A1" XOR "Zr" = 0x1B 0x43 -> Base64 "G0M=": the stored form an older install wrote.
    EXPECT_EQ(StringUtils::StringXorCrypt("A1"), "G0M=");
    // XOR undoes itself, so decoding and applying the account's key again must return the input.
    // This ties that key to the one used for scrambling; if they drifted apart, stored ids could
    // not be read.
    EXPECT_EQ(CryptUtils::XorCrypt(CryptUtils::DecodeFromBase64("G0M="), UserAccount::IdCryptKey()), "A1");
}
