#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "roomserver/Endpoint.h"
#include "roomserver/Mailbox.h"

namespace zv::roomserver {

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
    // The same peers in the same order, for the relay: every message walks them, and a vector
    // costs less to walk than the map.
    std::vector<Peer*> receivers;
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

// A room worker: its own socket and thread, and the rooms created on it. Nothing here touches
// another worker's or the lobby's state; clients arrive with a ticket the lobby posted, and the
// lobby hears of listings and renames through its mailbox.
class Worker final : public Endpoint {
public:
    Worker(const RoomServerConfig& config, int index, Mailbox<LobbyMail>& lobby, Clock::time_point start)
        : Endpoint(config, "#w" + std::to_string(index + 1) + ":", MessageCode::EnterRoom, start), index_(index),
          lobby_(lobby) {
        inbox.WakeWith(WakeFd());
    }

    ~Worker() override { Stop(); }

    // core: the one core the worker's thread runs on, or -1 to leave it to the scheduler.
    void Run(int core);
    void Stop();

    Mailbox<WorkerMail> inbox;

protected:
    void BeforeEvents() override { TakeMail(); }

    void AfterEvents() override;
    int HousekeepingWaitMs() const override;
    void Gone(Peer& p, bool timedOut) override;
    void Handle(Peer& p, MessageCode code, WireReader& r) override;

private:
    void ChangeOwner(Room& room, View& v, std::int32_t newOwner);

    // ---- arriving clients ----

    void TakeMail();

    // A change the lobby made reaches the ticket not used yet, or the member it became.
    void ApplyIdentity(const WorkerMail& mail);

    void Rename(Peer& p, const std::string& name);
    // Values sent on the room connection: the lobby settles them, in the order of the member's messages.
    void ChangeAuth(Peer& p, wire::AuthValues auth);

    // A ticket nobody used frees the name it held.
    void ExpireTickets();

    void Enter(Peer& p, std::uint64_t id);
    void JoinRandom(Peer& p, const ValueTable& expected, std::int32_t maxPlayers);

    // ---- rooms ----

    void CountRelayed() { counters.relayedMessages.fetch_add(1, std::memory_order_relaxed); }

    void SendToRoom(Room& room, WireWriter& w, const Peer* except = nullptr, bool reliable = true);
    void BroadcastMemberChanged(Peer& p);
    wire::RoomListing Listing(const Room& room) const;

    // The lobby hears of it once, after this tick.
    void MarkDirty(const Room& room) { dirty_.insert(RoomKey(room.pool, room.name)); }

    wire::Member MemberOf(const Room& room, const Peer& p) const;
    bool RandomJoinMatches(const Room& room, const ValueTable& expected, std::int32_t maxPlayers) const;

    // Joins only when the whole welcome can be sent: nobody is told of a member who never got in.
    bool JoinPeer(Peer& p, Room& room, MessageCode failCode);

    bool CheckJoinable(Peer& p, Room& room, MessageCode failCode);

    // Empty when the write fits every limit; otherwise the limit it would break.
    std::string PropertyWriteFault(const Room& room, std::int32_t writer, const ValueTable& props) const;

    void ApplyProperties(Room& room, std::int32_t writer, const ValueTable& props);

    // The lobby chose the name and holds it for this room, so only a room of this worker can have it.
    void CreateRoom(Peer& p, const std::string& name, wire::RoomOptions options, std::uint64_t sequence);

    void RemoveFromRoom(Peer& p, bool timedOut);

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

} // namespace zv::roomserver
