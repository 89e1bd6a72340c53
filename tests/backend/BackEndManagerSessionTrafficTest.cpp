// Every request of one whole session of a new player, recorded by the backend fixture: the first
// start with its registration and sign-in, a backup, a match's uploads, an advert click, the notice
// fetch, a nick change and a password change. The password leaves the device only in the two
// requests that must carry it, the registration and the password change.

#include "backend/BackEndManager.h"

#include <set>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "match/GameStats.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/UserManager.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

class BackEndManagerSessionTrafficTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.ScriptNewPlayerSignIn();
        for (const char* endpoint : {"UploadGameResults.php", "ClickAds.php", "ChangeNick.php", "ChangePassword.php"})
            backend.Script(endpoint, FixtureReply::Ok("OK"));
    }
    // Real time for the sockets, no game time; then every reply delivered.
    void AwaitRequest(const std::string& endpoint, int count = 1) {
        ASSERT_TRUE(RunUntil([&] { return backend.Count(endpoint) >= count; }, 15, 0.0f)) << endpoint;
        ASSERT_TRUE(RunUntil([] { return platform::HttpClient::PendingCount() == 0; }, 15, 0.0f));
        RunFrames(2, 0.0f);
    }
    static void PlayAMatch() {
        auto& vehicle = engine::Engine::Current().CreateObject("Tank").AddComponent<VehicleController>();
        vehicle.PlayerId(1);
        vehicle.NickName(platform::Preferences::GetString("pnkn"));
        vehicle.TankId(10101);
        vehicle.isMine = true;
        GameStats& stats = GameStats::Instance();
        stats.RegisterPlayer(&vehicle);
        stats.GetMyPlayerStats().Kills(2);
        GameStats::IsMyPlayerStatsValid(true);
        GameStats::RoomName("room-7");
    }
    // Where a text travels in a request: its address, its raw body or any decoded field.
    static bool Carries(const RecordedRequest& r, const std::string& text) {
        if (r.path.find(text) != std::string::npos || r.query.find(text) != std::string::npos ||
            r.body.find(text) != std::string::npos)
            return true;
        for (const auto& [name, value] : r.fields)
            if (value.find(text) != std::string::npos) return true;
        return false;
    }

    BackendFixture backend;
};

TEST_F(BackEndManagerSessionTrafficTest, ThePasswordTravelsOnlyInTheRegistrationAndThePasswordChange) {
    // The first start on an empty device draws a nick and a password, registers and signs in.
    engine::SceneManager::LoadScene("Scene000_DynaUI");
    AwaitRequest("LogIn.php");
    const std::string password = DaoManagerEncrypted().ReadString("psw", "");
    const std::string nick = platform::Preferences::GetString("pnkn", "");
    ASSERT_GE(password.size(), 6u);
    ASSERT_EQ(backend.Count("CreateAccount.php"), 1);
    BackEndManager& b = *BackEndManager::Instance();
    BackEndManager::IsReady(true);

    b.BackupAccount();
    AwaitRequest("UploadUserData.php");
    PlayAMatch();
    b.UploadGameResults();
    AwaitRequest("UploadGameResults.php");
    b.UploadClickToAds();
    AwaitRequest("ClickAds.php");
    b.hasCalledBackendMessage(false);
    b.ReadBackendMessage();
    AwaitRequest("BackendMessage.php");
    UserManager::Coins(800000);
    b.ChangeNick("Renamed");
    AwaitRequest("ChangeNick.php");
    b.ChangePassword("brand-new-pass-9");
    AwaitRequest("ChangePassword.php");
    ASSERT_EQ(DaoManagerEncrypted().ReadString("psw", ""), "brand-new-pass-9");
    // A request after the change, under the new password.
    b.UploadClickToAds();
    AwaitRequest("ClickAds.php", 2);

    const std::set<std::string> mayCarryThePassword = {"CreateAccount.php", "ChangePassword.php"};
    std::set<std::string> seen;
    int sentAnId = 0;
    for (const RecordedRequest& r : backend.Requests()) {
        seen.insert(r.endpoint);
        if (mayCarryThePassword.count(r.endpoint)) continue;
        EXPECT_FALSE(Carries(r, password)) << r.endpoint << ": " << r.body;
        EXPECT_FALSE(Carries(r, "brand-new-pass-9")) << r.endpoint << ": " << r.body;
        if (r.HasField("id")) {
            ++sentAnId;
            EXPECT_FALSE(r.Field("id").empty()) << r.endpoint;
        }
    }
    // Every road of the session was taken, and the id field went out in several of them.
    for (const char* endpoint : {"IsExistNick.php", "CreateAccount.php", "LogIn.php", "UploadUserData.php",
                                 "UploadGameResults.php", "ClickAds.php", "BackendMessage.php", "ChangeNick.php",
                                 "ChangePassword.php"})
        EXPECT_TRUE(seen.count(endpoint)) << endpoint;
    EXPECT_GE(sentAnId, 3);
    EXPECT_FALSE(nick.empty());
}

} // namespace
} // namespace zv::test
