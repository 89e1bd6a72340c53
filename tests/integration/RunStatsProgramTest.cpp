#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/ProgramRunner.h"

namespace zv::test {
namespace {

std::filesystem::path TempFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("zelvantor-stats-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A run's figures stay readable while it runs and hold its whole game time once it has ended; a
// file that cannot be written costs the run nothing but one warning.
TEST(RunStatsProgramTest, TheStatsFileHoldsTheRunsGameTimeAndAnUnwritableOneOnlyWarns) {
    const auto dir = TempFolder("run");
    const auto stats = dir / "run.stats";
    ProgramRun run = RunProgram("--data " + (dir / "data").string() + " --seconds 4.05 --fast --stats " + stats.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(stats);
    std::string k1, k2, k3, k4;
    double game = -1, wall = -1;
    long long sent = -1, received = -1;
    ASSERT_TRUE(in >> k1 >> game >> k2 >> wall >> k3 >> sent >> k4 >> received) << stats;
    EXPECT_EQ(k1 + " " + k2 + " " + k3 + " " + k4, "game-seconds wall-seconds state-items-sent state-items-received");
    // The end of the run is written, not only the last whole sixth of a second.
    EXPECT_NEAR(game, 4.05, 1e-3);
    EXPECT_GT(wall, 0);
    // Alone, without a room, nothing streams.
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(received, 0);
    EXPECT_FALSE(std::filesystem::exists(stats.string() + ".partial"));

    const auto nowhere = dir / "missing" / "run.stats";
    ProgramRun unwritable = RunProgram("--data " + (dir / "data2").string() + " --seconds 2 --fast --stats " + nowhere.string());
    EXPECT_EQ(unwritable.exitCode, 0) << unwritable.output;
    std::size_t warnings = 0;
    for (std::size_t at = unwritable.output.find("cannot write the run figures"); at != std::string::npos;
         at = unwritable.output.find("cannot write the run figures", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << unwritable.output;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zv::test
