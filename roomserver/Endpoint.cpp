#include "roomserver/Endpoint.h"

#include <linux/sock_diag.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "roomserver/AccountCheck.h"

namespace zv::roomserver {

namespace {

// Each sweep walks the part in use of this endpoint's peer table, and every worker has one: a tenth
// of a second keeps their sum small and is well inside the shortest timeout a client may ask for.
constexpr int kSweepIntervalMs = 100;

// The lobby's ping turns fall on a grid this fine.
constexpr int kPingGridMs = 10;

// ENet reads at most this many datagrams in one service, and each may open a connection.
constexpr std::size_t kDatagramsPerService = 256;

// ENet's clock wraps; the difference of two readings is signed.
int MsUntil(enet_uint32 due, enet_uint32 now) {
    auto left = static_cast<std::int32_t>(due - now);
    return left <= 0 ? 0 : static_cast<int>(left);
}

enet_uint32 Since(enet_uint32 then, enet_uint32 now) {
    enet_uint32 elapsed = now - then;
    return elapsed < 0x80000000u ? elapsed : 0;
}

// The endpoint whose thread is serving its host: ENet's hook has no room for one of its own.
thread_local Endpoint* serving = nullptr;

const char* RequestName(MessageCode code) {
    switch (code) {
    case MessageCode::SetName: return "SetName";
    case MessageCode::SetAuth: return "SetAuth";
    case MessageCode::SetProperties: return "SetProperties";
    case MessageCode::Instantiate: return "Instantiate";
    default: return "request";
    }
}


} // namespace

Endpoint::Endpoint(const RoomServerConfig& config, std::string labelPrefix, MessageCode firstCode,
                   Clock::time_point start)
    : config(config), labelPrefix_(std::move(labelPrefix)), firstCode_(firstCode), start_(start),
      wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

Endpoint::~Endpoint() {
    Close();
    if (wakeFd_ >= 0) close(wakeFd_);
}

void Endpoint::Wake() const {
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
}

bool Endpoint::Bind(const std::string& hostAddress, int port, int peerSlots) {
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, hostAddress.c_str()) != 0) {
        engine::Log::Error("Room server: bad listen address " + hostAddress);
        return false;
    }
    address.port = static_cast<enet_uint16>(port);
    host = enet_host_create(&address, static_cast<std::size_t>(peerSlots), wire::ChannelCount, 0, 0);
    if (!host) {
        engine::Log::Error("Room server: cannot listen on " + hostAddress + ":" + std::to_string(port));
        return false;
    }
    host->checksum = enet_crc32;
    tableSlots_ = host->peerCount;
    heardAt_.assign(tableSlots_, 0);
    FitWalkedTable();
    host->intercept = &Endpoint::NoteArrival;
    SizeSocketBuffers();
    // Without these ENet reassembles up to 32 MiB per packet before the server sees a byte.
    host->maximumPacketSize = static_cast<std::size_t>(config.limits.messageBytes);
    host->maximumWaitingData = static_cast<std::size_t>(config.limits.messageBytes);
    return true;
}

int Endpoint::Port() const {
    if (!host) return 0;
    ENetAddress bound{};
    if (enet_socket_get_address(host->socket, &bound) != 0) return host->address.port;
    return bound.port;
}

int SenderSlot(const enet_uint8* data, std::size_t length, const ENetPeer* peers, std::size_t peerCount,
               const ENetAddress& from) {
    if (!data || length < 2) return -1;
    const unsigned header = (unsigned{data[0]} << 8) | data[1];
    const unsigned slot = header & ENET_PROTOCOL_MAXIMUM_PEER_ID;
    const unsigned session = (header & ENET_PROTOCOL_HEADER_SESSION_MASK) >> ENET_PROTOCOL_HEADER_SESSION_SHIFT;
    if (slot >= peerCount) return -1;
    const ENetPeer& ep = peers[slot];
    if (ep.state == ENET_PEER_STATE_DISCONNECTED || ep.state == ENET_PEER_STATE_ZOMBIE) return -1;
    // A datagram naming a slot from another address, or from an earlier session of it, is not that
    // connection's.
    if (ep.address.host != from.host || ep.address.port != from.port) return -1;
    if (ep.outgoingPeerID < ENET_PROTOCOL_MAXIMUM_PEER_ID && session != ep.incomingSessionID) return -1;
    return static_cast<int>(slot);
}

