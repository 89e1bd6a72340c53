/*
 * Hosts a set of rooms on one thread, from the moment a client presents its ticket until the last
 * member leaves. Mail from the lobby fills tickets_, Enter exchanges a ticket for a place in a
 * room, and Handle then applies the member's messages and relays the results through SendToRoom.
 * Changes the lobby must hear of go into dirty_ or outbox_, which AfterEvents turns into one batch
 * of mail. Rooms, tickets and their indexes carry no locks, because the worker's own thread uses
 * them while it runs and Stop clears them after joining it. Peers and rooms point at each other
 * with raw pointers, so a peer must pass through RemoveFromRoom before either side goes away.
 */
#include "roomserver/Worker.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "roomserver/AccountCheck.h"

namespace zv::roomserver {

namespace {

// Charges a table entry for its key as well as its value: a 3-byte key whose value has a wire size
// of 9 costs 4 + 3 + 9 = 16. PropertyWriteFault and ApplyProperties must both use this figure, or
// the stored totals would drift from the ones checked against the limits.
std::size_t EntryBytes(const std::string& key, const RealtimeValue& v) { return 4 + key.size() + platform::WireSize(v); }

} // namespace

void Worker::Run(int core) {
    // Set before the thread exists, since the loop would end at once if it read false on its first
    // pass.
    running_ = true;
    // Arrivals and mail wake the thread at once; the longest sleep is only a backstop.
    thread_ = std::thread([this] {
        while (running_.load(std::memory_order_relaxed)) Service(kLongestSleepMs);
    });
    // Named and bound from here, so both hold once the server has started.
    std::string name = "room worker " + std::to_string(index_ + 1);
    // Linux accepts 15 characters plus the terminator; the prefix takes 12, which leaves room for
    // a three-digit worker number.
    pthread_setname_np(thread_.native_handle(), name.c_str());
    if (core < 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    // The call returns its error code directly. A failed binding is only logged, and the worker
    // goes on running on whatever core the scheduler picks.
    if (pthread_setaffinity_np(thread_.native_handle(), sizeof one, &one) != 0)
        engine::Log::Warning("Room server: worker " + std::to_string(index_ + 1) + " could not be bound to core " +
                             std::to_string(core));
}

// Must be called from a thread other than the worker's, because it joins that thread. The
// destructor calls it too, so it has to bear being run twice, or on a worker that was never
// started.
void Worker::Stop() {
    // The exchange lets one caller alone do the join. Wake cuts short a sleep that could otherwise
    // hold the join up for as long as kLongestSleepMs.
    if (running_.exchange(false) && thread_.joinable()) {
        Wake();
        thread_.join();
    }
    // From here on the worker thread is gone, so its state can be touched without a lock. Peers
    // hold raw pointers to their rooms, which is why the rooms are freed after Close and not
    // before it.
    Close();
    rooms_.clear();
    tickets_.clear();
    counters.rooms = 0;
}

// Expiry runs first because it can add keys to dirty_, and those then go out in this same tick. A
// room changed ten times during the tick still yields one mail, built from its state as it stands
// now.
void Worker::AfterEvents() {
    ExpireTickets();
    for (auto& key : dirty_) {
        LobbyMail mail;
        mail.worker = index_;
        mail.key = key;
        auto it = rooms_.find(key);
        // A dirty key without a room covers three cases: the room ended, its creation was refused,
        // or the ticket holding the name expired. In each the lobby gets the same Ended mail with
        // the key.
        if (it == rooms_.end()) {
            mail.kind = LobbyMail::Kind::Ended;
        } else {
            Room& room = *it->second;
            mail.pool = room.pool;
            mail.listing = Listing(room);
            mail.visible = room.options.visible;
            mail.sequence = room.sequence;
        }
        outbox_.push_back(std::move(mail));
    }
    dirty_.clear();
    // Renames and authentication changes were queued while events were handled, so they precede
    // the listings in the batch and keep the order in which the members sent them.
    lobby_.Post(outbox_);
}

// Tells how long the thread may sleep. Pending mail allows no sleep, and waiting tickets shorten
// it to 100 ms, the same step at which ExpireTickets lets itself run.
int Worker::HousekeepingWaitMs() const {
    if (!dirty_.empty() || !outbox_.empty()) return 0;
    // A ticket nobody uses expires within a tenth of a second of its time.
    return tickets_.empty() ? kLongestSleepMs : 100;
}

// Takes the peer out of both places that hold a raw pointer to it: its room and byLobbyId_.
void Worker::Gone(Peer& p, bool timedOut) {
    RemoveFromRoom(p, timedOut);
    // Enter overwrites the entry when another connection arrives with the same lobby id. The
    // pointer comparison keeps the departure of the older connection from removing the newer one's
    // entry.
    if (auto it = byLobbyId_.find(p.id); it != byLobbyId_.end() && it->second == &p) byLobbyId_.erase(it);
}

// Runs on the worker's thread, one message at a time, so the checks and the change inside a case
// cannot be interleaved with another member's message. Room messages from a peer without a room
// are dropped silently, while SetName and SetAuth also work without one.
void Worker::Handle(Peer& p, MessageCode code, WireReader& r) {
    // Each case reads everything first and acts only when the whole message was sound.
    switch (code) {
    case MessageCode::EnterRoom: {
        std::uint64_t id = wire::ReadTicket(r);
        if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
        SaidHello(p);
        return Enter(p, id);
    }
    case MessageCode::SetName: {
        std::string name = r.String();
        if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
        if (RefusedName(p, name)) return;
        return Rename(p, name);
    }
    case MessageCode::SetAuth: {
        auto auth = wire::ReadAuth(r);
        if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Fault());
        return ChangeAuth(p, std::move(auth));
    }
    // Leaves the room but keeps the connection and its byLobbyId_ entry, so identity changes from
    // the lobby still reach the peer. The remaining members hear MemberLeft from RemoveFromRoom;
    // LeftRoom goes to the leaver alone.
    case MessageCode::LeaveRoom: {
        if (!r.AtEnd()) return Malformed(p, "trailing bytes");
        if (!p.room) return;
        RemoveFromRoom(p, false);
        auto w = wire::Begin(MessageCode::LeftRoom);
        Send(p, w);
        return;
    }
    // Writes a batch of keys as a whole or not at all: limits first, then the expected values, and
    // only then ApplyProperties. The expected table is present on the wire even when the flag says
    // to ignore it, so it has to be read either way.
    case MessageCode::SetProperties: {
        ValueTable props = r.Table();
        bool hasExpected = r.Bool();
        ValueTable expected = r.Table();
        if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
        if (!p.room || props.Empty()) return;
        Room& room = *p.room;
        // Comes before the comparison with the expected values, so a write over a limit is
        // answered with an error even where the comparison would have failed.
        if (auto fault = PropertyWriteFault(room, p.number, props); !fault.empty())
            return Refuse(p, code, wire::ErrorCode::LimitExceeded, fault);
        if (hasExpected)
            for (auto& [k, v] : expected.Entries()) {
                // A key missing from the table counts as a mismatch, whatever value was expected
                // for it.
                auto* have = room.properties.Find(k);
                // A refused check-and-set changes nothing and is reported to no one.
                if (!have || *have != v) return;
            }
        ApplyProperties(room, p.number, props);
        auto w = wire::Begin(MessageCode::PropertiesChanged);
        w.Table(props);
        w.I32(p.number);
        // The writer is not excluded, so it receives the change too and learns that its write went
        // through. Null values stay in the relayed table, which is how members hear of deleted
        // keys.
        SendToRoom(room, w);
        for (auto& [k, v] : props.Entries())
            if (std::find(room.options.lobbyKeys.begin(), room.options.lobbyKeys.end(), k) !=
                room.options.lobbyKeys.end())
                MarkDirty(room);
        return;
    }
    // Adds a view to the room's cache and announces it to every member, its creator included. The
    // cached record is what JoinPeer later replays to newcomers.
    case MessageCode::Instantiate: {
        auto record = wire::ReadInstantiation(r);
        if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
        if (!p.room) return;
        Room& room = *p.room;
        // Ids come from the sender's own range, so no two members can collide.
        std::int64_t low = static_cast<std::int64_t>(p.number) * wire::ViewIdsPerMember;
        // Both ends of the range are shut out: with 1000 ids per member, member 2 may use 2001 to
        // 2999. The lower bound is 64 bits wide so that the multiplication cannot overflow, and an
        // id already in the room is refused as well.
        if (record.viewId <= low || record.viewId >= low + wire::ViewIdsPerMember || room.FindView(record.viewId)) {
            engine::Log::Warning("Room server: refused view id " + std::to_string(record.viewId) + " from " +
                                 PeerLabel(p));
            return;
        }
        // Overwrites whatever numbers the sender put in the record, and must precede the encoding
        // below so that the relayed message carries the server's values.
        record.ownerNumber = p.number;
        record.creatorNumber = p.number;
        auto w = wire::Begin(MessageCode::Instantiated);
        wire::Write(w, record);
        // The cache is charged by the size of the encoded announcement, not by the size of the
        // record in memory.
        std::size_t cost = w.Buffer().size();
        const auto& limits = config.limits;
        // Creates an empty share on a member's first use. The three limits below are tested before
        // any total grows, so a refused instantiation leaves the totals as they were.
        Share& share = room.shares[p.number];
        if (share.views >= limits.viewsPerMember)
            return Refuse(p, code, wire::ErrorCode::LimitExceeded,
                          "member over " + std::to_string(limits.viewsPerMember) + " views");
        if (share.cachedBytes + cost > static_cast<std::size_t>(limits.cachedBytesPerMember))
            return Refuse(p, code, wire::ErrorCode::LimitExceeded,
                          "member over " + std::to_string(limits.cachedBytesPerMember) + " cached bytes");
        if (room.cachedBytes + cost > static_cast<std::size_t>(limits.roomCachedBytes))
            return Refuse(p, code, wire::ErrorCode::LimitExceeded,
                          "room over " + std::to_string(limits.roomCachedBytes) + " cached bytes");
        share.views += 1;
        share.cachedBytes += cost;
        room.cachedBytes += cost;
        // The creator's name and authentication values are copied now, because RequestOwnership
        // compares them after that peer may be gone. The cost is kept so that RemoveFromRoom can
        // subtract exactly what was added.
        room.views.push_back({record, p.name, p.auth, cost});
        // List iterators survive insertions and the removal of other elements, which is what lets
        // viewIndex hold them.
        room.viewIndex[record.viewId] = std::prev(room.views.end());
        SendToRoom(room, w);
        return;
    }
    // Relays a call to one member or to the whole room. A moderation signal from a member without
    // the mark is logged and dropped, and the sender gets no error.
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
        // Member numbers start at 1, which leaves 0 free to mean everyone but the sender.
        // SendToRoom counts its own deliveries, whereas the single send below has to call
        // CountRelayed.
        if (target == 0) return SendToRoom(room, w, &p);
        auto it = room.members.find(target);
        if (it == room.members.end() || it->second == &p) return;
        Send(*it->second, w);
        CountRelayed();
        return;
    }
    // Passes on a view's state from its current owner only; anything from another member, for an
    // unknown view or with no bytes is ignored. It is sent without the reliable flag, so a lost
    // update is not sent again.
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
        counters.stateItems.fetch_add(1, std::memory_order_relaxed);
        counters.stateBytes.fetch_add(bytes.size(), std::memory_order_relaxed);
        // Counts intended deliveries, so a failed send is not subtracted. With four members the
        // sender's update adds 3, and the subtraction cannot wrap because the sender is itself a
        // member.
        counters.stateDeliveries.fetch_add(p.room->members.size() - 1, std::memory_order_relaxed);
        return SendToRoom(*p.room, w, &p, false);
    }
    // Changes nothing while the owner is present: the request is forwarded, and the owner may
    // answer with TransferOwnership.
    case MessageCode::RequestOwnership: {
        std::int32_t viewId = r.I32();
        if (!r.Ok() || !r.AtEnd()) return Malformed(p, r.Ok() ? "trailing bytes" : r.Fault());
        if (!p.room) return;
        Room& room = *p.room;
        View* v = room.FindView(viewId);
        if (!v || v->record.ownerNumber == p.number) return;
        // An owner can be missing while the view lives on. If member 2 creates a view and hands it
        // to member 3, who then leaves, the view stays with owner number 3, since RemoveFromRoom
        // deletes by creator.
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
        // Only the present owner may give a view away, and only to a current member, so a transfer
        // cannot leave the view with a number that is not in the room.
        if (v->record.ownerNumber != p.number || !room.members.count(newOwner)) {
            engine::Log::Warning("Room server: refused transfer of view " + std::to_string(viewId) + " by member " +
                                 std::to_string(p.number) + " in room '" + room.name + "'");
            return;
        }
        return ChangeOwner(room, *v, newOwner);
    }
    default: return Malformed(p, "not a room message: code " + std::to_string(static_cast<int>(code)));
    }
}

