#pragma once

#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "roomserver/Peer.h"
#include "roomserver/RoomServerConfig.h"

namespace zv::roomserver {

// Counters every thread adds to without a lock; Stats() sums them.
struct Counters {
    std::atomic<std::size_t> connections{0};
    std::atomic<std::size_t> rooms{0};
    std::atomic<std::uint64_t> malformedDropped{0};
    std::atomic<std::uint64_t> relayedMessages{0};
    std::atomic<std::uint64_t> stateItems{0};
    std::atomic<std::uint64_t> stateBytes{0};
    std::atomic<std::uint64_t> stateDeliveries{0};
    std::atomic<std::uint64_t> refused{0};
    // Connections not admitted yet that gave way to newer ones.
    std::atomic<std::uint64_t> evicted{0};
    // Where messages are lost: datagrams the kernel dropped with the socket's receive buffer full,
    // and copies ENet would not queue for a receiver.
    std::atomic<std::uint64_t> socketDrops{0};
    std::atomic<std::uint64_t> sendFailed{0};
};

// One ENet host and its connections: admission limits, the hello deadline, timeouts, sending and
// refusing. The lobby and every worker are one of these, each on its own thread.
// The slot of the peer table whose connection sent a datagram, accepted as ENet accepts one before
// reading it: the peer number and session in its header, the sender's address, a live connection.
// -1 for any other datagram.
int SenderSlot(const enet_uint8* data, std::size_t length, const ENetPeer* peers, std::size_t peerCount,
               const ENetAddress& from);

class Endpoint {
public:
    Endpoint(const RoomServerConfig& config, std::string labelPrefix, MessageCode firstCode, Clock::time_point start);
    virtual ~Endpoint();
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    // peerSlots: the size of the peer table, the most connections the endpoint holds at once.
    bool Bind(const std::string& hostAddress, int port, int peerSlots);
    int Port() const;

    // One service tick: handles everything that arrived, waiting up to timeoutMs for the first
    // event, then sends every peer's queued traffic in one flush before its housekeeping. With
    // nothing to do the thread sleeps until its socket or its mailbox wakes it, or its next timer
    // (a resend, a ping, a sweep) falls due.
    void Service(int timeoutMs);

    // Ends the wait of Service from another thread; mail posted to this endpoint does it too.
    void Wake() const;
    int WakeFd() const { return wakeFd_; }

    // Tells every peer, closes the socket; safe to call twice.
    void Close();

    const RoomServerConfig& config;
    ENetHost* host = nullptr;
    std::unordered_map<ENetPeer*, std::unique_ptr<Peer>> peers;
    Counters counters;

protected:
    virtual void Handle(Peer& p, MessageCode code, WireReader& r) = 0;
    // The peer's connection ended; it is erased right after.
    virtual void Gone(Peer& p, bool timedOut) = 0;
    virtual void BeforeEvents() {}
    virtual void AfterEvents() {}
    // How long the endpoint's own housekeeping may wait, in ms.
    virtual int HousekeepingWaitMs() const { return kLongestSleepMs; }
    static constexpr int kLongestSleepMs = 1000;

    // Seconds on the server's one clock, shared by the lobby and every worker.
    double Now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    // The server time as the clients read it, at their pace.
    double ServerTime() const { return Now() * config.pace; }

    // ---- sending ----

    void Send(Peer& p, WireWriter& w, bool reliable = true);
    void SendError(Peer& p, MessageCode code, wire::ErrorCode error, const std::string& message);

    void CountRefused() { counters.refused.fetch_add(1, std::memory_order_relaxed); }

    // A request past a limit, or not allowed to this sender: it changes nothing, its sender hears
    // why, and the log says so.
    void Refuse(Peer& p, MessageCode request, wire::ErrorCode error, const std::string& why);

    // Ends a connection at the hello stage: the client hears why, then the transport closes.
    void RefuseConnection(Peer& p, wire::ErrorCode error, const std::string& why);

    void Malformed(Peer& p, const std::string& why);

    // A name the client may not take is refused, on the lobby and in a room alike: too long, or
    // without the nick its account was verified under.
    bool RefusedName(Peer& p, const std::string& name);
    void ApplyTimeout(Peer& p, std::int32_t timeoutMs, std::int32_t maxResends);

    // A connection counts against its address until it is admitted or gone.
    void Forget(enet_uint32 address);

