// Two real programs, new players on empty data folders signed in through the backend fixture, meet
// in the chat's presence room; a raw peer in that room watches them arrive.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <future>
#include <string>

#include "../support/BackendFixture.h"
#include "../support/ChatPeer.h"
#include "../support/EngineTest.h"
#include "../support/ProgramRunner.h"
#include "../support/RoomServerFixture.h"

namespace zv::test {
namespace {

// The member arrived after the program joined, or was there when it joined.
bool SawMember(const std::string& output, const std::string& nick) {
    return output.find("Chat: member '" + nick + "' arrived") != std::string::npos ||
           output.find("Chat: member '" + nick + "' is here") != std::string::npos;
}

class ChatTwoProgramsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = std::filesystem::temp_directory_path() / ("zelvantor-chat-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        backend.ScriptNewPlayerSignIn();
        ASSERT_TRUE(rooms.StartInProcess());
        rooms.UseForClients();
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        EngineTest::TearDown();
    }
    std::string Arguments(const std::string& player, const std::string& roomServer, int seconds) const {
        return "--data " + (root / player).string() + " --backend " + backend.BaseUrl() + " --roomserver " + roomServer +
               " --seconds " + std::to_string(seconds);
    }
    // Runs frames for the in-process peer until the program has ended.
    ProgramRun Finish(std::future<ProgramRun>& run) {
        RunUntil([&] { return run.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, 120);
        return run.get();
    }

    std::filesystem::path root;
    BackendFixture backend;
    RoomServerFixture rooms;
};

TEST_F(ChatTwoProgramsTest, NewPlayersJoinThePresenceRoomAfterSigningInAndSeeEachOther) {
    ChatPeer watcher("Watcher");
    watcher.Join();
    ASSERT_TRUE(RunUntil([&] { return watcher.InPresenceRoom(); }));

    auto first = std::async(std::launch::async, [&] { return RunProgram(Arguments("one", rooms.Address(), 45)); });
    // Apart in wall-clock time, so the new players draw their nicks from different seeds: game time
    // runs far ahead of it here, and seeds a few milliseconds apart draw the same nick. The first
    // program seeds at its start, which a slow build delays by seconds: the second starts only once
    // the first has joined the presence room, long after its seed, and not within 1.5 s of its launch.
    const auto apart = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    ASSERT_TRUE(RunUntil([&] { return !watcher.joined.empty() && std::chrono::steady_clock::now() >= apart; }, 60));
    auto second = std::async(std::launch::async, [&] { return RunProgram(Arguments("two", rooms.Address(), 40)); });
    ASSERT_TRUE(RunUntil([&] { return watcher.joined.size() >= 2; }, 60));
    const ProgramRun a = Finish(first);
    const ProgramRun b = Finish(second);
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;

    ASSERT_EQ(watcher.joined.size(), 2u);
    // Whichever signs in first joins first; the watcher saw the two nicks the programs drew.
    const std::string nickA = NickOf(a.output), nickB = NickOf(b.output);
    EXPECT_NE(nickA, nickB);
    std::vector<std::string> seen = watcher.joined, drawn = {nickA, nickB};
    std::sort(seen.begin(), seen.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(seen, drawn);
    // The best-backup answer came first, then the presence room; each knows the other is there.
    EXPECT_NE(a.output.find("Chat: joined room 'all_chat_room'"), std::string::npos) << a.output;
    EXPECT_TRUE(SawMember(a.output, nickB)) << a.output;
    EXPECT_TRUE(SawMember(b.output, nickA)) << b.output;
    EXPECT_TRUE(SawMember(b.output, "Watcher")) << b.output;
}

TEST_F(ChatTwoProgramsTest, WithoutARoomServerListeningTheProgramStillReachesItsMenu) {
    // A port of this host with nobody behind it: the room server is stopped.
    const std::string dead = rooms.Address();
    rooms.Stop();
    auto run = std::async(std::launch::async, [&] { return RunProgram(Arguments("alone", dead, 20)); });
    const ProgramRun r = Finish(run);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Chat: connecting failed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Hide StartUp picture"), std::string::npos) << r.output;
}

} // namespace
} // namespace zv::test
