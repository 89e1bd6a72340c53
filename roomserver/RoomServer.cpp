#include "roomserver/RoomServer.h"

#include <enet/enet.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "platform/realtime/RealtimeProtocol.h"
#include "roomserver/AccountCheck.h"

namespace zv::roomserver {

using platform::RealtimeValue;
using platform::ValueTable;
using platform::WireReader;
using platform::WireWriter;
namespace wire = platform::wire;
using wire::MessageCode;

namespace {

using Clock = std::chrono::steady_clock;
using PoolKey = std::pair<std::string, std::string>;

struct Room;

struct Peer {
    ENetPeer* peer = nullptr;
    // Counted per port. A room connection takes its lobby connection's id once it enters, so one
    // client is one "#N" in every log line; until then it is "#wK:N" on worker K.
    std::uint32_t id = 0;
    std::string label;
    enet_uint32 address = 0;
    Clock::time_point connectedAt;
    // A hello (on a worker: the ticket) arrived; the account check may still be under way.
    bool helloSeen = false;
    // Admitted: everything but a hello is served from now on.
    bool greeted = false;
    std::string version;
    std::string region;
    std::string name;
    wire::AuthValues auth;
    bool moderator = false;
    // The nick the backend confirmed; empty where names are not verified.
    std::string verifiedNick;
    bool inLobby = false;
    // The worker the lobby last handed this client to.
    int worker = -1;
    Room* room = nullptr;
    std::int32_t number = 0;
    int timeoutMs = 0;
    int maxResends = 5;
};

// An account check under way: for a hello it admits the client, otherwise it replaces the values.
struct PendingCheck {
    ENetPeer* peer = nullptr;
    std::uint32_t peerId = 0;
    bool hello = false;
    wire::AuthValues auth;
    std::string name;
    std::int32_t timeoutMs = 0;
    std::int32_t maxResends = 0;
};

// Who a client is, as the lobby knows it; travels with a ticket and with every later change.
struct Identity {
    std::string name;
    wire::AuthValues auth;
    bool moderator = false;
    std::string verifiedNick;
};

// What the lobby hands a worker with a client: who it is and what it asked for. Only a connection
// from the lobby connection's address that presents the id may use it, once.
struct Ticket {
    std::uint64_t id = 0;
    std::uint32_t lobbyId = 0;
    enet_uint32 address = 0;
    Clock::time_point issued;
    PoolKey pool;
    Identity identity;
    std::int32_t timeoutMs = 0;
    std::int32_t maxResends = 0;
    MessageCode request = MessageCode::JoinRoom;
    std::string room;
    wire::RoomOptions options;
    ValueTable expected;
    std::int32_t maxPlayers = 0;
    // The lobby holds the room's name for this ticket until the worker reports the room.
    bool reserves = false;
    std::uint64_t sequence = 0;
};

// Lobby to worker: a ticket, or a change of a client's identity made on the lobby connection.
struct WorkerMail {
    std::optional<Ticket> ticket;
    std::uint32_t lobbyId = 0;
    Identity identity;
    bool renamed = false;
};

// Worker to lobby: a room's listing changed or the room ended, or a member renamed itself.
struct LobbyMail {
    enum class Kind { Listing, Ended, Renamed } kind = Kind::Listing;
    int worker = 0;
    std::string key;
    PoolKey pool;
    wire::RoomListing listing;
    bool visible = true;
    std::uint64_t sequence = 0;
    std::uint32_t lobbyId = 0;
    std::string name;
};

// A queue between two threads: one lock per drain, never one per relayed message.
template <class T>
class Mailbox {
public:
    void Post(T item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }
    void Post(std::vector<T>& items) {
        if (items.empty()) return;
        std::lock_guard lock(mutex_);
        for (auto& item : items) items_.push_back(std::move(item));
        items.clear();
    }
    std::vector<T> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(items_, {});
    }

private:
    std::mutex mutex_;
    std::vector<T> items_;
};

struct View {
    wire::InstantiationRecord record;
    std::string creatorName;
    wire::AuthValues creatorAuth;
    std::size_t bytes = 0;
};

// What one member last wrote to a room's table and keeps in its instantiation cache.
struct Share {
    long long keys = 0;
    long long bytes = 0;
    int views = 0;
    std::size_t cachedBytes = 0;
};

struct Room {
    std::string name;
    PoolKey pool;
    wire::RoomOptions options;
    ValueTable properties;
    // Who last wrote each key, and what the entry costs in wire form.
    struct Owner {
        std::int32_t writer = 0;
        std::size_t bytes = 0;
    };
    std::unordered_map<std::string, Owner> owners;
    std::size_t propertyBytes = 0;
    std::unordered_map<std::int32_t, Share> shares;
    // Ordered by member number, which is the service order.
    std::map<std::int32_t, Peer*> members;
    std::int32_t nextNumber = 1;
    std::int32_t master = 0;
    // Instantiations in their original order, found by id.
    std::list<View> views;
    std::unordered_map<std::int32_t, std::list<View>::iterator> viewIndex;
    std::size_t cachedBytes = 0;
    std::uint64_t sequence = 0;

    View* FindView(std::int32_t id) {
        auto it = viewIndex.find(id);
        return it == viewIndex.end() ? nullptr : &*it->second;
    }
};

std::size_t EntryBytes(const std::string& key, const RealtimeValue& v) { return 4 + key.size() + platform::WireSize(v); }

const char* RequestName(MessageCode code) {
    switch (code) {
    case MessageCode::SetName: return "SetName";
    case MessageCode::SetAuth: return "SetAuth";
    case MessageCode::SetProperties: return "SetProperties";
    case MessageCode::Instantiate: return "Instantiate";
    default: return "request";
    }
}

const std::string& PeerLabel(const Peer& p) { return p.label; }

std::string RoomKey(const PoolKey& pool, const std::string& name) { return pool.first + '\n' + pool.second + '\n' + name; }

bool Matches(const std::vector<ModeratorEntry>& entries, const wire::AuthValues& auth) {
    for (auto& entry : entries) {
        bool all = !entry.values.empty();
        for (auto& [k, v] : entry.values) {
            bool found = false;
            for (auto& [ak, av] : auth) found |= ak == k && av == v;
            all &= found;
        }
        if (all) return true;
    }
    return false;
}

// The nick itself, or a packed name whose nick field is the nick, bare or with a clan tag
// ("Rex[AB]"). Other fields may hold anything, so only the one field the game reads counts.
bool NameFits(const RoomServerConfig& config, const std::string& name, const std::string& nick) {
    if (name == nick) return true;
    const std::string& sep = config.nameSeparator;
    std::size_t start = 0;
    for (int i = 0; i < config.nickField; ++i) {
        std::size_t at = name.find(sep, start);
        if (at == std::string::npos) return false;
        start = at + sep.size();
    }
    std::size_t end = name.find(sep, start);
    if (config.nickField == 0 && end == std::string::npos) return false;
    std::string field = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (field == nick) return true;
    std::size_t n = nick.size();
    return field.size() > n + 2 && field.compare(0, n, nick) == 0 && field[n] == '[' && field.back() == ']' &&
           field.find_first_of("[]", n + 1) == field.size() - 1;
}

// Counters every thread adds to without a lock; Stats() sums them.
struct Counters {
    std::atomic<std::size_t> connections{0};
    std::atomic<std::size_t> rooms{0};
    std::atomic<std::uint64_t> malformedDropped{0};
    std::atomic<std::uint64_t> relayedMessages{0};
    std::atomic<std::uint64_t> refused{0};
};

// One ENet host and its connections: admission limits, the hello deadline, timeouts, sending and
// refusing. The lobby and every worker are one of these, each on its own thread.
class Endpoint {
public:
    Endpoint(const RoomServerConfig& config, std::string labelPrefix, MessageCode firstCode, Clock::time_point start)
        : config(config), labelPrefix_(std::move(labelPrefix)), firstCode_(firstCode), start_(start) {}
    virtual ~Endpoint() { Close(); }
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    bool Bind(const std::string& hostAddress, int port) {
        ENetAddress address{};
        if (enet_address_set_host_ip(&address, hostAddress.c_str()) != 0) {
            engine::Log::Error("Room server: bad listen address " + hostAddress);
            return false;
        }
        address.port = static_cast<enet_uint16>(port);
        host = enet_host_create(&address, static_cast<std::size_t>(config.maxPeers), wire::ChannelCount, 0, 0);
        if (!host) {
            engine::Log::Error("Room server: cannot listen on " + hostAddress + ":" + std::to_string(port));
            return false;
        }
        host->checksum = enet_crc32;
        SizeSocketBuffers();
        // Without these ENet reassembles up to 32 MiB per packet before the server sees a byte.
        host->maximumPacketSize = static_cast<std::size_t>(config.limits.messageBytes);
        host->maximumWaitingData = static_cast<std::size_t>(config.limits.messageBytes);
        return true;
    }

