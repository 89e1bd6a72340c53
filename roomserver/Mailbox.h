#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "roomserver/Peer.h"

namespace zv::roomserver {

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

} // namespace zv::roomserver
