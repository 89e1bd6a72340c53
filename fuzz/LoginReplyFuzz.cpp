// The login reply ("LogIn.php") answered by the local backend on loopback through the real HTTP
// client: whatever the server sends, the stored credentials change only for an account hand-over
// ("INFO" with 3 or 4 blank-separated parts), the login state is one the reply grants, and the
// stored password never reaches the log.
#include "FuzzSupport.h"

#include "BackendFixture.h"
#include "backend/BackEndManager.h"
#include "core/StringUtils.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"

using namespace zv;

namespace {
test::BackendFixture* backend = nullptr;
constexpr const char* kPassword = "Pw9QxZ7mK2vL";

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
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(3);
    backend = new test::BackendFixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string body = fuzz::Text(data, size);
    std::string reply = StringUtils::Trim(body);
    std::string shown = fuzz::Printable(body);

    fuzz::FreshEngine fresh;
    backend->UseAsBackend();
    // A hand-over logs in again with what it installed; the second answer ends that chain.
    backend->Script("LogIn.php", {test::FixtureReply::Ok(body), test::FixtureReply::Ok("WRONG PASSWORD")});
    for (const char* endpoint : {"GetGameProperties.php", "GetLastVersion.php", "IsBetterBackup.php",
                                 "UploadUserData.php"})
        backend->Script(endpoint, test::FixtureReply::Ok(""));
    DaoManagerEncrypted().WriteString("psw", kPassword);
    platform::Preferences::SetString("pnkn", "Rex");
    PropertiesManager::PlayerName("Rex");

    auto& manager = fresh.Get().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
    fresh.Get().RunFrames(1);
    manager.LoginWithPassword();
    bool answered = fuzz::AwaitReplies(
        fresh.Get(), [&] { return backend->Count("LogIn.php") > 0 && platform::HttpClient::PendingCount() == 0; });
    fuzz::Check(answered, "the local backend answers LogIn.php");
    fresh.Get().RunFrames(2, 0.0f);
    backend->ClearRequests();

    if (!IsHandOver(reply)) {
        fuzz::Check(platform::Preferences::GetString("pnkn", "") == "Rex", "only a hand-over replaces the nick", shown);
        fuzz::Check(DaoManagerEncrypted().ReadString("psw", "") == kPassword, "only a hand-over replaces the password",
                    shown);
        fuzz::Check(UserAccount::Instance().loginState == Granted(reply), "the login state is the one the reply grants",
                    shown);
    }
    if (body.find(kPassword) == std::string::npos)
        fuzz::Check(!fresh.log->ContainsSubstring(kPassword), "the stored password never reaches the log", shown);
    // The password a hand-over installs ("INFO nick password [mail]") is a secret as well.
    if (IsHandOver(reply)) {
        std::size_t from = reply.find(' ', reply.find(' ') + 1) + 1;
        fuzz::CheckNeverLogged(*fresh.log, reply.substr(from, reply.find(' ', from) - from),
                               "a handed-over password never reaches the log", shown);
    }
    // What the reply set going (a second sign-in after a hand-over, the follow-up requests) ends
    // here, so none of it reaches the local backend during the next input.
    fresh.EndInputAfterReplies();
    backend->ClearRequests();
    return 0;
}
