/*
 * Runs a multiplayer session over ENet, with one connection to the lobby server and a second one
 * to the worker that hosts the room. The engine's pump calls Service, which polls ENet and hands
 * packets to Decode; changes that listeners can see become closures in pending_, and Dispatch runs
 * those in order at the end of the same call. Requests go the other way: they are encoded, Queue
 * chooses the connection and fills the outbox, and Service empties it at the send rate. Room state
 * and views therefore follow the server's replies, not the requests.
 */
#include "platform/realtime/RealtimeClient.h"

#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace zv::platform {

using wire::MessageCode;

namespace {
// Counted on the transport's side of each client, which may run off the main thread.
std::atomic<std::uint64_t> stateItemsSent{0};
// Counted once a message has decoded cleanly and before its view is looked up, so items for
// unknown or own views are included.
std::atomic<std::uint64_t> stateItemsReceived{0};

// Monotonic, so a change of the wall clock cannot disturb round trips, delays or deadlines. The
// starting point is arbitrary: only differences, or sums with an offset taken from this same
// clock, mean anything.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Indexed by the numeric value of RealtimeRegion, so the order has to follow the enumerators. Best
// has no entry and must be handled before the lookup.
const char* const kRegionCodes[] = {"eu", "asia", "au", "jp", "us", "in", "kr"};

// One encoded message with its routing. Outgoing ones wait in the outbox and perhaps in outDelay;
// incoming ones use it only when the shim delays them.
struct RawPacket {
    std::vector<std::uint8_t> bytes;
    // Selects both the ENet channel and the delivery flag, and exempts the packet from simulated
    // loss.
    bool reliable = true;
    // To or from the room's connection rather than the lobby's.
    bool room = false;
    // SteadySeconds value at which the packet leaves its delay line; meaningless outside one.
    double releaseAt = 0;
};

void Log(const std::string& text) { engine::Log::Info("RealtimeClient: " + text); }

// The lobby connection idles while the client plays in a room; keeping it alive needs no more
// than a few pings within the timeout.
enet_uint32 LobbyPingIntervalMs(int timeoutMs) { return static_cast<enet_uint32>(std::max(50, timeoutMs / 4)); }
void Warn(const std::string& text) { engine::Log::Warning("RealtimeClient: " + text); }
} // namespace

std::string RealtimeRegionCode(RealtimeRegion region) {
    if (region == RealtimeRegion::Best) {
        std::string enabled = engine::Settings::Get("realtime-enabled-regions");
        // Without a comma, find returns npos and the whole setting is taken. "asia,eu" gives
        // "asia"; an empty list or a first entry missing from the table falls through to "eu".
        // Spaces are not trimmed, so " asia" does not match.
        std::string first = enabled.substr(0, enabled.find(','));
        for (auto* code : kRegionCodes)
            if (first == code) return first;
        return "eu";
    }
    return kRegionCodes[static_cast<int>(region)];
}

const char* ToString(RealtimeState state) {
    switch (state) {
    case RealtimeState::Disconnected: return "Disconnected";
    case RealtimeState::Connecting: return "Connecting";
    case RealtimeState::Connected: return "Connected";
    case RealtimeState::JoinedLobby: return "JoinedLobby";
    case RealtimeState::InRoom: return "InRoom";
    case RealtimeState::Disconnecting: return "Disconnecting";
    }
    // Reached only with a value outside the enumerators above.
    return "";
}

const char* ToString(DisconnectCause cause) {
    switch (cause) {
    case DisconnectCause::None: return "None";
    case DisconnectCause::ServerTimeout: return "ServerTimeout";
    case DisconnectCause::ClientTimeout: return "ClientTimeout";
    case DisconnectCause::ExceptionOnConnect: return "ExceptionOnConnect";
    case DisconnectCause::Other: return "Other";
    }
    return "";
}

// The ENet side of the client. Both peers belong to host, so their pointers are merely dropped and
// must not be used once the host is destroyed.
struct RealtimeClient::Impl {
    engine::Engine* engine = nullptr;
    int pumpId = -1;
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    // True from the lobby's connect event until the connection ends; Transmit drops lobby packets
    // while it is false.
    bool transportUp = false;
    // The connection to the room's worker: opened on a hand-over, closed on leaving or failing.
    ENetPeer* roomPeer = nullptr;
    // The room passes through three stages: roomPeer is set when connecting starts, roomUp when
    // ENet reports the connection, roomEntered when JoinedRoom arrives.
    bool roomUp = false;
    // The worker welcomed this client into the room.
    bool roomEntered = false;
    // Kept from the RoomAddress message until the room's connect event, when EnterRoom carries it
    // to the worker.
    std::uint64_t roomTicket = 0;
    std::string roomAddress;
    // The request the hand-over answers, for the failure callback should the worker be unreachable.
    MessageCode request = MessageCode::JoinRoom;
    // SteadySeconds value after which Service ends a requested disconnect without the server's
    // confirmation.
    double disconnectDeadline = 0;
    // Waiting for the next send tick.
    std::vector<RawPacket> outbox;
    // Delay lines of the shim, one per direction.
    std::deque<RawPacket> outDelay, inDelay;
    RealtimeShim shim;
    // Cached by SetShim. While it is false, packets skip the delay lines and no random numbers are
    // drawn.
    bool shimActive = false;
    std::mt19937 random{1};
    // Far enough in the past that the first comparison with each interval succeeds. lastSend and
    // lastSerialize are on the engine's clock, lastPing on the steady clock, so they must not be
    // compared with each other.
    double lastSend = -1e9, lastSerialize = -1e9, lastPing = -1e9;
    double lastOutRelease = 0, lastInRelease = 0;

    // Destroying the host frees its peers without telling the other ends, so a caller that wants
    // them told has to disconnect first. Queued and delayed packets go too, since they belong to
    // the ended session. A repeated call finds no host and only clears fields again.
    void Destroy() {
        if (host) enet_host_destroy(host);
        host = nullptr;
        peer = nullptr;
        transportUp = false;
        roomPeer = nullptr;
        roomUp = false;
        roomEntered = false;
        roomAddress.clear();
        outbox.clear();
        outDelay.clear();
        inDelay.clear();
    }

    // Picks the release time for a packet and remembers it as the floor for the next. With 100 ms
    // lag and up to 50 ms jitter, a packet at 10.00 s that draws 40 leaves at 10.14; one at 10.01
    // that draws 0 would leave at 10.11 but is held until 10.14.
    double Release(double& last) {
        double jitter = shim.jitterMs > 0 ? std::uniform_real_distribution<double>(0, shim.jitterMs)(random) : 0;
        // Never before the previous packet of the same direction, so order is kept.
        last = std::max(last, SteadySeconds() + (shim.lagMs + jitter) / 1000.0);
        return last;
    }

    // Reliable packets are never dropped, because the rest of the protocol counts on their arrival
    // and nothing above ENet would resend them. At 0 percent it returns before drawing, which
    // leaves the random sequence untouched.
    bool Lose(bool reliable) {
        if (reliable || shim.streamLossPercent <= 0) return false;
        return std::uniform_real_distribution<double>(0, 100)(random) < shim.streamLossPercent;
    }