// Changes the owner but not creatorNumber, so the view is still deleted with its creator and still
// charged to the creator's share. Members joining later see the new owner, because JoinPeer
// encodes the stored record afresh.
void Worker::ChangeOwner(Room& room, View& v, std::int32_t newOwner) {
    std::int32_t previous = v.record.ownerNumber;
    v.record.ownerNumber = newOwner;
    auto w = wire::Begin(MessageCode::OwnershipChanged);
    w.I32(v.record.viewId);
    w.I32(newOwner);
    w.I32(previous);
    SendToRoom(room, w);
}

// Works through the mail in the order it was taken, so an identity change that follows a ticket
// finds that ticket already stored. Enter calls it in the middle of event handling, and any
// iterator into tickets_ must be looked up again afterwards.
void Worker::TakeMail() {
    for (auto& mail : inbox.Take()) {
        if (mail.ticket) {
            std::uint64_t id = mail.ticket->id;
            tickets_[id] = std::move(*mail.ticket);
            continue;
        }
        ApplyIdentity(mail);
    }
}

// Updates each unused ticket of the lobby id as well as the connected peer, so the change holds
// whichever side of Enter it arrives on.
void Worker::ApplyIdentity(const WorkerMail& mail) {
    for (auto& [id, t] : tickets_) {
        if (t.lobbyId != mail.lobbyId) continue;
        // Saved before the identity is overwritten: unless the mail is a rename, the ticket's own
        // name has to survive the copy.
        std::string name = mail.renamed ? mail.identity.name : t.identity.name;
        t.identity = mail.identity;
        t.identity.name = name;
    }
    auto it = byLobbyId_.find(mail.lobbyId);
    if (it == byLobbyId_.end()) return;
    Peer& p = *it->second;
    // Taking the larger version keeps a mail carrying an older one from moving the settled version
    // back. With authSent at 3, a mail of version 2 can leave an existing moderator mark in place
    // but cannot grant a new one; a mail of version 3 can.
    p.authSettled = std::max(p.authSettled, mail.identity.authVersion);
    p.auth = mail.identity.auth;
    // Until the member's latest values are settled, what the lobby knew before them grants nothing.
    p.moderator = mail.identity.moderator && (p.moderator || p.authSettled >= p.authSent);
    p.verifiedNick = mail.identity.verifiedNick;
    std::string name = mail.renamed ? mail.identity.name : p.name;
    // A verified client keeps its name only where it carries its nick.
    if (!p.verifiedNick.empty() && !NameFits(config, name, p.verifiedNick)) name = p.verifiedNick;
    // Either branch tells the room once, since Rename ends in the same broadcast. Rename also
    // reports the resulting name to the lobby, which matters where the verified nick replaced the
    // name it sent.
    if (name != p.name) Rename(p, name);
    else BroadcastMemberChanged(p);
}

