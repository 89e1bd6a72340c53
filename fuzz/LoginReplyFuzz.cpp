// The login reply ("LogIn.php") answered by the local backend on loopback through the real HTTP
// client: whatever the server sends, the stored credentials change only for an account hand-over
// ("INFO" with 3 or 4 blank-separated parts), the login state is one the reply grants, and the
// stored password never reaches the log.
#include "FuzzHarness.h"

#include <algorithm>

#include "BackendFixture.h"
#include "backend/BackEndManager.h"
#include "core/StringUtils.h"
#include "engine/SceneObject.h"
#include "netmatch/GameNetwork.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"

using namespace zv;

namespace {
constexpr const char* kPassword = "Pw9QxZ7mK2vL";
// What a sign-in asks after the login itself.
constexpr const char* kFollowUps[] = {"GetGameProperties.php", "GetLastVersion.php", "IsBetterBackup.php",
                                      "UploadUserData.php"};

bool IsHandOver(const std::string& reply) {
    std::size_t parts = 1;
    for (char c : reply) parts += c == ' ' ? 1 : 0;
    return (parts == 3 || parts == 4) && reply.rfind("INFO ", 0) == 0;
}

LoginState Granted(const std::string& reply) {
    if (reply == "OK") return LoginState::Login;
    if (reply == "CHEATER") return LoginState::Cheater;
    if (reply == "TESTEND") return LoginState::TestEnd;
    if (reply == "CHEATEREND") return LoginState::CheaterEnd;
    if (reply == "VERSION") return LoginState::VersionEnd;
    return LoginState::LogOut;
}

// One engine for the run, with nothing set up beyond it: each input signs in with a backend client
// of its own.
void NoStage(engine::Engine&) {}
} // namespace

ZV_FUZZ_BACKEND_AND_ENGINE_FOR_RUN_WITH(NoStage)

namespace {
// What a sign-in and a hand-over change beyond the preferences, which every input starts without:
// the process cache of the properties, the account's state and the backend client's own flags.
void ResetSignIn() {
    PropertiesManager::ResetCache();
    UserAccount::Instance() = UserAccount{};
    BackEndManager::IsReady(false);
    BackEndManager::isPostingAccountInfo(false);
    BackEndManager::isActiveBackupAccountDelayed(false);
    BackEndManager::hasCalledBackendMessage(false);
    GameNetwork::SetCustomAuthValues({});
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string body = fuzz::Text(data, size);
    std::string reply = StringUtils::Trim(body);
    std::string shown = fuzz::Printable(body);

    fuzz::FreshEngine& fresh = *engineForRun;
    ResetSignIn();
    // A hand-over logs in again with what it installed; the second answer ends that chain.
    backendForRun->Script("LogIn.php", {test::FixtureReply::Ok(body), test::FixtureReply::Ok("WRONG PASSWORD")});
    for (const char* endpoint : kFollowUps) backendForRun->Script(endpoint, test::FixtureReply::Ok(""));
    DaoManagerEncrypted().WriteString("psw", kPassword);
    platform::Preferences::SetString("pnkn", "Rex");
    PropertiesManager::PlayerName("Rex");

    engine::SceneObject& managerObject = fresh.Get().CreateObject(BackEndManager::BackEndManagerObject);
    auto& manager = managerObject.AddComponent<BackEndManager>();
    fresh.Get().RunFrames(1);
    manager.LoginWithPassword();
    bool answered = fuzz::AwaitReplies(
        fresh.Get(), [&] { return backendForRun->Count("LogIn.php") > 0 && platform::HttpClient::PendingCount() == 0; });
    fuzz::Check(answered, "the local backend answers LogIn.php");
    fresh.Get().RunFrames(2, 0.0f);
    backendForRun->ClearRequests();

    if (!IsHandOver(reply)) {
        fuzz::Check(platform::Preferences::GetString("pnkn", "") == "Rex", "only a hand-over replaces the nick", shown);
        fuzz::Check(DaoManagerEncrypted().ReadString("psw", "") == kPassword, "only a hand-over replaces the password",
                    shown);
        fuzz::Check(UserAccount::Instance().loginState == Granted(reply), "the login state is the one the reply grants",
                    shown);
    }
    if (body.find(kPassword) == std::string::npos)
        fuzz::Check(!fresh.log->ContainsSubstring(kPassword), "the stored password never reaches the log", shown);
    // The password a hand-over installs ("INFO nick password [mail]") is a secret as well. The nick
    // and the mail may be logged, and a quote of them that holds the password's text is no leak.
    if (IsHandOver(reply)) {
        const std::size_t from = reply.find(' ', reply.find(' ') + 1) + 1;
        const std::size_t length = std::min(reply.find(' ', from), reply.size()) - from;
        std::string others = reply;
        others.erase(from, length);
        fuzz::CheckNeverLogged(*fresh.log, reply.substr(from, length), "a handed-over password never reaches the log",
                               shown, others);
    }
    // What the reply set going (a second sign-in after a hand-over, the follow-up requests) ends
    // here, so none of it reaches the local backend during the next input.
    fresh.EndInputAfterReplies();
    fresh.Get().DestroyImmediate(managerObject);
    backendForRun->ClearRequests();
    // An empty script frees this input's replies without making new ones: an input that frees all
    // it made spares libFuzzer its second run and heap scan for a leak.
    backendForRun->Script("LogIn.php", std::vector<test::FixtureReply>{});
    for (const char* endpoint : kFollowUps) backendForRun->Script(endpoint, std::vector<test::FixtureReply>{});
    return 0;
}
