// scripts/play's own road: the local backend and a room server that checks accounts against it, a
// bot host on its service account and the client as a player play one short match to its results,
// and everything they started is gone afterwards. A second run on the same run folder signs in to
// the same account; a backend that dies mid-match costs the uploads, not the match. The bot host's
// secret reaches it through its environment: no command line on the machine ever shows it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/FreshEngineSetUp.h"
#include "../support/ProgramRunner.h"
#include "backendserver/BackendStore.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

struct ScriptRun {
    int exitCode = -1;
    std::string output;
};

// The script with these arguments, bounded in wall time.
ScriptRun RunScript(const std::string& arguments, double boundSeconds = 170) {
    const int bound = static_cast<int>(boundSeconds * ProgramTimeStretch());
    const std::string command = "ZV_BUILD_DIR=" + std::string(ZV_BINARY_DIR) + " timeout -s INT " + std::to_string(bound) +
                                " " + std::string(ZV_SOURCE_DIR) + "/scripts/play " + arguments + " 2>&1";
    ScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The script as a newcomer runs it, with a short match at a high pace.
ScriptRun RunPlay(const std::filesystem::path& folder, const std::string& more = "") {
    return RunScript("--no-build --match-seconds 60 --pace 6 --run-folder " + folder.string() + " " + more);
}

// The results table as the script prints it: the cells of each "| ... |" line, heading first.
std::vector<std::vector<std::string>> ResultsTable(const std::string& output) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("Play: |");
        if (at == std::string::npos) continue;
        std::vector<std::string> cells;
        std::istringstream parts(line.substr(at + 7));
        for (std::string cell; std::getline(parts, cell, '|');) {
            const std::size_t first = cell.find_first_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
        }
        rows.push_back(cells);
    }
    return rows;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::string& output, const std::string& text) {
    int n = 0;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
}

std::string First(const std::string& output, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(output, m, std::regex(pattern)) ? std::string(m[1]) : std::string();
}

// Processes whose command line names the folder: what the script started there.
std::vector<int> ProcessesUsing(const std::filesystem::path& folder, const std::string& program = "") {
    std::vector<int> pids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string cmdline = ReadFile(entry.path() / "cmdline");
        for (char& c : cmdline)
            if (c == '\0') c = ' ';
        if (cmdline.find(folder.string()) != std::string::npos && cmdline.find("scripts/play") == std::string::npos &&
            cmdline.find("timeout") == std::string::npos && (program.empty() || cmdline.find(program) != std::string::npos))
            pids.push_back(std::stoi(name));
    }
    return pids;
}

// Every command line on the machine, sampled until stopped: what any local user could read in /proc
// while the script runs.
class CommandLineSampler {
public:
    CommandLineSampler() : thread_([this] { Sample(); }) {}
    ~CommandLineSampler() { Stop(); }
    std::set<std::string> Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return seen_;
    }

private:
    void Sample() {
        while (!stop_) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
                std::string cmdline = ReadFile(entry.path() / "cmdline");
                for (char& c : cmdline)
                    if (c == '\0') c = ' ';
                if (!cmdline.empty()) seen_.insert(cmdline);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::atomic<bool> stop_{false};
    std::set<std::string> seen_;
    std::thread thread_;
};

int ProfileCoins(const std::filesystem::path& folder) {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::LogCapture> log;
    StartFreshEngine(engine, log);
    const int coins = platform::Preferences::OpenFile(folder.string()) ? UserSettings::Coins() : -1;
    engine.reset();
    return coins;
}

// How a program saw the match end: "draw", "decided" (a side won) or "" without exactly one end.
std::string Outcome(const std::string& log) {
    if (Count(log, "GameOver: ") != 1) return "";
    const std::string result = First(log, "GameOver: (\\w+)");
    if (result == "Draw") return "draw";
    return result == "Victory" || result == "Defeat" ? "decided" : "";
}

class PlayScriptProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("zelvantor-playscript-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::string Log(const std::string& program) const { return ReadFile(root / "logs" / (program + ".log")); }
    std::filesystem::path root;
};