    int Port() const {
        if (!host) return 0;
        ENetAddress bound{};
        if (enet_socket_get_address(host->socket, &bound) != 0) return host->address.port;
        return bound.port;
    }

    // One service tick: handles everything that arrived, waiting up to timeoutMs for the first
    // event, then sends every peer's queued traffic in one flush.
    void Service(int timeoutMs) {
        if (!host) return;
        ENetEvent event;
        int result = enet_host_service(host, &event, static_cast<enet_uint32>(std::max(0, timeoutMs)));
        // After the wait: mail posted before a client's message was caused is read before that message.
        BeforeEvents();
        while (result > 0) {
            switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: Connected(event.peer); break;
            case ENET_EVENT_TYPE_RECEIVE: {
                auto it = peers.find(event.peer);
                if (it != peers.end()) Receive(*it->second, event.packet->data, event.packet->dataLength, event.channelID);
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                // A client that leaves says so with data 1; anything else is a lost connection.
                Disconnected(event.peer, event.data != 1);
                break;
            case ENET_EVENT_TYPE_NONE: break;
            }
            result = enet_host_check_events(host, &event);
        }
        Sweep();
        AfterEvents();
        // Everything queued this tick leaves in one datagram per peer.
        enet_host_flush(host);
    }

    // Tells every peer, closes the socket; safe to call twice.
    void Close() {
        if (!host) return;
        for (auto& [ep, p] : peers) enet_peer_disconnect(ep, static_cast<enet_uint32>(wire::DisconnectReason::ShuttingDown));
        enet_host_flush(host);
        peers.clear();
        addresses.clear();
        counters.connections = 0;
        enet_host_destroy(host);
        host = nullptr;
    }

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

    // Seconds on the server's one clock, shared by the lobby and every worker.
    double Now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    // ---- sending ----

    void Send(Peer& p, WireWriter& w, bool reliable = true) {
        if (!w.Ok()) {
            engine::Log::Error("Room server: refused to send an oversized message to " + PeerLabel(p));
            return;
        }
        auto& b = w.Buffer();
        ENetPacket* packet = enet_packet_create(b.data(), b.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // ENet owns the packet once it is queued; it frees it itself when queuing fails only if we do.
        if (enet_peer_send(p.peer, reliable ? wire::ReliableChannel : wire::StreamChannel, packet) != 0)
            enet_packet_destroy(packet);
    }

    void SendError(Peer& p, MessageCode code, wire::ErrorCode error, const std::string& message) {
        auto w = wire::Begin(code);
        w.I32(static_cast<std::int32_t>(error));
        w.String(message);
        Send(p, w);
    }

    void CountRefused() { counters.refused.fetch_add(1, std::memory_order_relaxed); }

    // A request past a limit, or not allowed to this sender: it changes nothing, its sender hears
    // why, and the log says so.
    void Refuse(Peer& p, MessageCode request, wire::ErrorCode error, const std::string& why) {
        engine::Log::Warning("Room server: refused " + std::string(RequestName(request)) + " from " + PeerLabel(p) +
                             " (" + why + ")");
        CountRefused();
        auto w = wire::Begin(MessageCode::RequestRefused);
        w.U8(static_cast<std::uint8_t>(request));
        w.I32(static_cast<std::int32_t>(error));
        w.String(why);
        Send(p, w);
    }

    // Ends a connection at the hello stage: the client hears why, then the transport closes.
    void RefuseConnection(Peer& p, wire::ErrorCode error, const std::string& why) {
        auto w = wire::Begin(MessageCode::Refused);
        w.I32(static_cast<std::int32_t>(error));
        w.String(why);
        Send(p, w);
        enet_peer_disconnect_later(p.peer, static_cast<enet_uint32>(wire::DisconnectReason::Refused));
    }

    void Malformed(Peer& p, const std::string& why) {
        engine::Log::Warning("Room server: dropped malformed message from " + PeerLabel(p) + " (" + why + ")");
        counters.malformedDropped.fetch_add(1, std::memory_order_relaxed);
    }

    void ApplyTimeout(Peer& p, std::int32_t timeoutMs, std::int32_t maxResends) {
        if (timeoutMs < 500 || timeoutMs > 600000 || maxResends < 1 || maxResends > 30) {
            Malformed(p, "timeout out of range");
            return;
        }
        p.timeoutMs = timeoutMs;
        p.maxResends = maxResends;
        enet_peer_timeout(p.peer, 1u << std::min(maxResends, 30), static_cast<enet_uint32>(timeoutMs),
                          static_cast<enet_uint32>(timeoutMs));
        // ENet only notices a silent peer when a resend falls due, seconds late with doubling
        // resend times; the sweep notices it, and pings often enough that a live peer always acks in time.
        // A lobby connection sits idle while its client plays in a room, and a member left is the
        // worker's to notice, so the lobby pings no more often than the timeout needs.
        int interval = firstCode_ == MessageCode::Hello ? std::max(50, timeoutMs / 4) : std::clamp(timeoutMs / 4, 50, 500);
        enet_peer_ping_interval(p.peer, static_cast<enet_uint32>(interval));
    }

    // A connection counts against its address until it is admitted or gone.
    void Forget(enet_uint32 address) {
        auto it = addresses.find(address);
        if (it == addresses.end()) return;
        --it->second.unwelcomed;
    }

    // Admitted: from now on the connection no longer counts against its address.
    void Greeted(Peer& p) {
        p.greeted = true;
        Forget(p.address);
    }

private:
    void Receive(Peer& p, const std::uint8_t* data, std::size_t size, std::uint8_t channel) {
        if (size > static_cast<std::size_t>(config.limits.messageBytes)) return Malformed(p, "message too large");
        WireReader r(data, size);
        auto code = static_cast<MessageCode>(r.U8());
        if (!r.Ok()) return Malformed(p, "empty message");
        if (!p.greeted && code != firstCode_) return Malformed(p, "message before hello");
        if (p.greeted && code == firstCode_) return Malformed(p, "second hello");
        if (channel == wire::StreamChannel && code != MessageCode::State) return Malformed(p, "wrong channel");
        // Every connection, lobby or room, keeps its own timeout and answers pings on the one clock.
        if (code == MessageCode::SetTimeout) {
            std::int32_t timeoutMs = r.I32(), maxResends = r.I32();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
            return ApplyTimeout(p, timeoutMs, maxResends);
        }
        if (code == MessageCode::Ping) {
            double clientTime = r.F64();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
            auto w = wire::Begin(MessageCode::Pong);
            w.F64(clientTime);
            w.F64(Now());
            return Send(p, w);
        }
        Handle(p, code, r);
    }

    void Disconnected(ENetPeer* ep, bool timedOut) {
        auto it = peers.find(ep);
        if (it == peers.end()) return;
        Peer& p = *it->second;
        engine::Log::Info("Connection " + PeerLabel(p) + " closed" + (timedOut ? " (timed out)" : ""));
        if (!p.greeted) Forget(p.address);
        Gone(p, timedOut);
        peers.erase(it);
        counters.connections = peers.size();
    }

    // The kernel caps what an unprivileged process may ask for; the forced form passes the cap where
    // the process may, and the log says what the socket really got.
    void SizeSocketBuffers() {
        int want = config.socketBufferBytes;
        int fd = static_cast<int>(host->socket);
        for (int option : {SO_RCVBUF, SO_SNDBUF}) {
            int forced = option == SO_RCVBUF ? SO_RCVBUFFORCE : SO_SNDBUFFORCE;
            if (setsockopt(fd, SOL_SOCKET, forced, &want, sizeof want) != 0)
                setsockopt(fd, SOL_SOCKET, option, &want, sizeof want);
        }
        int got = 0;
        socklen_t length = sizeof got;
        getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &got, &length);
        // Linux reports twice what it books for the data, its own overhead included.
        if (got / 2 < want)
            engine::Log::Warning("Room server: socket receive buffer is " + std::to_string(got / 2) + " bytes, not " +
                                 std::to_string(want) + " (the kernel's limit)");
        else
            engine::Log::Info("Room server: socket receive buffer " + std::to_string(got / 2) + " bytes");
    }

