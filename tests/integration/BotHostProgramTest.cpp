// A real bot host and a real player: the player's room is filled by the host's bots, the match
// starts, every bot spawns on both programs as the starting list says, and the host's bot
// controllers start with the battle and fight.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "../support/BackendFixture.h"
#include "../support/ProgramRunner.h"
#include "../support/RoomServerFixture.h"

namespace zv::test {
namespace {

// Player ids that joined a program's match, by the role it gave them.
std::set<int> Joined(const std::string& output, const std::string& role) {
    std::set<int> ids;
    const std::regex line("Match: vehicle of player ([0-9]+) joined as " + role);
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        ids.insert(std::stoi((*it)[1]));
    return ids;
}

int Count(const std::string& output, const std::string& text) {
    int n = 0;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
}

class BotHostProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("zelvantor-bothost-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        backend.ScriptNewPlayerSignIn();
        ASSERT_TRUE(rooms.StartInProcess());
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The host fills the room two to four seconds a bot, then the map loads and the countdown runs;
    // this only bounds a run that goes wrong.
    static int MaxSeconds() { return 170; }
    std::string Common(const std::string& folder) const {
        return " --data " + (root / folder).string() + " --backend " + backend.BaseUrl() + " --roomserver " +
               rooms.Address() + " --seconds " + std::to_string(MaxSeconds()) +
               // Under the sanitizers on a loaded machine the host, which runs eleven vehicles and their
               // paths, has lost its room connection to the usual timeout.
               " --set realtime-disconnect-timeout-ms=" + std::to_string(static_cast<int>(10000 * ProgramTimeStretch()));
    }

    std::filesystem::path root;
    BackendFixture backend;
    RoomServerFixture rooms;
};

TEST_F(BotHostProgramTest, TheHostsBotsFillThePlayersRoomSpawnOnBothAndStartWithTheBattle) {
    RunningProgram player("--play" + Common("player"));
    ASSERT_TRUE(WaitInRealTime([&] { return player.Output().find("Lobby: joined room") != std::string::npos || player.Ended(); },
                               60 * ProgramTimeStretch()))
        << player.Output();
    RunningProgram host("--bot-host --vehicle 10101" + Common("host"));
    const std::string started = "Bots: started ";
    // Some seconds of battle after the start, so that the bots have decided and driven.
    WaitInRealTime([&] { return player.Ended() || host.Ended() || host.Output().find(started) != std::string::npos; },
                   MaxSeconds() * ProgramTimeStretch());
    WaitInRealTime([&] { return player.Ended() || host.Ended(); }, 15 * ProgramTimeStretch());
    const ProgramRun p = player.Stop();
    const ProgramRun h = host.Stop();
    ASSERT_TRUE(p.stoppedByTest && h.stoppedByTest) << p.output << "\n----\n" << h.output;

    // Every vehicle of the list joined on both programs: the player's own one and, as remote
    // copies, the host's, all of which the host drives by its bot controllers.
    const std::set<int> own = Joined(p.output, "the own vehicle");
    ASSERT_EQ(own.size(), 1u) << p.output;
    const std::set<int> remote = Joined(p.output, "a remote copy");
    EXPECT_GE(remote.size(), 2u);
    EXPECT_EQ(remote.count(*own.begin()), 0u);
    std::set<int> onPlayer = remote;
    onPlayer.insert(*own.begin());
    std::set<int> onHost = Joined(h.output, "(a remote copy|the own vehicle|an own bot)");
    EXPECT_EQ(onHost, onPlayer) << h.output;
    // The host drives every vehicle but the player's, its own seat included, and says so at the join.
    EXPECT_EQ(Joined(h.output, "an own bot"), remote) << h.output;
    EXPECT_EQ(Joined(h.output, "a remote copy"), own) << h.output;
    EXPECT_EQ(Count(p.output, "Match: battle started"), 1);
    EXPECT_EQ(Count(h.output, "Match: battle started"), 1);
    // The controllers start once, with the battle: one for each of the host's vehicles.
    ASSERT_EQ(Count(h.output, started), 1) << h.output;
    EXPECT_LT(h.output.find("Match: battle started"), h.output.find(started));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(h.output, m, std::regex("Bots: started ([0-9]+) bot controllers")));
    EXPECT_EQ(static_cast<std::size_t>(std::stoi(m[1])), remote.size());
    // They decide and ask for paths.
    EXPECT_NE(h.output.find("AICommand_Move to", h.output.find(started)), std::string::npos);
}

} // namespace
} // namespace zv::test
