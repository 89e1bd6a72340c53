// The README's example input scripts in resources/play, each run on a new player's first start of
// the real program, and the program's state read after it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/BackendFixture.h"
#include "../support/ProgramRunner.h"
#include "../support/RoomServerFixture.h"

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
    ProgramRun RunExample(const std::string& name, const std::vector<std::string>& controls) {
        const int seconds = static_cast<int>(std::lround(30 * ProgramTimeStretch()));
        ProgramRun run = RunProgram("--data " + data.string() + " --backend " + backend.BaseUrl() + " --roomserver " +
                                    rooms.Address() + " --input-script " + std::string(ZV_SOURCE_DIR) +
                                    "/resources/play/" + name + " --seconds " + std::to_string(seconds));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        for (const std::string& control : controls)
            EXPECT_NE(run.output.find("Input script: tapped " + control), std::string::npos) << control << "\n" << run.output;
        EXPECT_EQ(run.output.find("Input script: no control"), std::string::npos) << run.output;
        return run;
    }

    std::filesystem::path data;
    BackendFixture backend;
    RoomServerFixture rooms;
};

// The chat pane's message line takes the typed text once tapped, and its send button posts it.
TEST_F(ExampleScriptsProgramTest, PublicChatScriptPostsItsTypedLineToThePublicChat) {
    backend.ServeChat();
    RunExample("public-chat.txt", {"ButtonEnglish", "btnCommCenter", "PublicChat/InputMessage", "PublicChat/ButtonSend"});
    auto posts = backend.Requests("AddGlobalChat.php");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Field("text"), "hello tank crews");
}

} // namespace
} // namespace zv::test