    void Connected(ENetPeer* ep) {
        char ip[64] = "?";
        enet_address_get_host_ip(&ep->address, ip, sizeof ip);
        AddressCount& count = addresses[ep->address.host];
        auto now = Clock::now();
        if (count.unwelcomed >= config.limits.unwelcomedPerAddress) return RefuseFlood(ep, now);
        ++count.unwelcomed;
        auto p = std::make_unique<Peer>();
        p->peer = ep;
        p->id = nextPeerId_++;
        p->label = labelPrefix_ + std::to_string(p->id);
        p->address = ep->address.host;
        p->connectedAt = now;
        engine::Log::Info("Connection " + PeerLabel(*p) + " from " + ip + ":" + std::to_string(ep->address.port));
        p->timeoutMs = config.defaultTimeoutMs;
        enet_peer_timeout(ep, 32, static_cast<enet_uint32>(config.defaultTimeoutMs),
                          static_cast<enet_uint32>(config.defaultTimeoutMs));
        peers[ep] = std::move(p);
        counters.connections = peers.size();
    }

    // Connections per address that are not admitted yet, and the refusals since the last log line.
    struct AddressCount {
        int unwelcomed = 0;
        int refusedSinceLog = 0;
        Clock::time_point lastLog;
    };

    void RefuseFlood(ENetPeer* ep, Clock::time_point now) {
        AddressCount& count = addresses[ep->address.host];
        ++count.refusedSinceLog;
        LogRefusals(ep->address.host, count, now);
        CountRefused();
        enet_peer_disconnect_now(ep, static_cast<enet_uint32>(wire::DisconnectReason::TooManyConnections));
    }

    // One line a second per address at most: a flood must not become a flood of the log.
    void LogRefusals(enet_uint32 address, AddressCount& count, Clock::time_point now) {
        if (count.refusedSinceLog == 0 || now - count.lastLog < std::chrono::seconds(1)) return;
        ENetAddress a{};
        a.host = address;
        char ip[64] = "?";
        enet_address_get_host_ip(&a, ip, sizeof ip);
        engine::Log::Warning("Room server: refused " + std::to_string(count.refusedSinceLog) + " connection(s) from " +
                             ip + " (more than " + std::to_string(config.limits.unwelcomedPerAddress) +
                             " from one address before hello)");
        count.refusedSinceLog = 0;
        count.lastLog = now;
    }

    // Closes connections that never said hello in time, and those silent for longer than their
    // own timeout.
    void Sweep() {
        auto now = Clock::now();
        if (now - lastSweep_ < std::chrono::milliseconds(20)) return;
        lastSweep_ = now;
        auto helloDeadline = std::chrono::milliseconds(config.limits.helloTimeoutMs);
        std::vector<ENetPeer*> late, silent;
        for (auto& [ep, p] : peers) {
            if (!p->helloSeen) {
                if (now - p->connectedAt > helloDeadline) late.push_back(ep);
            } else if (p->timeoutMs > 0 && ep->state == ENET_PEER_STATE_CONNECTED &&
                       host->serviceTime - ep->lastReceiveTime >= static_cast<enet_uint32>(p->timeoutMs) &&
                       host->serviceTime - ep->lastReceiveTime < 0x80000000u) {
                silent.push_back(ep);
            }
        }
        for (ENetPeer* ep : late) {
            engine::Log::Warning("Room server: closed " + PeerLabel(*peers[ep]) + " (no hello within " +
                                 std::to_string(config.limits.helloTimeoutMs) + " ms)");
            CountRefused();
            Disconnected(ep, false);
            enet_peer_disconnect_now(ep, static_cast<enet_uint32>(wire::DisconnectReason::HelloDeadline));
        }
        for (ENetPeer* ep : silent) {
            Disconnected(ep, true);
            enet_peer_reset(ep);
        }
        SweepHandshakes(now);
    }

    // A handshake the client never completes holds a slot with no event to show for it, so these
    // count against their address too, and end at the hello deadline.
    void SweepHandshakes(Clock::time_point now) {
        std::unordered_map<enet_uint32, int> counts;
        for (auto& [address, count] : addresses) counts[address] = count.unwelcomed;
        std::unordered_map<ENetPeer*, Clock::time_point> seen;
        for (ENetPeer* ep = host->peers; ep < host->peers + host->peerCount; ++ep) {
            bool open = ep->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                        ep->state == ENET_PEER_STATE_CONNECTION_PENDING ||
                        ep->state == ENET_PEER_STATE_CONNECTION_SUCCEEDED ||
                        (ep->state == ENET_PEER_STATE_CONNECTED && !peers.count(ep));
            if (!open) continue;
            auto first = handshakes_.find(ep);
            Clock::time_point since = first == handshakes_.end() ? now : first->second;
            int& count = counts[ep->address.host];
            if (count >= config.limits.unwelcomedPerAddress) {
                RefuseFlood(ep, now);
                continue;
            }
            if (now - since > std::chrono::milliseconds(config.limits.helloTimeoutMs)) {
                CountRefused();
                enet_peer_disconnect_now(ep, static_cast<enet_uint32>(wire::DisconnectReason::HelloDeadline));
                continue;
            }
            ++count;
            seen.emplace(ep, since);
        }
        handshakes_ = std::move(seen);
        for (auto it = addresses.begin(); it != addresses.end();) {
            LogRefusals(it->first, it->second, now);
            it = it->second.unwelcomed <= 0 && it->second.refusedSinceLog == 0 ? addresses.erase(it) : std::next(it);
        }
    }

    std::string labelPrefix_;
    std::uint32_t nextPeerId_ = 1;
    MessageCode firstCode_;
    Clock::time_point start_;
    std::unordered_map<enet_uint32, AddressCount> addresses;
    // Handshakes under way, and when the sweep first saw each.
    std::unordered_map<ENetPeer*, Clock::time_point> handshakes_;
    Clock::time_point lastSweep_;
};

// A room worker: its own socket and thread, and the rooms created on it. Nothing here touches
// another worker's or the lobby's state; clients arrive with a ticket the lobby posted, and the
// lobby hears of listings and renames through its mailbox.
class Worker final : public Endpoint {
public:
    Worker(const RoomServerConfig& config, int index, Mailbox<LobbyMail>& lobby, Clock::time_point start)
        : Endpoint(config, "#w" + std::to_string(index + 1) + ":", MessageCode::EnterRoom, start), index_(index),
          lobby_(lobby) {}

    ~Worker() override { Stop(); }

    void Run() {
        running_ = true;
        // Arrivals wake the thread at once; the timeout only paces resends, sweeps and the mailbox.
        thread_ = std::thread([this] {
            while (running_.load(std::memory_order_relaxed)) Service(5);
        });
    }

    void Stop() {
        if (running_.exchange(false) && thread_.joinable()) thread_.join();
        Close();
        rooms_.clear();
        tickets_.clear();
        counters.rooms = 0;
    }

    Mailbox<WorkerMail> inbox;

protected:
    void BeforeEvents() override { TakeMail(); }

    void AfterEvents() override {
        ExpireTickets();
        for (auto& key : dirty_) {
            LobbyMail mail;
            mail.worker = index_;
            mail.key = key;
            auto it = rooms_.find(key);
            if (it == rooms_.end()) {
                mail.kind = LobbyMail::Kind::Ended;
            } else {
                Room& room = *it->second;
                mail.pool = room.pool;
                mail.listing = Listing(room);
                mail.visible = room.options.visible;
                mail.sequence = room.sequence;
            }
            outbox_.push_back(std::move(mail));
        }
        dirty_.clear();
        lobby_.Post(outbox_);
    }

    void Gone(Peer& p, bool timedOut) override {
        RemoveFromRoom(p, timedOut);
        if (auto it = byLobbyId_.find(p.id); it != byLobbyId_.end() && it->second == &p) byLobbyId_.erase(it);
    }

