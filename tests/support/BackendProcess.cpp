/*
 * Runs the backend program as a child process for a test, with both output streams in one file.
 * The constructor spawns it, AwaitPort polls that file until the server reports listening or
 * exits, then reads the port. Wait does the reaping for every caller, and pid_ says whether there
 * is still a child to signal.
 */
#include "BackendProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "ProgramRunner.h"

extern char** environ;

namespace zv::test {

BackendProcess::BackendProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output)
    : output_(output) {
    std::vector<std::string> argv = {std::string(ZV_BINARY_DIR) + "/zelvantor-backend"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    // These pointers go into the strings of argv, so argv must not change before the spawn.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open of stdout: stderr copies whatever stdout is at that moment.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

BackendProcess::~BackendProcess() {
    if (pid_ > 0 && Wait(0) == kRunning) kill(pid_, SIGTERM);
    if (pid_ > 0) Wait(10);
}

std::vector<std::string> BackendProcess::OnFreePort(const std::filesystem::path& data, const std::filesystem::path& portFile) {
    return {"--port", "0", "--port-file", portFile.string(), "--data", data.string()};
}

bool BackendProcess::AwaitPort(const std::filesystem::path& portFile) {
    // An early exit also ends the wait, so a failed start does not use up the whole timeout.
    WaitInRealTime([&] { return Output().find("Listening on") != std::string::npos || Wait(0) != kRunning; },
                   10 * ProgramTimeStretch());
    // Without a readable number port_ stays 0 and the result is false.
    std::ifstream(portFile) >> port_;
    return port_ > 0;
}

std::string BackendProcess::Output() const {
    std::ifstream in(output_);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BackendProcess::Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    Wait(10);
}

int BackendProcess::Wait(double seconds) {
    int code = kRunning;
    WaitInRealTime(
        [&] {
            int status = 0;
            if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return false;
            code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            // Once reaped, the number may belong to another process, so it is forgotten and no
            // later kill can use it.
            pid_ = -1;
            return true;
        },
        seconds);
    return code;
}

} // namespace zv::test
