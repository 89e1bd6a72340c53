#include "roomserver/RoomServer.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "platform/realtime/RealtimeProtocol.h"

namespace zv::roomserver {

using platform::RealtimeValue;
using platform::ValueTable;
using platform::WireReader;
using platform::WireWriter;
namespace wire = platform::wire;
using wire::MessageCode;

namespace {

struct Room;

struct Peer {
    ENetPeer* peer = nullptr;
    std::uint32_t id = 0;
    bool greeted = false;
    std::string version;
    std::string region;
    std::string name;
    wire::AuthValues auth;
    bool moderator = false;
    bool inLobby = false;
    Room* room = nullptr;
    std::int32_t number = 0;
};

struct View {
    wire::InstantiationRecord record;
    std::string creatorName;
    wire::AuthValues creatorAuth;
};

using PoolKey = std::pair<std::string, std::string>;

struct Room {
    std::string name;
    PoolKey pool;
    wire::RoomOptions options;
    ValueTable properties;
    // Ordered by member number, which is the service order.
    std::map<std::int32_t, Peer*> members;
    std::int32_t nextNumber = 1;
    std::int32_t master = 0;
    // Instantiations in their original order.
    std::vector<View> views;
    std::uint64_t sequence = 0;

    View* FindView(std::int32_t id) {
        for (auto& v : views)
            if (v.record.viewId == id) return &v;
        return nullptr;
    }
};

std::string PeerLabel(const Peer& p) { return "#" + std::to_string(p.id); }

} // namespace

struct RoomServer::Impl {
    RoomServerConfig config;
    ENetHost* host = nullptr;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::unordered_map<ENetPeer*, std::unique_ptr<Peer>> peers;
    std::map<std::string, std::unique_ptr<Room>> rooms;  // key: pool region + '\n' + version + '\n' + name
    std::uint64_t roomSequence = 0;
    std::uint32_t nextPeerId = 1;
    std::map<PoolKey, bool> lobbyDirty;
    std::chrono::steady_clock::time_point lastRoomList;
    std::mt19937 random{std::random_device{}()};
    mutable std::mutex statsMutex;
    RoomServerStats stats;

    double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }

    static std::string RoomKey(const PoolKey& pool, const std::string& name) {
        return pool.first + '\n' + pool.second + '\n' + name;
    }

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