    void Handle(Peer& p, MessageCode code, WireReader& r) override {
        // Each case reads everything first and acts only when the whole message was sound.
        switch (code) {
        case MessageCode::EnterRoom: {
            std::uint64_t id = wire::ReadTicket(r);
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            p.helloSeen = true;
            return Enter(p, id);
        }
        case MessageCode::SetName: {
            std::string name = r.String();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
            if (name.size() > static_cast<std::size_t>(config.limits.nameBytes))
                return Refuse(p, code, wire::ErrorCode::LimitExceeded,
                              "player name over " + std::to_string(config.limits.nameBytes) + " bytes");
            if (!p.verifiedNick.empty() && !NameFits(config, name, p.verifiedNick))
                return Refuse(p, code, wire::ErrorCode::AuthenticationFailed,
                              "the name does not carry the verified nick '" + p.verifiedNick + "'");
            return Rename(p, name);
        }
        case MessageCode::LeaveRoom: {
            if (!r.AtEnd()) return Malformed(p, "trailing bytes");
            if (!p.room) return;
            RemoveFromRoom(p, false);
            auto w = wire::Begin(MessageCode::LeftRoom);
            Send(p, w);
            return;
        }
        case MessageCode::SetProperties: {
            ValueTable props = r.Table();
            bool hasExpected = r.Bool();
            ValueTable expected = r.Table();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (!p.room || props.Empty()) return;
            Room& room = *p.room;
            if (auto fault = PropertyWriteFault(room, p.number, props); !fault.empty())
                return Refuse(p, code, wire::ErrorCode::LimitExceeded, fault);
            if (hasExpected)
                for (auto& [k, v] : expected.Entries()) {
                    auto* have = room.properties.Find(k);
                    // A refused check-and-set changes nothing and is reported to no one.
                    if (!have || *have != v) return;
                }
            ApplyProperties(room, p.number, props);
            auto w = wire::Begin(MessageCode::PropertiesChanged);
            w.Table(props);
            w.I32(p.number);
            SendToRoom(room, w);
            for (auto& [k, v] : props.Entries())
                if (std::find(room.options.lobbyKeys.begin(), room.options.lobbyKeys.end(), k) !=
                    room.options.lobbyKeys.end())
                    MarkDirty(room);
            return;
        }
        case MessageCode::Instantiate: {
            auto record = wire::ReadInstantiation(r);
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (!p.room) return;
            Room& room = *p.room;
            // Ids come from the sender's own range, so no two members can collide.
            std::int64_t low = static_cast<std::int64_t>(p.number) * wire::ViewIdsPerMember;
            if (record.viewId <= low || record.viewId >= low + wire::ViewIdsPerMember || room.FindView(record.viewId)) {
                engine::Log::Warning("Room server: refused view id " + std::to_string(record.viewId) + " from " +
                                     PeerLabel(p));
                return;
            }
            record.ownerNumber = p.number;
            record.creatorNumber = p.number;
            auto w = wire::Begin(MessageCode::Instantiated);
            wire::Write(w, record);
            std::size_t cost = w.Buffer().size();
            const auto& limits = config.limits;
            Share& share = room.shares[p.number];
            if (share.views >= limits.viewsPerMember)
                return Refuse(p, code, wire::ErrorCode::LimitExceeded,
                              "member over " + std::to_string(limits.viewsPerMember) + " views");
            if (share.cachedBytes + cost > static_cast<std::size_t>(limits.cachedBytesPerMember))
                return Refuse(p, code, wire::ErrorCode::LimitExceeded,
                              "member over " + std::to_string(limits.cachedBytesPerMember) + " cached bytes");
            if (room.cachedBytes + cost > static_cast<std::size_t>(limits.roomCachedBytes))
                return Refuse(p, code, wire::ErrorCode::LimitExceeded,
                              "room over " + std::to_string(limits.roomCachedBytes) + " cached bytes");
            share.views += 1;
            share.cachedBytes += cost;
            room.cachedBytes += cost;
            room.views.push_back({record, p.name, p.auth, cost});
            room.viewIndex[record.viewId] = std::prev(room.views.end());
            SendToRoom(room, w);
            return;
        }
        case MessageCode::Rpc: {
            std::int32_t viewId = r.I32();
            std::string name = r.String();
            auto args = r.Values();
            std::int32_t target = r.I32();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (!p.room) return;
            Room& room = *p.room;
            if (!p.moderator && std::find(config.moderationSignals.begin(), config.moderationSignals.end(), name) !=
                                    config.moderationSignals.end()) {
                engine::Log::Warning("Room server: dropped moderation signal \"" + name + "\" from unmarked member " +
                                     std::to_string(p.number) + " in room '" + room.name + "'");
                return;
            }
            // The stamp is the server's: whatever the payload claims, these are who sent it.
            auto w = wire::Begin(MessageCode::RpcEvent);
            w.I32(viewId);
            w.String(name);
            w.Values(args);
            w.I32(p.number);
            w.String(p.name);
            w.Bool(p.moderator);
            if (target == 0) return SendToRoom(room, w, &p);
            auto it = room.members.find(target);
            if (it == room.members.end() || it->second == &p) return;
            Send(*it->second, w);
            CountRelayed();
            return;
        }
        case MessageCode::State: {
            std::int32_t viewId = r.I32();
            auto bytes = r.ByteArray();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (!p.room || bytes.empty()) return;
            View* v = p.room->FindView(viewId);
            if (!v || v->record.ownerNumber != p.number) return;
            auto w = wire::Begin(MessageCode::StateEvent);
            w.I32(viewId);
            w.I32(p.number);
            w.ByteArray(bytes);
            return SendToRoom(*p.room, w, &p, false);
        }
        case MessageCode::RequestOwnership: {
            std::int32_t viewId = r.I32();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (!p.room) return;
            Room& room = *p.room;
            View* v = room.FindView(viewId);
            if (!v || v->record.ownerNumber == p.number) return;
            auto owner = room.members.find(v->record.ownerNumber);
            if (owner != room.members.end()) {
                auto w = wire::Begin(MessageCode::OwnershipRequested);
                w.I32(viewId);
                w.I32(p.number);
                return Send(*owner->second, w);
            }
            // The owner is gone: only the view's original player, coming back with the same
            // authentication values, takes it back. A matching name alone proves nothing.
            if (!v->creatorAuth.empty() && v->creatorAuth == p.auth && v->creatorName == p.name)
                return ChangeOwner(room, *v, p.number);
            engine::Log::Warning("Room server: refused ownership of view " + std::to_string(viewId) + " to member " +
                                 std::to_string(p.number) + " in room '" + room.name + "'");
            return;
        }
        case MessageCode::TransferOwnership: {
            std::int32_t viewId = r.I32(), newOwner = r.I32();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (!p.room) return;
            Room& room = *p.room;
            View* v = room.FindView(viewId);
            if (!v) return;
            if (v->record.ownerNumber != p.number || !room.members.count(newOwner)) {
                engine::Log::Warning("Room server: refused transfer of view " + std::to_string(viewId) + " by member " +
                                     std::to_string(p.number) + " in room '" + room.name + "'");
                return;
            }
            return ChangeOwner(room, *v, newOwner);
        }
        default: return Malformed(p, "not a room message: code " + std::to_string(static_cast<int>(code)));
        }
    }

private:
    void ChangeOwner(Room& room, View& v, std::int32_t newOwner) {
        std::int32_t previous = v.record.ownerNumber;
        v.record.ownerNumber = newOwner;
        auto w = wire::Begin(MessageCode::OwnershipChanged);
        w.I32(v.record.viewId);
        w.I32(newOwner);
        w.I32(previous);
        SendToRoom(room, w);
    }


    // ---- arriving clients ----

    void TakeMail() {
        for (auto& mail : inbox.Take()) {
            if (mail.ticket) {
                std::uint64_t id = mail.ticket->id;
                tickets_[id] = std::move(*mail.ticket);
                continue;
            }
            ApplyIdentity(mail);
        }
    }

    // A change the lobby made reaches the ticket not used yet, or the member it became.
    void ApplyIdentity(const WorkerMail& mail) {
        for (auto& [id, t] : tickets_) {
            if (t.lobbyId != mail.lobbyId) continue;
            std::string name = mail.renamed ? mail.identity.name : t.identity.name;
            t.identity = mail.identity;
            t.identity.name = name;
        }
        auto it = byLobbyId_.find(mail.lobbyId);
        if (it == byLobbyId_.end()) return;
        Peer& p = *it->second;
        p.auth = mail.identity.auth;
        p.moderator = mail.identity.moderator;
        p.verifiedNick = mail.identity.verifiedNick;
        std::string name = mail.renamed ? mail.identity.name : p.name;
        // A verified client keeps its name only where it carries its nick.
        if (!p.verifiedNick.empty() && !NameFits(config, name, p.verifiedNick)) name = p.verifiedNick;
        if (name != p.name) Rename(p, name);
        else BroadcastMemberChanged(p);
    }

    void Rename(Peer& p, const std::string& name) {
        p.name = name;
        LobbyMail mail;
        mail.kind = LobbyMail::Kind::Renamed;
        mail.worker = index_;
        mail.lobbyId = p.id;
        mail.name = name;
        outbox_.push_back(std::move(mail));
        BroadcastMemberChanged(p);
    }

    // A ticket nobody used frees the name it held.
    void ExpireTickets() {
        auto now = Clock::now();
        if (now - lastExpiry_ < std::chrono::milliseconds(100)) return;
        lastExpiry_ = now;
        auto life = std::chrono::milliseconds(2 * config.limits.helloTimeoutMs);
        for (auto it = tickets_.begin(); it != tickets_.end();) {
            if (now - it->second.issued <= life) {
                ++it;
                continue;
            }
            if (it->second.reserves) dirty_.insert(RoomKey(it->second.pool, it->second.room));
            it = tickets_.erase(it);
        }
    }