// Numbers the new values and hands them to the lobby. p.auth keeps the old values until
// ApplyIdentity brings the answer, so a view created in between is stored with the old ones.
void Worker::ChangeAuth(Peer& p, wire::AuthValues auth) {
    LobbyMail mail;
    mail.kind = LobbyMail::Kind::Auth;
    mail.worker = index_;
    mail.lobbyId = p.id;
    mail.authVersion = ++p.authSent;
    // A mark the new values do not carry ends before the member's next message; one they do carry
    // waits for the lobby, which may first have to ask the backend whose values they are.
    if (p.moderator && !Matches(config.moderators, auth)) {
        p.moderator = false;
        BroadcastMemberChanged(p);
    }
    // Moved only now, because the moderator check above still reads the values.
    mail.auth = std::move(auth);
    outbox_.push_back(std::move(mail));
}

// Checks nothing about the name; callers do that first, Handle through RefusedName and
// ApplyIdentity through NameFits. The name is set before the broadcast, which reads it from the
// peer.
void Worker::Rename(Peer& p, const std::string& name) {
    p.name = name;
    LobbyMail mail;
    mail.kind = LobbyMail::Kind::Renamed;
    mail.worker = index_;
    mail.lobbyId = p.id;
    mail.name = name;
    outbox_.push_back(std::move(mail));
    BroadcastMemberChanged(p);
}

