/*
 * Runs the built program either to completion, reading its output through popen, or beside the
 * test, with a reader thread collecting output from a pipe until it closes. Stop() ties the second
 * way together: it signals the process if its output is still open, joins the reader, reaps the
 * process and keeps the result for later calls, such as the destructor's. The remaining helpers
 * wait on a condition and read a nick from the output.
 */
#include "ProgramRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <regex>
#include <thread>

extern char** environ;

namespace zv::test {

namespace {
std::string Command(const std::string& arguments) { return std::string(ZV_BINARY_DIR) + "/zelvantor " + arguments; }
} // namespace

ProgramRun RunProgram(const std::string& arguments) {
    const std::string command = Command(arguments) + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The mutex guards output and ended, which the reader thread writes while the test reads them.
// readEnd needs no lock: it is set before the reader starts and closed only after the reader is
// joined.
struct RunningProgram::Impl {
    pid_t pid = -1;
    int readEnd = -1;
    std::thread reader;
    mutable std::mutex mutex;
    std::string output;
    bool ended = false;
    bool waited = false;
    ProgramRun run;

    void Read() {
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t n = read(readEnd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            std::lock_guard lock(mutex);
            output.append(buffer.data(), static_cast<std::size_t>(n));
        }
        std::lock_guard lock(mutex);
        ended = true;
    }
};

RunningProgram::RunningProgram(const std::string& arguments) : impl_(std::make_unique<Impl>()) {
    int fds[2];
    // Close-on-exec keeps these descriptors out of other programs the test starts; an inherited
    // write end would hold the pipe open and the reader would never see its end. The copies made
    // by adddup2 lose the flag, so the child keeps its output.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        impl_->ended = true;
        return;
    }
    // The shell replaces itself with the program, so the process id is the program's own.
    const std::string command = "exec " + Command(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    const int spawned = posix_spawn(&impl_->pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must not hold the write end any longer. After a failed spawn nobody does, so the
    // reader finishes at once and Ended() turns true.
    close(fds[1]);
    impl_->readEnd = fds[0];
    if (spawned != 0) impl_->pid = -1;
    impl_->reader = std::thread([impl = impl_.get()] { impl->Read(); });
}

RunningProgram::~RunningProgram() { Stop(); }

std::string RunningProgram::Output() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->output;
}

bool RunningProgram::Ended() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->ended;
}

ProgramRun RunningProgram::Stop() {
    if (impl_->waited) return impl_->run;
    impl_->waited = true;
    if (impl_->pid > 0 && !Ended()) kill(impl_->pid, SIGTERM);
    // Joining before Output() is taken below lets in the last lines printed during shutdown.
    if (impl_->reader.joinable()) impl_->reader.join();
    if (impl_->readEnd >= 0) close(impl_->readEnd);
    int status = 0;
    if (impl_->pid > 0 && waitpid(impl_->pid, &status, 0) == impl_->pid) {
        impl_->run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A program that catches SIGTERM and exits normally gets its exit code above, and
        // stoppedByTest stays false.
        impl_->run.stoppedByTest = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    }
    impl_->run.output = Output();
    return impl_->run;
}

double ProgramTimeStretch() {
#ifdef ZV_SANITIZED
    return 3.0;
#else
    return 1.0;
#endif
}

bool WaitInRealTime(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        // One last check counts a condition that came true during the final sleep.
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

std::string NickOf(const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("Get new nick: (\\S+)")) ? std::string(m[1]) : "";
}

}  // namespace zv::test
