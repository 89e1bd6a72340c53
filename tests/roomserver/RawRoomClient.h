#pragma once

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/realtime/RealtimeProtocol.h"

namespace zv::test {

// Bare ENet peers on one socket, for what no real client would send: floods, oversized messages,
// connections that never say hello. Each peer keeps what it received in arrival order. Like the
// real client, a link follows the server's room address on its own: it opens the room's connection,
// enters with the ticket, and from then on sends room messages (and renames) there; what either
// connection receives lands in the one queue.
class RawRoomClient {
public:
    struct Message {
        platform::wire::MessageCode code;
        std::vector<std::uint8_t> bytes;
    };
    struct Link {
        ENetPeer* peer = nullptr;
        bool connected = false;
        bool disconnected = false;
        std::uint32_t disconnectData = 0;
        std::deque<Message> received;
        ENetPeer* room = nullptr;
        bool roomConnected = false;
        bool roomEntered = false;
        std::uint64_t ticket = 0;
        // Room messages sent before the room's connection was up.
        std::vector<std::vector<std::uint8_t>> roomWaiting;
        // When each datagram on the lobby connection arrived, ENet's own (pings, acknowledgements)
        // included: they change nothing a client reads.
        std::vector<std::chrono::steady_clock::time_point> lobbyDatagrams;
        // Of those, the ones that restate the server's bandwidth.
        int bandwidthCommands = 0;
    };

    // Room for peers connections from bindAddress (any port) to 127.0.0.1:port; the first `connect`
    // of them connect at once, the others on Connect or Greet.
    RawRoomClient(int port, int peers = 1, const char* bindAddress = nullptr, int connect = -1);
    ~RawRoomClient();
    RawRoomClient(const RawRoomClient&) = delete;
    RawRoomClient& operator=(const RawRoomClient&) = delete;

    Link& operator[](std::size_t i) { return links_[i]; }
    std::size_t Size() const { return links_.size(); }

    // Services the socket for up to ms, or until pred holds.
    template <class Pred>
    bool PumpUntil(Pred pred, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            ServiceOnce(5);
        }
        return true;
    }
    void Pump(double seconds) {
        PumpUntil([] { return false; }, seconds);
    }
    bool WaitConnected(std::size_t i, double seconds) {
        return PumpUntil([&] { return links_[i].connected; }, seconds);
    }

    void Connect(std::size_t i);
    // One pass over the socket without waiting; every link the server closed connects again, as a
    // flood that retakes each slot it loses would.
    void ServiceAndReconnect();
    void Send(std::size_t i, const std::vector<std::uint8_t>& bytes, std::uint8_t channel = 0);
    void Send(std::size_t i, const platform::WireWriter& w) { Send(i, w.Buffer()); }
    // Hello, then waits for the welcome.
    bool Greet(std::size_t i, const std::string& name, double seconds,
               const platform::wire::AuthValues& auth = {}, std::int32_t timeoutMs = 10000);
    // The first message of that code received on link i, removed from its queue (with all before it).
    bool Take(std::size_t i, platform::wire::MessageCode code, Message& out);
    bool WaitFor(std::size_t i, platform::wire::MessageCode code, Message& out, double seconds) {
        return PumpUntil([&] { return Take(i, code, out); }, seconds);
    }

    // Off: room addresses are only queued, and FollowRoom opens the room's connection by hand.
    bool followRooms = true;
    void FollowRoom(std::size_t i, const Message& roomAddress) { Follow(links_[i], roomAddress.bytes); }

    static std::vector<std::uint8_t> Hello(const std::string& name, const platform::wire::AuthValues& auth = {},
                                           std::int32_t timeoutMs = 10000, const std::string& version = "v1");
    static platform::WireWriter CreateRoom(const std::string& name, const platform::wire::RoomOptions& options = {});
    static platform::WireWriter JoinRoom(const std::string& name);
    static platform::WireWriter SetProperties(const platform::ValueTable& props);

private:
    void ServiceOnce(int ms);
    static int NoteDatagram(ENetHost* host, ENetEvent* event);
    void Follow(Link& link, const std::vector<std::uint8_t>& bytes);
    void SendOn(ENetPeer* peer, const std::vector<std::uint8_t>& bytes, std::uint8_t channel);
    ENetHost* host_ = nullptr;
    ENetAddress server_{};
    std::vector<Link> links_;
};

} // namespace zv::test