    void SendToRoom(Room& room, WireWriter& w, const Peer* except = nullptr, bool reliable = true) {
        if (!w.Ok()) {
            engine::Log::Error("Room server: refused to relay an oversized message in room '" + room.name + "'");
            return;
        }
        auto& b = w.Buffer();
        ENetPacket* packet = nullptr;
        for (auto& [n, m] : room.members) {
            if (m == except) continue;
            // One packet shared by every receiver; ENet frees it after the last send.
            if (!packet) packet = enet_packet_create(b.data(), b.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
            enet_peer_send(m->peer, reliable ? wire::ReliableChannel : wire::StreamChannel, packet);
            CountRelayed();
        }
        if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
    }

    void CountRelayed() {
        std::lock_guard lock(statsMutex);
        stats.relayedMessages++;
    }

    void SendError(Peer& p, MessageCode code, wire::ErrorCode error, const std::string& message) {
        auto w = wire::Begin(code);
        w.I32(static_cast<std::int32_t>(error));
        w.String(message);
        Send(p, w);
    }

    // ---- rooms and lobby ----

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

    std::vector<Room*> PoolRooms(const PoolKey& pool) {
        std::vector<Room*> out;
        for (auto& [k, r] : rooms)
            if (r->pool == pool) out.push_back(r.get());
        std::sort(out.begin(), out.end(), [](Room* a, Room* b) { return a->sequence < b->sequence; });
        return out;
    }

    void SendRoomList(Peer& p) {
        auto w = wire::Begin(MessageCode::RoomList);
        std::vector<Room*> visible;
        for (Room* r : PoolRooms({p.region, p.version}))
            if (r->options.visible) visible.push_back(r);
        w.U32(static_cast<std::uint32_t>(visible.size()));
        for (Room* r : visible) wire::Write(w, Listing(*r));
        Send(p, w);
    }

    void MarkLobbyDirty(const PoolKey& pool) { lobbyDirty[pool] = true; }

    void FlushRoomLists() {
        auto now = std::chrono::steady_clock::now();
        if (lobbyDirty.empty() || now - lastRoomList < std::chrono::milliseconds(config.roomListIntervalMs)) return;
        lastRoomList = now;
        for (auto& [pool, dirty] : lobbyDirty) {
            if (!dirty) continue;
            for (auto& [ep, p] : peers)
                if (p->inLobby && p->region == pool.first && p->version == pool.second) SendRoomList(*p);
        }
        lobbyDirty.clear();
    }

    bool IsModerator(const wire::AuthValues& auth) const {
        for (auto& entry : config.moderators) {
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

    wire::Member MemberOf(const Room& room, const Peer& p) const {
        return {p.number, p.name, room.master == p.number, p.moderator};
    }

    void JoinPeer(Peer& p, Room& room) {
        p.inLobby = false;
        p.room = &room;
        p.number = room.nextNumber++;
        room.members[p.number] = &p;
        if (room.master == 0) room.master = p.number;

        // The joiner hears, before any new traffic: the room, the whole table, the cached instantiations.
        auto joined = wire::Begin(MessageCode::JoinedRoom);
        joined.String(room.name);
        joined.I32(p.number);
        joined.Bool(room.options.visible);
        joined.Bool(room.options.open);
        joined.I32(room.options.maxPlayers);
        wire::Write(joined, room.options.lobbyKeys);
        joined.U32(static_cast<std::uint32_t>(room.members.size()));
        for (auto& [n, m] : room.members) wire::Write(joined, MemberOf(room, *m));
        joined.Table(room.properties);
        Send(p, joined);

        auto props = wire::Begin(MessageCode::PropertiesChanged);
        props.Table(room.properties);
        props.I32(0);
        Send(p, props);

        for (auto& v : room.views) {
            auto inst = wire::Begin(MessageCode::Instantiated);
            wire::Write(inst, v.record);
            Send(p, inst);
        }

        auto announce = wire::Begin(MessageCode::MemberJoined);
        wire::Write(announce, MemberOf(room, p));
        SendToRoom(room, announce, &p);
        MarkLobbyDirty(room.pool);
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

    std::string GenerateName(const PoolKey& pool) {
        for (;;) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "room-%08x", static_cast<unsigned>(random()));
            if (!rooms.count(RoomKey(pool, buf))) return buf;
        }
    }

    void CreateRoom(Peer& p, std::string name, wire::RoomOptions options) {
        PoolKey pool{p.region, p.version};
        if (name.empty()) name = GenerateName(pool);
        if (name.size() > 128) {
            SendError(p, MessageCode::CreateFailed, wire::ErrorCode::NotAllowed, "Room name is too long.");
            return;
        }
        if (rooms.count(RoomKey(pool, name))) {
            SendError(p, MessageCode::CreateFailed, wire::ErrorCode::NameTaken, "A room with that name already exists.");
            return;
        }
        auto room = std::make_unique<Room>();
        room->name = name;
        room->pool = pool;
        room->options = std::move(options);
        for (auto& [k, v] : room->options.initialProperties.Entries())
            if (!v.IsNull()) room->properties.Set(k, v);
        room->options.initialProperties = {};
        room->sequence = ++roomSequence;
        Room& r = *room;
        rooms[RoomKey(pool, name)] = std::move(room);
        engine::Log::Info("Room '" + name + "' created in " + pool.first + "/" + pool.second + " by " + PeerLabel(p));
        UpdateRoomCount();
        JoinPeer(p, r);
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
            PoolKey pool = room->pool;
            rooms.erase(RoomKey(pool, room->name));
            UpdateRoomCount();
            MarkLobbyDirty(pool);
            return;
        }
        if (!room->options.keepCachedEventsOfLeft)
            room->views.erase(std::remove_if(room->views.begin(), room->views.end(),
                                             [&](const View& v) { return v.record.creatorNumber == number; }),
                              room->views.end());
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
        MarkLobbyDirty(room->pool);
    }

    void UpdateRoomCount() {
        std::lock_guard lock(statsMutex);
        stats.rooms = rooms.size();
        stats.connections = peers.size();
    }

    // ---- messages ----

    void Malformed(Peer& p, const std::string& why) {
        engine::Log::Warning("Room server: dropped malformed message from " + PeerLabel(p) + " (" + why + ")");
        std::lock_guard lock(statsMutex);
        stats.malformedDropped++;
    }

    void ApplyTimeout(Peer& p, std::int32_t timeoutMs, std::int32_t maxResends) {
        if (timeoutMs < 500 || timeoutMs > 600000 || maxResends < 1 || maxResends > 30) {
            Malformed(p, "timeout out of range");
            return;
        }
        enet_peer_timeout(p.peer, 1u << std::min(maxResends, 30), static_cast<enet_uint32>(timeoutMs),
                          static_cast<enet_uint32>(timeoutMs));
    }

    void Handle(Peer& p, const std::uint8_t* data, std::size_t size, std::uint8_t channel) {
        if (size > platform::WireLimits::MaxMessageBytes) return Malformed(p, "message too large");
        WireReader r(data, size);
        auto code = static_cast<MessageCode>(r.U8());
        if (!r.Ok()) return Malformed(p, "empty message");
        if (!p.greeted && code != MessageCode::Hello) return Malformed(p, "message before hello");
        if (channel == wire::StreamChannel && code != MessageCode::State) return Malformed(p, "wrong channel");

        // Each case reads everything first and acts only when the whole message was sound.
        switch (code) {
        case MessageCode::Hello: {
            std::string version = r.String(), region = r.String(), name = r.String();
            auto auth = wire::ReadAuth(r);
            std::int32_t timeoutMs = r.I32(), maxResends = r.I32();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (p.greeted) return Malformed(p, "second hello");
            bool served = std::find(config.regions.begin(), config.regions.end(), region) != config.regions.end();
            if (!served || version.empty() || version.size() > 64) {
                auto w = wire::Begin(MessageCode::Refused);
                w.String(!served ? "Region " + region + " is not served here." : "Bad version.");
                Send(p, w);
                enet_peer_disconnect_later(p.peer, static_cast<enet_uint32>(wire::DisconnectReason::Refused));
                return;
            }
            p.greeted = true;
            p.version = version;
            p.region = region;
            p.name = name;
            p.auth = std::move(auth);
            p.moderator = IsModerator(p.auth);
            ApplyTimeout(p, timeoutMs, maxResends);
            auto w = wire::Begin(MessageCode::Welcome);
            w.F64(Now());
            Send(p, w);
            return;
        }
        case MessageCode::SetName: {
            std::string name = r.String();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
            p.name = name;
            return BroadcastMemberChanged(p);
        }
        case MessageCode::SetAuth: {
            auto auth = wire::ReadAuth(r);
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
            p.auth = std::move(auth);
            p.moderator = IsModerator(p.auth);
            return BroadcastMemberChanged(p);
        }
        case MessageCode::SetTimeout: {
            std::int32_t timeoutMs = r.I32(), maxResends = r.I32();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
            return ApplyTimeout(p, timeoutMs, maxResends);
        }
        case MessageCode::JoinLobby: {
            if (!r.AtEnd()) return Malformed(p, "trailing bytes");
            if (p.room) return;
            p.inLobby = true;
            auto w = wire::Begin(MessageCode::LobbyJoined);
            Send(p, w);
            return SendRoomList(p);
        }
        case MessageCode::LeaveLobby:
            p.inLobby = false;
            return;
        case MessageCode::CreateRoom: {
            bool hasName = r.Bool();
            std::string name = r.String();
            auto options = wire::ReadRoomOptions(r);
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (p.room) return SendError(p, MessageCode::CreateFailed, wire::ErrorCode::NotAllowed, "Already in a room.");
            return CreateRoom(p, hasName ? name : "", std::move(options));
        }
        case MessageCode::JoinRoom:
        case MessageCode::JoinOrCreateRoom: {
            std::string name = r.String();
            wire::RoomOptions options;
            if (code == MessageCode::JoinOrCreateRoom) options = wire::ReadRoomOptions(r);
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (p.room) return SendError(p, MessageCode::JoinFailed, wire::ErrorCode::NotAllowed, "Already in a room.");
            auto it = rooms.find(RoomKey({p.region, p.version}, name));
            if (it == rooms.end()) {
                if (code == MessageCode::JoinOrCreateRoom && !name.empty()) return CreateRoom(p, name, std::move(options));
                return SendError(p, MessageCode::JoinFailed, wire::ErrorCode::RoomMissing, "Room does not exist.");
            }
            if (CheckJoinable(p, *it->second, MessageCode::JoinFailed)) JoinPeer(p, *it->second);
            return;
        }
        case MessageCode::JoinRandomRoom: {
            ValueTable expected = r.Table();
            std::int32_t maxPlayers = r.I32();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
            if (p.room)
                return SendError(p, MessageCode::RandomJoinFailed, wire::ErrorCode::NotAllowed, "Already in a room.");
            for (Room* room : PoolRooms({p.region, p.version})) {
                auto& o = room->options;
                if (!o.visible || !o.open) continue;
                if (o.maxPlayers > 0 && static_cast<std::int32_t>(room->members.size()) >= o.maxPlayers) continue;
                if (maxPlayers > 0 && o.maxPlayers != maxPlayers) continue;
                bool matches = true;
                for (auto& [k, v] : expected.Entries()) {
                    bool listed = std::find(o.lobbyKeys.begin(), o.lobbyKeys.end(), k) != o.lobbyKeys.end();
                    auto* have = room->properties.Find(k);
                    if (!listed || !have || *have != v) {
                        matches = false;
                        break;
                    }
                }
                if (matches) return JoinPeer(p, *room);
            }
            return SendError(p, MessageCode::RandomJoinFailed, wire::ErrorCode::NoMatch, "No open room matches.");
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
            if (hasExpected)
                for (auto& [k, v] : expected.Entries()) {
                    auto* have = room.properties.Find(k);
                    // A refused check-and-set changes nothing and is reported to no one.
                    if (!have || *have != v) return;
                }
            for (auto& [k, v] : props.Entries()) {
                if (v.IsNull()) room.properties.Erase(k);
                else room.properties.Set(k, v);
            }
            auto w = wire::Begin(MessageCode::PropertiesChanged);
            w.Table(props);
            w.I32(p.number);
            SendToRoom(room, w);
            for (auto& [k, v] : props.Entries())
                if (std::find(room.options.lobbyKeys.begin(), room.options.lobbyKeys.end(), k) !=
                    room.options.lobbyKeys.end())
                    MarkLobbyDirty(room.pool);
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
            room.views.push_back({record, p.name, p.auth});
            auto w = wire::Begin(MessageCode::Instantiated);
            wire::Write(w, record);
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
        case MessageCode::Ping: {
            double clientTime = r.F64();
            if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
            auto w = wire::Begin(MessageCode::Pong);
            w.F64(clientTime);
            w.F64(Now());
            return Send(p, w);
        }
        default: return Malformed(p, "unknown message code " + std::to_string(static_cast<int>(code)));
        }
    }

    void ChangeOwner(Room& room, View& v, std::int32_t newOwner) {
        std::int32_t previous = v.record.ownerNumber;
        v.record.ownerNumber = newOwner;
        auto w = wire::Begin(MessageCode::OwnershipChanged);
        w.I32(v.record.viewId);
        w.I32(newOwner);
        w.I32(previous);
        SendToRoom(room, w);
    }

    void BroadcastMemberChanged(Peer& p) {
        if (!p.room) return;
        auto w = wire::Begin(MessageCode::MemberChanged);
        wire::Write(w, MemberOf(*p.room, p));
        SendToRoom(*p.room, w, &p);
    }

    void Disconnected(ENetPeer* ep, bool timedOut) {
        auto it = peers.find(ep);
        if (it == peers.end()) return;
        Peer& p = *it->second;
        engine::Log::Info("Connection " + PeerLabel(p) + " closed" + (timedOut ? " (timed out)" : ""));
        RemoveFromRoom(p, timedOut);
        peers.erase(it);
        UpdateRoomCount();
    }
};

RoomServer::RoomServer() : impl_(std::make_unique<Impl>()) {}

RoomServer::~RoomServer() { Stop(); }

bool RoomServer::Start(const RoomServerConfig& config) {
    if (impl_->host) return true;
    impl_->config = config;
    enet_initialize();
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, config.host.c_str()) != 0) {
        engine::Log::Error("Room server: bad listen address " + config.host);
        return false;
    }
    address.port = static_cast<enet_uint16>(config.port);
    impl_->host = enet_host_create(&address, static_cast<std::size_t>(config.maxPeers), wire::ChannelCount, 0, 0);
    if (!impl_->host) {
        engine::Log::Error("Room server: cannot listen on " + config.host + ":" + std::to_string(config.port));
        return false;
    }
    impl_->host->checksum = enet_crc32;
    impl_->start = std::chrono::steady_clock::now();
    if (!config.portFile.empty()) {
        std::ofstream out(config.portFile);
        out << Port() << "\n";
    }
    engine::Log::Info("Room server listening on " + config.host + ":" + std::to_string(Port()));
    return true;
}

