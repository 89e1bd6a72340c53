/*
 * Gives tests a room server in the same process and real clients that talk to it, and turns the
 * clients' callbacks into comparable text. SetUp starts the server and points clients at it;
 * NewPeer then connects a client and waits for the expected state, after which Create or Join
 * takes it into a room. Callbacks land in the peer's recorder, whose text a test searches with Saw
 * or prints with Heard. TearDown drops the peers before it stops the server, so references
 * returned by NewPeer end there.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"
#include "tests/support/RoomServerFixture.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv::test {

// Writes every callback as one line, so a test can assert what a peer saw and in which order.
struct RealtimeRecorder : platform::RealtimeListener {
    std::vector<std::string> events;
    // The tables and calls are kept beside their text lines, in arrival order, so a test can check
    // values that a line flattens or omits.
    std::vector<platform::ValueTable> changes;
    std::vector<platform::RemoteCall> calls;
    // Holds the latest failure alone; a second failure overwrites the code and message, while both
    // lines stay in events.
    int lastErrorCode = 0;
    std::string lastErrorMessage;

    void OnConnectedToMaster() override { events.push_back("connected"); }
    void OnJoinedLobby() override { events.push_back("joined lobby"); }
    void OnJoinedRoom() override { events.push_back("joined room"); }
    void OnLeftRoom() override { events.push_back("left room"); }
    void OnCreateRoomFailed(int code, const std::string& m) override { Fail("create failed", code, m); }
    void OnJoinRoomFailed(int code, const std::string& m) override { Fail("join failed", code, m); }
    void OnJoinRandomFailed(int code, const std::string& m) override { Fail("random join failed", code, m); }
    void OnConnectionLost(platform::DisconnectCause c) override { events.push_back(std::string("lost ") + ToString(c)); }
    void OnConnectFailed(platform::DisconnectCause c) override { events.push_back(std::string("connect failed ") + ToString(c)); }
    void OnDisconnected() override { events.push_back("disconnected"); }
    void OnMemberJoined(const platform::RealtimeMember& m) override { events.push_back("member joined " + m.name); }
    void OnMemberLeft(const platform::RealtimeMember& m, bool timedOut) override {
        events.push_back("member left " + m.name + (timedOut ? " (timeout)" : ""));
    }
    void OnMasterClientSwitched(const platform::RealtimeMember& m) override { events.push_back("master " + m.name); }
    void OnRoomPropertiesChanged(const platform::ValueTable& changed) override {
        events.push_back("props " + changed.ToString());
        changes.push_back(changed);
    }
    void OnInstantiated(platform::NetworkView& v) override { events.push_back("instantiated " + std::to_string(v.Id())); }
    void OnOwnershipRequested(platform::NetworkView& v, const platform::RealtimeMember& m) override {
        events.push_back("ownership requested " + std::to_string(v.Id()) + " by " + m.name);
    }
    void OnOwnershipTransferred(platform::NetworkView& v, int previous) override {
        // The new owner is read from the view during the callback: view 5 passing from member 1 to
        // member 2 gives "owner 5 1->2".
        events.push_back("owner " + std::to_string(v.Id()) + " " + std::to_string(previous) + "->" +
                         std::to_string(v.OwnerNumber()));
    }
    void OnRemoteCall(const platform::RemoteCall& call) override {
        events.push_back("rpc " + call.name);
        calls.push_back(call);
    }
    // Every event so far, for a failure message.
    std::string Heard() const {
        std::string all;
        for (auto& x : events) all += (all.empty() ? "" : ", ") + x;
        return all.empty() ? "nothing" : all;
    }
    // Compares whole lines, so "member left Ann" does not match "member left Ann (timeout)".
    bool Saw(const std::string& e) const {
        for (auto& x : events)
            if (x == e) return true;
        return false;
    }
    void Fail(const std::string& what, int code, const std::string& m) {
        events.push_back(what);
        lastErrorCode = code;
        lastErrorMessage = m;
    }
};

// The client holds a pointer to rec. Members are destroyed in reverse order, so declaring rec
// first keeps it alive until the client is gone.
struct RealtimePeer {
    RealtimeRecorder rec;
    std::unique_ptr<platform::RealtimeClient> client;
    platform::RealtimeClient* operator->() { return client.get(); }
};

// A running server and helpers that bring clients to a known state with bounded waits.
class RealtimeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(StartServer());
    }
    // Clients go first, while the server still runs; the base fixture is taken down last.
    void TearDown() override {
        peers.clear();
        server.Stop();
        EngineTest::TearDown();
    }
    virtual bool StartServer() {
        bool ok = server.StartInProcess(config);
        server.UseForClients();
        return ok;
    }

    // Sends every frame, so tests do not wait for the game's send rate.
    RealtimePeer& NewPeer(const std::string& name, const std::string& version = "v1", bool lobby = false,
                          const platform::RealtimeAuthValues& auth = {}) {
        // Allocated on the heap so that the address of rec and the returned reference stay valid
        // when the peers vector grows.
        auto p = std::make_unique<RealtimePeer>();
        p->client = std::make_unique<platform::RealtimeClient>();
        // Attached before Connect, so no callback of the connection can be missed.
        p->client->AddListener(&p->rec);
        p->client->SendRatePerSecond(1000);
        p->client->SetPlayerName(name);
        p->client->SetAuthValues(auth);
        p->client->Connect(platform::RealtimeRegion::Europe, version, lobby);
        RealtimePeer& ref = *p;
        peers.push_back(std::move(p));
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function with
        // a result. A timeout marks the test failed, yet the caller still gets the peer.
        EXPECT_TRUE(RunUntil([&] { return ref.client->State() == (lobby ? platform::RealtimeState::JoinedLobby
                                                                          : platform::RealtimeState::Connected); }));
        return ref;
    }

    static platform::RealtimeRoomOptions Options(int maxPlayers = 12, platform::ValueTable props = {},
                                                 std::vector<std::string> lobbyKeys = {}) {
        platform::RealtimeRoomOptions o;
        o.maxPlayers = maxPlayers;
        o.initialProperties = std::move(props);
        o.lobbyKeys = std::move(lobbyKeys);
        return o;
    }

    // A failed ASSERT leaves this helper but not the calling test, which goes on with a peer that
    // may not be in a room.
    void Create(RealtimePeer& p, const std::string& name, const platform::RealtimeRoomOptions& o = Options()) {
        ASSERT_TRUE(p->CreateRoom(name, o));
        ASSERT_TRUE(RunUntil([&] { return p->InRoom(); }));
    }
    void Join(RealtimePeer& p, const std::string& name) {
        ASSERT_TRUE(p->JoinRoom(name));
        ASSERT_TRUE(RunUntil([&] { return p->InRoom(); }));
    }

    // Three workers, so rooms, the lobby and random joins are exercised across workers.
    roomserver::RoomServerConfig config = [] {
        roomserver::RoomServerConfig c;
        c.workers = 3;
        return c;
    }();
    RoomServerFixture server;
    std::vector<std::unique_ptr<RealtimePeer>> peers;
};

} // namespace zv::test