TEST_F(PlayScriptProgramTest, PlaysAMatchOnLocalServersAndASecondRunSignsInKeepingTheCoins) {
    CommandLineSampler sampler;
    const ScriptRun first = RunPlay(root);
    const std::set<std::string> commandLines = sampler.Stop();
    const std::string client = Log("client"), host = Log("bothost"), backend = Log("backend");
    ASSERT_EQ(first.exitCode, 0) << first.output << "\n----\n" << client;
    EXPECT_TRUE(ProcessesUsing(root).empty());

    const std::string nick = First(backend, "CreateAccount.php created (\\S+)");
    ASSERT_FALSE(nick.empty()) << backend;
    // The room server admitted the player through the backend, the host on its service account.
    EXPECT_NE(backend.find("CheckAuthValues.php confirmed " + nick), std::string::npos);
    EXPECT_NE(host.find("bot host presents 1 service account values"), std::string::npos);
    // The service account's secret stays in the room server's configuration and the host's settings.
    const std::string secret = First(ReadFile(root / "roomserver" / "roomserver.conf"), "zvservice=([0-9a-f]+)");
    ASSERT_EQ(secret.size(), 32u);
    for (const std::string program : {"client", "bothost", "backend", "roomserver"}) {
        EXPECT_EQ(Log(program).find(secret), std::string::npos) << program;
        EXPECT_EQ(Log(program).find("runtime error"), std::string::npos) << Log(program);
        EXPECT_EQ(Log(program).find("Sanitizer"), std::string::npos) << Log(program);
    }
    EXPECT_EQ(first.output.find(secret), std::string::npos);
    // No process the script started carried the secret among its arguments, the bot host included.
    EXPECT_TRUE(std::any_of(commandLines.begin(), commandLines.end(), [&](const std::string& line) {
        return line.find("--bot-host") != std::string::npos && line.find(root.string()) != std::string::npos;
    }));
    for (const std::string& line : commandLines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    EXPECT_NE(first.output.find("Play: time left"), std::string::npos) << first.output;
    // The results as a table of the screen's labels, the player's own row marked.
    const auto table = ResultsTable(first.output);
    ASSERT_GE(table.size(), 2u) << first.output;
    EXPECT_EQ(table[0], (std::vector<std::string>{"", "Name", "Tank", "HP", "Kills", "XP", "Coins", "CtfBonus"}));
    const auto marked = std::count_if(table.begin() + 1, table.end(), [](const auto& row) { return row.size() == 8 && row[0] == ">"; });
    EXPECT_EQ(marked, 1) << first.output;
    for (const auto& row : table) {
        if (row.size() == 8 && row[0] == ">") {
            EXPECT_EQ(row[1], nick);
        }
    }
    EXPECT_NE(First(first.output, "Play: result (Victory|Defeat|Draw) after [0-9]+ game seconds for side [AB], the player's side"), "")
        << first.output;
    // Both coin figures as the screen labels them, one of them credited.
    EXPECT_EQ(Count(first.output, "Play: COINS (NormalHeader) "), 1) << first.output;
    EXPECT_EQ(Count(first.output, "Play: COINS (PlatinumHeader) "), 1);
    EXPECT_EQ(Count(first.output, ", credited to the profile"), 1);
    // The match manager is asked for only where a match scene is loaded.
    EXPECT_EQ(client.find("GameManager.instance is null"), std::string::npos);
    // The host logs no side of its own, so the agreement it can show is whether a side won at all.
    const std::string outcome = Outcome(client);
    ASSERT_FALSE(outcome.empty()) << client;
    EXPECT_EQ(Outcome(host), outcome) << host;
    EXPECT_EQ(Count(backend, "UploadGameResults.php "), 1);

    const int coinsAfter = std::stoi(First(first.output, "Play: coins after the match ([0-9]+)"));
    const int coinsBefore = std::stoi(First(first.output, "Play: coins before the match ([0-9]+)"));
    EXPECT_EQ(coinsAfter - coinsBefore, std::stoi(First(first.output, "Play: COINS \\(\\w+\\) ([0-9]+), credited")));
    EXPECT_EQ(ProfileCoins(root / "client"), coinsAfter);
    {
        std::string error;
        auto store = backendserver::BackendStore::Open((root / "backend").string(), error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->Coins(nick), coinsAfter);
    }

    const ScriptRun second = RunPlay(root);
    const std::string backendAgain = Log("backend");
    ASSERT_EQ(second.exitCode, 0) << second.output << "\n----\n" << Log("client");
    EXPECT_TRUE(ProcessesUsing(root).empty());
    EXPECT_NE(backendAgain.find("LogIn.php signed in " + nick), std::string::npos) << backendAgain;
    EXPECT_EQ(backendAgain.find("CreateAccount.php"), std::string::npos);
    EXPECT_EQ(std::stoi(First(second.output, "Play: coins before the match ([0-9]+)")), coinsAfter)
        << second.output << "\n----\n" << Log("client") << "\n----\n" << backendAgain;
    std::string error;
    auto store = backendserver::BackendStore::Open((root / "backend").string(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->ResultCount(nick), 2);
    EXPECT_EQ(store->Coins(nick), ProfileCoins(root / "client"));
}

TEST_F(PlayScriptProgramTest, ABackendKilledMidMatchCostsTheUploadButNotTheMatch) {
    ScriptRun run;
    std::thread script([&] { run = RunPlay(root); });
    const bool started = WaitInRealTime([&] { return Log("client").find("Match: battle started") != std::string::npos; },
                                        150 * ProgramTimeStretch());
    const std::vector<int> backends = ProcessesUsing(root, "zelvantor-backend");
    if (started && backends.size() == 1) kill(backends[0], SIGKILL);
    script.join();
    const std::string client = Log("client");
    ASSERT_TRUE(started) << run.output << "\n----\n" << client;
    ASSERT_EQ(backends.size(), 1u);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("zelvantor-backend exited"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find((root / "logs" / "backend.log").string()), std::string::npos);
    EXPECT_EQ(Count(client, "GameOver: "), 1) << client;
    EXPECT_NE(client.find("Scene loaded: SceneGameResults"), std::string::npos);
    EXPECT_EQ(Count(client, "UploadGameResults.php error:"), 1);
    EXPECT_NE(client.find("Play: the results are shown"), std::string::npos);
    EXPECT_TRUE(ProcessesUsing(root).empty());
}

TEST_F(PlayScriptProgramTest, BadOptionsAreRefusedWithTheScriptsOwnHelp) {
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        // The first foreign argument is the one named, whatever comes before it.
        {"--keep --bogus", "scripts/play: unknown option '--bogus'"},
        {"--zelvantor-only-option", "scripts/play: unknown option '--zelvantor-only-option'"},
        {"--pace 1000", "scripts/play: --pace needs a whole number from 1 to 100, not '1000'"},
        {"--match-seconds abc", "scripts/play: --match-seconds needs a whole number from 60 to 3600, not 'abc'"},
        {"--jobs 0", "scripts/play: --jobs needs a whole number from 1 to 1024, not '0'"},
        {"--run-folder", "scripts/play: --run-folder needs a value"},
    };
    for (const Case& c : cases) {
        const ScriptRun run = RunScript(std::string("--no-build ") + c.arguments, 30);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find("usage: scripts/play [options]"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("usage: zelvantor"), std::string::npos) << run.output;
    }
    // After "--" the rest is the game client's, its own options included.
    const ScriptRun client = RunScript("--no-build -- --help", 30);
    EXPECT_EQ(client.exitCode, 0);
    EXPECT_NE(client.output.find("usage: zelvantor"), std::string::npos) << client.output;
}

TEST_F(PlayScriptProgramTest, ABotHostThatNeverJoinsFailsTheRunWithinTheLobbysTimeAndKeepsItsFolder) {
    // The modern-era test vehicle: its host looks for rooms of its own era and never comes to the player's.
    const ScriptRun run = RunScript("--no-build --match-seconds 60 --pace 6 --vehicle 99999", 120);
    ASSERT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("scripts/play: the bot host did not join the player's room within the lobby's 60 game seconds (vehicle 99999)"),
              std::string::npos)
        << run.output;
    const std::filesystem::path kept = First(run.output, "scripts/play: the run folder is kept: (\\S+)");
    ASSERT_FALSE(kept.empty()) << run.output;
    EXPECT_TRUE(std::filesystem::exists(kept / "logs" / "bothost.log"));
    EXPECT_NE(ReadFile(kept / "logs" / "client.log").find("Lobby: joined room"), std::string::npos);
    EXPECT_TRUE(ProcessesUsing(kept).empty());
    std::filesystem::remove_all(kept);
}

TEST_F(PlayScriptProgramTest, AKilledBotHostFailsTheRunAndAnUnreadableProfileIsNamed) {
    std::filesystem::create_directories(root / "client");
    std::ofstream(root / "client" / "preferences.sqlite", std::ios::binary) << std::string(4096, 'x');
    ScriptRun run;
    std::thread script([&] { run = RunPlay(root); });
    const bool started = WaitInRealTime([&] { return Log("client").find("Match: battle started") != std::string::npos; },
                                        150 * ProgramTimeStretch());
    const std::vector<int> hosts = ProcessesUsing(root / "bothost", "zelvantor");
    if (started && hosts.size() == 1) kill(hosts[0], SIGKILL);
    script.join();
    ASSERT_TRUE(started) << run.output << "\n----\n" << Log("client");
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("scripts/play: the bot host exited during the match (exit code 137); its bots stopped; see " +
                              (root / "logs" / "bothost.log").string()),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("scripts/play: the player's profile could not be read and was set aside as '" +
                              (root / "client" / "preferences.sqlite.bad").string() + "'"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(root / "client" / "preferences.sqlite.bad"));
    EXPECT_TRUE(ProcessesUsing(root).empty());
}

} // namespace
} // namespace zv::test
