#pragma once

// What the room-service benchmarks' raw members share. A raw member is a bare ENet connection that
// speaks the room service's wire protocol itself, without the game's client, so that thousands of
// them fit in a few threads; like the game's client it joins through the lobby and follows the
// lobby's hand-over to the worker that holds its room.

#include <enet/enet.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/realtime/RealtimeProtocol.h"
#include "platform/realtime/RealtimeValue.h"

namespace zv::bench {

using Clock = std::chrono::steady_clock;
using platform::RealtimeValue;
using platform::WireReader;
using platform::WireWriter;
namespace wire = platform::wire;
using wire::MessageCode;

// Nanoseconds on the machine's one monotonic clock, which every process on it reads alike, so a
// stamp written by one member can be compared with another's receipt time.
inline std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// A host for `peers` connections on the loopback address `ip`.
inline ENetHost* CreateHostOn(const std::string& ip, std::size_t peers) {
    ENetAddress local{};
    enet_address_set_host_ip(&local, ip.c_str());
    ENetHost* host = enet_host_create(&local, peers, wire::ChannelCount, 0, 0);
    // The server drops datagrams that carry no checksum.
    if (host) host->checksum = enet_crc32;
    return host;
}

// One client thread's host for `peers` connections, on a loopback address of the thread's own: the
// server admits only a few connections from one address that have not said hello yet.
inline ENetHost* CreateMemberHost(int thread, std::size_t peers) {
    return CreateHostOn("127.0.0." + std::to_string(10 + thread), peers);
}

// One member's own host, for its lobby and its room connection, on a loopback address no other
// member uses (127.2.0.1 on, for up to 64,000 members), as every player's device has one of its own.
inline ENetHost* CreateOwnAddressHost(int member) {
    return CreateHostOn("127.2." + std::to_string(member / 250) + "." + std::to_string(member % 250 + 1), 2);
}

inline void SendReliable(ENetPeer* to, const WireWriter& w) {
    ENetPacket* packet = enet_packet_create(w.Buffer().data(), w.Buffer().size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(to, wire::ReliableChannel, packet) != 0) enet_packet_destroy(packet);
}

// Hands `onEvent` every event the host has, after waiting up to `timeoutMs` for the first.
template <class OnEvent>
void ServiceEvents(ENetHost* host, int timeoutMs, OnEvent&& onEvent) {
    ENetEvent event;
    int result = enet_host_service(host, &event, static_cast<enet_uint32>(timeoutMs));
    while (result > 0) {
        onEvent(event);
        result = enet_host_check_events(host, &event);
    }
}

// The first message on a member's lobby connection.
inline WireWriter Hello(const std::string& version, const std::string& name) {
    auto w = wire::Begin(MessageCode::Hello);
    w.String(version);
    w.String("eu");
    w.String(name);
    wire::Write(w, wire::AuthValues{});
    w.I32(10000);
    w.I32(5);
    return w;
}

inline WireWriter JoinOrCreate(const std::string& room, const wire::RoomOptions& options) {
    auto w = wire::Begin(MessageCode::JoinOrCreateRoom);
    w.String(room);
    wire::Write(w, options);
    return w;
}

// The connection to the worker a RoomAddress message names, on the server's host; its data is the
// member's. Null when none could be opened.
inline ENetPeer* ConnectToRoom(ENetHost* host, ENetAddress server, const wire::RoomAddress& address,
                               void* member) {
    server.port = static_cast<enet_uint16>(address.port);
    ENetPeer* peer = enet_host_connect(host, &server, wire::ChannelCount, 0);
    if (peer) peer->data = member;
    return peer;
}

// The first message on the room's connection: the ticket the lobby handed over.
inline WireWriter EnterRoom(std::uint64_t ticket) {
    auto w = wire::Begin(MessageCode::EnterRoom);
    wire::WriteTicket(w, ticket);
    return w;
}

} // namespace zv::bench