int Endpoint::NoteArrival(ENetHost* host, ENetEvent*) {
    Endpoint* self = serving;
    if (!self || self->host != host) return 0;
    const int slot = SenderSlot(host->receivedData, host->receivedDataLength, host->peers, host->peerCount,
                                host->receivedAddress);
    if (slot >= 0) self->heardAt_[static_cast<std::size_t>(slot)] = host->serviceTime;
    ++self->arrivals_;
    return 0;
}

enet_uint32 Endpoint::SilentMs(const ENetPeer* ep, enet_uint32 now) const {
    auto slot = static_cast<std::size_t>(ep - host->peers);
    enet_uint32 silent = Since(ep->lastReceiveTime, now);
    return slot < heardAt_.size() ? std::min(silent, Since(heardAt_[slot], now)) : silent;
}

void Endpoint::Service(int timeoutMs) {
    if (!host) return;
    serving = this;
    Sleep(timeoutMs);
    Ping(Clock::now());
    arrivals_ = 0;
    ENetEvent event;
    int result = enet_host_service(host, &event, 0);
    // ENet would tell every connected peer the host's bandwidth again at its next second, one
    // reliable command each in one burst, after any connect and after any peer's own such round;
    // peers answer in kind, so the rounds never end. This host sets no bandwidth, which each peer
    // already heard at its connect.
    host->recalculateBandwidthLimits = 0;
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
    // What the events queued leaves at once, in one datagram per peer; the housekeeping after it
    // waits for no one, and what it queues leaves as the next call begins, before any wait.
    enet_host_flush(host);
    Sweep();
    AfterEvents();
    FitWalkedTable();
}

void Endpoint::FitWalkedTable() {
    std::size_t top = host->peerCount;
    while (top > 0 && host->peers[top - 1].state == ENET_PEER_STATE_DISCONNECTED) --top;
    slotsInUse_ = top;
    host->peerCount = std::min(tableSlots_, top + kDatagramsPerService);
}

