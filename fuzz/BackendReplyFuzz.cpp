// The replies of the backend requests whose bodies the game reads, answered by the local backend on
// loopback through the real HTTP client: the best-backup cipher text, the game properties, the
// match-results verdict and the last versions (the login verdict and the server notice have targets
// of their own). The first byte picks the request and whether the reply comes with an error status;
// the rest is the body.
#include "FuzzSupport.h"

#include "BackendFixture.h"
#include "backend/BackEndManager.h"
#include "core/StringUtils.h"
#include "engine/SceneObject.h"
#include "platform/http/HttpClient.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/UserAccount.h"

using namespace zv;

namespace {
// Started once for the run and never stopped, like the engine of the targets that keep one.
test::BackendFixture* backend = nullptr;

const char* const kEndpoints[] = {"IsBetterBackup.php", "GetGameProperties.php", "UploadGameResults.php",
                                  "GetLastVersion.php"};
constexpr int kRequests = sizeof(kEndpoints) / sizeof(kEndpoints[0]);
// Long enough to count as a cipher text in the log checks.
constexpr const char* kPassword = "S3cr3tPassw0rdOfTheAccount";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(3);
    backend = new test::BackendFixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    int which = data[0] % kRequests;
    bool errorStatus = (data[0] & 8) != 0;
    std::string body = fuzz::Text(data + 1, size - 1);
    std::string shown = fuzz::Printable(body);

    fuzz::FreshEngine fresh;
    backend->UseAsBackend();
    backend->Script(kEndpoints[which], errorStatus ? test::FixtureReply::Status(500, body)
                                                  : test::FixtureReply::Ok(body));
    backend->Script("UploadUserData.php", test::FixtureReply::Ok("OK"));
    DaoManagerEncrypted().WriteString("psw", kPassword);
    platform::Preferences::SetString("pnkn", "Rex");

    auto& manager = fresh.Get().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
    fresh.Get().RunFrames(1);
    fuzz::Check(BackEndManager::Instance() == &manager, "the backend client is found on its scene object");
    BackEndManager::IsReady(true);
    switch (which) {
    case 0:
        manager.IsBestBackupUploaded = false;
        manager.SyncWithBackend();
        break;
    case 1: manager.StartRoutine(manager.GetGameProperties(false)); break;
    case 2: manager.UploadGameResults(); break;
    default: manager.GetLastVersion(); break;
    }
    bool answered = fresh.Get().RunUntil(
        [&] { return backend->Count(kEndpoints[which]) > 0 && platform::HttpClient::PendingCount() == 0; }, 20, 0.0f);
    fuzz::Check(answered, std::string("the local backend answers ") + kEndpoints[which]);
    fresh.Get().RunFrames(2, 0.0f);
    backend->ClearRequests();

    fuzz::CheckNeverLogged(*fresh.log, kPassword, "the password never reaches the log", shown, body);
    if (which == 0)
        fuzz::CheckNeverLogged(*fresh.log, StringUtils::Trim(body), "the backup cipher text never reaches the log",
                               shown);
    if (which == 2 && !errorStatus) {
        bool cheater = UserAccount::Instance().loginState == LoginState::CheaterEnd;
        fuzz::Check(cheater == (StringUtils::Trim(body) == "CHEATER"), "only the reply CHEATER ends the account",
                    shown);
    }
    return 0;
}