    // A packet whose connection is absent or not yet up is dropped without a word, so callers need
    // not check first.
    void Transmit(const RawPacket& p) {
        ENetPeer* to = p.room ? roomPeer : peer;
        if (!to || !(p.room ? roomUp : transportUp)) return;
        ENetPacket* packet = enet_packet_create(p.bytes.data(), p.bytes.size(), p.reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // ENet owns the packet once the send succeeds; after a failure it is still ours and has to
        // be destroyed here.
        if (enet_peer_send(to, p.reliable ? wire::ReliableChannel : wire::StreamChannel, packet) != 0)
            enet_packet_destroy(packet);
    }

    // The room's connection ends quietly; whatever it still sends is ignored.
    void CloseRoom() {
        // Clearing roomPeer is what silences the old connection: Service matches events by peer
        // pointer and skips those that match neither current peer.
        if (roomPeer) enet_peer_disconnect(roomPeer, 1);
        roomPeer = nullptr;
        roomUp = false;
        roomEntered = false;
        roomAddress.clear();
    }

    // Hands a packet to the transport now, or to the delay line when the shim is on.
    void Out(RawPacket p) {
        if (!shimActive) return Transmit(p);
        // Loss is decided before a release time is taken, so a dropped packet does not push back
        // the ones behind it.
        if (Lose(p.reliable)) return;
        p.releaseAt = Release(lastOutRelease);
        outDelay.push_back(std::move(p));
    }
};

RealtimeStreamTotals RealtimeClient::StreamTotals() {
    // The two loads are independent, so the pair need not describe one single instant.
    return {stateItemsSent.load(std::memory_order_relaxed), stateItemsReceived.load(std::memory_order_relaxed)};
}

// alive_ is a shared flag that outlives the client. Emit, Dispatch and Service hold their own copy
// and check it after callbacks, which allows a listener to destroy the client from inside one.
RealtimeClient::RealtimeClient() : impl_(std::make_unique<Impl>()), alive_(std::make_shared<bool>(true)) {
    enet_initialize();
    // The upper limit of 30 also keeps the shift 1u << maxResends_, used for ENet's timeout limit,
    // within 32 bits.
    maxResends_ = std::clamp(engine::Settings::GetInt("realtime-max-resends"), 1, 30);
    disconnectTimeoutMs_ = std::clamp(engine::Settings::GetInt("realtime-disconnect-timeout-ms"), 500, 600000);
    sendRate_ = std::clamp(engine::Settings::GetInt("realtime-send-rate"), 1, 1000);
    serializationRate_ = std::clamp(engine::Settings::GetInt("realtime-serialization-rate"), 1, 1000);
    pace_ = std::clamp(engine::Settings::GetInt("pace"), 1, 100);
    crcEnabled_ = engine::Settings::GetBool("realtime-crc-check");
    autoCleanUp_ = engine::Settings::GetBool("realtime-auto-cleanup");
    impl_->engine = &engine::Engine::Current();
    // The pump captures a bare this, so the client must not move and the destructor has to take
    // the pump out again.
    impl_->pumpId = impl_->engine->AddPump([this] { Service(); });
}

RealtimeClient::~RealtimeClient() {
    *alive_ = false;
    // Only addresses are compared, so an engine that has already been replaced is not touched
    // through the stored pointer.
    if (engine::Engine::HasCurrent() && &engine::Engine::Current() == impl_->engine) impl_->engine->RemovePump(impl_->pumpId);
    // No further Service call will come to complete a handshake, so the immediate form of
    // disconnect is used. It spares both servers from waiting for their timeout. Listeners hear
    // nothing of it.
    if (impl_->peer && impl_->transportUp) {
        if (impl_->roomPeer && impl_->roomUp) enet_peer_disconnect_now(impl_->roomPeer, 1);
        enet_peer_disconnect_now(impl_->peer, 1);
        enet_host_flush(impl_->host);
    }
    impl_->Destroy();
}

void RealtimeClient::AddListener(RealtimeListener* listener) {
    // Null and repeated registrations are ignored, so one listener hears an event once. The
    // pointers are not owned; a listener has to be removed before it dies.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void RealtimeClient::RemoveListener(RealtimeListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Walks a copy of the list, so callbacks may add or remove listeners. One added during an event
// first hears the next event.
void RealtimeClient::Emit(const std::function<void(RealtimeListener&)>& call) {
    auto snapshot = listeners_;
    auto alive = alive_;
    for (auto* l : snapshot) {
        // A listener removed (or the client destroyed) by an earlier callback hears nothing more.
        if (!*alive) return;
        if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
        call(*l);
    }
}

double RealtimeClient::ClockSeconds() const { return impl_->engine->GetClock().RealSeconds(); }

// Means that the server has welcomed this client. Connecting and Disconnecting do not count, even
// though the transport may be up in both.
bool RealtimeClient::IsConnected() const {
    return state_ == RealtimeState::Connected || state_ == RealtimeState::JoinedLobby || state_ == RealtimeState::InRoom;
}

// ---- connection ----

bool RealtimeClient::Connect(RealtimeRegion region, const std::string& version, bool autoJoinLobby) {
    // False is returned only when a session already exists. A bad address or a failed socket
    // returns true and is reported through OnConnectFailed, the same way as a server that does not
    // answer.
    if (state_ != RealtimeState::Disconnected) {
        Warn(std::string("Connect refused: state is ") + ToString(state_));
        return false;
    }
    regionCode_ = RealtimeRegionCode(region);
    version_ = version;
    autoJoinLobby_ = autoJoinLobby;
    refusedReason_.clear();
    refusedCode_ = 0;
    // An address set for the region wins; "roomserver-address" serves the regions that have none.
    std::string address = engine::Settings::Get("realtime-address-" + regionCode_);
    if (address.empty()) address = engine::Settings::Get("roomserver-address");
    state_ = RealtimeState::Connecting;

    // The transport goes at once, but the state stays Connecting until the posted event runs, so
    // listeners are called from Dispatch and not from inside Connect.
    auto fail = [this](const std::string& why) {
        engine::Log::Error("RealtimeClient: cannot connect: " + why);
        impl_->Destroy();
        Post([this] {
            state_ = RealtimeState::Disconnected;
            Emit([](RealtimeListener& l) { l.OnConnectFailed(DisconnectCause::ExceptionOnConnect); });
        });
        return true;
    };
    // The last colon separates the port, so the host part may contain colons itself. An address
    // with no colon or no host is rejected.
    auto colon = address.rfind(':');
    int port = 0;
    if (colon == std::string::npos || colon == 0) return fail("bad address \"" + address + "\"");
    try {
        std::size_t used = 0;
        port = std::stoi(address.substr(colon + 1), &used);
        // stoi stops at the first character it cannot use: "50x" gives 50 with used = 2, while
        // three characters follow the colon, so it is refused. The throw joins stoi's own
        // exceptions for empty or oversized numbers in the one catch.
        if (used != address.size() - colon - 1 || port <= 0 || port > 65535) throw std::out_of_range("port");
    } catch (const std::exception&) {
        return fail("bad address \"" + address + "\"");
    }
    ENetAddress target{};
    if (enet_address_set_host(&target, address.substr(0, colon).c_str()) != 0)
        return fail("unknown host in \"" + address + "\"");
    target.port = static_cast<enet_uint16>(port);
    // The lobby, the room, and a room connection still closing after a quick leave and rejoin.
    impl_->host = enet_host_create(nullptr, 4, wire::ChannelCount, 0, 0);
    if (!impl_->host) return fail("no socket");
    // Has to be set before connecting, and the server has to use the same checksum, because ENet
    // discards packets whose checksum does not match.
    impl_->host->checksum = enet_crc32;
    // This only starts the handshake. Its outcome arrives in Service as a connect or disconnect
    // event.
    impl_->peer = enet_host_connect(impl_->host, &target, wire::ChannelCount, 0);
    if (!impl_->peer) return fail("no peer");
    // With equal minimum and maximum, the time alone decides when an unacknowledged reliable
    // packet ends the connection; the resend limit cannot end it sooner.
    enet_peer_timeout(impl_->peer, 1u << maxResends_, static_cast<enet_uint32>(disconnectTimeoutMs_),
                      static_cast<enet_uint32>(disconnectTimeoutMs_));
    // These are ENet's own keep-alive pings, apart from the Ping message that measures server
    // time. A timeout of 10000 ms gives one every 2500 ms.
    enet_peer_ping_interval(impl_->peer, LobbyPingIntervalMs(disconnectTimeoutMs_));
    Log("connecting to " + address + " (region " + regionCode_ + ", version " + version + ")");
    return true;
}

void RealtimeClient::Disconnect() {
    // A repeated call does nothing, so one session yields one OnDisconnected.
    if (state_ == RealtimeState::Disconnected || state_ == RealtimeState::Disconnecting) return;
    state_ = RealtimeState::Disconnecting;
    // With no request pending, Decode ignores a room address that is still on its way, and no new
    // room connection opens during the shutdown.
    requestPending_ = false;
    if (impl_->peer && impl_->transportUp) {
        for (auto& p : impl_->outbox) impl_->Transmit(p);
        impl_->outbox.clear();
        for (auto& p : impl_->outDelay) impl_->Transmit(p);
        impl_->outDelay.clear();
        // Both ends hear a leave, so the room reports a member who left rather than one timed out.
        impl_->CloseRoom();
        enet_peer_disconnect(impl_->peer, 1);
        impl_->disconnectDeadline = SteadySeconds() + 2.0;
        return;
    }
    // Without an established transport there is nobody to wait for, so the host goes now and only
    // the event is left to Dispatch.
    impl_->Destroy();
    Post([this] {
        state_ = RealtimeState::Disconnected;
        ClearRoom();
        Emit([](RealtimeListener& l) { l.OnDisconnected(); });
    });
}

// Nothing is posted either: listeners are not told, and the state is reset before this returns, so
// Connect can follow directly.
void RealtimeClient::DropConnectionSilently() {
    // Resetting the peer sends nothing, so the server only learns of it through its timeout.
    if (impl_->peer) enet_peer_reset(impl_->peer);
    impl_->Destroy();
    // Queued events describe the session that was just dropped and would otherwise run against the
    // cleared state.
    pending_.clear();
    state_ = RealtimeState::Disconnected;
    requestPending_ = false;
    ClearRoom();
}

void RealtimeClient::SetShim(const RealtimeShim& shim) {
    impl_->shim = shim;
    impl_->shimActive = shim.lagMs > 0 || shim.jitterMs > 0 || shim.streamLossPercent > 0;
    // Reseeding makes the drawn jitter and losses repeatable for the same seed and the same
    // sequence of packets.
    impl_->random.seed(shim.seed);
}

// The local member entry changes at once, without waiting for the server. While disconnected the
// name is merely stored, and Hello carries it on the next connect.
void RealtimeClient::SetPlayerName(const std::string& name) {
    playerName_ = name;
    for (auto& m : room_.members)
        if (m.number == room_.localNumber) m.name = name;
    if (impl_->transportUp && state_ != RealtimeState::Connecting) {
        auto w = wire::Begin(MessageCode::SetName);
        w.String(name);
        Queue(w);
    }
}

void RealtimeClient::SetAuthValues(const RealtimeAuthValues& values) {
    auth_ = values;
    if (impl_->transportUp && state_ != RealtimeState::Connecting) {
        auto w = wire::Begin(MessageCode::SetAuth);
        wire::Write(w, values);
        Queue(w);
    }
}

// The server's time runs at the shared pace: its offset is kept against the local clock at that pace.
double RealtimeClient::PacedSeconds() const { return SteadySeconds() * pace_; }

// Returns 0 until a Welcome or Pong has set the offset. At pace 2, a server time of 1000 received
// at steady second 100 gives the offset 1000 - 200 = 800; one second later the result is 202 + 800
// = 1002.
double RealtimeClient::ServerTime() const { return haveServerTime_ ? PacedSeconds() + serverOffset_ : 0.0; }

// Applies the limits to the local ends of both connections and then sends them, so that the
// servers can use the same ones. While disconnected the values just wait for Connect and Hello.
void RealtimeClient::SendTimeout() {
    for (ENetPeer* peer : {impl_->peer, impl_->roomPeer})
        if (peer)
            enet_peer_timeout(peer, 1u << maxResends_, static_cast<enet_uint32>(disconnectTimeoutMs_),
                              static_cast<enet_uint32>(disconnectTimeoutMs_));
    if (impl_->peer) enet_peer_ping_interval(impl_->peer, LobbyPingIntervalMs(disconnectTimeoutMs_));
    if (impl_->transportUp && state_ != RealtimeState::Connecting) {
        auto w = wire::Begin(MessageCode::SetTimeout);
        w.I32(disconnectTimeoutMs_);
        w.I32(maxResends_);
        Queue(w);
    }
}

void RealtimeClient::MaxResends(int value) {
    // Uses the same range as the constructor, for the same reason: the value becomes a shift
    // count.
    maxResends_ = std::clamp(value, 1, 30);
    SendTimeout();
}

void RealtimeClient::DisconnectTimeoutMs(int value) {
    disconnectTimeoutMs_ = std::clamp(value, 500, 600000);
    SendTimeout();
}

// Takes effect at the next Service call, which derives its interval from the rate; the lower limit
// of 1 rules out a division by zero.
void RealtimeClient::SendRatePerSecond(int value) { sendRate_ = std::clamp(value, 1, 1000); }
void RealtimeClient::SerializationRatePerSecond(int value) { serializationRate_ = std::clamp(value, 1, 1000); }

// ---- requests ----

bool RealtimeClient::Ready(const char* operation, bool needRoom) const {
    // The common gate of the requests. A refusal is logged under the operation's name and no
    // listener callback follows, so the caller's return value is the only notice. Room requests
    // need just Connected; having joined the lobby is not required.
    std::string why;
    if (!IsConnected()) why = std::string("not connected (") + ToString(state_) + ")";
    else if (needRoom && !InRoom()) why = "not in a room";
    if (!why.empty()) {
        Warn(std::string(operation) + " refused: " + why);
        return false;
    }
    return true;
}

// True means queued, not sent: the packet leaves at a later send tick and may still be lost with
// the connection. A message that outgrew the writer's limits is dropped whole.
bool RealtimeClient::Queue(WireWriter& w, bool reliable) {
    if (!w.Ok()) {
        engine::Log::Error("RealtimeClient: message too large, not sent");
        return false;
    }
    RawPacket p;
    p.bytes = w.Take();
    p.reliable = reliable;
    // The first byte of a message is its code. Reading it back here keeps the routing in one place
    // instead of in each request.
    auto code = static_cast<MessageCode>(p.bytes[0]);
    // A rename or new values reach the room in order with the member's calls.
    p.room = wire::IsRoomMessage(code) ||
             ((code == MessageCode::SetName || code == MessageCode::SetAuth) && impl_->roomEntered);
    // Each connection keeps its own timeout.
    if (code == MessageCode::SetTimeout && impl_->roomPeer) {
        RawPacket copy = p;
        copy.room = true;
        impl_->outbox.push_back(std::move(copy));
    }
    impl_->outbox.push_back(std::move(p));
    return true;
}

namespace {
// Returns true when the request must not go out. Only one may be in flight, because impl_->request
// and requestPending_ have room for one, and a failure is reported according to that one.
bool JoinRefused(const char* op, bool inRoom, bool pending) {
    if (inRoom) return Warn(std::string(op) + " refused: already in a room"), true;
    if (pending) return Warn(std::string(op) + " refused: a join or create is already in flight"), true;
    return false;
}
} // namespace

bool RealtimeClient::JoinRandomRoom(const ValueTable& expected, int expectedMaxPlayers) {
    if (!Ready("JoinRandomRoom", false) || JoinRefused("JoinRandomRoom", InRoom(), requestPending_)) return false;
    // Recorded before sending, so that RoomRequestFailed can later choose the callback that fits
    // this request.
    impl_->request = MessageCode::JoinRandomRoom;
    auto w = wire::Begin(MessageCode::JoinRandomRoom);
    w.Table(expected);
    w.I32(std::max(0, expectedMaxPlayers));
    // The flag follows the result of Queue: a message too large to send leaves it false, and the
    // next attempt is not blocked.
    return requestPending_ = Queue(w);
}

bool RealtimeClient::JoinRoom(const std::string& name) {
    if (!Ready("JoinRoom", false) || JoinRefused("JoinRoom", InRoom(), requestPending_)) return false;
    impl_->request = MessageCode::JoinRoom;
    auto w = wire::Begin(MessageCode::JoinRoom);
    w.String(name);
    return requestPending_ = Queue(w);
}

bool RealtimeClient::JoinOrCreateRoom(const std::string& name, const RealtimeRoomOptions& options) {
    if (!Ready("JoinOrCreateRoom", false) || JoinRefused("JoinOrCreateRoom", InRoom(), requestPending_)) return false;
    // Unlike CreateRoom, this request has no way to say that a name is missing, so an empty one is
    // stopped here.
    if (name.empty()) return Warn("JoinOrCreateRoom refused: no room name"), false;
    impl_->request = MessageCode::JoinOrCreateRoom;
    auto w = wire::Begin(MessageCode::JoinOrCreateRoom);
    w.String(name);
    wire::Write(w, options);
    return requestPending_ = Queue(w);
}

bool RealtimeClient::CreateRoom(const std::string& name, const RealtimeRoomOptions& options) {
    if (!Ready("CreateRoom", false) || JoinRefused("CreateRoom", InRoom(), requestPending_)) return false;
    impl_->request = MessageCode::CreateRoom;
    auto w = wire::Begin(MessageCode::CreateRoom);
    // The flag tells whether a name was given. The string follows in either case, which keeps the
    // layout the same.
    w.Bool(!name.empty());
    w.String(name);
    wire::Write(w, options);
    return requestPending_ = Queue(w);
}

// Only asks. The client stays InRoom, with its members and views, until LeftRoom has been received
// and dispatched.
bool RealtimeClient::LeaveRoom() {
    if (!Ready("LeaveRoom", true)) return false;
    auto w = wire::Begin(MessageCode::LeaveRoom);
    return Queue(w);
}

// Sends the unconditional form: flag false and an empty second table, because the message has one
// layout for both overloads. room_.properties changes only when PropertiesChanged comes back.
bool RealtimeClient::SetRoomProperties(const ValueTable& properties) {
    if (!Ready("SetRoomProperties", true)) return false;
    auto w = wire::Begin(MessageCode::SetProperties);
    w.Table(properties);
    w.Bool(false);
    w.Table({});
    return Queue(w);
}

bool RealtimeClient::SetRoomProperties(const ValueTable& properties, const ValueTable& expected) {
    if (!Ready("SetRoomProperties", true)) return false;
    auto w = wire::Begin(MessageCode::SetProperties);
    w.Table(properties);
    // Set even when the expected table is empty, so the server can still tell this call from the
    // unconditional one.
    w.Bool(true);
    w.Table(expected);
    return Queue(w);
}

std::vector<RealtimeMember> RealtimeClient::OtherMembers() const {
    std::vector<RealtimeMember> out;
    for (auto& m : room_.members)
        if (m.number != room_.localNumber) out.push_back(m);
    return out;
}

// Points into room_.members, so the result is valid only until the member list changes. Handlers
// copy the member before they call listeners.
const RealtimeMember* RealtimeClient::FindMember(int number) const {
    for (auto& m : room_.members)
        if (m.number == number) return &m;
    return nullptr;
}

// Returns 0 when no member carries the master flag, which includes being outside a room.
int RealtimeClient::MasterNumber() const {
    for (auto& m : room_.members)
        if (m.isMaster) return m.number;
    return 0;
}

bool RealtimeClient::IsMasterClient() const { return InRoom() && MasterNumber() == room_.localNumber; }

// ---- network objects ----

std::shared_ptr<NetworkView> RealtimeClient::Instantiate(const std::string& templatePath, engine::Vector3 position,
                                                         engine::Quaternion rotation, int group,
                                                         const std::vector<RealtimeValue>& data) {
    // The view is created and stored before the server answers. It stays unconfirmed, and sends no
    // state, until the matching Instantiated message arrives.
    if (!Ready("Instantiate", true)) return nullptr;
    // Serials start at 1 and are not reused within a room. Past this limit an id would fall into
    // the next member's range.
    if (nextViewSerial_ >= wire::ViewIdsPerMember) return Warn("Instantiate refused: no view ids left"), nullptr;
    if (group < 0 || group > 255) return Warn("Instantiate refused: bad group"), nullptr;
    auto view = std::make_shared<NetworkView>();
    // Each member has its own block of ids, so clients can assign them without asking. If a block
    // held 1000, the first view of member 3 would be 3 * 1000 + 1 = 3001.
    view->record_.viewId = room_.localNumber * wire::ViewIdsPerMember + nextViewSerial_;
    view->record_.ownerNumber = room_.localNumber;
    view->record_.creatorNumber = room_.localNumber;
    view->record_.templatePath = templatePath;
    view->record_.position = position;
    view->record_.rotation = rotation;
    view->record_.group = static_cast<std::uint8_t>(group);
    view->record_.data = data;
    view->isMine_ = true;
    auto w = wire::Begin(MessageCode::Instantiate);
    wire::Write(w, view->record_);
    // On failure neither the serial nor views_ has changed, so the id is still free for the next
    // attempt.
    if (!Queue(w)) return nullptr;
    ++nextViewSerial_;
    views_[view->Id()] = view;
    return view;
}

// Affects this client alone: no message is sent and no listener is called. Views that others hold
// by shared_ptr live on outside the table.
void RealtimeClient::LocalDestroyAll() { views_.clear(); }

std::shared_ptr<NetworkView> RealtimeClient::FindView(int viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : it->second;
}

// Returns a separate list of shared pointers, so the caller may trigger changes to views_ while
// walking it.
std::vector<std::shared_ptr<NetworkView>> RealtimeClient::Views() const {
    std::vector<std::shared_ptr<NetworkView>> out;
    for (auto& [id, v] : views_) out.push_back(v);
    return out;
}

// Nothing is invoked locally. A call reaches OnRemoteCall only through an RpcEvent from the
// server, and that holds for the sender too.
bool RealtimeClient::Rpc(int viewId, const std::string& name, const std::vector<RealtimeValue>& args, int target) {
    if (!Ready("Rpc", true)) return false;
    using T = RealtimeValue::Type;
    // The arguments are checked before anything is written, so one unsupported value refuses the
    // whole call. The view id is not checked here.
    for (auto& a : args)
        if (!a.Is(T::Int) && !a.Is(T::Double) && !a.Is(T::Bool) && !a.Is(T::String) && !a.Is(T::Vector3)) {
            Warn("Rpc \"" + name + "\" refused: unsupported argument type");
            return false;
        }
    auto w = wire::Begin(MessageCode::Rpc);
    w.I32(viewId);
    w.String(name);
    w.Values(args);
    w.I32(std::max(0, target));
    return Queue(w);
}

// Like TransferOwnership, this leaves the view as it is; owner and isMine_ change when
// OwnershipChanged is dispatched.
bool RealtimeClient::RequestOwnership(const NetworkView& view) {
    if (!Ready("RequestOwnership", true)) return false;
    auto w = wire::Begin(MessageCode::RequestOwnership);
    w.I32(view.Id());
    return Queue(w);
}

bool RealtimeClient::TransferOwnership(const NetworkView& view, int memberNumber) {
    if (!Ready("TransferOwnership", true)) return false;
    auto w = wire::Begin(MessageCode::TransferOwnership);
    w.I32(view.Id());
    w.I32(memberNumber);
    return Queue(w);
}

// ---- incoming ----

void RealtimeClient::Post(std::function<void()> event) { pending_.push_back(std::move(event)); }

// Leaves state_ alone, so callers set it themselves. The view serial restarts because ids need to
// be unique only within one room.
void RealtimeClient::ClearRoom() {
    room_ = RoomState{};
    views_.clear();
    nextViewSerial_ = 1;
}

void RealtimeClient::SetMaster(int number) {
    for (auto& m : room_.members) m.isMaster = m.number == number;
}

void RealtimeClient::UpdateMine() {
    for (auto& [id, v] : views_) v->isMine_ = InRoom() && v->record_.ownerNumber == room_.localNumber;
}

const std::string& RealtimeClient::RoomServerAddress() const { return impl_->roomAddress; }

// Reports an unreachable worker as if the server had refused the request, so listeners have one
// failure path per kind of request.
void RealtimeClient::RoomRequestFailed(int errorCode, const std::string& message) {
    engine::Log::Warning("RealtimeClient: " + message);
    impl_->CloseRoom();
    // JoinOrCreateRoom has no failure callback of its own and ends up as JoinFailed, together with
    // JoinRoom.
    MessageCode code = impl_->request == MessageCode::CreateRoom         ? MessageCode::CreateFailed
                       : impl_->request == MessageCode::JoinRandomRoom ? MessageCode::RandomJoinFailed
                                                                       : MessageCode::JoinFailed;
    Post([this, code, errorCode, message] {
        // Cleared before the listeners run, so that a callback can start the next join right away.
        requestPending_ = false;
        Emit([&](RealtimeListener& l) {
            if (code == MessageCode::JoinFailed) l.OnJoinRoomFailed(errorCode, message);
            else if (code == MessageCode::CreateFailed) l.OnCreateRoomFailed(errorCode, message);
            else l.OnJoinRandomFailed(errorCode, message);
        });
    });
}

// Opens the room's connection; the ticket goes out as soon as it is up.
void RealtimeClient::FollowRoom(const wire::RoomAddress& address) {
    auto& s = *impl_;
    // A newer hand-over replaces a room connection that is still open or being set up.
    s.CloseRoom();
    ENetAddress target{};
    // An empty host means the room runs on the same machine as the lobby, so the lobby's resolved
    // address is reused and only the port differs.
    if (address.host.empty()) target.host = s.peer->address.host;
    else if (enet_address_set_host(&target, address.host.c_str()) != 0)
        return RoomRequestFailed(static_cast<int>(wire::ErrorCode::RoomUnreachable),
                                 "unknown room host \"" + address.host + "\"");
    target.port = static_cast<enet_uint16>(address.port);
    s.roomPeer = enet_host_connect(s.host, &target, wire::ChannelCount, 0);
    if (!s.roomPeer) return RoomRequestFailed(static_cast<int>(wire::ErrorCode::RoomUnreachable), "no room connection");
    enet_peer_timeout(s.roomPeer, 1u << maxResends_, static_cast<enet_uint32>(disconnectTimeoutMs_),
                      static_cast<enet_uint32>(disconnectTimeoutMs_));
    // The placeholder stays if the address cannot be turned into text; roomAddress is informative
    // and not used for connecting.
    char ip[64] = "?";
    enet_address_get_host_ip(&target, ip, sizeof ip);
    s.roomAddress = std::string(ip) + ":" + std::to_string(address.port);
    s.roomTicket = address.ticket;
}

// Cases read their fields first and act only after done() accepts the message, so a damaged one
// changes nothing. Connection details change immediately, while whatever listeners can observe
// goes through Post and waits for Dispatch, which may be paused.
void RealtimeClient::Decode(const std::uint8_t* data, std::size_t size, bool fromRoom) {
    WireReader r(data, size);
    auto code = static_cast<MessageCode>(r.U8());
    auto malformed = [&](const std::string& why) {
        engine::Log::Warning("RealtimeClient: dropped malformed message from the room server (" + why + ")");
    };
    // The lobby's own messages come on its connection only, and a room's on the room's connection.
    using C = MessageCode;
    // Whatever is in neither of these two lists counts as a room message and is accepted on the
    // room's connection only.
    bool lobbyOnly = code == C::Welcome || code == C::LobbyJoined || code == C::RoomList || code == C::RoomAddress;
    bool either = code == C::Pong || code == C::RequestRefused || code == C::Refused || code == C::JoinFailed ||
                  code == C::CreateFailed || code == C::RandomJoinFailed;
    const char* misrouted = fromRoom && lobbyOnly                ? "lobby message on the room connection"
                            : !fromRoom && !lobbyOnly && !either ? "room message on the lobby connection"
                                                                 : nullptr;
    // Checks for a read fault, then for leftover bytes, then for the wrong connection. Leftover
    // bytes are refused because they show that the two ends disagree on the layout.
    auto done = [&]() {
        if (!r.Ok()) return malformed(r.Fault()), false;
        if (!r.AtEnd()) return malformed("trailing bytes"), false;
        if (misrouted) return malformed(misrouted), false;
        return true;
    };

    switch (code) {
    case MessageCode::RoomAddress: {
        auto address = wire::ReadRoomAddress(r);
        if (!done()) return;
        // requestPending_ stays true until the posted JoinedRoom event runs; testing roomEntered
        // as well covers that gap, so a second address cannot tear down a room just entered.
        if (!requestPending_ || impl_->roomEntered) {
            Warn("ignored a room address nothing asked for");
            return;
        }
        return FollowRoom(address);
    }
    case MessageCode::Welcome: {
        double serverTime = r.F64();
        if (!done()) return;
        // A first estimate that ignores the travel time of the message; the next Pong replaces it.
        serverOffset_ = serverTime - PacedSeconds();
        haveServerTime_ = true;
        // Makes a ping due at once, so the better estimate does not wait for the usual two
        // seconds.
        impl_->lastPing = -1e9;
        return Post([this] {
            // Disconnect may have been called between decoding and dispatching; a late welcome
            // must not revive the session.
            if (state_ != RealtimeState::Connecting) return;
            state_ = RealtimeState::Connected;
            Log("connected");
            // Queued before the listeners run, so the lobby join goes out ahead of a request they
            // make in the callback.
            if (autoJoinLobby_) {
                auto w = wire::Begin(MessageCode::JoinLobby);
                Queue(w);
            }
            Emit([](RealtimeListener& l) { l.OnConnectedToMaster(); });
        });
    }
    case MessageCode::Refused: {
        int errorCode = r.I32();
        std::string reason = r.String();
        if (!done()) return;
        // The lobby session continues; only the pending join or create fails.
        if (fromRoom) return RoomRequestFailed(static_cast<int>(wire::ErrorCode::RoomUnreachable),
                                               "the room's server refused the ticket: " + reason);
        // Just stored for later queries. The event for listeners comes from HandleDisconnect once
        // the connection closes.
        refusedReason_ = reason;
        refusedCode_ = errorCode;
        engine::Log::Warning("RealtimeClient: the room server refused the connection: " + reason + " (code " +
                             std::to_string(errorCode) + ")");
        return;
    }
    case MessageCode::RequestRefused: {
        int request = r.U8();
        int errorCode = r.I32();
        std::string reason = r.String();
        if (!done()) return;
        engine::Log::Warning("RealtimeClient: the room server refused request " + std::to_string(request) + ": " +
                             reason + " (code " + std::to_string(errorCode) + ")");
        return;
    }
    case MessageCode::Pong: {
        double sent = r.F64(), serverTime = r.F64();
        if (!done()) return;
        double now = SteadySeconds();
        double rtt = now - sent;
        // Written as a negated comparison so that a NaN from the wire is refused as well.
        if (!(rtt >= 0) || rtt > 60) return malformed("bad ping echo");
        // The reply left the server half a round trip ago.
        serverOffset_ = serverTime + rtt * pace_ / 2 - now * pace_;
        haveServerTime_ = true;
        // Adding one half rounds to the nearest millisecond: 0.0426 s becomes 43.1 and is cut to
        // 43.
        pingMs_ = static_cast<int>(rtt * 1000 + 0.5);
        return;
    }
    case MessageCode::LobbyJoined: {
        if (!done()) return;
        return Post([this] {
            // A reply that is dispatched after the client has entered a room is ignored, otherwise
            // it would pull the state back to the lobby.
            if (state_ != RealtimeState::Connected) return;
            state_ = RealtimeState::JoinedLobby;
            Emit([](RealtimeListener& l) { l.OnJoinedLobby(); });
        });
    }
    case MessageCode::RoomList: {
        std::uint32_t n = r.U32();
        std::vector<RealtimeRoomListing> rooms;
        // Failing the reader stops the loop below before it starts, so a bogus count costs neither
        // time nor memory.
        if (n > WireLimits::MaxElements) r.Fail("bad room count");
        for (std::uint32_t i = 0; i < n && r.Ok(); ++i) rooms.push_back(wire::ReadRoomListing(r));
        if (!done()) return;
        return Post([this, rooms = std::move(rooms)] {
            // Each message carries the whole list, so it replaces the old one instead of being
            // merged.
            lobbyRooms_ = rooms;
            Emit([](RealtimeListener& l) { l.OnRoomListUpdate(); });
        });
    }
    case MessageCode::JoinedRoom: {
        RoomState room;
        room.name = r.String();
        room.localNumber = r.I32();
        room.visible = r.Bool();
        room.open = r.Bool();
        room.maxPlayers = r.I32();
        room.lobbyKeys = wire::ReadStringList(r);
        std::uint32_t n = r.U32();
        if (n > WireLimits::MaxElements) r.Fail("bad member count");
        for (std::uint32_t i = 0; i < n && r.Ok(); ++i) room.members.push_back(wire::ReadMember(r));
        room.properties = r.Table();
        if (!done()) return;
        // Set now and not in the closure: from here on Queue sends renames to the room, and losing
        // this connection ends the session instead of failing a join.
        impl_->roomEntered = true;
        return Post([this, room = std::move(room)] {
            requestPending_ = false;
            // The connection may have ended while this event waited; the pending flag is cleared
            // in either case.
            if (!IsConnected()) return;
            room_ = room;
            views_.clear();
            nextViewSerial_ = 1;
            state_ = RealtimeState::InRoom;
            Emit([](RealtimeListener& l) { l.OnJoinedRoom(); });
        });
    }
    case MessageCode::JoinFailed:
    case MessageCode::CreateFailed:
    case MessageCode::RandomJoinFailed: {
        int errorCode = r.I32();
        std::string message = r.String();
        if (!done()) return;
        // Closing first makes Service ignore the worker's own disconnect, so the failure is not
        // reported twice.
        if (fromRoom) impl_->CloseRoom();
        return Post([this, code, errorCode, message] {
            requestPending_ = false;
            Emit([&](RealtimeListener& l) {
                if (code == MessageCode::JoinFailed) l.OnJoinRoomFailed(errorCode, message);
                else if (code == MessageCode::CreateFailed) l.OnCreateRoomFailed(errorCode, message);
                else l.OnJoinRandomFailed(errorCode, message);
            });
        });
    }
    case MessageCode::LeftRoom: {
        if (!done()) return;
        impl_->CloseRoom();
        return Post([this] {
            if (!InRoom()) return;
            ClearRoom();
            // The state becomes Connected and not JoinedLobby, because the LobbyJoined reply to
            // the request below is accepted only in that state.
            state_ = RealtimeState::Connected;
            if (autoJoinLobby_) {
                auto w = wire::Begin(MessageCode::JoinLobby);
                Queue(w);
            }
            Emit([](RealtimeListener& l) { l.OnLeftRoom(); });
        });
    }
    case MessageCode::MemberJoined:
    case MessageCode::MemberChanged: {
        auto member = wire::ReadMember(r);
        if (!done()) return;
        return Post([this, member, code] {
            if (!InRoom()) return;
            auto it = std::find_if(room_.members.begin(), room_.members.end(),
                                   [&](const RealtimeMember& m) { return m.number == member.number; });
            if (code == MessageCode::MemberChanged) {
                // A change for an unknown member is dropped, and a change that is applied raises
                // no event.
                if (it != room_.members.end()) *it = member;
                return;
            }
            if (it != room_.members.end()) return;
            // Keeps the list in ascending order of number: with members 1, 2 and 5, a new member 4
            // goes in front of 5, and a new 6 lands at the end.
            auto at = std::find_if(room_.members.begin(), room_.members.end(),
                                   [&](const RealtimeMember& m) { return m.number > member.number; });
            room_.members.insert(at, member);
            Emit([&](RealtimeListener& l) { l.OnMemberJoined(member); });
        });
    }
    case MessageCode::MemberLeft: {
        int number = r.I32();
        bool timedOut = r.Bool();
        if (!done()) return;
        return Post([this, number, timedOut] {
            if (!InRoom()) return;
            auto it = std::find_if(room_.members.begin(), room_.members.end(),
                                   [&](const RealtimeMember& m) { return m.number == number; });
            if (it == room_.members.end()) return;
            // Copied before the erase, because the listeners still receive the member's data.
            RealtimeMember member = *it;
            room_.members.erase(it);
            // Goes by the current owner, not the creator, so a view handed to someone else stays.
            // The views are gone before OnMemberLeft is called.
            if (autoCleanUp_)
                for (auto v = views_.begin(); v != views_.end();)
                    v = v->second->OwnerNumber() == number ? views_.erase(v) : std::next(v);
            Emit([&](RealtimeListener& l) { l.OnMemberLeft(member, timedOut); });
        });
    }
    case MessageCode::MasterChanged: {
        int number = r.I32();
        if (!done()) return;
        return Post([this, number] {
            if (!InRoom()) return;
            // An unknown number clears every master flag and raises no event.
            SetMaster(number);
            if (auto* m = FindMember(number)) {
                RealtimeMember copy = *m;
                Emit([&](RealtimeListener& l) { l.OnMasterClientSwitched(copy); });
            }
        });
    }
    case MessageCode::PropertiesChanged: {
        ValueTable changed = r.Table();
        // This client does not use the value, but it must be read, or done() would refuse the
        // message for trailing bytes.
        r.I32();
        if (!done()) return;
        return Post([this, changed = std::move(changed)] {
            if (!InRoom()) return;
            for (auto& [k, v] : changed.Entries()) {
                // A null value means that the key was removed. The listeners get the change table
                // with its nulls, so they can see removals too.
                if (v.IsNull()) room_.properties.Erase(k);
                else room_.properties.Set(k, v);
            }
            Emit([&](RealtimeListener& l) { l.OnRoomPropertiesChanged(changed); });
        });
    }
    case MessageCode::Instantiated: {
        auto record = wire::ReadInstantiation(r);
        if (!done()) return;
        return Post([this, record = std::move(record)] {
            if (!InRoom()) return;
            auto& slot = views_[record.viewId];
            // A view made by this client is already stored under the id, so the echo fills in and
            // confirms the same object that Instantiate returned.
            if (!slot) slot = std::make_shared<NetworkView>();
            // Holds the view through the callbacks: a listener may clear views_, which would leave
            // the slot reference dangling.
            std::shared_ptr<NetworkView> view = slot;
            view->record_ = record;
            view->confirmed_ = true;
            view->isMine_ = record.ownerNumber == room_.localNumber;
            Emit([&](RealtimeListener& l) { l.OnInstantiated(*view); });
        });
    }
    case MessageCode::RpcEvent: {
        RemoteCall call;
        call.viewId = r.I32();
        call.name = r.String();
        call.args = r.Values();
        call.senderNumber = r.I32();
        call.senderName = r.String();
        call.senderIsModerator = r.Bool();
        if (!done()) return;
        return Post([this, call = std::move(call)]() mutable {
            if (!InRoom()) return;
            // Looked up at dispatch time, when earlier queued Instantiated events have already
            // run. The listeners are called even if no view is found.
            call.view = FindView(call.viewId);
            Emit([&](RealtimeListener& l) { l.OnRemoteCall(call); });
        });
    }
    case MessageCode::StateEvent: {
        int viewId = r.I32();
        int sender = r.I32();
        auto bytes = r.ByteArray();
        if (!done()) return;
        stateItemsReceived.fetch_add(1, std::memory_order_relaxed);
        return Post([this, viewId, sender, bytes = std::move(bytes)] {
            auto view = FindView(viewId);
            // State for a view this client owns is skipped, so an item sent before an ownership
            // change cannot overwrite the local values.
            if (!InRoom() || !view || view->IsMine() || !view->deserialize) return;
            view->deserialize(bytes, sender);
        });
    }
    case MessageCode::OwnershipRequested: {
        int viewId = r.I32(), requester = r.I32();
        if (!done()) return;
        return Post([this, viewId, requester] {
            auto view = FindView(viewId);
            const RealtimeMember* m = FindMember(requester);
            if (!InRoom() || !view || !m) return;
            RealtimeMember copy = *m;
            Emit([&](RealtimeListener& l) { l.OnOwnershipRequested(*view, copy); });
        });
    }
    case MessageCode::OwnershipChanged: {
        int viewId = r.I32(), owner = r.I32(), previous = r.I32();
        if (!done()) return;
        return Post([this, viewId, owner, previous] {
            auto view = FindView(viewId);
            if (!InRoom() || !view) return;
            view->record_.ownerNumber = owner;
            // This also moves the duty of sending state, since Service serializes only views
            // marked as own.
            view->isMine_ = owner == room_.localNumber;
            Emit([&](RealtimeListener& l) { l.OnOwnershipTransferred(*view, previous); });
        });
    }
    default: return malformed(r.Ok() ? "unknown message code " + std::to_string(static_cast<int>(code)) : r.Fault());
    }
}

// The circumstances are captured now, because state_ may have changed by the time the closure
// runs. A requested end raises OnDisconnected, a failed attempt OnConnectFailed, and a lost
// session OnConnectionLost followed by OnDisconnected.
void RealtimeClient::HandleDisconnect(std::uint32_t data) {
    bool wasConnecting = state_ == RealtimeState::Connecting;
    bool asked = state_ == RealtimeState::Disconnecting;
    impl_->transportUp = false;
    DisconnectCause cause = DisconnectCause::Other;
    // ENet reports a timeout with the value 0, whereas a deliberate disconnect carries the value
    // chosen by the other end.
    if (data == 0) cause = DisconnectCause::ClientTimeout;
    Post([this, wasConnecting, asked, cause] {
        state_ = RealtimeState::Disconnected;
        requestPending_ = false;
        ClearRoom();
        if (asked) {
            Log("disconnected");
            Emit([](RealtimeListener& l) { l.OnDisconnected(); });
        } else if (wasConnecting) {
            Log(std::string("connect failed: ") + ToString(cause));
            Emit([cause](RealtimeListener& l) { l.OnConnectFailed(cause); });
        } else {
            Log(std::string("connection lost: ") + ToString(cause));
            Emit([cause](RealtimeListener& l) { l.OnConnectionLost(cause); });
            Emit([](RealtimeListener& l) { l.OnDisconnected(); });
        }
    });
}

void RealtimeClient::Dispatch() {
    // A callback may lead back into Service. Without this guard, later events would run in the
    // middle of the current one.
    if (dispatching_) return;
    dispatching_ = true;
    auto alive = alive_;
    // The pause flag is read before each event, so a listener can pause from a callback and the
    // remaining events wait in order.
    while (!paused_ && !pending_.empty()) {
        auto event = std::move(pending_.front());
        // Removed before it runs, because the event may add to pending_ or clear it.
        pending_.pop_front();
        event();
        // The client is gone, dispatching_ included, so nothing may be reset here.
        if (!*alive) return;
    }
    dispatching_ = false;
}

// The order matters: incoming traffic first, so that state and timers are current, then outgoing
// messages, and the listeners last.
void RealtimeClient::Service() {
    auto& s = *impl_;
    auto alive = alive_;
    // The host cannot be destroyed inside the loop that polls it, so the cases only ask for it and
    // the teardown follows afterwards.
    bool destroyHost = false;
    if (s.host) {
        ENetEvent ev;
        int result;
        // A timeout of 0 polls without blocking the frame.
        while (!destroyHost && (result = enet_host_service(s.host, &ev, 0)) > 0) {
            bool fromRoom = ev.peer == s.roomPeer && s.roomPeer;
            if (ev.peer != s.peer && !fromRoom) {
                // A room connection already closed: nothing it says matters any more.
                if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
                continue;
            }
            switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                RawPacket p;
                p.room = fromRoom;
                if (fromRoom) {
                    s.roomUp = true;
                    // The ticket has to be the first message on the room's connection, so it skips
                    // the outbox and the send rate.
                    auto w = wire::Begin(MessageCode::EnterRoom);
                    wire::WriteTicket(w, s.roomTicket);
                    p.bytes = w.Take();
                } else {
                    s.transportUp = true;
                    // Hello opens the lobby session and likewise skips the outbox. The fields are
                    // written in wire order and must keep it.
                    auto w = wire::Begin(MessageCode::Hello);
                    w.String(version_);
                    w.String(regionCode_);
                    w.String(playerName_);
                    wire::Write(w, auth_);
                    w.I32(disconnectTimeoutMs_);
                    w.I32(maxResends_);
                    p.bytes = w.Take();
                }
                s.Out(std::move(p));
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                bool reliable = ev.channelID == wire::ReliableChannel;
                if (s.shimActive) {
                    if (!s.Lose(reliable)) {
                        RawPacket p;
                        // The bytes are copied because the ENet packet is destroyed below, long
                        // before the delayed copy is decoded.
                        p.bytes.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                        p.reliable = reliable;
                        p.room = fromRoom;
                        p.releaseAt = s.Release(s.lastInRelease);
                        s.inDelay.push_back(std::move(p));
                    }
                } else {
                    Decode(ev.packet->data, ev.packet->dataLength, fromRoom);
                }
                enet_packet_destroy(ev.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                // Delayed packets arrived before the disconnect, so they are decoded now and their
                // events come ahead of the one that ends the session.
                for (auto& p : s.inDelay) Decode(p.bytes.data(), p.bytes.size(), p.room);
                s.inDelay.clear();
                if (fromRoom) {
                    bool entered = s.roomEntered;
                    // ENet has already released this peer, so the pointer is cleared first to stop
                    // CloseRoom from disconnecting it again.
                    s.roomPeer = nullptr;
                    s.CloseRoom();
                    // The worker was never entered, so only the join failed; the lobby connection
                    // stays and the client can try another room.
                    if (!entered) {
                        if (requestPending_)
                            RoomRequestFailed(static_cast<int>(wire::ErrorCode::RoomUnreachable),
                                              "The room's server cannot be reached.");
                        break;
                    }
                    // Losing the room is losing the session, as it always was with one connection.
                    enet_peer_disconnect_now(s.peer, 0);
                    // The value 0 makes listeners see ClientTimeout as the cause.
                    HandleDisconnect(0);
                    destroyHost = true;
                    break;
                }
                HandleDisconnect(ev.data);
                destroyHost = true;
                break;
            case ENET_EVENT_TYPE_NONE: break;
            }
        }
    }
    if (destroyHost) s.Destroy();
    if (s.host && state_ == RealtimeState::Disconnecting && SteadySeconds() > s.disconnectDeadline) {
        // The server never confirmed; the connection is over all the same.
        enet_peer_reset(s.peer);
        s.Destroy();
        // The state is still Disconnecting, so listeners get a plain OnDisconnected and the cause
        // derived from this value is not shown to them.
        HandleDisconnect(1);
    }

    double real = SteadySeconds();
    // Release times never decrease within a line, so looking at the front packet is enough.
    while (!s.inDelay.empty() && s.inDelay.front().releaseAt <= real) {
        auto p = std::move(s.inDelay.front());
        s.inDelay.pop_front();
        Decode(p.bytes.data(), p.bytes.size(), p.room);
    }

    if (s.host && s.transportUp) {
        // Send and serialization rates follow the engine's clock, while pings and the shim use
        // real, the steady clock.
        double now = ClockSeconds();
        // Frame times are sums of 1/60 s; without the slack a fifth of a second that is twelve frames
        // reads as a hair less, and the rate falls to one in thirteen frames.
        constexpr double slack = 1e-6;
        if (InRoom() && now - s.lastSerialize >= 1.0 / serializationRate_ - slack) {
            s.lastSerialize = now;
            for (auto& [id, v] : views_) {
                // An unconfirmed view is left out because the server has not yet acknowledged its
                // id.
                if (!v->isMine_ || !v->confirmed_ || !v->serialize || v->synchronization == NetworkView::Synchronization::Off)
                    continue;
                std::vector<std::uint8_t> bytes;
                v->serialize(bytes);
                // The serialize callback is foreign code and may have destroyed the client, views_
                // included.
                if (!*alive) return;
                // A callback that writes nothing skips this tick, for instance because nothing has
                // changed.
                if (bytes.empty()) continue;
                auto w = wire::Begin(MessageCode::State);
                w.I32(id);
                w.ByteArray(bytes);
                // Sent unreliably: an item that gets lost is replaced by a newer one at a later
                // tick.
                Queue(w, false);
                stateItemsSent.fetch_add(1, std::memory_order_relaxed);
            }
        }
        if (IsConnected() && real - s.lastPing >= 2.0) {
            s.lastPing = real;
            auto w = wire::Begin(MessageCode::Ping);
            w.F64(real);
            RawPacket p;
            p.bytes = w.Take();
            // In a room the ping measures the room's path, and rides on traffic that flows anyway.
            p.room = s.roomEntered && s.roomUp;
            // Bypasses the outbox, because waiting for the send tick would count as part of the
            // measured round trip.
            s.Out(std::move(p));
        }
        // At 20 sends per second the outbox is emptied every 0.05 s; while Connecting it is
        // emptied on every call.
        if (now - s.lastSend >= 1.0 / sendRate_ - slack || state_ == RealtimeState::Connecting) {
            s.lastSend = now;
            for (auto& p : s.outbox) s.Out(std::move(p));
            s.outbox.clear();
        }
        while (!s.outDelay.empty() && s.outDelay.front().releaseAt <= real) {
            s.Transmit(s.outDelay.front());
            s.outDelay.pop_front();
        }
        // Puts the queued packets on the wire in this frame instead of at the next poll.
        enet_host_flush(s.host);
    }
    // Has to come last: an event may destroy the client, and nothing after this point touches its
    // members.
    Dispatch();
}

} // namespace zv::platform
