// The real program signs a new player in on an empty data folder and the same player again on
// later starts, against the backend fixture on loopback.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/BackendFixture.h"
#include "../support/ProgramRunner.h"
#include "core/RegexUtils.h"
#include "engine/Engine.h"
#include "garage/TankUpgrades.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

// What the program left in its preferences file, read with the game's own store.
struct StoredProfile {
    std::string nick;
    std::string password;
    int coins = 0;
    bool ownsStarter = false;
};

StoredProfile ReadProfile(const std::filesystem::path& folder) {
    engine::Engine engine;
    StoredProfile profile;
    EXPECT_TRUE(platform::Preferences::OpenFile(folder.string()));
    profile.nick = platform::Preferences::GetString("pnkn", "");
    profile.password = DaoManagerEncrypted().ReadString("psw", "");
    profile.coins = UserSettings::Coins();
    profile.ownsStarter = TankUpgrades::IsTankPurchased(10101);
    platform::Preferences::UseInMemory();
    return profile;
}

class AccountSignInProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::filesystem::temp_directory_path() / ("zelvantor-signin-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        backend.ScriptNewPlayerSignIn();
        // The first two nicks drawn are taken, and the backend has game properties to send.
        backend.Script("IsExistNick.php", {FixtureReply::Ok("TRUE"), FixtureReply::Ok("TRUE"), FixtureReply::Ok("FALSE")});
        backend.Script("GetGameProperties.php", FixtureReply::Ok("proinbat:120"));
    }
    void TearDown() override { std::filesystem::remove_all(data); }

    ProgramRun Start() {
        const int seconds = static_cast<int>(5 * ProgramTimeStretch());
        return RunProgram("--data " + data.string() + " --backend " + backend.BaseUrl() + " --seconds " +
                          std::to_string(seconds));
    }

    std::filesystem::path data;
    BackendFixture backend;
};

TEST_F(AccountSignInProgramTest, NewPlayerRegistersOnceAndSignsInAgainOnLaterStarts) {
    ProgramRun first = Start();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    StoredProfile profile = ReadProfile(data);

    // The nick search asks until a nick is free and registers that one.
    auto searches = backend.Requests("IsExistNick.php");
    ASSERT_EQ(searches.size(), 3u) << first.output;
    auto registrations = backend.Requests("CreateAccount.php");
    ASSERT_EQ(registrations.size(), 1u);
    const RecordedRequest& registration = registrations[0];
    EXPECT_EQ(registration.Field("ni"), searches[2].Field("nick"));
    EXPECT_EQ(registration.Field("ni"), profile.nick);
    EXPECT_EQ(registration.Field("psw"), profile.password);
    EXPECT_EQ(profile.password.size(), 12u);
    EXPECT_TRUE(RegexUtils::IsValidPassword(profile.password)) << profile.password;
    EXPECT_EQ(registration.Field("mail"), "");

    // The login proves the password through the nick enciphered under it, never by sending it.
    auto logins = backend.Requests("LogIn.php");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].Field("ni"), profile.nick);
    EXPECT_EQ(BackendFixture::Decipher(profile.password, logins[0].Field("nickcrypt")), profile.nick);
    for (auto& [name, value] : logins[0].fields) EXPECT_NE(value, profile.password) << name;

    // The best backup is asked with the progress enciphered; its empty answer uploads the profile once.
    auto questions = backend.Requests("IsBetterBackup.php");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(BackendFixture::Decipher(profile.password, questions[0].Field("unsi")), "4000");
    EXPECT_EQ(BackendFixture::Decipher(profile.password, questions[0].Field("prt")), "1");
    EXPECT_EQ(BackendFixture::Decipher(profile.password, questions[0].Field("nicr")), profile.nick);
    auto uploads = backend.Requests("UploadUserData.php");
    ASSERT_EQ(uploads.size(), 1u);
    auto backup = nlohmann::json::parse(BackendFixture::Decipher(profile.password, uploads[0].Field("cs")), nullptr, false);
    ASSERT_TRUE(backup.is_object());
    EXPECT_EQ(backup.value("pnk", ""), profile.nick);
    EXPECT_EQ(backend.Count("GetLastVersion.php"), 1);
    EXPECT_GE(backend.Count("GetGameProperties.php"), 1);

    EXPECT_EQ(profile.coins, 4000);
    EXPECT_TRUE(profile.ownsStarter);

    // The password is in no address, log line or program output.
    for (const RecordedRequest& request : backend.Requests()) {
        EXPECT_EQ(request.path.find(profile.password), std::string::npos) << request.path;
        EXPECT_EQ(request.query.find(profile.password), std::string::npos) << request.query;
    }
    EXPECT_EQ(first.output.find(profile.password), std::string::npos);

    // A second start logs in with the stored credentials and registers nothing.
    ProgramRun second = Start();
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(backend.Count("IsExistNick.php"), 3);
    EXPECT_EQ(backend.Count("CreateAccount.php"), 1);
    logins = backend.Requests("LogIn.php");
    ASSERT_EQ(logins.size(), 2u) << second.output;
    EXPECT_EQ(logins[1].Field("ni"), profile.nick);
    EXPECT_EQ(BackendFixture::Decipher(profile.password, logins[1].Field("nickcrypt")), profile.nick);
    EXPECT_EQ(second.output.find(profile.password), std::string::npos);

    // A third, answered "WRONG PASSWORD", keeps the player's nick, coins and vehicle.
    backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
    ProgramRun third = Start();
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(backend.Count("LogIn.php"), 3);
    EXPECT_EQ(backend.Count("CreateAccount.php"), 1);
    StoredProfile kept = ReadProfile(data);
    EXPECT_EQ(kept.nick, profile.nick);
    EXPECT_EQ(kept.password, profile.password);
    EXPECT_EQ(kept.coins, 4000);
    EXPECT_TRUE(kept.ownsStarter);
}

TEST_F(AccountSignInProgramTest, UnreachableBackendStartsAndExitsCleanly) {
    // A loopback port nobody listens on: every request fails at once.
    int closedPort = 0;
    {
        BackendFixture gone;
        closedPort = gone.Port();
    }
    ProgramRun run = RunProgram("--data " + data.string() + " --backend http://127.0.0.1:" + std::to_string(closedPort) +
                                "/ --seconds 3");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Scene loaded: Scene000_DynaUI"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("IsExistNick.php error:"), std::string::npos) << run.output;
}

} // namespace
} // namespace zv::test
