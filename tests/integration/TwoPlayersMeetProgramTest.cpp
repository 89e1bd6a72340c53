// Two real programs, new players on empty data folders signed in through the backend fixture,
// press play, meet in one room of the room server, and both load the map of the list one of them
// published.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <regex>
#include <string>
#include <thread>

#include "../support/BackendFixture.h"
#include "../support/ProgramRunner.h"
#include "../support/RoomServerFixture.h"

namespace zv::test {
namespace {

struct MatchSeat {
    bool found = false;
    int id = 0;
    std::string side;
    int place = 0;
    std::string room;
    std::string scene;
};

MatchSeat SeatOf(const std::string& output) {
    MatchSeat seat;
    std::smatch m;
    if (std::regex_search(output, m, std::regex("Lobby: match player ([0-9]+) side ([AB]) place ([0-9]+) in room (\\S+)"))) {
        seat.found = true;
        seat.id = std::stoi(m[1]);
        seat.side = m[2];
        seat.place = std::stoi(m[3]);
        seat.room = m[4];
    }
    if (std::regex_search(output, m, std::regex("Lobby: loading (\\S+)"))) seat.scene = m[1];
    return seat;
}

class TwoPlayersMeetProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("zelvantor-meet-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        backend.Script("IsExistNick.php", FixtureReply::Ok("FALSE"));
        backend.Script("CreateAccount.php", FixtureReply::Ok("TRUE"));
        backend.Script("LogIn.php", FixtureReply::Ok("OK"));
        backend.Script("IsBetterBackup.php", FixtureReply::Ok(""));
        backend.Script("UploadUserData.php", FixtureReply::Ok("OK"));
        backend.Script("GetLastVersion.php", FixtureReply::Ok("233*#%#*2018090301"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        backend.Script("BackendMessage.php", FixtureReply::Ok(""));
        ASSERT_TRUE(rooms.StartInProcess());
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::string Arguments(const std::string& player) const {
        return "--play --data " + (root / player).string() + " --backend " + backend.BaseUrl() + " --roomserver " +
               rooms.Address() + " --seconds 75";
    }

    std::filesystem::path root;
    BackendFixture backend;
    RoomServerFixture rooms;
};

TEST_F(TwoPlayersMeetProgramTest, NewPlayersPressPlayMeetAndLoadThePublishedMap) {
    auto first = std::async(std::launch::async, [&] { return RunProgram(Arguments("one")); });
    // Apart, so the new players draw their nicks from different seeds and the first has made its
    // room before the second looks for one: two random joins at once would each make a room.
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    auto second = std::async(std::launch::async, [&] { return RunProgram(Arguments("two")); });
    const ProgramRun a = first.get();
    const ProgramRun b = second.get();
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    EXPECT_NE(a.output.find("zelvantor: pressed play"), std::string::npos) << a.output;

    const MatchSeat seatA = SeatOf(a.output);
    const MatchSeat seatB = SeatOf(b.output);
    ASSERT_TRUE(seatA.found && seatB.found) << a.output << "\n----\n" << b.output;
    EXPECT_EQ(seatA.room, seatB.room);
    // Two players: ids 1 and 2, one on each side, each first in its side.
    EXPECT_EQ(seatA.id + seatB.id, 3);
    EXPECT_NE(seatA.side, seatB.side);
    EXPECT_EQ(seatA.side, seatA.id == 1 ? "A" : "B");
    EXPECT_EQ(seatA.place, 1);
    EXPECT_EQ(seatB.place, 1);
    EXPECT_FALSE(seatA.scene.empty()) << a.output;
    EXPECT_EQ(seatA.scene, seatB.scene);
    EXPECT_NE(a.output.find("Scene loaded: " + seatA.scene), std::string::npos) << a.output;
    EXPECT_NE(b.output.find("Scene loaded: " + seatB.scene), std::string::npos) << b.output;

    // Exactly one of them made the list.
    const bool aPublished = a.output.find("StartingList: ") != std::string::npos;
    const bool bPublished = b.output.find("StartingList: ") != std::string::npos;
    EXPECT_NE(aPublished, bPublished);
}

} // namespace
} // namespace zv::test
