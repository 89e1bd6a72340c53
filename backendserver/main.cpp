// zelvantor-backend: the game's backend on this machine, for playing the whole road locally. It
// listens on 127.0.0.1 only and keeps its accounts and data in SQLite under its data folder.

#include <httplib.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "backendserver/BackendService.h"
#include "backendserver/BackendStore.h"
#include "engine/Log.h"

namespace {
const char* kHelp =
    "usage: zelvantor-backend [options]\n"
    "  --port N          port on 127.0.0.1 (default 8090; 0 takes a free one)\n"
    "  --data DIR        folder of the store backend.sqlite, made on first start (default zelvantor-backend-data)\n"
    "  --port-file FILE  write the port actually bound to FILE once listening\n"
    "  --help            this text\n";

// Bodies of the game's requests stay far below this; a larger one is refused before it is read whole.
constexpr std::size_t kMaxBodyBytes = 1 << 20;
} // namespace

int main(int argc, char** argv) {
    int port = 8090;
    std::string data = "zelvantor-backend-data";
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--port" && hasValue) {
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            if (*end || v < 0 || v > 65535) {
                std::fprintf(stderr, "zelvantor-backend: bad port\n\n%s", kHelp);
                return 2;
            }
            port = static_cast<int>(v);
        } else if (a == "--data" && hasValue) {
            data = argv[++i];
        } else if (a == "--port-file" && hasValue) {
            portFile = argv[++i];
        } else {
            std::fprintf(stderr, "zelvantor-backend: unknown option or missing value: %s\n\n%s", a.c_str(), kHelp);
            return 2;
        }
    }
    zv::engine::Log::SetConsoleLevel(0);
    std::string error;
    auto store = zv::backendserver::BackendStore::Open(data, error);
    if (!store) {
        std::fprintf(stderr, "zelvantor-backend: %s\n", error.c_str());
        return 1;
    }
    zv::backendserver::BackendService service(*store);

    httplib::Server server;
    server.set_payload_max_length(kMaxBodyBytes);
    auto handler = [&service](const httplib::Request& req, httplib::Response& res) {
        zv::backendserver::BackendService::Fields fields;
        for (auto& [name, value] : req.params) fields.emplace_back(name, value);
        auto reply = service.Answer(req.path, fields);
        res.status = reply.status;
        res.set_content(reply.text, "text/plain");
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "zelvantor-backend: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (!portFile.empty()) {
        std::ofstream(portFile) << bound << "\n";
    }

    // The signals are taken by this thread alone, outside any handler, so stopping the server
    // runs as ordinary code; the server's threads inherit the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::atomic<bool> listenerDone = false;
    std::thread listener([&server, &listenerDone] {
        server.listen_after_bind();
        listenerDone = true;
    });
    // A stop before the server runs would be lost, so the address is announced only once it runs.
    while (!server.is_running() && !listenerDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (listenerDone) {
        listener.join();
        std::fprintf(stderr, "zelvantor-backend: the server did not start\n");
        return 1;
    }
    std::printf("Listening on 127.0.0.1:%d, store %s\n", bound, store->FilePath().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    listener.join();
    return 0;
}