void Endpoint::Sleep(int timeoutMs) {
    if (timeoutMs <= 0) return;
    pollfd fds[2] = {{static_cast<int>(host->socket), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    // The timers walk every slot in use. An endpoint whose datagrams come faster than it serves them finds
    // the next one waiting, so it looks first and walks only when it would really wait; a lightly
    // loaded one sleeps after nearly every datagram, and a look before the wait would be a second
    // call each time.
    const bool look = arrivals_ > 1;
    int ready = look ? poll(fds, 2, 0) : 0;
    if (ready == 0) {
        const int ms = std::min(timeoutMs, TimerWaitMs());
        if (!look || ms > 0) ready = poll(fds, 2, ms);
    }
    if (ready <= 0 || !(fds[1].revents & POLLIN)) return;
    std::uint64_t count = 0;
    [[maybe_unused]] auto read = ::read(wakeFd_, &count, sizeof count);
}

int Endpoint::TimerWaitMs() const {
    if (!enet_list_empty(&host->dispatchQueue)) return 0;
    int wait = HousekeepingWaitMs();
    if (peers.empty() && handshakes_.empty()) return wait;
    // The sweep's hello deadlines and timeouts.
    auto sinceSweep = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastSweep_).count();
    wait = std::min<int>(wait, static_cast<int>(std::max<long long>(1, kSweepIntervalMs - sinceSweep)));
    if (!pings_.empty()) {
        auto toTurn = std::chrono::ceil<std::chrono::milliseconds>(pings_.begin()->first - Clock::now()).count();
        wait = std::min<int>(wait, static_cast<int>(std::max<long long>(0, toTurn)));
    }
    enet_uint32 now = enet_time_get();
    auto until = [now](enet_uint32 due) { return MsUntil(due, now); };
    // The table in slot order: it lies in one block, where the connections' map would lead from
    // node to node. Every slot in use counts, a connection not yet or no longer the endpoint's as well.
    for (const ENetPeer* ep = host->peers; ep < host->peers + slotsInUse_; ++ep) {
        if (ep->state == ENET_PEER_STATE_DISCONNECTED) continue;
        if (ep->state != ENET_PEER_STATE_CONNECTED) return std::min(wait, 5);
        if (!enet_list_empty(&ep->outgoingCommands)) return 0;
        if (!enet_list_empty(&ep->sentReliableCommands)) {
            auto* first = reinterpret_cast<const ENetOutgoingCommand*>(enet_list_front(&ep->sentReliableCommands));
            wait = std::min(wait, until(first->sentTime + first->roundTripTimeout));
        } else {
            wait = std::min(wait, until(ep->lastReceiveTime + ep->pingInterval));
        }
    }
    return std::max(wait, 0);
}

void Endpoint::Close() {
    if (!host) return;
    for (auto& [ep, p] : peers) enet_peer_disconnect(ep, static_cast<enet_uint32>(wire::DisconnectReason::ShuttingDown));
    enet_host_flush(host);
    peers.clear();
    addresses.clear();
    waiting_.clear();
    pings_.clear();
    handshakes_.clear();
    counters.connections = 0;
    host->peerCount = tableSlots_;
    enet_host_destroy(host);
    host = nullptr;
}

void Endpoint::Send(Peer& p, WireWriter& w, bool reliable) {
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

void Endpoint::SendError(Peer& p, MessageCode code, wire::ErrorCode error, const std::string& message) {
    auto w = wire::Begin(code);
    w.I32(static_cast<std::int32_t>(error));
    w.String(message);
    Send(p, w);
}

void Endpoint::Refuse(Peer& p, MessageCode request, wire::ErrorCode error, const std::string& why) {
    engine::Log::Warning("Room server: refused " + std::string(RequestName(request)) + " from " + PeerLabel(p) +
                         " (" + why + ")");
    CountRefused();
    auto w = wire::Begin(MessageCode::RequestRefused);
    w.U8(static_cast<std::uint8_t>(request));
    w.I32(static_cast<std::int32_t>(error));
    w.String(why);
    Send(p, w);
}

void Endpoint::RefuseConnection(Peer& p, wire::ErrorCode error, const std::string& why) {
    auto w = wire::Begin(MessageCode::Refused);
    w.I32(static_cast<std::int32_t>(error));
    w.String(why);
    Send(p, w);
    enet_peer_disconnect_later(p.peer, static_cast<enet_uint32>(wire::DisconnectReason::Refused));
}

void Endpoint::Malformed(Peer& p, const std::string& why) {
    engine::Log::Warning("Room server: dropped malformed message from " + PeerLabel(p) + " (" + why + ")");
    counters.malformedDropped.fetch_add(1, std::memory_order_relaxed);
}

bool Endpoint::RefusedName(Peer& p, const std::string& name) {
    if (name.size() > static_cast<std::size_t>(config.limits.nameBytes)) {
        Refuse(p, MessageCode::SetName, wire::ErrorCode::LimitExceeded,
               "player name over " + std::to_string(config.limits.nameBytes) + " bytes");
        return true;
    }
    if (!p.verifiedNick.empty() && !NameFits(config, name, p.verifiedNick)) {
        Refuse(p, MessageCode::SetName, wire::ErrorCode::AuthenticationFailed,
               "the name does not carry the verified nick '" + p.verifiedNick + "'");
        return true;
    }
    return false;
}

void Endpoint::ApplyTimeout(Peer& p, std::int32_t timeoutMs, std::int32_t maxResends) {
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
    if (firstCode_ != MessageCode::Hello) {
        enet_peer_ping_interval(p.peer, static_cast<enet_uint32>(std::clamp(timeoutMs / 4, 50, 500)));
        return;
    }
    // A lobby connection sits idle while its client plays in a room, and a member left is the
    // worker's to notice, so the lobby pings no more often than the timeout needs, and not at all
    // while the client's own pings show it is there. The lobby pings on turns of its own; ENet
    // would ping only once the sweep has closed the connection.
    enet_peer_ping_interval(p.peer, static_cast<enet_uint32>(timeoutMs));
    SchedulePings(p, std::chrono::milliseconds(std::max(50, timeoutMs / 4)));
}

void Endpoint::SchedulePings(Peer& p, Clock::duration every) {
    if (p.pingEvery.count() > 0) pings_.erase({p.pingAt, p.peer});
    p.pingEvery = every;
    // Turns spread by the connection's number, whenever it came: the golden ratio's multiples
    // fall evenly over the period whatever the count. Turns a few ms apart share one wake-up.
    auto grid = std::chrono::milliseconds(kPingGridMs);
    auto turns = static_cast<std::uint64_t>(std::max<long long>(1, every / grid));
    std::uint64_t spread = (static_cast<std::uint64_t>(p.id) * 2654435769u) & 0xffffffffu;
    auto offset = grid * static_cast<long long>((spread * turns) >> 32);
    auto now = Clock::now();
    auto periods = (now - start_ - offset) / every + 1;
    p.pingAt = start_ + offset + every * std::max<long long>(periods, 0);
    pings_.insert({p.pingAt, p.peer});
}

void Endpoint::Ping(Clock::time_point now) {
    enet_uint32 enetNow = enet_time_get();
    while (!pings_.empty() && pings_.begin()->first <= now) {
        ENetPeer* ep = pings_.begin()->second;
        pings_.erase(pings_.begin());
        auto it = peers.find(ep);
        if (it == peers.end()) continue;
        Peer& p = *it->second;
        // Anything heard within a period and a half (a client's own ping at the same interval
        // included), or a reliable message not yet acknowledged, already shows whether the client is
        // there, and the timeout is four periods.
        auto silent = std::chrono::milliseconds(SilentMs(ep, enetNow));
        if (ep->state == ENET_PEER_STATE_CONNECTED && enet_list_empty(&ep->sentReliableCommands) &&
            silent >= p.pingEvery * 3 / 2)
            enet_peer_ping(ep);
        do p.pingAt += p.pingEvery;
        while (p.pingAt <= now);
        pings_.insert({p.pingAt, ep});
    }
}

void Endpoint::Forget(enet_uint32 address) {
    auto it = addresses.find(address);
    if (it == addresses.end()) return;
    --it->second.unwelcomed;
}

void Endpoint::SaidHello(Peer& p) {
    p.helloSeen = true;
    waiting_.erase({p.connectedAt, p.peer});
}

void Endpoint::Greeted(Peer& p) {
    p.greeted = true;
    waiting_.erase({p.connectedAt, p.peer});
    Forget(p.address);
}

void Endpoint::Receive(Peer& p, const std::uint8_t* data, std::size_t size, std::uint8_t channel) {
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
        w.F64(ServerTime());
        return Send(p, w);
    }
    Handle(p, code, r);
}

void Endpoint::Disconnected(ENetPeer* ep, bool timedOut) {
    auto it = peers.find(ep);
    if (it == peers.end()) return;
    Peer& p = *it->second;
    engine::Log::Info("Connection " + PeerLabel(p) + " closed" + (timedOut ? " (timed out)" : ""));
    if (!p.greeted) {
        waiting_.erase({p.connectedAt, ep});
        Forget(p.address);
    }
    if (p.pingEvery.count() > 0) pings_.erase({p.pingAt, ep});
    Gone(p, timedOut);
    peers.erase(it);
    counters.connections = peers.size();
}

void Endpoint::SizeSocketBuffers() {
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

void Endpoint::Connected(ENetPeer* ep) {
    char ip[64] = "?";
    enet_address_get_host_ip(&ep->address, ip, sizeof ip);
    AddressCount& count = addresses[ep->address.host];
    auto now = Clock::now();
    if (count.unwelcomed >= config.limits.unwelcomedPerAddress) return RefuseFlood(ep, now);
    handshakes_.erase(ep);
    MakeRoom(1, now);
    ++count.unwelcomed;
    waiting_.insert({now, ep});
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
    // ENet's throttle drops unreliable packets at random whenever a round trip runs long, which a
    // loaded server's always do: state items would be lost well below saturation.
    enet_peer_throttle_configure(ep, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
    peers[ep] = std::move(p);
    counters.connections = peers.size();
}

void Endpoint::RefuseFlood(ENetPeer* ep, Clock::time_point now) {
    AddressCount& count = addresses[ep->address.host];
    ++count.refusedSinceLog;
    LogRefusals(ep->address.host, count, now);
    CountRefused();
    enet_peer_disconnect_now(ep, static_cast<enet_uint32>(wire::DisconnectReason::TooManyConnections));
}

std::size_t Endpoint::UnwelcomedCap() const {
    return std::max<std::size_t>(1, tableSlots_ * static_cast<std::size_t>(config.limits.unwelcomedPercent) / 100);
}

std::size_t Endpoint::FreeSlots() const {
    // The slots past the walked part are all free.
    std::size_t free = tableSlots_ - host->peerCount;
    for (ENetPeer* ep = host->peers; ep < host->peers + host->peerCount; ++ep)
        free += ep->state == ENET_PEER_STATE_DISCONNECTED;
    return free;
}

void Endpoint::MakeRoom(std::size_t incoming, Clock::time_point now) {
    // A newcomer finds a free slot only while some are left: ENet drops a handshake that finds none.
    const std::size_t margin = std::max<std::size_t>(1, tableSlots_ / 64);
    for (;;) {
        bool overCap = waiting_.size() + handshakes_.size() + incoming > UnwelcomedCap();
        if (!overCap && FreeSlots() >= margin) break;
        // Only a silent connection gives way: an honest client's handshake ends with its hello,
        // while the flood's complete theirs and stay silent. Handshakes end by the sweep.
        if (waiting_.empty()) break;
        GiveWay(waiting_.begin()->second);
    }
    LogEvictions(now);
}

void Endpoint::GiveWay(ENetPeer* ep) {
    counters.evicted.fetch_add(1, std::memory_order_relaxed);
    ++evictedSinceLog_;
    Disconnected(ep, false);
    enet_peer_disconnect_now(ep, static_cast<enet_uint32>(wire::DisconnectReason::TooManyConnections));
}

void Endpoint::LogEvictions(Clock::time_point now) {
    if (evictedSinceLog_ == 0 || now - lastEvictionLog_ < std::chrono::seconds(1)) return;
    engine::Log::Warning("Room server: " + std::to_string(evictedSinceLog_) +
                         " connection(s) not yet admitted gave way to newer ones (the table is near full)");
    evictedSinceLog_ = 0;
    lastEvictionLog_ = now;
}

void Endpoint::CountSocketDrops() {
    std::uint32_t meminfo[SK_MEMINFO_VARS] = {};
    socklen_t size = sizeof meminfo;
    if (getsockopt(static_cast<int>(host->socket), SOL_SOCKET, SO_MEMINFO, meminfo, &size) != 0 ||
        size <= SK_MEMINFO_DROPS * sizeof(std::uint32_t))
        return;
    std::uint64_t drops = meminfo[SK_MEMINFO_DROPS];
    counters.socketDrops.store(drops, std::memory_order_relaxed);
    if (drops == socketDropsLogged_) return;
    engine::Log::Warning("Room server: a socket's receive buffer was full: " +
                         std::to_string(drops - socketDropsLogged_) + " datagram(s) lost (" +
                         std::to_string(drops) + " in all; raise --socket-buffer-bytes)");
    socketDropsLogged_ = drops;
}

void Endpoint::LogRefusals(enet_uint32 address, AddressCount& count, Clock::time_point now) {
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

void Endpoint::Sweep() {
    auto now = Clock::now();
    // Under a flood of connections handshakes fill free slots between sweeps, so they are
    // counted against the whole bound far more often.
    if (evictedSinceLog_ > 0 && now - lastHandshakeSweep_ >= std::chrono::milliseconds(5)) {
        lastHandshakeSweep_ = now;
        SweepHandshakes(now);
    }
    if (now - lastSweep_ < std::chrono::milliseconds(kSweepIntervalMs)) return;
    lastSweep_ = now;
    CountSocketDrops();
    auto helloDeadline = std::chrono::milliseconds(config.limits.helloTimeoutMs);
    std::vector<ENetPeer*> late, silent;
    for (auto& [ep, p] : peers) {
        if (!p->helloSeen) {
            if (now - p->connectedAt > helloDeadline) late.push_back(ep);
        } else if (p->timeoutMs > 0 && ep->state == ENET_PEER_STATE_CONNECTED &&
                   SilentMs(ep, host->serviceTime) >= static_cast<enet_uint32>(p->timeoutMs)) {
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
    lastHandshakeSweep_ = now;
    SweepHandshakes(now);
}

void Endpoint::SweepHandshakes(Clock::time_point now) {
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
    MakeRoom(0, now);
    for (auto it = addresses.begin(); it != addresses.end();) {
        LogRefusals(it->first, it->second, now);
        it = it->second.unwelcomed <= 0 && it->second.refusedSinceLog == 0 ? addresses.erase(it) : std::next(it);
    }
}

} // namespace zv::roomserver
