// A datagram as the room server's endpoints name its sender before ENet reads it: the first bytes
// set up a small peer table (states, addresses, sessions), the rest is the datagram.
#include <enet/enet.h>

#include "FuzzHarness.h"
#include "roomserver/Endpoint.h"

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kPeers = 4;
    if (size < kPeers) return 0;
    const ENetAddress from{0x0100007f, 40000};
    const ENetAddress other{0x0200007f, 40000};
    ENetPeer peers[kPeers] = {};
    for (std::size_t i = 0; i < kPeers; ++i) {
        const std::uint8_t b = data[i];
        peers[i].state = static_cast<ENetPeerState>(b % (ENET_PEER_STATE_ZOMBIE + 1));
        peers[i].address = (b & 0x10) ? from : other;
        peers[i].incomingSessionID = static_cast<enet_uint8>((b >> 5) & 3);
        peers[i].outgoingPeerID = (b & 0x80) ? ENET_PROTOCOL_MAXIMUM_PEER_ID : static_cast<enet_uint16>(i);
    }
    const int slot = zv::roomserver::SenderSlot(data + kPeers, size - kPeers, peers, kPeers, from);
    if (slot < -1 || slot >= static_cast<int>(kPeers)) __builtin_trap();
    // Whatever it names is a live connection of that very sender.
    if (slot >= 0) {
        const ENetPeer& p = peers[slot];
        if (p.address.host != from.host || p.state == ENET_PEER_STATE_DISCONNECTED || p.state == ENET_PEER_STATE_ZOMBIE)
            __builtin_trap();
    }
    return 0;
}
