#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "roomserver/AccountCheck.h"
#include "roomserver/Endpoint.h"
#include "roomserver/Mailbox.h"

namespace zv::roomserver {

class Worker;

// An account check under way: for a hello it admits the client, otherwise it replaces the values.
struct PendingCheck {
    ENetPeer* peer = nullptr;
    std::uint32_t peerId = 0;
    bool hello = false;
    wire::AuthValues auth;
    std::string name;
    std::int32_t timeoutMs = 0;
    std::int32_t maxResends = 0;
    // Values a member sent on its room connection, settled by this check.
    std::uint32_t authVersion = 0;
    // The connection's change of values this check answers.
    std::uint64_t change = 0;
};

// The main port: hello and the account check, names, the lobby and its room lists, and the
// directory of every worker's rooms. A create or join is answered with the address of the room's
// worker and a ticket; the worker does the rest and reports back through the mailbox.
class Lobby final : public Endpoint {
public:
    Lobby(const RoomServerConfig& config, Clock::time_point start) : Endpoint(config, "#", MessageCode::Hello, start) {
        inbox.WakeWith(WakeFd());
    }

    struct WorkerLink {
        Worker* worker = nullptr;
        int port = 0;
    };
    std::vector<WorkerLink> workers;
    // What clients are told to connect to; empty when they should use the lobby's own host.
    std::string advertisedHost;
    std::unique_ptr<AccountCheck> check;
    Mailbox<LobbyMail> inbox;

    void Clear();

protected:
    void BeforeEvents() override { TakeMail(); }

    void AfterEvents() override;
    int HousekeepingWaitMs() const override;

    void Gone(Peer& p, bool) override { byId_.erase(p.id); }

    void Handle(Peer& p, MessageCode code, WireReader& r) override;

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

    void StartCheck(Peer& p, PendingCheck pending);
    // New values from the lobby connection (version 0) or from the room connection (numbered there).
    void ChangeAuth(Peer& p, wire::AuthValues auth, std::uint32_t version);
    void Admit(Peer& p, const std::string& name, std::int32_t timeoutMs, std::int32_t maxResends);
    void FinishChecks();

    // The worker holding this client's ticket or room applies the change too; it keeps the name
    // the client set there unless renamed here.
    void TellWorker(const Peer& p, bool renamed);

    void TakeMail();

    // ---- hand-over ----

    // Holds the name on the first worker with room for another, or on the one with the fewest rooms.
    int Reserve(const PoolKey& pool, const std::string& name);

    void HandOver(Peer& p, Ticket t, int worker);

    // ---- rooms and lobby ----

    std::string GenerateName(const PoolKey& pool);
    std::vector<Listed*> PoolRooms(const PoolKey& pool);
    static bool RandomJoinMatches(const Listed& room, const ValueTable& expected, std::int32_t maxPlayers);

    // One list per pool, whole in one message: a room whose listing would not fit is left out, so
    // one room never costs a pool its list.
    WireWriter BuildRoomList(const PoolKey& pool);

    void FlushRoomLists();

    // A burst (members lagging, a stalled machine) queues many packets at once; the allocator keeps
    // the pages they freed, so resident memory would stay at the burst's peak for good.
    void ReturnFreedMemory();

    std::map<std::string, Listed> directory_;  // key: pool region + '\n' + version + '\n' + name
    std::set<PoolKey> lobbyDirty_;
    Clock::time_point lastRoomList_;
    Clock::time_point lastMemoryReturn_;
    std::uint64_t roomSequence_ = 0;
    std::mt19937 random_{std::random_device{}()};
    std::unordered_map<std::uint64_t, PendingCheck> pendingChecks_;
    std::unordered_map<std::uint32_t, Peer*> byId_;
};

} // namespace zv::roomserver
