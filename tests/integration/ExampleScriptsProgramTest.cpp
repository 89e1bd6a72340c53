// The README's example input scripts in resources/play, each run on a new player's first start of
// the real program, and the program's state read after it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/BackendFixture.h"
#include "../support/BackendProcess.h"
#include "../support/ProgramRunner.h"
#include "../support/RoomServerFixture.h"
#include "backendserver/ChatStore.h"
#include "engine/Engine.h"
#include "garage/BoosterManagerUUI.h"
#include "garage/TankUpgrades.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

class ExampleScriptsProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::filesystem::temp_directory_path() / ("zelvantor-example-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        backend.ScriptNewPlayerSignIn();
        // The first-start window comes once the chat has joined the room service.
        ASSERT_TRUE(rooms.StartInProcess());
    }
    void TearDown() override { std::filesystem::remove_all(data); }

    // Runs resources/play/NAME; each of its taps waits for its control, so the run's length only
    // bounds the whole.
    ProgramRun RunExample(const std::string& name, const std::vector<std::string>& controls, std::string backendUrl = "") {
        const int seconds = static_cast<int>(std::lround(30 * ProgramTimeStretch()));
        if (backendUrl.empty()) backendUrl = backend.BaseUrl();
        ProgramRun run = RunProgram("--data " + data.string() + " --backend " + backendUrl + " --roomserver " +
                                    rooms.Address() + " --input-script " + std::string(ZV_SOURCE_DIR) +
                                    "/resources/play/" + name + " --seconds " + std::to_string(seconds));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        for (const std::string& control : controls)
            EXPECT_NE(run.output.find("Input script: tapped " + control), std::string::npos) << control << "\n" << run.output;
        EXPECT_EQ(run.output.find("Input script: no control"), std::string::npos) << run.output;
        return run;
    }

    struct StoredProfile {
        int coins = 0;
        int firePower = 0;
        bool ownsHighExplosive = false;
        std::string boosterSlots;
        bool ownsSecondGaragesFirst = false;
    };
    StoredProfile ReadProfile() const {
        engine::Engine engine;
        StoredProfile profile;
        EXPECT_TRUE(platform::Preferences::OpenFile(data.string()));
        profile.coins = UserSettings::Coins();
        profile.firePower = TankUpgrades(10101).FirePowerLevel();
        BoosterManagerUUI boosters(10101);
        profile.ownsHighExplosive = boosters.IsPurchased(BoosterId::AmmoHE);
        profile.boosterSlots = boosters.RecordText();
        profile.ownsSecondGaragesFirst = TankUpgrades::IsTankPurchased(10201);
        platform::Preferences::UseInMemory();
        return profile;
    }

    std::filesystem::path data;
    BackendFixture backend;
    RoomServerFixture rooms;
};

TEST_F(ExampleScriptsProgramTest, UpgradeScriptBuysTheFirstFirePowerLevel) {
    // The levels reach the backend only when the panel is left, which this script never does.
    RunExample("buy-upgrade.txt", {"ButtonEnglish", "btnUpgrade1", "UpgradePanel_FirePower/EquipButton"});
    const StoredProfile profile = ReadProfile();
    EXPECT_EQ(profile.firePower, 1);
    // The starting balance less the first level's price, plus the upgrade button's hint.
    EXPECT_EQ(profile.coins, 4000 - 100 + 250);
}

// The chat pane's message line takes the typed text once tapped, and its send button posts it.
TEST_F(ExampleScriptsProgramTest, PublicChatScriptPostsItsTypedLineToThePublicChat) {
    backend.ServeChat();
    RunExample("public-chat.txt", {"ButtonEnglish", "btnCommCenter", "PublicChat/InputMessage", "PublicChat/ButtonSend"});
    auto posts = backend.Requests("AddGlobalChat.php");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Field("text"), "hello tank crews");
}

// The same script against the real local backend: the new player signs up there, and the line is
// in its store's public chat under the drawn nick.
TEST_F(ExampleScriptsProgramTest, PublicChatScriptStoresItsLineInTheRealBackend) {
    const std::filesystem::path store = data / "backend";
    std::filesystem::create_directories(data);
    BackendProcess real(BackendProcess::OnFreePort(store, data / "backend.port"), data / "backend.out");
    ASSERT_TRUE(real.AwaitPort(data / "backend.port")) << real.Output();
    const ProgramRun run = RunExample("public-chat.txt", {"ButtonEnglish", "btnCommCenter", "PublicChat/InputMessage",
                                                          "PublicChat/ButtonSend"},
                                      real.BaseUrl());
    EXPECT_EQ(run.output.find("AddGlobalChat.php error"), std::string::npos) << run.output;
    std::string error;
    auto opened = backendserver::BackendStore::Open(store.string(), error);
    ASSERT_TRUE(opened) << error;
    const std::vector<backendserver::ChatStore::Line> lines = backendserver::ChatStore(*opened).PublicLines(0, 50);
    ASSERT_EQ(lines.size(), 1u) << real.Output();
    EXPECT_EQ(lines[0].text, "hello tank crews");
    EXPECT_TRUE(opened->HasAccount(lines[0].sender)) << lines[0].sender;
    EXPECT_NE(real.Output().find("Backend: AddGlobalChat.php line from " + lines[0].sender), std::string::npos) << real.Output();
}

// A new player's boosters are locked below their rating: three fire-power levels unlock the
// high-explosive shells, the cheapest booster to unlock, and the balance still covers them.
TEST_F(ExampleScriptsProgramTest, BoosterScriptUnlocksTheShellsByUpgradesAndBuysThemIntoTheFirstSlot) {
    backend.Script("TankUpgrades.php", FixtureReply::Ok("OK"));
    RunExample("buy-booster.txt", {"ButtonEnglish", "btnUpgrade1", "UpgradePanel_FirePower/EquipButton", "BoosterSlot1",
                                   "BoosterSlotPanel/boosters01/Booster2", "BoosterSlotPanel/btnBuy"});
    const StoredProfile profile = ReadProfile();
    EXPECT_EQ(profile.firePower, 3);
    EXPECT_TRUE(profile.ownsHighExplosive);
    // The shells in the first slot, and among the owned ones.
    EXPECT_EQ(profile.boosterSlots, "2,0,0,0/2/0,0,0,0");
    // The starting balance and the upgrade button's hint, less levels 1 to 3 and the shells.
    EXPECT_EQ(profile.coins, 4000 + 250 - 100 - 200 - 300 - 1500);
}

// The showroom's buy button takes a new player's whole starting balance for a first-tier vehicle
// whose garage holds no vehicle before it.
TEST_F(ExampleScriptsProgramTest, VehicleScriptBuysTheFirstVehicleOfTheSecondGarage) {
    backend.Script("PurchaseTank.php", FixtureReply::Ok("OK"));
    RunExample("buy-vehicle.txt", {"ButtonEnglish", "btnGarage", "btnNeutral", "VehicleSelectorInfouUI/BuyButton"});
    EXPECT_EQ(backend.Requests("PurchaseTank.php").size(), 1u);
    const StoredProfile profile = ReadProfile();
    EXPECT_TRUE(profile.ownsSecondGaragesFirst);
    EXPECT_EQ(profile.coins, 4000 - 4000);
}

} // namespace
} // namespace zv::test