int RoomServer::Port() const {
    if (!impl_->host) return 0;
    ENetAddress bound{};
    if (enet_socket_get_address(impl_->host->socket, &bound) != 0) return impl_->host->address.port;
    return bound.port;
}

void RoomServer::Service(int timeoutMs) {
    auto& s = *impl_;
    if (!s.host) return;
    ENetEvent event;
    int result = enet_host_service(s.host, &event, static_cast<enet_uint32>(std::max(0, timeoutMs)));
    while (result > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            auto p = std::make_unique<Peer>();
            p->peer = event.peer;
            p->id = s.nextPeerId++;
            char ip[64] = "?";
            enet_address_get_host_ip(&event.peer->address, ip, sizeof ip);
            engine::Log::Info("Connection " + PeerLabel(*p) + " from " + ip + ":" + std::to_string(event.peer->address.port));
            enet_peer_timeout(event.peer, 32, static_cast<enet_uint32>(s.config.defaultTimeoutMs),
                              static_cast<enet_uint32>(s.config.defaultTimeoutMs));
            s.peers[event.peer] = std::move(p);
            s.UpdateRoomCount();
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            auto it = s.peers.find(event.peer);
            if (it != s.peers.end()) s.Handle(*it->second, event.packet->data, event.packet->dataLength, event.channelID);
            enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            // A client that leaves says so with data 1; anything else is a lost connection.
            s.Disconnected(event.peer, event.data != 1);
            break;
        case ENET_EVENT_TYPE_NONE: break;
        }
        result = enet_host_check_events(s.host, &event);
    }
    s.FlushRoomLists();
    // Everything queued this tick leaves in one datagram per peer.
    enet_host_flush(s.host);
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
    if (!s.host) return;
    for (auto& [ep, p] : s.peers) enet_peer_disconnect(ep, static_cast<enet_uint32>(wire::DisconnectReason::ShuttingDown));
    enet_host_flush(s.host);
    s.peers.clear();
    s.rooms.clear();
    enet_host_destroy(s.host);
    s.host = nullptr;
    engine::Log::Info("Room server stopped");
}

double RoomServer::ServerTime() const { return impl_->Now(); }

RoomServerStats RoomServer::Stats() const {
    std::lock_guard lock(impl_->statsMutex);
    return impl_->stats;
}

} // namespace zv::roomserver
