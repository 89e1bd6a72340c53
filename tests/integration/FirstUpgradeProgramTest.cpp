// A new player's first start of the real program, driven by an input script as a player would tap:
// the first-start window, the fire-power upgrade, its purchase, the panel swiped away, then play.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/BackendFixture.h"
#include "../support/ProgramRunner.h"
#include "../support/RoomServerFixture.h"
#include "engine/Engine.h"
#include "garage/TankUpgrades.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

struct StoredProfile {
    std::string password;
    int coins = 0;
    int firePower = 0;
    bool voiceChosen = false;
    std::string voice;
};

StoredProfile ReadProfile(const std::filesystem::path& folder) {
    engine::Engine engine;
    StoredProfile profile;
    EXPECT_TRUE(platform::Preferences::OpenFile(folder.string()));
    profile.password = DaoManagerEncrypted().ReadString("psw", "");
    profile.coins = UserSettings::Coins();
    profile.firePower = TankUpgrades(10101).FirePowerLevel();
    profile.voiceChosen = UserSettings::IsSelectVoiceLanguage();
    profile.voice = UserSettings::Language();
    platform::Preferences::UseInMemory();
    return profile;
}

// Script lines at a player's pace: every step well after the one before, so that the sign-in's
// replies, which come in real time, are in before the next tap whatever the machine's load. The
// program paces its frames to real time, so a frame number is at least that many sixtieths of a
// second after the start.
class FirstUpgradeProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string id = std::to_string(getpid());
        data = std::filesystem::temp_directory_path() / ("zelvantor-upgrade-" + id);
        script = std::filesystem::temp_directory_path() / ("zelvantor-upgrade-" + id + ".txt");
        std::filesystem::remove_all(data);
        backend.ScriptNewPlayerSignIn();
        backend.Script("TankUpgrades.php", FixtureReply::Ok("OK"));
        backend.Script("TankStatistic.php", FixtureReply::Ok("OK"));
        backend.Script("UploadUserAchievement.php", FixtureReply::Ok("OK"));
        backend.Script("UploadUserMedals.php", FixtureReply::Ok("OK"));
        // The first-start window comes once the chat has joined the room service.
        ASSERT_TRUE(rooms.StartInProcess());
    }
    void TearDown() override {
        std::filesystem::remove_all(data);
        std::filesystem::remove(script);
    }
    // One step per stretched interval of seconds.
    long long Frame(double seconds) const { return std::llround(seconds * 60 * ProgramTimeStretch()); }
    void Tap(std::ostringstream& out, double seconds, int x, int y) const {
        const long long f = Frame(seconds);
        out << f << " touch 0 began " << x << " " << y << "\n" << f + 1 << " touch 0 ended " << x << " " << y << "\n";
    }
    void Swipe(std::ostringstream& out, double seconds, int x, int y0, int y1) const {
        const long long f = Frame(seconds);
        out << f << " touch 0 began " << x << " " << y0 << "\n";
        for (int i = 1; i <= 4; ++i) out << f + i << " touch 0 moved " << x << " " << y0 + (y1 - y0) * i / 4 << "\n";
        out << f + 5 << " touch 0 ended " << x << " " << y1 << "\n";
    }

    std::filesystem::path data;
    std::filesystem::path script;
    BackendFixture backend;
    RoomServerFixture rooms;
};

TEST_F(FirstUpgradeProgramTest, NewPlayerBuysTheFirstFirePowerLevelAndPlays) {
    // On the 1920 x 1080 virtual screen: the voice window's English button in the middle, the
    // first upgrade button on the bottom bar (its hint pays), the panel's buy button, a downward
    // swipe over the panel, and play in the bottom right corner.
    std::ostringstream lines;
    Tap(lines, 8, 960, 540);
    Tap(lines, 12, 600, 80);
    Tap(lines, 14, 960, 500);
    Swipe(lines, 16, 960, 800, 450);
    Tap(lines, 18, 1720, 100);
    std::ofstream(script) << lines.str();

    const int seconds = static_cast<int>(std::lround(24 * ProgramTimeStretch()));
    ProgramRun run = RunProgram("--data " + data.string() + " --backend " + backend.BaseUrl() + " --roomserver " +
                                rooms.Address() + " --input-script " +
                                script.string() + " --seconds " + std::to_string(seconds));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const StoredProfile profile = ReadProfile(data);
    ASSERT_FALSE(profile.password.empty()) << run.output;
    // The first start's window was answered by its English button.
    EXPECT_TRUE(profile.voiceChosen) << run.output;
    EXPECT_EQ(profile.voice, "EN");

    auto upgrades = backend.Requests("TankUpgrades.php");
    ASSERT_EQ(upgrades.size(), 1u) << run.output;
    EXPECT_EQ(BackendFixture::Decipher(profile.password, upgrades[0].Field("fp")), "1");
    EXPECT_EQ(BackendFixture::Decipher(profile.password, upgrades[0].Field("tid")), "10101");
    EXPECT_NE(run.output.find("Scene loaded: SceneGameLobby"), std::string::npos) << run.output;
    EXPECT_EQ(profile.firePower, 1);
    // The starting balance less the first level's price, plus the upgrade button's hint.
    EXPECT_EQ(profile.coins, 4000 - 100 + 250);
}

} // namespace
} // namespace zv::test