// Runs at most once in 100 ms however often the thread wakes, so a busy worker does not walk the
// tickets on every tick.
void Worker::ExpireTickets() {
    auto now = Clock::now();
    if (now - lastExpiry_ < std::chrono::milliseconds(100)) return;
    lastExpiry_ = now;
    // A ticket lives for twice the hello timeout: with a timeout of 5000 ms it is dropped once it
    // is more than 10000 ms old.
    auto life = std::chrono::milliseconds(2 * config.limits.helloTimeoutMs);
    for (auto it = tickets_.begin(); it != tickets_.end();) {
        if (now - it->second.issued <= life) {
            ++it;
            continue;
        }
        // Marking the key is enough to release the name, because AfterEvents finds no room under
        // it and posts Ended.
        if (it->second.reserves) dirty_.insert(RoomKey(it->second.pool, it->second.room));
        it = tickets_.erase(it);
    }
}

// Turns a ticket into a member: the peer takes its identity from the ticket, and the request
// stored there decides which room it gets. Each ticket works once, and only from the address it
// was issued for.
void Worker::Enter(Peer& p, std::uint64_t id) {
    auto it = tickets_.find(id);
    // The lobby posts the ticket before it tells the client, so a ticket not here yet is in the mailbox.
    if (it == tickets_.end()) {
        TakeMail();
        it = tickets_.find(id);
    }
    if (it == tickets_.end() || it->second.address != p.address) {
        engine::Log::Warning("Room server: refused " + PeerLabel(p) + " (unknown room ticket)");
        CountRefused();
        return RefuseConnection(p, wire::ErrorCode::RoomUnreachable, "Unknown room ticket.");
    }
    // Moved out before the erase, which destroys the stored ticket and invalidates the iterator.
    Ticket t = std::move(it->second);
    tickets_.erase(it);
    Greeted(p);
    engine::Log::Info("Connection " + PeerLabel(p) + " is the room connection of #" + std::to_string(t.lobbyId));
    p.id = t.lobbyId;
    p.label = "#" + std::to_string(p.id);
    // A newer connection with the same lobby id takes over the entry; Gone relies on this when the
    // older one closes.
    byLobbyId_[p.id] = &p;
    p.region = t.pool.first;
    p.version = t.pool.second;
    p.name = t.identity.name;
    p.auth = t.identity.auth;
    p.moderator = t.identity.moderator;
    p.verifiedNick = t.identity.verifiedNick;
    // Equal versions mean that no authentication change is pending, so the next mail from the
    // lobby may grant the moderator mark.
    p.authSent = p.authSettled = t.identity.authVersion;
    ApplyTimeout(p, t.timeoutMs, t.maxResends);
    std::string key = RoomKey(t.pool, t.room);
    switch (t.request) {
    case MessageCode::CreateRoom: CreateRoom(p, t.room, std::move(t.options), t.sequence); break;
    case MessageCode::JoinRoom:
    case MessageCode::JoinOrCreateRoom: {
        auto room = rooms_.find(key);
        if (room != rooms_.end()) {
            if (CheckJoinable(p, *room->second, MessageCode::JoinFailed))
                JoinPeer(p, *room->second, MessageCode::JoinFailed);
        } else if (t.request == MessageCode::JoinOrCreateRoom) {
            CreateRoom(p, t.room, std::move(t.options), t.sequence);
        } else {
            SendError(p, MessageCode::JoinFailed, wire::ErrorCode::RoomMissing, "Room does not exist.");
        }
        break;
    }
    case MessageCode::JoinRandomRoom: JoinRandom(p, t.expected, t.maxPlayers); break;
    default: break;
    }
    // A held name whose room did not come to be is freed at once.
    if (t.reserves && !rooms_.count(key)) dirty_.insert(key);
}

