#pragma once

#include <unistd.h>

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
    // The last authentication values from the room connection that this identity settles.
    std::uint32_t authVersion = 0;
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

// Worker to lobby: a room's listing changed or the room ended, a member renamed itself or sent new
// authentication values.
struct LobbyMail {
    enum class Kind { Listing, Ended, Renamed, Auth } kind = Kind::Listing;
    int worker = 0;
    std::string key;
    PoolKey pool;
    wire::RoomListing listing;
    bool visible = true;
    std::uint64_t sequence = 0;
    std::uint32_t lobbyId = 0;
    std::string name;
    wire::AuthValues auth;
    std::uint32_t authVersion = 0;
};

// A queue between two threads: one lock per drain, never one per relayed message. The first item
// into an empty box wakes its reader, which sleeps until then when it has nothing else to do.
template <class T>
class Mailbox {
public:
    // An eventfd the reader waits on.
    void WakeWith(int fd) { wakeFd_ = fd; }

    void Post(T item) {
        bool wasEmpty;
        {
            std::lock_guard lock(mutex_);
            wasEmpty = items_.empty();
            items_.push_back(std::move(item));
        }
        if (wasEmpty) Wake();
    }
    void Post(std::vector<T>& items) {
        if (items.empty()) return;
        bool wasEmpty;
        {
            std::lock_guard lock(mutex_);
            wasEmpty = items_.empty();
            for (auto& item : items) items_.push_back(std::move(item));
        }
        items.clear();
        if (wasEmpty) Wake();
    }
    std::vector<T> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(items_, {});
    }

private:
    void Wake() const {
        if (wakeFd_ < 0) return;
        std::uint64_t one = 1;
        // A full counter already wakes the reader, so a failed write loses nothing.
        [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
    }

    int wakeFd_ = -1;
    std::mutex mutex_;
    std::vector<T> items_;
};

} // namespace zv::roomserver
