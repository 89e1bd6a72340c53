#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "roomserver/RoomServerConfig.h"

namespace zv::roomserver {

// Counters a test or the load generator may read while the server runs on its own thread.
struct RoomServerStats {
    std::size_t connections = 0;
    std::size_t rooms = 0;
    std::uint64_t malformedDropped = 0;
    std::uint64_t relayedMessages = 0;
    // State items accepted from their views' owners, their payload bytes, and the copies sent on.
    std::uint64_t stateItems = 0;
    std::uint64_t stateBytes = 0;
    std::uint64_t stateDeliveries = 0;
    // Requests and connections refused for a limit or a failed account check.
    std::uint64_t refused = 0;
    // Connections not admitted yet that gave way to newer ones near a full table.
    std::uint64_t evicted = 0;
    // Messages lost inside the server, by cause: datagrams the kernel dropped at a full socket
    // receive buffer, and relayed copies ENet refused to queue.
    std::uint64_t socketDrops = 0;
    std::uint64_t sendFailed = 0;
};

// The room service: pools by (region, version), the lobby, rooms, members, the master client,
// properties with check-and-set, the instantiation cache, state-stream relay, remote calls with the
// sender stamped by the server, and ownership. It relays and runs no game rules. Every size and
// count a member controls is bounded by the configured limits; with a check address, only accounts
// the backend confirms are admitted, under the nicks it names.
//
// The main port holds the lobby; rooms live on the configured number of workers, each a thread
// with its own port that Start() begins. A create or join is answered with the room's worker
// address, which the client follows. Service() and RunInBackground() drive the main port: either
// call Service() from one thread, or RunInBackground() once; the two never mix.
class RoomServer {
public:
    RoomServer();
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds the socket; false (and a log line) when it cannot.
    bool Start(const RoomServerConfig& config);
    // The bound port (after Start).
    int Port() const;
    // One service tick of the main port: handles everything that arrived, waiting up to timeoutMs
    // for the first event, then sends every peer's queued traffic in one flush before its housekeeping.
    // With the workers bound to the server's cores, the first call lowers the calling thread's
    // priority, so the lobby yields to the room workers it shares them with.
    void Service(int timeoutMs);
    void RunInBackground();
    // Tells every peer, closes the socket; safe to call twice.
    void Stop();

    // Seconds on the server's one monotonic clock, at the clients' pace.
    double ServerTime() const;
    RoomServerStats Stats() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    std::atomic<bool> running_{false};
};

} // namespace zv::roomserver