    void Enter(Peer& p, std::uint64_t id) {
        auto it = tickets_.find(id);
        // The lobby posts the ticket before it tells the client, so a ticket not here yet is in the mailbox.
        if (it == tickets_.end()) {
            TakeMail();
            it = tickets_.find(id);
        }
        if (it == tickets_.end() || it->second.address != p.address) {
            engine::Log::Warning("Room server: refused " + PeerLabel(p) + " (unknown room ticket)");
            CountRefused();
            return RefuseConnection(p, wire::ErrorCode::RoomUnreachable, "Unknown room ticket.");
        }
        Ticket t = std::move(it->second);
        tickets_.erase(it);
        Greeted(p);
        engine::Log::Info("Connection " + PeerLabel(p) + " is the room connection of #" + std::to_string(t.lobbyId));
        p.id = t.lobbyId;
        p.label = "#" + std::to_string(p.id);
        byLobbyId_[p.id] = &p;
        p.region = t.pool.first;
        p.version = t.pool.second;
        p.name = t.identity.name;
        p.auth = t.identity.auth;
        p.moderator = t.identity.moderator;
        p.verifiedNick = t.identity.verifiedNick;
        ApplyTimeout(p, t.timeoutMs, t.maxResends);
        std::string key = RoomKey(t.pool, t.room);
        switch (t.request) {
        case MessageCode::CreateRoom: CreateRoom(p, t.room, std::move(t.options), t.sequence); break;
        case MessageCode::JoinRoom:
        case MessageCode::JoinOrCreateRoom: {
            auto room = rooms_.find(key);
            if (room != rooms_.end()) {
                if (CheckJoinable(p, *room->second, MessageCode::JoinFailed))
                    JoinPeer(p, *room->second, MessageCode::JoinFailed);
            } else if (t.request == MessageCode::JoinOrCreateRoom) {
                CreateRoom(p, t.room, std::move(t.options), t.sequence);
            } else {
                SendError(p, MessageCode::JoinFailed, wire::ErrorCode::RoomMissing, "Room does not exist.");
            }
            break;
        }
        case MessageCode::JoinRandomRoom: JoinRandom(p, t.expected, t.maxPlayers); break;
        default: break;
        }
        // A held name whose room did not come to be is freed at once.
        if (t.reserves && !rooms_.count(key)) dirty_.insert(key);
    }

    void JoinRandom(Peer& p, const ValueTable& expected, std::int32_t maxPlayers) {
        std::vector<Room*> pool;
        for (auto& [key, room] : rooms_)
            if (room->pool.first == p.region && room->pool.second == p.version) pool.push_back(room.get());
        std::sort(pool.begin(), pool.end(), [](Room* a, Room* b) { return a->sequence < b->sequence; });
        for (Room* room : pool) {
            if (!RandomJoinMatches(*room, expected, maxPlayers)) continue;
            // A room too large to welcome anyone is passed over, not a failure of the search.
            if (JoinPeer(p, *room, MessageCode::RandomJoinFailed)) return;
        }
        SendError(p, MessageCode::RandomJoinFailed, wire::ErrorCode::NoMatch, "No open room matches.");
    }

    // ---- rooms ----

    void CountRelayed() { counters.relayedMessages.fetch_add(1, std::memory_order_relaxed); }

