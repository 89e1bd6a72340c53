// zelvantor-backend: the game's backend on this machine, for playing the whole road locally. It
// listens on 127.0.0.1 only and keeps its accounts and data in SQLite under its data folder.

#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "backendserver/BackendForms.h"
#include "backendserver/BackendHttpServer.h"
#include "backendserver/BackendService.h"
#include "backendserver/BackendStore.h"
#include "engine/Log.h"
#include "roomserver/RoomServerConfig.h"

namespace {
const char* kHelp =
    "usage: zelvantor-backend [options]\n"
    "  --port N             port on 127.0.0.1 (default 8090; 0 takes a free one)\n"
    "  --data DIR           folder of the store backend.sqlite, made on first start (default zelvantor-backend-data)\n"
    "  --port-file FILE     write the port actually bound to FILE once listening\n"
    "  --max-body-bytes N   largest request body taken; a larger one is refused (default 1048576)\n"
    "  --connections N      connections held at once (default 4096)\n"
    "  --idle-timeout S     seconds a connection may wait before its next request's head is in (default 10)\n"
    "  --request-timeout S  seconds a connection has for each whole request (default 15)\n"
    "  --threads N          threads answering requests (default 4)\n"
    "  --moderators FILE    the room server's configuration file whose \"moderator\" lines name the moderators,\n"
    "                       the only players who may ban (default: none)\n"
    "  --help               this text\n";

// The connection table needs a descriptor per connection, beside the store's files and the log.
void RaiseOpenFileLimit(int connections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    const rlim_t wanted = static_cast<rlim_t>(connections) + 64;
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < wanted)
        std::fprintf(stderr, "zelvantor-backend: only %lu open files allowed for %d connections\n",
                     static_cast<unsigned long>(limit.rlim_cur), connections);
}

bool ReadNumber(const char* text, std::int64_t min, std::int64_t max, auto& out) {
    const auto value = zv::backendserver::WholeNumber(text, min, max);
    if (value) out = static_cast<std::remove_reference_t<decltype(out)>>(*value);
    return value.has_value();
}
} // namespace

// One log line a request written straight to an unbuffered stderr costs a system call on every
// request; the lines are buffered instead and written out at least every 20 ms and at the end,
// which keeps them in order and near enough to the request for anyone reading the log.
class BufferedLog {
public:
    BufferedLog() {
        std::setvbuf(stderr, buffer_, _IOFBF, sizeof buffer_);
        flusher_ = std::thread([this] {
            while (!stop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                std::fflush(stderr);
            }
        });
    }
    ~BufferedLog() {
        stop_ = true;
        flusher_.join();
        std::fflush(stderr);
    }

private:
    char buffer_[1 << 16];
    std::atomic<bool> stop_{false};
    std::thread flusher_;
};

int main(int argc, char** argv) {
    zv::backendserver::BackendHttpConfig config;
    std::string data = "zelvantor-backend-data";
    std::string portFile;
    zv::roomserver::RoomServerConfig moderatorList;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        bool good = true;
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--port" && hasValue) {
            good = ReadNumber(argv[++i], 0, 65535, config.port);
        } else if (a == "--data" && hasValue) {
            data = argv[++i];
        } else if (a == "--port-file" && hasValue) {
            portFile = argv[++i];
        } else if (a == "--max-body-bytes" && hasValue) {
            good = ReadNumber(argv[++i], 1, std::int64_t{1} << 30, config.maxBodyBytes);
        } else if (a == "--connections" && hasValue) {
            good = ReadNumber(argv[++i], 1, 1000000, config.maxConnections);
        } else if (a == "--idle-timeout" && hasValue) {
            good = ReadNumber(argv[++i], 1, 3600, config.idleTimeoutSeconds);
        } else if (a == "--request-timeout" && hasValue) {
            good = ReadNumber(argv[++i], 1, 3600, config.requestTimeoutSeconds);
        } else if (a == "--moderators" && hasValue) {
            // Read as the room server reads it, so both know the same moderators.
            std::string error;
            if (!moderatorList.LoadFile(argv[++i], error)) {
                std::fprintf(stderr, "zelvantor-backend: %s\n", error.c_str());
                return 2;
            }
        } else if (a == "--threads" && hasValue) {
            good = ReadNumber(argv[++i], 1, 256, config.threads);
        } else {
            std::fprintf(stderr, "zelvantor-backend: unknown option or missing value: %s\n\n%s", a.c_str(), kHelp);
            return 2;
        }
        if (!good) {
            std::fprintf(stderr, "zelvantor-backend: bad value for %s\n\n%s", a.c_str(), kHelp);
            return 2;
        }
    }
    zv::engine::Log::SetConsoleLevel(0);
    BufferedLog bufferedLog;
    RaiseOpenFileLimit(config.maxConnections);
    std::string error;
    auto store = zv::backendserver::BackendStore::Open(data, error);
    if (!store) {
        std::fprintf(stderr, "zelvantor-backend: %s\n", error.c_str());
        return 1;
    }
    zv::backendserver::BackendService service(*store, moderatorList.moderators);

    // The signals are taken by this thread alone, outside any handler, so stopping the server
    // runs as ordinary code; the server's threads inherit the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    zv::backendserver::BackendHttpServer server(service, config);
    if (!server.Start(error)) {
        std::fprintf(stderr, "zelvantor-backend: %s\n", error.c_str());
        return 1;
    }
    if (!portFile.empty()) std::ofstream(portFile) << server.Port() << "\n";
    std::printf("Listening on 127.0.0.1:%d, store %s\n", server.Port(), store->FilePath().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
