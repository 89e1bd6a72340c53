/*
 * Runs the room server as a process: it parses the arguments, hooks SIGINT and SIGTERM, starts the
 * server and services it until a signal sets the flag, then stops it.
 */
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "roomserver/RoomServer.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
} // namespace

int main(int argc, char** argv) {
    zv::roomserver::RoomServerConfig config;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (!config.ParseArguments(args, error)) {
        std::fprintf(stderr, "zelvantor-roomserver: %s\n\n%s", error.c_str(), config.HelpText().c_str());
        return 2;
    }
    if (config.wantsHelp) {
        std::fputs(config.HelpText().c_str(), stdout);
        return 0;
    }
    zv::engine::Log::SetConsoleLevel(0);

    // The zeroed flags leave SA_RESTART out, so a signal can interrupt a blocking system call
    // instead of having it resume.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    zv::roomserver::RoomServer server;
    if (!server.Start(config)) return 1;
    std::printf("Listening on %s:%d\n", config.host.c_str(), server.Port());
    // Stdout to a pipe is block buffered; without the flush a process reading it could wait long
    // for the port.
    std::fflush(stdout);
    // A signal ends the wait at once.
    while (!stopRequested) server.Service(1000);
    server.Stop();
    return 0;
}
