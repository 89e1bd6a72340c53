/*
 * Runs several test connections over a single ENet host and speaks the room server's wire messages
 * directly. ServiceOnce turns ENet events into per-link flags and queued messages, which Take and
 * the waits built on it consume. A room address received on the lobby connection makes Follow open
 * a second connection for that link, and Send then picks between the two. Both peers find their
 * link through peer->data, so links_ must keep its size once connections exist.
 */
#include "RawRoomClient.h"

namespace zv::test {

namespace wire = platform::wire;

RawRoomClient::RawRoomClient(int port, int peers, const char* bindAddress, int connect) {
    enet_initialize();
    ENetAddress local{};
    if (bindAddress) {
        enet_address_set_host_ip(&local, bindAddress);
        local.port = 0;
    }
    // Every link may hold a room connection besides its lobby one.
    host_ = enet_host_create(bindAddress ? &local : nullptr, static_cast<std::size_t>(2 * peers), wire::ChannelCount, 0, 0);
    // ENet drops datagrams whose checksum does not match, so the server's host must use the same
    // CRC32. NoteDatagram also counts on these four bytes being in the header.
    host_->checksum = enet_crc32;
    host_->intercept = &RawRoomClient::NoteDatagram;
    enet_address_set_host_ip(&server_, "127.0.0.1");
    server_.port = static_cast<enet_uint16>(port);
    links_.resize(static_cast<std::size_t>(peers));
    for (int i = 0; i < (connect < 0 ? peers : connect); ++i) Connect(static_cast<std::size_t>(i));
    enet_host_flush(host_);
}

void RawRoomClient::Connect(std::size_t i) {
    if (links_[i].peer) return;
    links_[i].peer = enet_host_connect(host_, &server_, wire::ChannelCount, 0);
    links_[i].peer->data = &links_[i];
    enet_host_flush(host_);
}

void RawRoomClient::ServiceAndReconnect() {
    ServiceOnce(0);
    for (std::size_t i = 0; i < links_.size(); ++i) {
        if (!links_[i].disconnected) continue;
        // The fresh link clears peer, without which Connect would return at once. Messages still
        // queued on the old link are lost.
        links_[i] = Link{};
        Connect(i);
    }
}

// Peers are dropped without notice, so the server learns of it only when they time out.
RawRoomClient::~RawRoomClient() { enet_host_destroy(host_); }

// ENet calls this for each datagram before parsing it, and returning 0 lets normal handling go on.
// The peer number is the low 12 bits of the first two bytes: 0x80 0x03 gives slot 3, and the top
// bit tells that a sent time follows.
int RawRoomClient::NoteDatagram(ENetHost* host, ENetEvent*) {
    if (host->receivedDataLength < 2) return 0;
    // The server names the receiving peer in the header: its slot in this host's table.
    unsigned slot = ((unsigned{host->receivedData[0]} << 8) | host->receivedData[1]) & ENET_PROTOCOL_MAXIMUM_PEER_ID;
    if (slot >= host->peerCount) return 0;
    ENetPeer* peer = &host->peers[slot];
    auto* link = static_cast<Link*>(peer->data);
    // A room peer points at the same link but is not link->peer, so only lobby traffic is counted.
    if (!link || link->peer != peer) return 0;
    link->lobbyDatagrams.push_back(std::chrono::steady_clock::now());
    // The header, the sent time where its flag says so, and the checksum come before the first command.
    std::size_t first = 2 + ((host->receivedData[0] & 0x80) ? 2 : 0) + sizeof(enet_uint32);
    // The first command starts at byte 8 with a sent time (2 + 2 + 4) and at byte 6 without. Later
    // commands in the datagram are not looked at.
    if (host->receivedDataLength > first &&
        (host->receivedData[first] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_BANDWIDTH_LIMIT)
        ++link->bandwidthCommands;
    return 0;
}

void RawRoomClient::ServiceOnce(int ms) {
    ENetEvent ev;
    int r = enet_host_service(host_, &ev, static_cast<enet_uint32>(ms));
    while (r > 0) {
        auto* link = static_cast<Link*>(ev.peer->data);
        bool room = ev.peer == link->room;
        switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT:
            if (!room) {
                link->connected = true;
                break;
            }
            link->roomConnected = true;
            {
                // The ticket goes out before the waiting messages; all use reliable channel 0,
                // which keeps their order.
                auto w = wire::Begin(wire::MessageCode::EnterRoom);
                wire::WriteTicket(w, link->ticket);
                SendOn(ev.peer, w.Buffer(), 0);
            }
            for (auto& bytes : link->roomWaiting) SendOn(ev.peer, bytes, 0);
            link->roomWaiting.clear();
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            if (room) {
                link->room = nullptr;
                link->roomConnected = link->roomEntered = false;
                break;
            }
            link->disconnected = true;
            link->disconnectData = ev.data;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            if (ev.packet->dataLength > 0) {
                auto code = static_cast<wire::MessageCode>(ev.packet->data[0]);
                std::vector<std::uint8_t> bytes(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                // Follow has to read the bytes before they are moved into the queue below.
                if (code == wire::MessageCode::RoomAddress && !room && followRooms) Follow(*link, bytes);
                if (code == wire::MessageCode::JoinedRoom && room) link->roomEntered = true;
                if (code == wire::MessageCode::LeftRoom && room) link->roomEntered = false;
                link->received.push_back({code, std::move(bytes)});
            }
            enet_packet_destroy(ev.packet);
            break;
        case ENET_EVENT_TYPE_NONE: break;
        }
        r = enet_host_check_events(host_, &ev);
    }
}

void RawRoomClient::Follow(Link& link, const std::vector<std::uint8_t>& bytes) {
    platform::WireReader r(bytes.data(), bytes.size());
    r.U8();
    auto address = wire::ReadRoomAddress(r);
    if (!r.Ok()) return;
    ENetAddress target{};
    enet_address_set_host_ip(&target, address.host.empty() ? "127.0.0.1" : address.host.c_str());
    target.port = static_cast<enet_uint16>(address.port);
    if (link.room) enet_peer_disconnect(link.room, 1);
    link.room = enet_host_connect(host_, &target, wire::ChannelCount, 0);
    link.room->data = &link;
    link.roomConnected = link.roomEntered = false;
    link.ticket = address.ticket;
    // Messages still waiting were meant for the previous room, so they are not carried over.
    link.roomWaiting.clear();
}

void RawRoomClient::SendOn(ENetPeer* peer, const std::vector<std::uint8_t>& bytes, std::uint8_t channel) {
    // ENet copies the bytes here, so the caller's buffer may go away afterwards.
    enet_peer_send(peer, channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host_);
}

void RawRoomClient::Send(std::size_t i, const std::vector<std::uint8_t>& bytes, std::uint8_t channel) {
    Link& link = links_[i];
    auto code = bytes.empty() ? wire::MessageCode::Ping : static_cast<wire::MessageCode>(bytes[0]);
    // A rename goes to the lobby until JoinedRoom has arrived, then to the room until LeftRoom
    // turns it back.
    bool identity = code == wire::MessageCode::SetName || code == wire::MessageCode::SetAuth;
    bool room = link.room && (wire::IsRoomMessage(code) || (identity && link.roomEntered));
    if (room && !link.roomConnected) return link.roomWaiting.push_back(bytes);
    SendOn(room ? link.room : link.peer, bytes, channel);
}

bool RawRoomClient::Greet(std::size_t i, const std::string& name, double seconds, const wire::AuthValues& auth,
                          std::int32_t timeoutMs) {
    Connect(i);
    // Each of the two waits gets the full time, so a failing greeting can take up to twice the
    // given seconds.
    if (!WaitConnected(i, seconds)) return false;
    Send(i, Hello(name, auth, timeoutMs));
    Message m;
    return WaitFor(i, wire::MessageCode::Welcome, m, seconds);
}

bool RawRoomClient::Take(std::size_t i, wire::MessageCode code, Message& out) {
    auto& q = links_[i].received;
    for (std::size_t k = 0; k < q.size(); ++k)
        if (q[k].code == code) {
            // From a queue of A, B, C, taking B leaves only C. Without a match the queue and out
            // stay as they are, so WaitFor can keep retrying.
            out = std::move(q[k]);
            q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            return true;
        }
    return false;
}

std::vector<std::uint8_t> RawRoomClient::Hello(const std::string& name, const wire::AuthValues& auth,
                                               std::int32_t timeoutMs, const std::string& version) {
    auto w = wire::Begin(wire::MessageCode::Hello);
    w.String(version);
    w.String("eu");
    w.String(name);
    wire::Write(w, auth);
    w.I32(timeoutMs);
    w.I32(5);
    return w.Take();
}

platform::WireWriter RawRoomClient::CreateRoom(const std::string& name, const wire::RoomOptions& options) {
    auto w = wire::Begin(wire::MessageCode::CreateRoom);
    w.Bool(true);
    w.String(name);
    wire::Write(w, options);
    return w;
}

platform::WireWriter RawRoomClient::JoinRoom(const std::string& name) {
    auto w = wire::Begin(wire::MessageCode::JoinRoom);
    w.String(name);
    return w;
}

platform::WireWriter RawRoomClient::SetProperties(const platform::ValueTable& props) {
    auto w = wire::Begin(wire::MessageCode::SetProperties);
    w.Table(props);
    w.Bool(false);
    w.Table({});
    return w;
}

} // namespace zv::test