    // Admitted: from now on the connection no longer counts against its address.
    void Greeted(Peer& p);
    // A connection that said hello waits for its answer, and no longer gives way to newcomers.
    void SaidHello(Peer& p);

private:
    void Receive(Peer& p, const std::uint8_t* data, std::size_t size, std::uint8_t channel);
    void Disconnected(ENetPeer* ep, bool timedOut);

    // The kernel caps what an unprivileged process may ask for; the forced form passes the cap where
    // the process may, and the log says what the socket really got.
    void SizeSocketBuffers();

    void Connected(ENetPeer* ep);

    // Until the socket, the mailbox or the first timer wakes the thread, at most timeoutMs.
    void Sleep(int timeoutMs);
    int TimerWaitMs() const;

    // ENet walks every slot of the table up to its peer count, several times a service, though it
    // gives each newcomer the lowest free slot: the count is cut to the highest slot in use and as
    // many free slots above it as one service can fill, so no newcomer finds the walked part full
    // while the table has room.
    void FitWalkedTable();

    // Connections per address that are not admitted yet, and the refusals since the last log line.
    struct AddressCount {
        int unwelcomed = 0;
        int refusedSinceLog = 0;
        Clock::time_point lastLog;
    };

    void RefuseFlood(ENetPeer* ep, Clock::time_point now);

    // Un-admitted connections, handshakes included, that the table holds at most as a whole.
    std::size_t UnwelcomedCap() const;
    std::size_t FreeSlots() const;
    // Many addresses can fill the table where none passes its own limit, so past the whole cap, or
    // near a full table, the oldest un-admitted connection closes for the newest.
    void MakeRoom(std::size_t incoming, Clock::time_point now);
    void GiveWay(ENetPeer* ep);
    void LogEvictions(Clock::time_point now);
    // Reads the kernel's drop count of the socket into the counters, with a line when it grew.
    void CountSocketDrops();

    // One line a second per address at most: a flood must not become a flood of the log.
    void LogRefusals(enet_uint32 address, AddressCount& count, Clock::time_point now);

    // Idle connections pinged each at a turn of its own on one fixed grid, so that their pings (and
    // their clients' answers) never bunch: ENet pings a peer a set time after its last
    // acknowledgement, so every burst of them the endpoint served at once returned as a burst of
    // pings for good.
    void SchedulePings(Peer& p, Clock::duration every);
    void Ping(Clock::time_point now);

    // ENet reads a peer's last receive time off its acknowledgements alone, which a client that
    // pings on its own never sends: every datagram from a connection's own address is noted too.
    static int NoteArrival(ENetHost* host, ENetEvent* event);
    // Milliseconds since anything at all came from the connection.
    enet_uint32 SilentMs(const ENetPeer* ep, enet_uint32 now) const;

    // Closes connections that never said hello in time, and those silent for longer than their
    // own timeout.
    void Sweep();

    // A handshake the client never completes holds a slot with no event to show for it, so these
    // count against their address too, and end at the hello deadline.
    void SweepHandshakes(Clock::time_point now);

    std::string labelPrefix_;
    std::uint32_t nextPeerId_ = 1;
    MessageCode firstCode_;
    Clock::time_point start_;
    std::unordered_map<enet_uint32, AddressCount> addresses;
    // Handshakes under way, and when the sweep first saw each.
    std::unordered_map<ENetPeer*, Clock::time_point> handshakes_;
    // Connected but not admitted, oldest first.
    std::set<std::pair<Clock::time_point, ENetPeer*>> waiting_;
    // Connections this endpoint pings itself, by their next turn.
    std::set<std::pair<Clock::time_point, ENetPeer*>> pings_;
    std::uint64_t evictedSinceLog_ = 0;
    std::uint64_t socketDropsLogged_ = 0;
    Clock::time_point lastEvictionLog_;
    Clock::time_point lastSweep_;
    // ENet time of the last datagram from each slot of the peer table.
    std::vector<enet_uint32> heardAt_;
    // The table's whole size; ENet's peer count is the part of it walked.
    std::size_t tableSlots_ = 0;
    // Slots up to the highest in use, as the last fit found them; ENet changes them only in a service.
    std::size_t slotsInUse_ = 0;
    // Datagrams the last service read: more than one means they arrive faster than they are served.
    int arrivals_ = 0;
    Clock::time_point lastHandshakeSweep_;
    int wakeFd_ = -1;
};

} // namespace zv::roomserver