    void SendToRoom(Room& room, WireWriter& w, const Peer* except = nullptr, bool reliable = true) {
        if (!w.Ok()) {
            engine::Log::Error("Room server: refused to relay an oversized message in room '" + room.name + "'");
            return;
        }
        auto& b = w.Buffer();
        ENetPacket* packet = nullptr;
        std::uint64_t relayed = 0;
        for (auto& [n, m] : room.members) {
            if (m == except) continue;
            // One packet shared by every receiver; ENet frees it after the last send.
            if (!packet) packet = enet_packet_create(b.data(), b.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
            enet_peer_send(m->peer, reliable ? wire::ReliableChannel : wire::StreamChannel, packet);
            ++relayed;
        }
        if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
        counters.relayedMessages.fetch_add(relayed, std::memory_order_relaxed);
    }

    void BroadcastMemberChanged(Peer& p) {
        if (!p.room) return;
        auto w = wire::Begin(MessageCode::MemberChanged);
        wire::Write(w, MemberOf(*p.room, p));
        SendToRoom(*p.room, w, &p);
    }

    wire::RoomListing Listing(const Room& room) const {
        wire::RoomListing l;
        l.name = room.name;
        l.memberCount = static_cast<std::int32_t>(room.members.size());
        l.maxPlayers = room.options.maxPlayers;
        l.open = room.options.open;
        for (auto& key : room.options.lobbyKeys)
            if (auto* v = room.properties.Find(key)) l.listedProperties.Set(key, *v);
        return l;
    }

    // The lobby hears of it once, after this tick.
    void MarkDirty(const Room& room) { dirty_.insert(RoomKey(room.pool, room.name)); }

    wire::Member MemberOf(const Room& room, const Peer& p) const {
        return {p.number, p.name, room.master == p.number, p.moderator};
    }

    bool RandomJoinMatches(const Room& room, const ValueTable& expected, std::int32_t maxPlayers) const {
        auto& o = room.options;
        if (!o.visible || !o.open) return false;
        if (o.maxPlayers > 0 && static_cast<std::int32_t>(room.members.size()) >= o.maxPlayers) return false;
        if (maxPlayers > 0 && o.maxPlayers != maxPlayers) return false;
        for (auto& [k, v] : expected.Entries()) {
            bool listed = std::find(o.lobbyKeys.begin(), o.lobbyKeys.end(), k) != o.lobbyKeys.end();
            auto* have = room.properties.Find(k);
            if (!listed || !have || *have != v) return false;
        }
        return true;
    }

    // Joins only when the whole welcome can be sent: nobody is told of a member who never got in.
    bool JoinPeer(Peer& p, Room& room, MessageCode failCode) {
        std::int32_t number = room.nextNumber;
        // The joiner hears, before any new traffic: the room, the whole table, the cached instantiations.
        auto joined = wire::Begin(MessageCode::JoinedRoom);
        joined.String(room.name);
        joined.I32(number);
        joined.Bool(room.options.visible);
        joined.Bool(room.options.open);
        joined.I32(room.options.maxPlayers);
        wire::Write(joined, room.options.lobbyKeys);
        joined.U32(static_cast<std::uint32_t>(room.members.size() + 1));
        for (auto& [n, m] : room.members) wire::Write(joined, MemberOf(room, *m));
        wire::Write(joined, wire::Member{number, p.name, room.master == 0, p.moderator});
        joined.Table(room.properties);
        auto props = wire::Begin(MessageCode::PropertiesChanged);
        props.Table(room.properties);
        props.I32(0);
        if (!joined.Ok() || !props.Ok()) {
            engine::Log::Warning("Room server: refused " + PeerLabel(p) + " a place in room '" + room.name +
                                 "' (its welcome does not fit in one message)");
            CountRefused();
            SendError(p, failCode, wire::ErrorCode::LimitExceeded, "The room is too large to join.");
            return false;
        }

        p.inLobby = false;
        p.room = &room;
        p.number = room.nextNumber++;
        room.members[p.number] = &p;
        if (room.master == 0) room.master = p.number;
        Send(p, joined);
        Send(p, props);
        for (auto& v : room.views) {
            auto inst = wire::Begin(MessageCode::Instantiated);
            wire::Write(inst, v.record);
            Send(p, inst);
        }

        auto announce = wire::Begin(MessageCode::MemberJoined);
        wire::Write(announce, MemberOf(room, p));
        SendToRoom(room, announce, &p);
        MarkDirty(room);
        return true;
    }

    bool CheckJoinable(Peer& p, Room& room, MessageCode failCode) {
        if (!room.options.open) {
            SendError(p, failCode, wire::ErrorCode::RoomClosed, "Room is closed.");
            return false;
        }
        if (room.options.maxPlayers > 0 && static_cast<std::int32_t>(room.members.size()) >= room.options.maxPlayers) {
            SendError(p, failCode, wire::ErrorCode::RoomFull, "Room is full.");
            return false;
        }
        return true;
    }

    // Empty when the write fits every limit; otherwise the limit it would break.
    std::string PropertyWriteFault(const Room& room, std::int32_t writer, const ValueTable& props) const {
        const auto& limits = config.limits;
        long long roomKeys = static_cast<long long>(room.properties.Size());
        long long roomBytes = static_cast<long long>(room.propertyBytes);
        long long ownKeys = 0, ownBytes = 0;
        if (auto share = room.shares.find(writer); share != room.shares.end()) {
            ownKeys = share->second.keys;
            ownBytes = share->second.bytes;
        }
        for (auto& [k, v] : props.Entries()) {
            if (!v.IsNull() && platform::WireSize(v) > static_cast<std::size_t>(limits.valueBytes))
                return "value of '" + k + "' over " + std::to_string(limits.valueBytes) + " bytes";
            if (auto it = room.owners.find(k); it != room.owners.end()) {
                roomKeys -= 1;
                roomBytes -= static_cast<long long>(it->second.bytes);
                if (it->second.writer == writer) {
                    ownKeys -= 1;
                    ownBytes -= static_cast<long long>(it->second.bytes);
                }
            }
            if (v.IsNull()) continue;
            long long cost = static_cast<long long>(EntryBytes(k, v));
            roomKeys += 1;
            roomBytes += cost;
            ownKeys += 1;
            ownBytes += cost;
        }
        if (roomKeys > limits.roomKeys) return "room over " + std::to_string(limits.roomKeys) + " property keys";
        if (roomBytes > limits.roomBytes) return "room over " + std::to_string(limits.roomBytes) + " property bytes";
        if (ownKeys > limits.memberKeys) return "member over " + std::to_string(limits.memberKeys) + " property keys";
        if (ownBytes > limits.memberBytes) return "member over " + std::to_string(limits.memberBytes) + " property bytes";
        std::size_t listed = 0;
        for (auto& k : room.options.lobbyKeys) {
            listed += 4 + k.size();
            const RealtimeValue* v = props.Find(k);
            if (!v) v = room.properties.Find(k);
            if (v && !v->IsNull()) listed += platform::WireSize(*v);
        }
        if (listed > static_cast<std::size_t>(limits.listedBytes))
            return "lobby-listed properties over " + std::to_string(limits.listedBytes) + " bytes";
        return "";
    }

    void ApplyProperties(Room& room, std::int32_t writer, const ValueTable& props) {
        for (auto& [k, v] : props.Entries()) {
            if (auto it = room.owners.find(k); it != room.owners.end()) {
                Share& old = room.shares[it->second.writer];
                old.keys -= 1;
                old.bytes -= static_cast<long long>(it->second.bytes);
                room.propertyBytes -= it->second.bytes;
                room.owners.erase(it);
            }
            if (v.IsNull()) {
                room.properties.Erase(k);
                continue;
            }
            std::size_t cost = EntryBytes(k, v);
            room.properties.Set(k, v);
            room.owners[k] = {writer, cost};
            room.propertyBytes += cost;
            Share& own = room.shares[writer];
            own.keys += 1;
            own.bytes += static_cast<long long>(cost);
        }
    }

    // The lobby chose the name and holds it for this room, so only a room of this worker can have it.
    void CreateRoom(Peer& p, const std::string& name, wire::RoomOptions options, std::uint64_t sequence) {
        PoolKey pool{p.region, p.version};
        if (rooms_.count(RoomKey(pool, name))) {
            SendError(p, MessageCode::CreateFailed, wire::ErrorCode::NameTaken, "A room with that name already exists.");
            return;
        }
        auto room = std::make_unique<Room>();
        room->name = name;
        room->pool = pool;
        ValueTable initial = std::move(options.initialProperties);
        room->options = std::move(options);
        std::string fault;
        if (room->options.lobbyKeys.size() > static_cast<std::size_t>(config.limits.roomKeys))
            fault = "more lobby-listed keys than a room may hold";
        // The creator is the room's first member, so its initial table is its own share.
        if (fault.empty()) fault = PropertyWriteFault(*room, room->nextNumber, initial);
        if (!fault.empty()) {
            engine::Log::Warning("Room server: refused CreateRoom from " + PeerLabel(p) + " (" + fault + ")");
            CountRefused();
            SendError(p, MessageCode::CreateFailed, wire::ErrorCode::LimitExceeded, "Room over the limits: " + fault + ".");
            return;
        }
        ValueTable kept;
        for (auto& [k, v] : initial.Entries())
            if (!v.IsNull()) kept.Set(k, v);
        ApplyProperties(*room, room->nextNumber, kept);
        room->sequence = sequence;
        if (!JoinPeer(p, *room, MessageCode::CreateFailed)) return;
        Room& r = *room;
        rooms_[RoomKey(pool, name)] = std::move(room);
        engine::Log::Info("Room '" + name + "' created in " + pool.first + "/" + pool.second + " by " + PeerLabel(p));
        counters.rooms = rooms_.size();
        MarkDirty(r);
    }

    void RemoveFromRoom(Peer& p, bool timedOut) {
        Room* room = p.room;
        if (!room) return;
        std::int32_t number = p.number;
        room->members.erase(number);
        p.room = nullptr;
        p.number = 0;
        if (room->members.empty()) {
            engine::Log::Info("Room '" + room->name + "' ended");
            MarkDirty(*room);
            rooms_.erase(RoomKey(room->pool, room->name));
            counters.rooms = rooms_.size();
            return;
        }
        if (!room->options.keepCachedEventsOfLeft) {
            for (auto it = room->views.begin(); it != room->views.end();) {
                if (it->record.creatorNumber != number) {
                    ++it;
                    continue;
                }
                room->cachedBytes -= it->bytes;
                room->viewIndex.erase(it->record.viewId);
                it = room->views.erase(it);
            }
            Share& share = room->shares[number];
            share.views = 0;
            share.cachedBytes = 0;
        }
        auto left = wire::Begin(MessageCode::MemberLeft);
        left.I32(number);
        left.Bool(timedOut);
        SendToRoom(*room, left);
        if (room->master == number) {
            room->master = room->members.begin()->first;
            auto master = wire::Begin(MessageCode::MasterChanged);
            master.I32(room->master);
            SendToRoom(*room, master);
        }
        MarkDirty(*room);
    }


    int index_;
    Mailbox<LobbyMail>& lobby_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::map<std::string, std::unique_ptr<Room>> rooms_;  // key: pool region + '\n' + version + '\n' + name
    std::unordered_map<std::uint64_t, Ticket> tickets_;
    std::unordered_map<std::uint32_t, Peer*> byLobbyId_;
    std::set<std::string> dirty_;
    std::vector<LobbyMail> outbox_;
    Clock::time_point lastExpiry_;
};

// The main port: hello and the account check, names, the lobby and its room lists, and the
// directory of every worker's rooms. A create or join is answered with the address of the room's
// worker and a ticket; the worker does the rest and reports back through the mailbox.
class Lobby final : public Endpoint {
public:
    Lobby(const RoomServerConfig& config, Clock::time_point start) : Endpoint(config, "#", MessageCode::Hello, start) {}

    struct WorkerLink {
        Worker* worker = nullptr;
        int port = 0;
    };
    std::vector<WorkerLink> workers;
    // What clients are told to connect to; empty when they should use the lobby's own host.
    std::string advertisedHost;
    std::unique_ptr<AccountCheck> check;
    Mailbox<LobbyMail> inbox;

    void Clear() {
        Close();
        directory_.clear();
        pendingChecks_.clear();
        byId_.clear();
        check.reset();
    }

protected:
    void BeforeEvents() override { TakeMail(); }

    void AfterEvents() override {
        FinishChecks();
        FlushRoomLists();
    }

    void Gone(Peer& p, bool) override { byId_.erase(p.id); }

