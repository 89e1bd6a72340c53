// Two real programs, new players on empty data folders signed in through the backend fixture,
// press play, meet in one room of the room server, load the map of the list one of them published,
// spawn their vehicles, and start the battle at the server time the room's master proposed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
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

// What one program logged of its match: the vehicles that joined it, by player id and role, and
// the start time it agreed on.
struct MatchLog {
    std::set<std::pair<int, std::string>> joined;
    bool proposed = false;
    bool proposedAsMaster = false;
    bool started = false;
    double agreedStart = -1;
    double startedAt = -1;
};

MatchLog MatchOf(const std::string& output) {
    MatchLog log;
    const std::regex joinedLine("Match: vehicle of player ([0-9]+) joined as (a remote copy|the own vehicle|an own bot)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), joinedLine); it != std::sregex_iterator(); ++it)
        log.joined.insert({std::stoi((*it)[1]), (*it)[2]});
    std::smatch m;
    if (std::regex_search(output, m, std::regex("Match: proposed the start at server time \\S+( as the room's master)?"))) {
        log.proposed = true;
        log.proposedAsMaster = m[1].matched;
    }
    if (std::regex_search(output, m, std::regex("Match: battle started; agreed start at server time (\\S+), server time now (\\S+)"))) {
        log.started = true;
        log.agreedStart = std::stod(m[1]);
        log.startedAt = std::stod(m[2]);
    }
    return log;
}

bool BattleStarted(const RunningProgram& program) {
    return program.Output().find("Match: battle started") != std::string::npos;
}

class TwoPlayersMeetProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("zelvantor-meet-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        backend.ScriptNewPlayerSignIn();
        ASSERT_TRUE(rooms.StartInProcess());
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Two players start by the lobby's rule for a room that is not full, about a minute after the
    // first joined; then the map loads and the countdown runs. The programs are ended once both
    // have started, so this only bounds a run that goes wrong.
    static int MaxSeconds() { return 150; }

    std::string Arguments(const std::string& player) const {
        return "--play --data " + (root / player).string() + " --backend " + backend.BaseUrl() + " --roomserver " +
               rooms.Address() + " --seconds " + std::to_string(MaxSeconds());
    }

    std::filesystem::path root;
    BackendFixture backend;
    RoomServerFixture rooms;
};

TEST_F(TwoPlayersMeetProgramTest, NewPlayersPressPlayMeetLoadThePublishedMapAndStartTheBattleTogether) {
    RunningProgram first(Arguments("one"));
    // The second starts once the first has made its room: two random joins at once would each
    // make a room, and the new players draw their nicks from different seeds.
    ASSERT_TRUE(WaitInRealTime([&] { return first.Output().find("Lobby: joined room") != std::string::npos || first.Ended(); },
                               60 * ProgramTimeStretch()))
        << first.Output();
    RunningProgram second(Arguments("two"));
    WaitInRealTime([&] { return (BattleStarted(first) || first.Ended()) && (BattleStarted(second) || second.Ended()); },
                   MaxSeconds() * ProgramTimeStretch());
    const ProgramRun a = first.Stop();
    const ProgramRun b = second.Stop();
    // Neither crashed nor ran out of time: both were still running when they were ended.
    ASSERT_TRUE(a.stoppedByTest && b.stoppedByTest) << a.output << "\n----\n" << b.output;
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

    // Each spawned its own vehicle and set the other's up as a remote copy, and registered no
    // other vehicle.
    const MatchLog matchA = MatchOf(a.output);
    const MatchLog matchB = MatchOf(b.output);
    using Joined = std::set<std::pair<int, std::string>>;
    EXPECT_EQ(matchA.joined, (Joined{{seatA.id, "the own vehicle"}, {seatB.id, "a remote copy"}})) << a.output;
    EXPECT_EQ(matchB.joined, (Joined{{seatB.id, "the own vehicle"}, {seatA.id, "a remote copy"}})) << b.output;

    // The room's master proposed the start once both vehicles had joined, the other took its time,
    // and both started at that server time, not before it.
    EXPECT_NE(matchA.proposed, matchB.proposed) << a.output << "\n----\n" << b.output;
    EXPECT_TRUE(matchA.proposed ? matchA.proposedAsMaster : matchB.proposedAsMaster);
    ASSERT_TRUE(matchA.started && matchB.started) << a.output << "\n----\n" << b.output;
    // Each client reads the server clock through its own round trips: the other's reading may run a
    // little ahead of the proposer's, and a proposal that seems beyond one countdown is pulled in.
    // Those round trips are wall time: a loaded machine stretches them.
    EXPECT_NEAR(matchA.agreedStart, matchB.agreedStart, 0.5 * ProgramTimeStretch());
    // A client starts when its reading reaches the agreed time, or the proposer by its fallback a
    // second of its own clock later; by then its reading of the server clock may have moved back
    // by as much as its round trips mislead it.
    EXPECT_GE(matchA.startedAt, matchA.agreedStart - 0.5 * ProgramTimeStretch());
    EXPECT_GE(matchB.startedAt, matchB.agreedStart - 0.5 * ProgramTimeStretch());
}

} // namespace
} // namespace zv::test
