#pragma once

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/realtime/RealtimeProtocol.h"

namespace zv::roomserver {

using platform::RealtimeValue;
using platform::ValueTable;
using platform::WireReader;
using platform::WireWriter;
namespace wire = platform::wire;
using wire::MessageCode;

using Clock = std::chrono::steady_clock;
// Rooms and lobbies are kept apart by (region, version).
using PoolKey = std::pair<std::string, std::string>;

struct Room;

// One connection, to the lobby or to a worker, and what the server knows of its client.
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
    // Authentication values a member sent on its room connection are numbered there; the lobby
    // settles each in turn, and until the last is settled the worker never grants a mark.
    std::uint32_t authSent = 0;
    std::uint32_t authSettled = 0;
    // Counts the lobby's changes of values; an account check started for an earlier one is stale.
    std::uint64_t authChanges = 0;
    bool inLobby = false;
    // The worker the lobby last handed this client to.
    int worker = -1;
    Room* room = nullptr;
    std::int32_t number = 0;
    int timeoutMs = 0;
    int maxResends = 5;
    // Where the endpoint keeps a connection alive itself, the next turn of its ping and the period
    // of its turns; a zero period leaves pinging to ENet.
    Clock::time_point pingAt;
    Clock::duration pingEvery{};
};

inline const std::string& PeerLabel(const Peer& p) { return p.label; }

// One key for a room across the lobby and its worker: region, version and name.
inline std::string RoomKey(const PoolKey& pool, const std::string& name) {
    return pool.first + '\n' + pool.second + '\n' + name;
}

} // namespace zv::roomserver
