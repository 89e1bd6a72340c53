/*
 * Answers the lobby port's messages and keeps the directory of rooms that live on the workers. A
 * create or join that passes the plain checks reserves or looks up a directory entry, then goes
 * through HandOver, which posts a ticket to the worker and sends the client that worker's address.
 * News flows back as mail: TakeMail updates the directory and marks the pool dirty, and
 * FlushRoomLists later sends the changed lists to clients in the lobby. Account checks run aside:
 * StartCheck parks the request under a ticket number and FinishChecks resumes it when the result
 * arrives. The maps here have no locks, so they belong to the lobby's thread, and other threads
 * reach them through the inbox.
 */
#include "roomserver/Lobby.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/Log.h"
#include "roomserver/Worker.h"

namespace zv::roomserver {

// The connections end first, then what refers to them goes: byId_ holds plain pointers to peers
// that the endpoint owns, and pendingChecks_ holds ENet pointers.
void Lobby::Clear() {
    Close();
    directory_.clear();
    pendingChecks_.clear();
    byId_.clear();
    check.reset();
}

void Lobby::AfterEvents() {
    FinishChecks();
    FlushRoomLists();
    ReturnFreedMemory();
}

void Lobby::ReturnFreedMemory() {
    // Every thread's heap at once, from the one thread that is never busy; the lobby wakes at
    // least once a second, so this needs no timer of its own.
    constexpr auto kInterval = std::chrono::seconds(1);
    auto now = Clock::now();
    if (now - lastMemoryReturn_ < kInterval) return;
    lastMemoryReturn_ = now;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Lets the thread sleep no longer than the next room list can wait. With an interval of 500 ms and
// the last list sent 180 ms ago the answer is 320; at 700 ms the difference is -200 and the clamp
// makes it 0, so the list goes out at once.
int Lobby::HousekeepingWaitMs() const {
    if (lobbyDirty_.empty()) return kLongestSleepMs;
    auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastRoomList_).count();
    return static_cast<int>(std::clamp<long long>(config.roomListIntervalMs - since, 0, kLongestSleepMs));
}

void Lobby::Handle(Peer& p, MessageCode code, WireReader& r) {
    if (wire::IsRoomMessage(code)) return Malformed(p, "room message on the lobby port");
    // Each case reads everything first and acts only when the whole message was sound.
    switch (code) {
    case MessageCode::Hello: {
        // Declarators are initialised from left to right, so their order here is the order of the
        // fields on the wire.
        std::string version = r.String(), region = r.String(), name = r.String();
        auto auth = wire::ReadAuth(r);
        std::int32_t timeoutMs = r.I32(), maxResends = r.I32();
        if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
        if (p.helloSeen) return Malformed(p, "second hello");
        SaidHello(p);
        bool served = std::find(config.regions.begin(), config.regions.end(), region) != config.regions.end();
        if (!served || version.empty() || version.size() > 64) {
            return RefuseConnection(p, wire::ErrorCode::NotAllowed,
                                    !served ? "Region " + region + " is not served here." : "Bad version.");
        }
        // Checked here rather than through RefusedName, because a bad name at this stage ends the
        // connection instead of leaving an older name in place. The limit counts bytes, not
        // characters.
        if (name.size() > static_cast<std::size_t>(config.limits.nameBytes)) {
            engine::Log::Warning("Room server: refused " + PeerLabel(p) + " (player name over " +
                                 std::to_string(config.limits.nameBytes) + " bytes)");
            CountRefused();
            return RefuseConnection(p, wire::ErrorCode::LimitExceeded, "Player name too long.");
        }
        p.version = version;
        p.region = region;
        p.auth = std::move(auth);
        // With an account check set up, a client that is not a service account is parked here and
        // admitted by FinishChecks. Everyone else is admitted at once with no verified nick, so
        // Admit takes the name as sent.
        if (check && !Matches(config.serviceAccounts, p.auth))
            return StartCheck(p, {nullptr, 0, true, p.auth, name, timeoutMs, maxResends});
        return Admit(p, name, timeoutMs, maxResends);
    }
    case MessageCode::SetName: {
        std::string name = r.String();
        if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
        if (RefusedName(p, name)) return;
        p.name = name;
        return TellWorker(p, true);
    }
    case MessageCode::SetAuth: {
        auto auth = wire::ReadAuth(r);
        if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
        // Version 0 marks values from the lobby connection. No worker holds anything back for
        // them, and the maximum taken in ChangeAuth leaves the settled version as it was.
        return ChangeAuth(p, std::move(auth), 0);
    }
    case MessageCode::JoinLobby: {
        if (!r.AtEnd()) return Malformed(p, "trailing bytes");
        p.inLobby = true;
        auto w = wire::Begin(MessageCode::LobbyJoined);
        Send(p, w);
        // The full list is sent right away, because FlushRoomLists sends lists just for pools that
        // changed, and a quiet pool would leave the newcomer with none.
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
        // Reserved entries count too: of two clients creating the same name in one pool, the
        // second is told it is taken even before the worker has reported the first one's room.
        if (directory_.count(RoomKey(pool, name)))
            return SendError(p, MessageCode::CreateFailed, wire::ErrorCode::NameTaken,
                             "A room with that name already exists.");
        Ticket t;
        t.request = code;
        t.room = name;
        t.options = std::move(options);
        // Reserve runs before the body of HandOver, which depends on finding the new entry to copy
        // its sequence and its reserved state into the ticket.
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
        // An absent room is reserved on the spot for a join-or-create. An empty name or one over
        // 128 bytes cannot be reserved, so it gets the same answer as a plain join to a missing
        // room.
        if (it == directory_.end()) {
            if (code == MessageCode::JoinOrCreateRoom && !name.empty() && name.size() <= 128)
                return HandOver(p, std::move(t), Reserve(pool, name));
            return SendError(p, MessageCode::JoinFailed, wire::ErrorCode::RoomMissing, "Room does not exist.");
        }
        // A reserved entry still carries a default listing, whose open flag and member count say
        // nothing about the room, so both checks below skip it and the join goes on to the worker.
        const Listed& room = it->second;
        // The worker decides; these only spare a client the trip when the answer is plain.
        if (!room.reserved && !room.listing.open)
            return SendError(p, MessageCode::JoinFailed, wire::ErrorCode::RoomClosed, "Room is closed.");
        if (!room.reserved && room.listing.maxPlayers > 0 && room.listing.memberCount >= room.listing.maxPlayers)
            return SendError(p, MessageCode::JoinFailed, wire::ErrorCode::RoomFull, "Room is full.");
        // Numbers start at 1, so a ticket whose sequence is still 0 has none yet and HandOver may
        // fill it from the directory. A join to a known room takes a fresh number here, which
        // HandOver then leaves alone.
        t.sequence = ++roomSequence_;
        return HandOver(p, std::move(t), room.worker);
    }
    case MessageCode::JoinRandomRoom: {
        ValueTable expected = r.Table();
        std::int32_t maxPlayers = r.I32();
        if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
        // PoolRooms returns the lowest sequence first, so among matching rooms the earliest wins.
        // Moving the expected values inside the loop is fine because the function returns in the
        // same pass.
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

// Notes which connection asked and which change of values it was, so that FinishChecks can tell an
// outdated answer. The entry is stored after Submit, yet no result can miss it, since results are
// taken on this same thread.
void Lobby::StartCheck(Peer& p, PendingCheck pending) {
    pending.peer = p.peer;
    pending.peerId = p.id;
    pending.change = p.authChanges;
    std::uint64_t ticket = check->Submit(pending.auth);
    pendingChecks_.emplace(ticket, std::move(pending));
    engine::Log::Info("Room server: checking the account of " + PeerLabel(p));
}

void Lobby::ChangeAuth(Peer& p, wire::AuthValues auth, std::uint32_t version) {
    // Raised even when the new values equal the current ones, so a check still under way becomes
    // outdated. A check started at change 1 is dropped by FinishChecks once this has reached 2.
    ++p.authChanges;
    // Where names are verified, new values are a new account: the backend confirms it first.
    if (auth != p.auth && check && !Matches(config.serviceAccounts, auth))
        return StartCheck(p, {nullptr, 0, false, std::move(auth), "", 0, 0, version});
    // Checks may finish out of order, so the settled version must not go back: after 5, a late 4
    // leaves it at 5.
    p.authSettled = std::max(p.authSettled, version);
    // The worker waits for every numbered change to be settled, an unchanged one included.
    if (auth == p.auth) return version != 0 ? TellWorker(p, false) : void();
    // With a check set up, different values get this far just for a service account, which has no
    // verified nick. The nick of the previous account must not keep binding its name.
    if (check) p.verifiedNick.clear();
    p.auth = std::move(auth);
    p.moderator = Matches(config.moderators, p.auth);
    TellWorker(p, false);
}

void Lobby::Admit(Peer& p, const std::string& name, std::int32_t timeoutMs, std::int32_t maxResends) {
    Greeted(p);
    // From here on, worker mail that names this client by id can find it. Gone removes the entry
    // before the peer is erased, so the pointer does not outlive it.
    byId_[p.id] = &p;
    // A verified client keeps its name only where it carries its nick.
    p.name = p.verifiedNick.empty() || NameFits(config, name, p.verifiedNick) ? name : p.verifiedNick;
    p.moderator = Matches(config.moderators, p.auth);
    ApplyTimeout(p, timeoutMs, maxResends);
    auto w = wire::Begin(MessageCode::Welcome);
    w.F64(ServerTime());
    Send(p, w);
}

void Lobby::FinishChecks() {
    if (!check) return;
    for (auto& result : check->TakeResults()) {
        auto it = pendingChecks_.find(result.ticket);
        if (it == pendingChecks_.end()) continue;
        // Taken out of the map before anything is done with it, so a ticket is handled at most
        // once.
        PendingCheck pending = std::move(it->second);
        pendingChecks_.erase(it);
        auto peer = peers.find(pending.peer);
        // ENet reuses its peer slots, so the same pointer may by now belong to a newer connection.
        // Comparing the id keeps one client's result from being applied to another.
        if (peer == peers.end() || peer->second->id != pending.peerId) continue;
        Peer& p = *peer->second;
        // Settled whatever the outcome, refusal included, because the worker waits for this number
        // and not for a success.
        p.authSettled = std::max(p.authSettled, pending.authVersion);
        // Checks run side by side: one that answers values the client has replaced since would
        // put the older account back over the newer.
        if (pending.change != p.authChanges) {
            engine::Log::Info("Room server: an account check of " + PeerLabel(p) +
                              " answered values replaced since, so it changes nothing");
            // The worker still learns that the values it held back for are settled.
            if (pending.authVersion != 0) TellWorker(p, false);
            continue;
        }
        if (!result.admitted) {
            engine::Log::Warning("Room server: account check refused " + PeerLabel(p) + " (" + result.why + ")");
            CountRefused();
            // A refused hello ends the connection, while a refused change of values leaves the
            // client connected under the account it already had.
            if (pending.hello) {
                RefuseConnection(p, wire::ErrorCode::AuthenticationFailed, "Authentication failed.");
                continue;
            }
            Refuse(p, MessageCode::SetAuth, wire::ErrorCode::AuthenticationFailed, "authentication failed");
            // The worker learns that the values it held back change nothing.
            if (pending.authVersion != 0) TellWorker(p, false);
            continue;
        }
        engine::Log::Info("Room server: " + PeerLabel(p) + " is the verified account '" + result.nick + "'");
        p.verifiedNick = result.nick;
        p.auth = std::move(pending.auth);
        if (pending.hello) {
            Admit(p, pending.name, pending.timeoutMs, pending.maxResends);
            continue;
        }
        // Recomputed after the new values are in place, so that moderator rights follow the
        // account and do not carry over from the old one.
        p.moderator = Matches(config.moderators, p.auth);
        if (!NameFits(config, p.name, p.verifiedNick)) p.name = p.verifiedNick;
        TellWorker(p, false);
    }
}

// A negative worker means the client was not handed over yet, so there is nobody to tell. The mail
// carries the whole identity with the settled version, not just the part that changed.
void Lobby::TellWorker(const Peer& p, bool renamed) {
    if (p.worker < 0) return;
    WorkerMail mail;
    mail.lobbyId = p.id;
    mail.identity = {p.name, p.auth, p.moderator, p.verifiedNick, p.authSettled};
    mail.renamed = renamed;
    workers[static_cast<std::size_t>(p.worker)].worker->inbox.Post(std::move(mail));
}

void Lobby::TakeMail() {
    for (auto& mail : inbox.Take()) {
        switch (mail.kind) {
        case LobbyMail::Kind::Listing: {
            // Creates the entry if the name is new, or turns a reservation into a listed room.
            // Marking the pool dirty is what gets the change into the next room list.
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
            // A worker may remove just an entry that is its own: a late report from worker 2 must
            // not erase a room of the same name that worker 0 holds by now.
            if (it == directory_.end() || it->second.worker != mail.worker) break;
            // A reserved room was not in any list yet, so losing it changes nothing the clients
            // have seen.
            if (!it->second.reserved) lobbyDirty_.insert(it->second.pool);
            directory_.erase(it);
            break;
        }
        case LobbyMail::Kind::Renamed:
            // Not passed on with TellWorker, since the news came from a worker. Mail for a client
            // that has left finds no entry and is dropped.
            if (auto it = byId_.find(mail.lobbyId); it != byId_.end()) it->second->name = mail.name;
            break;
        case LobbyMail::Kind::Auth:
            if (auto it = byId_.find(mail.lobbyId); it != byId_.end())
                ChangeAuth(*it->second, std::move(mail.auth), mail.authVersion);
            break;
        }
    }
}

// Counts every directory entry as load, reservations included, so a burst of creates spreads out
// before any worker reports. Loads of 3, 1 and 1 choose worker 1, the first of the lowest. There
// must be at least one worker.
int Lobby::Reserve(const PoolKey& pool, const std::string& name) {
    std::vector<int> load(workers.size(), 0);
    for (auto& [key, room] : directory_) ++load[static_cast<std::size_t>(room.worker)];
    int worker = static_cast<int>(std::min_element(load.begin(), load.end()) - load.begin());
    // In this mode workers fill up in order: with 4 rooms per worker and loads of 4, 2 and 0,
    // worker 1 is chosen although worker 2 is idle. When all are full, the least loaded one found
    // above stays the choice.
    if (config.workers == 0)
        for (std::size_t i = 0; i < load.size(); ++i)
            if (load[i] < config.roomsPerWorker) {
                worker = static_cast<int>(i);
                break;
            }
    // A new entry starts out reserved, and stays so until the worker's first listing for it
    // arrives.
    Listed& room = directory_[RoomKey(pool, name)];
    room.worker = worker;
    room.pool = pool;
    room.listing.name = name;
    room.sequence = ++roomSequence_;
    return worker;
}

void Lobby::HandOver(Peer& p, Ticket t, int worker) {
    std::random_device entropy;
    do {
        // Two 32-bit draws make the 64-bit id that the client receives with the address. Zero is
        // drawn again, so no ticket carries it.
        t.id = static_cast<std::uint64_t>(entropy()) << 32 | entropy();
    } while (t.id == 0);
    t.lobbyId = p.id;
    t.address = p.address;
    t.issued = Clock::now();
    t.pool = {p.region, p.version};
    t.identity = {p.name, p.auth, p.moderator, p.verifiedNick, p.authSettled};
    t.timeoutMs = p.timeoutMs;
    t.maxResends = p.maxResends;
    if (t.request == MessageCode::CreateRoom || t.request == MessageCode::JoinOrCreateRoom) {
        auto it = directory_.find(RoomKey(t.pool, t.room));
        // Tells the worker whether this ticket rests on a name still held for its creator. A
        // second join-or-create that arrives before the room is reported gets this flag as well.
        t.reserves = it != directory_.end() && it->second.reserved;
        if (t.sequence == 0 && it != directory_.end()) t.sequence = it->second.sequence;
    }
    // Built before the ticket is moved into the mail, since it needs the ticket's id.
    wire::RoomAddress address{advertisedHost, workers[static_cast<std::size_t>(worker)].port, t.id};
    // The client stops receiving room lists until it joins the lobby again, and later changes of
    // its name or account go to this worker.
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

// Draws until the name is free in the pool, reservations included. A draw of 42 gives
// "room-0000002a", 13 characters, well within the buffer.
std::string Lobby::GenerateName(const PoolKey& pool) {
    for (;;) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "room-%08x", static_cast<unsigned>(random_()));
        if (!directory_.count(RoomKey(pool, buf))) return buf;
    }
}

std::vector<Lobby::Listed*> Lobby::PoolRooms(const PoolKey& pool) {
    std::vector<Listed*> out;
    // The map is sorted, so a pool's rooms lie side by side from the first key not below the
    // prefix. The closing newline keeps similar versions apart: "eu\n1.2\n" does not match a key
    // that begins "eu\n1.20\n".
    std::string prefix = pool.first + '\n' + pool.second + '\n';
    for (auto it = directory_.lower_bound(prefix);
         it != directory_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        if (!it->second.reserved) out.push_back(&it->second);
    std::sort(out.begin(), out.end(), [](Listed* a, Listed* b) { return a->sequence < b->sequence; });
    return out;
}

bool Lobby::RandomJoinMatches(const Listed& room, const ValueTable& expected, std::int32_t maxPlayers) {
    const auto& l = room.listing;
    if (!room.visible || !l.open) return false;
    if (l.maxPlayers > 0 && l.memberCount >= l.maxPlayers) return false;
    // A requested size must match exactly: asking for 4 passes over a room for 8, while 0 accepts
    // any size. On the room's side, 0 means there is no member limit.
    if (maxPlayers > 0 && l.maxPlayers != maxPlayers) return false;
    // The listing holds exactly the lobby-listed keys that have a value.
    for (auto& [k, v] : expected.Entries()) {
        auto* have = l.listedProperties.Find(k);
        if (!have || *have != v) return false;
    }
    return true;
}

WireWriter Lobby::BuildRoomList(const PoolKey& pool) {
    WireWriter items;
    std::uint32_t count = 0;
    // Holds back space for what precedes the listings in the message, the 32-bit count among it.
    const std::size_t budget = platform::WireLimits::MaxMessageBytes - 5;
    for (Listed* r : PoolRooms(pool)) {
        if (!r->visible) continue;
        // Written apart first, so a listing that does not fit leaves the list untouched. The loop
        // then goes on, as a smaller room further down may still fit: with 60 of 100 bytes used,
        // one of 50 is skipped and one of 30 is added.
        WireWriter one;
        wire::Write(one, r->listing);
        if (!one.Ok() || items.Buffer().size() + one.Buffer().size() > budget) {
            if (!r->leftOutLogged)
                engine::Log::Warning("Room server: room '" + r->listing.name + "' left out of the room list of " +
                                     pool.first + "/" + pool.second + " (its listing does not fit)");
            r->leftOutLogged = true;
            continue;
        }
        // Once the room fits again the mark is cleared, so being left out another time is logged
        // anew.
        r->leftOutLogged = false;
        items.Raw(one.Buffer());
        ++count;
    }
    auto w = wire::Begin(MessageCode::RoomList);
    w.U32(count);
    w.Raw(items.Buffer());
    return w;
}

// Changes gather in a set between flushes, so ten reports about one pool within an interval cost
// its clients a single list.
void Lobby::FlushRoomLists() {
    auto now = Clock::now();
    if (lobbyDirty_.empty() || now - lastRoomList_ < std::chrono::milliseconds(config.roomListIntervalMs)) return;
    lastRoomList_ = now;
    for (auto& pool : lobbyDirty_) {
        auto w = BuildRoomList(pool);
        ENetPacket* packet = nullptr;
        for (auto& [ep, p] : peers) {
            if (!p->inLobby || p->region != pool.first || p->version != pool.second) continue;
            // One packet is shared by all receivers and created when the first one is found, so a
            // pool nobody is watching costs no packet.
            if (!packet) packet = enet_packet_create(w.Buffer().data(), w.Buffer().size(), ENET_PACKET_FLAG_RELIABLE);
            enet_peer_send(ep, wire::ReliableChannel, packet);
        }
        // ENet counts the queues that hold a packet and frees it after the last. If no peer
        // accepted it the count is still 0, and it has to be freed here or it would leak.
        if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
    }
    lobbyDirty_.clear();
}

} // namespace zv::roomserver
