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
    host_ = enet_host_create(bindAddress ? &local : nullptr, static_cast<std::size_t>(peers), wire::ChannelCount, 0, 0);
    host_->checksum = enet_crc32;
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

RawRoomClient::~RawRoomClient() { enet_host_destroy(host_); }

void RawRoomClient::ServiceOnce(int ms) {
    ENetEvent ev;
    int r = enet_host_service(host_, &ev, static_cast<enet_uint32>(ms));
    while (r > 0) {
        auto* link = static_cast<Link*>(ev.peer->data);
        switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: link->connected = true; break;
        case ENET_EVENT_TYPE_DISCONNECT:
            link->disconnected = true;
            link->disconnectData = ev.data;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            if (ev.packet->dataLength > 0)
                link->received.push_back({static_cast<wire::MessageCode>(ev.packet->data[0]),
                                          std::vector<std::uint8_t>(ev.packet->data, ev.packet->data + ev.packet->dataLength)});
            enet_packet_destroy(ev.packet);
            break;
        case ENET_EVENT_TYPE_NONE: break;
        }
        r = enet_host_check_events(host_, &ev);
    }
}

void RawRoomClient::Send(std::size_t i, const std::vector<std::uint8_t>& bytes, std::uint8_t channel) {
    enet_peer_send(links_[i].peer, channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host_);
}

bool RawRoomClient::Greet(std::size_t i, const std::string& name, double seconds, const wire::AuthValues& auth,
                          std::int32_t timeoutMs) {
    Connect(i);
    if (!WaitConnected(i, seconds)) return false;
    Send(i, Hello(name, auth, timeoutMs));
    Message m;
    return WaitFor(i, wire::MessageCode::Welcome, m, seconds);
}

bool RawRoomClient::Take(std::size_t i, wire::MessageCode code, Message& out) {
    auto& q = links_[i].received;
    for (std::size_t k = 0; k < q.size(); ++k)
        if (q[k].code == code) {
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
