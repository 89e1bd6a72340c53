#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zv::test {

// The built zelvantor-backend as a process of its own, its output in a file; ended on destruction.
class BackendProcess {
public:
    BackendProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output);
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // A backend on a free loopback port with its store in `data`, once it listens; Port() is 0 when
    // it did not come up in time.
    static std::vector<std::string> OnFreePort(const std::filesystem::path& data, const std::filesystem::path& portFile);
    bool AwaitPort(const std::filesystem::path& portFile);
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>/", the game's backend address.
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    std::string Output() const;
    void Kill();
    static constexpr int kRunning = -2;
    // The exit code once it has exited within the seconds; kRunning while it runs, -1 on a signal.
    int Wait(double seconds);

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path output_;
};

} // namespace zv::test
