#include "roomserver/RoomServer.h"

#include <enet/enet.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <vector>

#include "engine/Log.h"
#include "roomserver/AccountCheck.h"
#include "roomserver/Lobby.h"
#include "roomserver/Worker.h"

namespace zv::roomserver {

namespace {

// Each worker on a core of its own when the server was given exactly one core per worker (the
// starting thread's affinity, as taskset or a cpuset sets it): threads left to the scheduler were
// seen sharing one of those cores for tens of milliseconds while another stood idle, and every
// message of both workers waited meanwhile. With more cores than that, the machine is shared with
// whatever else runs there (other servers, tests), and binding every server's first worker to the
// same first core would pile them up: the scheduler places them. Fewer cores: none is bound.
std::vector<int> WorkerCores(int workers) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) cores.push_back(c);
    if (static_cast<int>(cores.size()) != workers) cores.clear();
    return cores;
}

// With the workers bound, the thread that serves the lobby shares their cores, and its work comes in bursts: a
// wave of pings from every connection at once, a flood of connects. At a lower priority such a
// burst waits for the relays on the core it lands on, rather than stalling a worker for
// milliseconds; the lobby still gets its share of a busy core.
bool YieldToWorkers() {
    constexpr int kLowerBy = 10;
    auto self = static_cast<id_t>(gettid());
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, self);
    if (errno == 0) setpriority(PRIO_PROCESS, self, std::min(19, nice + kLowerBy));
    return true;
}

} // namespace

struct RoomServer::Impl {
    RoomServerConfig config;
    Clock::time_point start = Clock::now();
    std::unique_ptr<Lobby> lobby;
    std::vector<std::unique_ptr<Worker>> workers;
    bool workersBound = false;
};

RoomServer::RoomServer() : impl_(std::make_unique<Impl>()) {}

RoomServer::~RoomServer() { Stop(); }

bool RoomServer::Start(const RoomServerConfig& config) {
    auto& s = *impl_;
    if (s.lobby) return true;
    s.config = config;
    enet_initialize();
    s.start = Clock::now();
    auto lobby = std::make_unique<Lobby>(s.config, s.start);
    if (!lobby->Bind(config.host, config.port, config.maxPeers)) return false;
    int lobbyPort = lobby->Port();
    // A wildcard address is no address to connect to: clients use the host they reached the lobby on.
    lobby->advertisedHost = config.host == "0.0.0.0" ? "" : config.host;
    std::vector<std::unique_ptr<Worker>> workers;
    int roomPeers = config.maxRoomPeers > 0 ? config.maxRoomPeers : config.maxPeers;
    std::vector<int> cores = WorkerCores(config.WorkerCount());
    for (int i = 0; i < config.WorkerCount(); ++i) {
        auto worker = std::make_unique<Worker>(s.config, i, lobby->inbox, s.start);
        if (!worker->Bind(config.host, config.port == 0 ? 0 : lobbyPort + 1 + i, roomPeers)) return false;
        lobby->workers.push_back({worker.get(), worker->Port()});
        engine::Log::Info("Room server: worker " + std::to_string(i + 1) + " on " + config.host + ":" +
                          std::to_string(worker->Port()) +
                          (cores.empty() ? "" : ", core " + std::to_string(cores[static_cast<std::size_t>(i)])));
        workers.push_back(std::move(worker));
    }
    if (config.checkUrl.empty()) {
        engine::Log::Warning("Room server: no backend check address, so player names are unverified");
    } else {
        Lobby* woken = lobby.get();
        lobby->check = std::make_unique<AccountCheck>(config.checkUrl, config.checkTimeoutMs, [woken] { woken->Wake(); });
        engine::Log::Info("Room server: accounts are checked with the backend; names must carry the verified nick");
    }
    s.lobby = std::move(lobby);
    s.workers = std::move(workers);
    s.workersBound = !cores.empty();
    for (std::size_t i = 0; i < s.workers.size(); ++i) s.workers[i]->Run(cores.empty() ? -1 : cores[i]);
    if (!config.portFile.empty()) {
        std::ofstream out(config.portFile);
        out << Port() << "\n";
    }
    engine::Log::Info("Room server listening on " + config.host + ":" + std::to_string(Port()) + " with " +
                      std::to_string(config.WorkerCount()) + " room worker(s)");
    return true;
}

int RoomServer::Port() const { return impl_->lobby ? impl_->lobby->Port() : 0; }

void RoomServer::Service(int timeoutMs) {
    if (impl_->workersBound) {
        [[maybe_unused]] static thread_local bool yields = YieldToWorkers();
    }
    if (impl_->lobby) impl_->lobby->Service(timeoutMs);
}

void RoomServer::RunInBackground() {
    if (running_.exchange(true)) return;
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "room lobby");
        while (running_.load()) Service(1000);
    });
}

void RoomServer::Stop() {
    auto& s = *impl_;
    if (running_.exchange(false) && thread_.joinable()) {
        if (s.lobby) s.lobby->Wake();
        thread_.join();
    }
    if (!s.lobby) return;
    for (auto& w : s.workers) w->Stop();
    // Read once the workers are stopped, so the totals are final.
    RoomServerStats totals = Stats();
    s.workers.clear();
    s.lobby->Clear();
    s.lobby.reset();
    engine::Log::Info("Room server stopped: relayed " + std::to_string(totals.relayedMessages) + " message copies; lost " +
                      std::to_string(totals.socketDrops) + " datagram(s) at a full socket buffer, " +
                      std::to_string(totals.sendFailed) + " copies ENet would not queue; dropped " +
                      std::to_string(totals.malformedDropped) + " malformed, refused " +
                      std::to_string(totals.refused));
}

double RoomServer::ServerTime() const {
    return std::chrono::duration<double>(Clock::now() - impl_->start).count() * impl_->config.pace;
}

RoomServerStats RoomServer::Stats() const {
    RoomServerStats out;
    auto add = [&](const Counters& c) {
        out.connections += c.connections.load(std::memory_order_relaxed);
        out.rooms += c.rooms.load(std::memory_order_relaxed);
        out.malformedDropped += c.malformedDropped.load(std::memory_order_relaxed);
        out.relayedMessages += c.relayedMessages.load(std::memory_order_relaxed);
        out.stateItems += c.stateItems.load(std::memory_order_relaxed);
        out.stateBytes += c.stateBytes.load(std::memory_order_relaxed);
        out.stateDeliveries += c.stateDeliveries.load(std::memory_order_relaxed);
        out.refused += c.refused.load(std::memory_order_relaxed);
        out.evicted += c.evicted.load(std::memory_order_relaxed);
        out.socketDrops += c.socketDrops.load(std::memory_order_relaxed);
        out.sendFailed += c.sendFailed.load(std::memory_order_relaxed);
    };
    // Stop() clears these; callers read Stats() from the thread that starts and stops the server.
    if (impl_->lobby) add(impl_->lobby->counters);
    for (auto& w : impl_->workers) add(w->counters);
    return out;
}

} // namespace zv::roomserver