    void Handle(Peer& p, MessageCode code, WireReader& r) override {
        if (wire::IsRoomMessage(code)) return Malformed(p, "room message on the lobby port");
        // Each case reads everything first and acts only when the whole message was sound.
        switch (code) {
        case MessageCode::Hello: {
            std::string version = r.String(), region = r.String(), name = r.String();
            auto auth = wire::ReadAuth(r);
            std::int32_t timeoutMs = r.I32(), maxResends = r.I32();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (p.helloSeen) return Malformed(p, "second hello");
            p.helloSeen = true;
            bool served = std::find(config.regions.begin(), config.regions.end(), region) != config.regions.end();
            if (!served || version.empty() || version.size() > 64) {
                return RefuseConnection(p, wire::ErrorCode::NotAllowed,
                                        !served ? "Region " + region + " is not served here." : "Bad version.");
            }
            if (name.size() > static_cast<std::size_t>(config.limits.nameBytes)) {
                engine::Log::Warning("Room server: refused " + PeerLabel(p) + " (player name over " +
                                     std::to_string(config.limits.nameBytes) + " bytes)");
                CountRefused();
                return RefuseConnection(p, wire::ErrorCode::LimitExceeded, "Player name too long.");
            }
            p.version = version;
            p.region = region;
            p.auth = std::move(auth);
            if (check && !Matches(config.serviceAccounts, p.auth))
                return StartCheck(p, {nullptr, 0, true, p.auth, name, timeoutMs, maxResends});
            return Admit(p, name, timeoutMs, maxResends);
        }
        case MessageCode::SetName: {
            std::string name = r.String();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
            if (name.size() > static_cast<std::size_t>(config.limits.nameBytes))
                return Refuse(p, code, wire::ErrorCode::LimitExceeded,
                              "player name over " + std::to_string(config.limits.nameBytes) + " bytes");
            if (!p.verifiedNick.empty() && !NameFits(config, name, p.verifiedNick))
                return Refuse(p, code, wire::ErrorCode::AuthenticationFailed,
                              "the name does not carry the verified nick '" + p.verifiedNick + "'");
            p.name = name;
            return TellWorker(p, true);
        }
        case MessageCode::SetAuth: {
            auto auth = wire::ReadAuth(r);
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
            if (auth == p.auth) return;
            // Where names are verified, new values are a new account: the backend confirms it first.
            if (check && !Matches(config.serviceAccounts, auth)) return StartCheck(p, {nullptr, 0, false, auth, "", 0, 0});
            if (check) p.verifiedNick.clear();
            p.auth = std::move(auth);
            p.moderator = Matches(config.moderators, p.auth);
            return TellWorker(p, false);
        }
        case MessageCode::JoinLobby: {
            if (!r.AtEnd()) return Malformed(p, "trailing bytes");
            p.inLobby = true;
            auto w = wire::Begin(MessageCode::LobbyJoined);
            Send(p, w);
            auto list = BuildRoomList({p.region, p.version});
            return Send(p, list);
        }
        case MessageCode::LeaveLobby:
            p.inLobby = false;
            return;
        case MessageCode::CreateRoom: {
            bool hasName = r.Bool();
            std::string name = r.String();
            auto options = wire::ReadRoomOptions(r);
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            PoolKey pool{p.region, p.version};
            if (!hasName || name.empty()) name = GenerateName(pool);
            if (name.size() > 128)
                return SendError(p, MessageCode::CreateFailed, wire::ErrorCode::NotAllowed, "Room name is too long.");
            if (directory_.count(RoomKey(pool, name)))
                return SendError(p, MessageCode::CreateFailed, wire::ErrorCode::NameTaken,
                                 "A room with that name already exists.");
            Ticket t;
            t.request = code;
            t.room = name;
            t.options = std::move(options);
            return HandOver(p, std::move(t), Reserve(pool, name));
        }
        case MessageCode::JoinRoom:
        case MessageCode::JoinOrCreateRoom: {
            std::string name = r.String();
            wire::RoomOptions options;
            if (code == MessageCode::JoinOrCreateRoom) options = wire::ReadRoomOptions(r);
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            PoolKey pool{p.region, p.version};
            Ticket t;
            t.request = code;
            t.room = name;
            t.options = std::move(options);
            auto it = directory_.find(RoomKey(pool, name));
            if (it == directory_.end()) {
                if (code == MessageCode::JoinOrCreateRoom && !name.empty() && name.size() <= 128)
                    return HandOver(p, std::move(t), Reserve(pool, name));
                return SendError(p, MessageCode::JoinFailed, wire::ErrorCode::RoomMissing, "Room does not exist.");
            }
            const Listed& room = it->second;
            // The worker decides; these only spare a client the trip when the answer is plain.
            if (!room.reserved && !room.listing.open)
                return SendError(p, MessageCode::JoinFailed, wire::ErrorCode::RoomClosed, "Room is closed.");
            if (!room.reserved && room.listing.maxPlayers > 0 && room.listing.memberCount >= room.listing.maxPlayers)
                return SendError(p, MessageCode::JoinFailed, wire::ErrorCode::RoomFull, "Room is full.");
            t.sequence = ++roomSequence_;
            return HandOver(p, std::move(t), room.worker);
        }
        case MessageCode::JoinRandomRoom: {
            ValueTable expected = r.Table();
            std::int32_t maxPlayers = r.I32();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            for (const Listed* room : PoolRooms({p.region, p.version})) {
                if (!RandomJoinMatches(*room, expected, maxPlayers)) continue;
                // That room's worker tries its own matching rooms, this one first among equals.
                Ticket t;
                t.request = code;
                t.expected = std::move(expected);
                t.maxPlayers = maxPlayers;
                return HandOver(p, std::move(t), room->worker);
            }
            return SendError(p, MessageCode::RandomJoinFailed, wire::ErrorCode::NoMatch, "No open room matches.");
        }
        default: return Malformed(p, "unknown message code " + std::to_string(static_cast<int>(code)));
        }
    }

private:
    // A room as the lobby knows it from its worker's reports; reserved while its creator is on the way.
    struct Listed {
        int worker = 0;
        PoolKey pool;
        wire::RoomListing listing;
        bool visible = true;
        bool reserved = true;
        std::uint64_t sequence = 0;
        // The room list said once that this room is left out of it.
        bool leftOutLogged = false;
    };

    // ---- accounts and names ----

    void StartCheck(Peer& p, PendingCheck pending) {
        pending.peer = p.peer;
        pending.peerId = p.id;
        std::uint64_t ticket = check->Submit(pending.auth);
        pendingChecks_.emplace(ticket, std::move(pending));
        engine::Log::Info("Room server: checking the account of " + PeerLabel(p));
    }

    void Admit(Peer& p, const std::string& name, std::int32_t timeoutMs, std::int32_t maxResends) {
        Greeted(p);
        byId_[p.id] = &p;
        // A verified client keeps its name only where it carries its nick.
        p.name = p.verifiedNick.empty() || NameFits(config, name, p.verifiedNick) ? name : p.verifiedNick;
        p.moderator = Matches(config.moderators, p.auth);
        ApplyTimeout(p, timeoutMs, maxResends);
        auto w = wire::Begin(MessageCode::Welcome);
        w.F64(Now());
        Send(p, w);
    }

    void FinishChecks() {
        if (!check) return;
        for (auto& result : check->TakeResults()) {
            auto it = pendingChecks_.find(result.ticket);
            if (it == pendingChecks_.end()) continue;
            PendingCheck pending = std::move(it->second);
            pendingChecks_.erase(it);
            auto peer = peers.find(pending.peer);
            if (peer == peers.end() || peer->second->id != pending.peerId) continue;
            Peer& p = *peer->second;
            if (!result.admitted) {
                engine::Log::Warning("Room server: account check refused " + PeerLabel(p) + " (" + result.why + ")");
                CountRefused();
                if (pending.hello) RefuseConnection(p, wire::ErrorCode::AuthenticationFailed, "Authentication failed.");
                else Refuse(p, MessageCode::SetAuth, wire::ErrorCode::AuthenticationFailed, "authentication failed");
                continue;
            }
            engine::Log::Info("Room server: " + PeerLabel(p) + " is the verified account '" + result.nick + "'");
            p.verifiedNick = result.nick;
            p.auth = std::move(pending.auth);
            if (pending.hello) {
                Admit(p, pending.name, pending.timeoutMs, pending.maxResends);
                continue;
            }
            p.moderator = Matches(config.moderators, p.auth);
            if (!NameFits(config, p.name, p.verifiedNick)) p.name = p.verifiedNick;
            TellWorker(p, false);
        }
    }

    // The worker holding this client's ticket or room applies the change too; it keeps the name
    // the client set there unless renamed here.
    void TellWorker(const Peer& p, bool renamed) {
        if (p.worker < 0) return;
        WorkerMail mail;
        mail.lobbyId = p.id;
        mail.identity = {p.name, p.auth, p.moderator, p.verifiedNick};
        mail.renamed = renamed;
        workers[static_cast<std::size_t>(p.worker)].worker->inbox.Post(std::move(mail));
    }

    void TakeMail() {
        for (auto& mail : inbox.Take()) {
            switch (mail.kind) {
            case LobbyMail::Kind::Listing: {
                Listed& room = directory_[mail.key];
                room.worker = mail.worker;
                room.pool = mail.pool;
                room.listing = std::move(mail.listing);
                room.visible = mail.visible;
                room.reserved = false;
                room.sequence = mail.sequence;
                lobbyDirty_.insert(mail.pool);
                break;
            }
            case LobbyMail::Kind::Ended: {
                auto it = directory_.find(mail.key);
                if (it == directory_.end() || it->second.worker != mail.worker) break;
                if (!it->second.reserved) lobbyDirty_.insert(it->second.pool);
                directory_.erase(it);
                break;
            }
            case LobbyMail::Kind::Renamed:
                if (auto it = byId_.find(mail.lobbyId); it != byId_.end()) it->second->name = mail.name;
                break;
            }
        }
    }

    // ---- hand-over ----

