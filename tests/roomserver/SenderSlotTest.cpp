// A datagram counts as heard from a connection only where ENet itself would take it as that
// connection's: a forged or stale one must not keep a silent connection alive.
#include <gtest/gtest.h>

#include <vector>

#include <enet/enet.h>

#include "roomserver/Endpoint.h"

namespace zv::roomserver {
namespace {

TEST(SenderSlotTest, OnlyTheLiveConnectionsOwnAddressAndSessionNameItsSlot) {
    const ENetAddress client{0x0100007f, 40000};
    ENetPeer peers[3] = {};
    for (ENetPeer& p : peers) {
        p.state = ENET_PEER_STATE_CONNECTED;
        p.address = client;
        p.outgoingPeerID = 0;
        p.incomingSessionID = 1;
    }
    peers[2].state = ENET_PEER_STATE_ZOMBIE;
    struct Case {
        const char* what;
        std::vector<enet_uint8> datagram;
        ENetAddress from;
        int slot;
    };
    // The header's first 16 bits: flags, a 2-bit session (here 1, at bit 12) and the peer number.
    const Case cases[] = {
        {"slot 1, its session, its address", {0x10, 0x01, 0, 0}, client, 1},
        {"the flags do not matter", {0xD0, 0x00, 0, 0}, client, 0},
        {"another port", {0x10, 0x01}, ENetAddress{0x0100007f, 40001}, -1},
        {"another host", {0x10, 0x01}, ENetAddress{0x0200007f, 40000}, -1},
        {"an earlier session", {0x20, 0x01}, client, -1},
        {"a slot past the table", {0x10, 0x03}, client, -1},
        {"a closing connection", {0x10, 0x02}, client, -1},
        {"too short for a header", {0x10}, client, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SenderSlot(c.datagram.data(), c.datagram.size(), peers, 3, c.from), c.slot) << c.what;
}

} // namespace
} // namespace zv::roomserver
