/*
 * Starts a room server on a free port, either as an object in this process or as a forked child
 * whose port is read from its output. Both ways first stop whatever ran before and leave the port
 * in port_, from which Address() and UseForClients() build the client settings, so a start must
 * come before those. Stop() ends either kind and resets the port to 0.
 */
#include "RoomServerFixture.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/Settings.h"

namespace zv::test {

RoomServerFixture::~RoomServerFixture() { Stop(); }

bool RoomServerFixture::StartInProcess(roomserver::RoomServerConfig config) {
    Stop();
    config.port = 0;
    server_ = std::make_unique<roomserver::RoomServer>();
    if (!server_->Start(config)) return false;
    port_ = server_->Port();
    server_->RunInBackground();
    return port_ > 0;
}

bool RoomServerFixture::StartChild(const std::vector<std::string>& extraArgs, bool measuresMemory) {
    Stop();
    int out[2];
    if (pipe(out) != 0) return false;
    std::vector<std::string> args = {ZV_BINARY_DIR "/zelvantor-roomserver", "--port", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (measuresMemory) {
            const char* given = getenv("ASAN_OPTIONS");
            // Options already given are kept and these appended after a colon, so "a=1" becomes
            // "a=1:quarantine_size_mb=0:...". Setting them after the fork and before execv changes
            // the child alone.
            std::string options = std::string(given ? given : "") + (given && *given ? ":" : "") +
                                  "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
            setenv("ASAN_OPTIONS", options.c_str(), 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    // With the parent's write end closed, a child that dies early ends the read below instead of
    // using up the 20 seconds.
    close(out[1]);
    // Recorded before the wait below, so that a child that never reports its port is still killed
    // and reaped by Stop().
    childPid_ = pid;
    // The child prints "Listening on 127.0.0.1:PORT" once its socket is bound.
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        auto at = text.find("Listening on 127.0.0.1:");
        // The newline is required because a read may cut the number: "...:54" followed by "321\n"
        // would otherwise give port 54.
        auto end = at == std::string::npos ? std::string::npos : text.find('\n', at);
        if (end != std::string::npos) {
            port_ = std::atoi(text.c_str() + at + std::strlen("Listening on 127.0.0.1:"));
            break;
        }
    }
    close(out[0]);
    return port_ > 0;
}

long RoomServerFixture::ChildResidentKb() const {
    if (childPid_ <= 0) return -1;
    std::ifstream status("/proc/" + std::to_string(childPid_) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

void RoomServerFixture::Stop() {
    if (server_) {
        server_->Stop();
        server_.reset();
    }
    if (childPid_ > 0) SignalChildAndWait(SIGKILL);
    port_ = 0;
}

int RoomServerFixture::SignalChildAndWait(int signal) {
    if (childPid_ <= 0) return -1;
    kill(childPid_, signal);
    int status = 0;
    int result = -1;
    // This is the raw wait status, not an exit code: on Linux exit(3) gives 768 and death by
    // SIGKILL gives 9.
    if (waitpid(childPid_, &status, 0) == childPid_) result = status;
    childPid_ = -1;
    return result;
}

void RoomServerFixture::UseForClients() const {
    engine::Settings::Set("roomserver-address", Address());
    for (const char* region : {"eu", "asia", "au", "jp", "us", "in", "kr"})
        engine::Settings::Set(std::string("realtime-address-") + region, "");
}

} // namespace zv::test