    // Holds the name on the worker with the fewest rooms.
    int Reserve(const PoolKey& pool, const std::string& name) {
        std::vector<int> load(workers.size(), 0);
        for (auto& [key, room] : directory_) ++load[static_cast<std::size_t>(room.worker)];
        int worker = static_cast<int>(std::min_element(load.begin(), load.end()) - load.begin());
        Listed& room = directory_[RoomKey(pool, name)];
        room.worker = worker;
        room.pool = pool;
        room.listing.name = name;
        room.sequence = ++roomSequence_;
        return worker;
    }

    void HandOver(Peer& p, Ticket t, int worker) {
        std::random_device entropy;
        do {
            t.id = static_cast<std::uint64_t>(entropy()) << 32 | entropy();
        } while (t.id == 0);
        t.lobbyId = p.id;
        t.address = p.address;
        t.issued = Clock::now();
        t.pool = {p.region, p.version};
        t.identity = {p.name, p.auth, p.moderator, p.verifiedNick};
        t.timeoutMs = p.timeoutMs;
        t.maxResends = p.maxResends;
        if (t.request == MessageCode::CreateRoom || t.request == MessageCode::JoinOrCreateRoom) {
            auto it = directory_.find(RoomKey(t.pool, t.room));
            t.reserves = it != directory_.end() && it->second.reserved;
            if (t.sequence == 0 && it != directory_.end()) t.sequence = it->second.sequence;
        }
        wire::RoomAddress address{advertisedHost, workers[static_cast<std::size_t>(worker)].port, t.id};
        p.inLobby = false;
        p.worker = worker;
        WorkerMail mail;
        mail.ticket = std::move(t);
        // Posted before the client hears of it, so the worker always has the ticket by the time it arrives.
        workers[static_cast<std::size_t>(worker)].worker->inbox.Post(std::move(mail));
        auto w = wire::Begin(MessageCode::RoomAddress);
        wire::Write(w, address);
        Send(p, w);
    }

    // ---- rooms and lobby ----

    std::string GenerateName(const PoolKey& pool) {
        for (;;) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "room-%08x", static_cast<unsigned>(random_()));
            if (!directory_.count(RoomKey(pool, buf))) return buf;
        }
    }

    std::vector<Listed*> PoolRooms(const PoolKey& pool) {
        std::vector<Listed*> out;
        std::string prefix = pool.first + '\n' + pool.second + '\n';
        for (auto it = directory_.lower_bound(prefix);
             it != directory_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
            if (!it->second.reserved) out.push_back(&it->second);
        std::sort(out.begin(), out.end(), [](Listed* a, Listed* b) { return a->sequence < b->sequence; });
        return out;
    }

    static bool RandomJoinMatches(const Listed& room, const ValueTable& expected, std::int32_t maxPlayers) {
        const auto& l = room.listing;
        if (!room.visible || !l.open) return false;
        if (l.maxPlayers > 0 && l.memberCount >= l.maxPlayers) return false;
        if (maxPlayers > 0 && l.maxPlayers != maxPlayers) return false;
        // The listing holds exactly the lobby-listed keys that have a value.
        for (auto& [k, v] : expected.Entries()) {
            auto* have = l.listedProperties.Find(k);
            if (!have || *have != v) return false;
        }
        return true;
    }

    // One list per pool, whole in one message: a room whose listing would not fit is left out, so
    // one room never costs a pool its list.
    WireWriter BuildRoomList(const PoolKey& pool) {
        WireWriter items;
        std::uint32_t count = 0;
        const std::size_t budget = platform::WireLimits::MaxMessageBytes - 5;
        for (Listed* r : PoolRooms(pool)) {
            if (!r->visible) continue;
            WireWriter one;
            wire::Write(one, r->listing);
            if (!one.Ok() || items.Buffer().size() + one.Buffer().size() > budget) {
                if (!r->leftOutLogged)
                    engine::Log::Warning("Room server: room '" + r->listing.name + "' left out of the room list of " +
                                         pool.first + "/" + pool.second + " (its listing does not fit)");
                r->leftOutLogged = true;
                continue;
            }
            r->leftOutLogged = false;
            items.Raw(one.Buffer());
            ++count;
        }
        auto w = wire::Begin(MessageCode::RoomList);
        w.U32(count);
        w.Raw(items.Buffer());
        return w;
    }

    void FlushRoomLists() {
        auto now = Clock::now();
        if (lobbyDirty_.empty() || now - lastRoomList_ < std::chrono::milliseconds(config.roomListIntervalMs)) return;
        lastRoomList_ = now;
        for (auto& pool : lobbyDirty_) {
            auto w = BuildRoomList(pool);
            ENetPacket* packet = nullptr;
            for (auto& [ep, p] : peers) {
                if (!p->inLobby || p->region != pool.first || p->version != pool.second) continue;
                if (!packet) packet = enet_packet_create(w.Buffer().data(), w.Buffer().size(), ENET_PACKET_FLAG_RELIABLE);
                enet_peer_send(ep, wire::ReliableChannel, packet);
            }
            if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
        }
        lobbyDirty_.clear();
    }

    std::map<std::string, Listed> directory_;  // key: pool region + '\n' + version + '\n' + name
    std::set<PoolKey> lobbyDirty_;
    Clock::time_point lastRoomList_;
    std::uint64_t roomSequence_ = 0;
    std::mt19937 random_{std::random_device{}()};
    std::unordered_map<std::uint64_t, PendingCheck> pendingChecks_;
    std::unordered_map<std::uint32_t, Peer*> byId_;
};

} // namespace

struct RoomServer::Impl {
    RoomServerConfig config;
    Clock::time_point start = Clock::now();
    std::unique_ptr<Lobby> lobby;
    std::vector<std::unique_ptr<Worker>> workers;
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
    if (!lobby->Bind(config.host, config.port)) return false;
    int lobbyPort = lobby->Port();
    // A wildcard address is no address to connect to: clients use the host they reached the lobby on.
    lobby->advertisedHost = config.host == "0.0.0.0" ? "" : config.host;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < config.workers; ++i) {
        auto worker = std::make_unique<Worker>(s.config, i, lobby->inbox, s.start);
        if (!worker->Bind(config.host, config.port == 0 ? 0 : lobbyPort + 1 + i)) return false;
        lobby->workers.push_back({worker.get(), worker->Port()});
        engine::Log::Info("Room server: worker " + std::to_string(i + 1) + " on " + config.host + ":" +
                          std::to_string(worker->Port()));
        workers.push_back(std::move(worker));
    }
    if (config.checkUrl.empty()) {
        engine::Log::Warning("Room server: no backend check address, so player names are unverified");
    } else {
        lobby->check = std::make_unique<AccountCheck>(config.checkUrl, config.checkTimeoutMs);
        engine::Log::Info("Room server: accounts are checked with the backend; names must carry the verified nick");
    }
    s.lobby = std::move(lobby);
    s.workers = std::move(workers);
    for (auto& w : s.workers) w->Run();
    if (!config.portFile.empty()) {
        std::ofstream out(config.portFile);
        out << Port() << "\n";
    }
    engine::Log::Info("Room server listening on " + config.host + ":" + std::to_string(Port()) + " with " +
                      std::to_string(config.workers) + " room worker(s)");
    return true;
}

int RoomServer::Port() const { return impl_->lobby ? impl_->lobby->Port() : 0; }

void RoomServer::Service(int timeoutMs) {
    if (impl_->lobby) impl_->lobby->Service(timeoutMs);
}

void RoomServer::RunInBackground() {
    if (running_.exchange(true)) return;
    thread_ = std::thread([this] {
        while (running_.load()) Service(1);
    });
}

void RoomServer::Stop() {
    if (running_.exchange(false) && thread_.joinable()) thread_.join();
    auto& s = *impl_;
    if (!s.lobby) return;
    for (auto& w : s.workers) w->Stop();
    s.workers.clear();
    s.lobby->Clear();
    s.lobby.reset();
    engine::Log::Info("Room server stopped");
}

double RoomServer::ServerTime() const {
    return std::chrono::duration<double>(Clock::now() - impl_->start).count();
}

RoomServerStats RoomServer::Stats() const {
    RoomServerStats out;
    auto add = [&](const Counters& c) {
        out.connections += c.connections.load(std::memory_order_relaxed);
        out.rooms += c.rooms.load(std::memory_order_relaxed);
        out.malformedDropped += c.malformedDropped.load(std::memory_order_relaxed);
        out.relayedMessages += c.relayedMessages.load(std::memory_order_relaxed);
        out.refused += c.refused.load(std::memory_order_relaxed);
    };
    // Stop() clears these; callers read Stats() from the thread that starts and stops the server.
    if (impl_->lobby) add(impl_->lobby->counters);
    for (auto& w : impl_->workers) add(w->counters);
    return out;
}

} // namespace zv::roomserver