// Tries rooms of the peer's own region and version, from the lowest sequence up. The sort is
// needed because rooms_ is ordered by key, not by sequence.
void Worker::JoinRandom(Peer& p, const ValueTable& expected, std::int32_t maxPlayers) {
    std::vector<Room*> pool;
    for (auto& [key, room] : rooms_)
        if (room->pool.first == p.region && room->pool.second == p.version) pool.push_back(room.get());
    std::sort(pool.begin(), pool.end(), [](Room* a, Room* b) { return a->sequence < b->sequence; });
    for (Room* room : pool) {
        if (!RandomJoinMatches(*room, expected, maxPlayers)) continue;
        // A room too large to welcome anyone is passed over, not a failure of the search.
        if (JoinPeer(p, *room, MessageCode::RandomJoinFailed)) return;
    }
    SendError(p, MessageCode::RandomJoinFailed, wire::ErrorCode::NoMatch, "No open room matches.");
}

// Sends one message to every member but the excluded one, on the reliable or the stream channel. A
// message that outgrew the writer is logged and reaches nobody.
void Worker::SendToRoom(Room& room, WireWriter& w, const Peer* except, bool reliable) {
    if (!w.Ok()) {
        engine::Log::Error("Room server: refused to relay an oversized message in room '" + room.name + "'");
        return;
    }
    auto& b = w.Buffer();
    ENetPacket* packet = nullptr;
    std::uint64_t relayed = 0;
    // Sending only queues the packet and raises its reference count. Nothing in this loop may
    // service the ENet host, since the shared packet could then be freed before the last receiver
    // has been given it.
    for (Peer* m : room.receivers) {
        if (m == except) continue;
        // One packet shared by every receiver; ENet frees it after the last send.
        if (!packet) packet = enet_packet_create(b.data(), b.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(m->peer, reliable ? wire::ReliableChannel : wire::StreamChannel, packet) != 0) {
            // A receiver whose connection is closing misses nothing it would have read.
            if (m->peer->state == ENET_PEER_STATE_CONNECTED) counters.sendFailed.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        ++relayed;
    }
    // ENet frees a packet once its queued references are gone; if no send succeeded there were
    // none, and it has to be destroyed here.
    if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
    counters.relayedMessages.fetch_add(relayed, std::memory_order_relaxed);
}

// The member itself is left out, and a peer without a room makes this a no-op, so callers need not
// check.
void Worker::BroadcastMemberChanged(Peer& p) {
    if (!p.room) return;
    auto w = wire::Begin(MessageCode::MemberChanged);
    wire::Write(w, MemberOf(*p.room, p));
    SendToRoom(*p.room, w, &p);
}

// Carries only the properties named in lobbyKeys that have a value at present; the others stay
// inside the room. Visibility is not part of it and travels beside it in the mail.
wire::RoomListing Worker::Listing(const Room& room) const {
    wire::RoomListing l;
    l.name = room.name;
    l.memberCount = static_cast<std::int32_t>(room.members.size());
    l.maxPlayers = room.options.maxPlayers;
    l.open = room.options.open;
    for (auto& key : room.options.lobbyKeys)
        if (auto* v = room.properties.Find(key)) l.listedProperties.Set(key, *v);
    return l;
}

wire::Member Worker::MemberOf(const Room& room, const Peer& p) const {
    return {p.number, p.name, room.master == p.number, p.moderator};
}

// A maxPlayers of 0 means no limit in a room and no preference in a request. A request for 4 skips
// a room made for 8, even one with space left.
bool Worker::RandomJoinMatches(const Room& room, const ValueTable& expected, std::int32_t maxPlayers) const {
    auto& o = room.options;
    if (!o.visible || !o.open) return false;
    if (o.maxPlayers > 0 && static_cast<std::int32_t>(room.members.size()) >= o.maxPlayers) return false;
    if (maxPlayers > 0 && o.maxPlayers != maxPlayers) return false;
    for (auto& [k, v] : expected.Entries()) {
        // The key has to be lobby-listed too: a room whose value matches under an unlisted key is
        // not found by it.
        bool listed = std::find(o.lobbyKeys.begin(), o.lobbyKeys.end(), k) != o.lobbyKeys.end();
        auto* have = room.properties.Find(k);
        if (!listed || !have || *have != v) return false;
    }
    return true;
}

// Works in two stages: both welcome messages are encoded first, and the room and peer change only
// if they fit. A refused join therefore uses up no member number and needs nothing undone.
bool Worker::JoinPeer(Peer& p, Room& room, MessageCode failCode) {
    std::int32_t number = room.nextNumber;
    // The joiner hears, before any new traffic: the room, the whole table, the cached instantiations.
    auto joined = wire::Begin(MessageCode::JoinedRoom);
    joined.String(room.name);
    joined.I32(number);
    joined.Bool(room.options.visible);
    joined.Bool(room.options.open);
    joined.I32(room.options.maxPlayers);
    wire::Write(joined, room.options.lobbyKeys);
    // The count includes the joiner, who is written last: with three members present it says 4,
    // and four entries follow.
    joined.U32(static_cast<std::uint32_t>(room.members.size() + 1));
    for (auto& [n, m] : room.members) wire::Write(joined, MemberOf(room, *m));
    // The joiner is not in the room yet, so its entry is built by hand. A master of 0 means the
    // room has none, and the joiner is shown as master just as the assignment further down makes
    // it.
    wire::Write(joined, wire::Member{number, p.name, room.master == 0, p.moderator});
    joined.Table(room.properties);
    auto props = wire::Begin(MessageCode::PropertiesChanged);
    props.Table(room.properties);
    // Zero is no member's number, so this table is not credited to any writer.
    props.I32(0);
    if (!joined.Ok() || !props.Ok()) {
        engine::Log::Warning("Room server: refused " + PeerLabel(p) + " a place in room '" + room.name +
                             "' (its welcome does not fit in one message)");
        CountRefused();
        SendError(p, failCode, wire::ErrorCode::LimitExceeded, "The room is too large to join.");
        return false;
    }

    p.inLobby = false;
    p.room = &room;
    p.number = room.nextNumber++;
    room.members[p.number] = &p;
    // Numbers only rise, so the newest member is the last in order.
    room.receivers.push_back(&p);
    if (room.master == 0) room.master = p.number;
    Send(p, joined);
    Send(p, props);
    // Replayed in the order of creation and with present owners, which may differ from those first
    // announced.
    for (auto& v : room.views) {
        auto inst = wire::Begin(MessageCode::Instantiated);
        wire::Write(inst, v.record);
        Send(p, inst);
    }

    auto announce = wire::Begin(MessageCode::MemberJoined);
    wire::Write(announce, MemberOf(room, p));
    SendToRoom(room, announce, &p);
    MarkDirty(room);
    return true;
}

// Guards joins by name, while random joins are filtered by RandomJoinMatches. Closed is tested
// first, so a room both closed and full is reported as closed.
bool Worker::CheckJoinable(Peer& p, Room& room, MessageCode failCode) {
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

// Works out the totals the room and the writer would have after the whole batch, without changing
// anything. If member 2 replaces a 20-byte entry of member 1 with a 30-byte one, the room gains 10
// bytes and no key, while member 2 gains one key and 30 bytes.
std::string Worker::PropertyWriteFault(const Room& room, std::int32_t writer, const ValueTable& props) const {
    const auto& limits = config.limits;
    long long roomKeys = static_cast<long long>(room.properties.Size());
    long long roomBytes = static_cast<long long>(room.propertyBytes);
    long long ownKeys = 0, ownBytes = 0;
    if (auto share = room.shares.find(writer); share != room.shares.end()) {
        ownKeys = share->second.keys;
        ownBytes = share->second.bytes;
    }
    for (auto& [k, v] : props.Entries()) {
        if (!v.IsNull() && platform::WireSize(v) > static_cast<std::size_t>(limits.valueBytes))
            return "value of '" + k + "' over " + std::to_string(limits.valueBytes) + " bytes";
        // The old entry is taken off the room in any case, but off the writer's own totals only if
        // the writer was the one who last wrote it.
        if (auto it = room.owners.find(k); it != room.owners.end()) {
            roomKeys -= 1;
            roomBytes -= static_cast<long long>(it->second.bytes);
            if (it->second.writer == writer) {
                ownKeys -= 1;
                ownBytes -= static_cast<long long>(it->second.bytes);
            }
        }
        // A null deletes the key, so it frees the old cost and adds none.
        if (v.IsNull()) continue;
        long long cost = static_cast<long long>(EntryBytes(k, v));
        roomKeys += 1;
        roomBytes += cost;
        ownKeys += 1;
        ownBytes += cost;
    }
    // Only the final totals count, so a batch that deletes one key and adds another passes in a
    // full room. Reaching a limit exactly is allowed.
    if (roomKeys > limits.roomKeys) return "room over " + std::to_string(limits.roomKeys) + " property keys";
    if (roomBytes > limits.roomBytes) return "room over " + std::to_string(limits.roomBytes) + " property bytes";
    if (ownKeys > limits.memberKeys) return "member over " + std::to_string(limits.memberKeys) + " property keys";
    if (ownBytes > limits.memberBytes) return "member over " + std::to_string(limits.memberBytes) + " property bytes";
    std::size_t listed = 0;
    // Each listed key is charged for its name even without a value. The batch is consulted before
    // the stored table, so a null in it counts as the deletion it will be.
    for (auto& k : room.options.lobbyKeys) {
        listed += 4 + k.size();
        const RealtimeValue* v = props.Find(k);
        if (!v) v = room.properties.Find(k);
        if (v && !v->IsNull()) listed += platform::WireSize(*v);
    }
    if (listed > static_cast<std::size_t>(limits.listedBytes))
        return "lobby-listed properties over " + std::to_string(limits.listedBytes) + " bytes";
    return "";
}

// Performs the write without testing limits, so PropertyWriteFault must have passed the same table
// first. It keeps propertyBytes, owners and the shares in step with the table.
void Worker::ApplyProperties(Room& room, std::int32_t writer, const ValueTable& props) {
    for (auto& [k, v] : props.Entries()) {
        if (auto it = room.owners.find(k); it != room.owners.end()) {
            // The cost returns to whoever wrote the entry last, who may be another member or one
            // who has left; shares therefore outlive membership.
            Share& old = room.shares[it->second.writer];
            old.keys -= 1;
            old.bytes -= static_cast<long long>(it->second.bytes);
            room.propertyBytes -= it->second.bytes;
            room.owners.erase(it);
        }
        if (v.IsNull()) {
            room.properties.Erase(k);
            continue;
        }
        std::size_t cost = EntryBytes(k, v);
        room.properties.Set(k, v);
        room.owners[k] = {writer, cost};
        room.propertyBytes += cost;
        Share& own = room.shares[writer];
        own.keys += 1;
        own.bytes += static_cast<long long>(cost);
    }
}

// Builds the room outside rooms_ and adds it only once the creator is in, so a refusal at any
// stage simply discards it.
void Worker::CreateRoom(Peer& p, const std::string& name, wire::RoomOptions options, std::uint64_t sequence) {
    PoolKey pool{p.region, p.version};
    if (rooms_.count(RoomKey(pool, name))) {
        SendError(p, MessageCode::CreateFailed, wire::ErrorCode::NameTaken, "A room with that name already exists.");
        return;
    }
    auto room = std::make_unique<Room>();
    room->name = name;
    room->pool = pool;
    // Taken out of the options before they are stored, so the room does not keep a second copy of
    // its first table.
    ValueTable initial = std::move(options.initialProperties);
    room->options = std::move(options);
    std::string fault;
    if (room->options.lobbyKeys.size() > static_cast<std::size_t>(config.limits.roomKeys))
        fault = "more lobby-listed keys than a room may hold";
    // The creator is the room's first member, so its initial table is its own share.
    if (fault.empty()) fault = PropertyWriteFault(*room, room->nextNumber, initial);
    if (!fault.empty()) {
        engine::Log::Warning("Room server: refused CreateRoom from " + PeerLabel(p) + " (" + fault + ")");
        CountRefused();
        SendError(p, MessageCode::CreateFailed, wire::ErrorCode::LimitExceeded, "Room over the limits: " + fault + ".");
        return;
    }
    // A null would delete a key, and a new room has none to delete, so nulls are dropped here.
    ValueTable kept;
    for (auto& [k, v] : initial.Entries())
        if (!v.IsNull()) kept.Set(k, v);
    ApplyProperties(*room, room->nextNumber, kept);
    room->sequence = sequence;
    // JoinPeer stores pointers to the room only after its last chance to refuse, so on failure no
    // peer is left pointing at the room destroyed here.
    if (!JoinPeer(p, *room, MessageCode::CreateFailed)) return;
    // The unique_ptr is empty after the move below, but the room itself stays at the same address,
    // which keeps this reference and the creator's pointer valid.
    Room& r = *room;
    rooms_[RoomKey(pool, name)] = std::move(room);
    engine::Log::Info("Room '" + name + "' created in " + pool.first + "/" + pool.second + " by " + PeerLabel(p));
    counters.rooms = rooms_.size();
    MarkDirty(r);
}

// Detaches the peer first and tells the others afterwards, so the messages below go only to those
// who remain. Does nothing for a peer without a room.
void Worker::RemoveFromRoom(Peer& p, bool timedOut) {
    Room* room = p.room;
    if (!room) return;
    std::int32_t number = p.number;
    room->members.erase(number);
    std::erase(room->receivers, &p);
    p.room = nullptr;
    p.number = 0;
    if (room->members.empty()) {
        engine::Log::Info("Room '" + room->name + "' ended");
        // Must come before the erase, which frees the room whose name and pool make up the key.
        MarkDirty(*room);
        rooms_.erase(RoomKey(room->pool, room->name));
        counters.rooms = rooms_.size();
        return;
    }
    if (!room->options.keepCachedEventsOfLeft) {
        for (auto it = room->views.begin(); it != room->views.end();) {
            // Deletes by creator, not by owner: views the leaver made go even if handed to someone
            // else, while views it merely owned stay.
            if (it->record.creatorNumber != number) {
                ++it;
                continue;
            }
            room->cachedBytes -= it->bytes;
            room->viewIndex.erase(it->record.viewId);
            it = room->views.erase(it);
        }
        // Only the cache totals are reset. Properties the leaver wrote remain in the table, so
        // their keys and bytes stay charged to its number.
        Share& share = room->shares[number];
        share.views = 0;
        share.cachedBytes = 0;
    }
    auto left = wire::Begin(MessageCode::MemberLeft);
    left.I32(number);
    left.Bool(timedOut);
    SendToRoom(*room, left);
    if (room->master == number) {
        // The lowest remaining number, hence the member longest in the room, becomes master: if 1
        // leaves a room of 1, 3 and 5, it is 3. The early return above guarantees that there is
        // one.
        room->master = room->members.begin()->first;
        auto master = wire::Begin(MessageCode::MasterChanged);
        master.I32(room->master);
        SendToRoom(*room, master);
    }
    MarkDirty(*room);
}

} // namespace zv::roomserver
