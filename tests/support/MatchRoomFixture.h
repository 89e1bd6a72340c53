#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "netmatch/TankNetDto.h"
#include "platform/realtime/RealtimeClient.h"
#include "support/EngineTest.h"
#include "support/RoomServerFixture.h"

namespace zv {
class GameManager;
class TankNetwork;
}

namespace zv::test {

// A raw member of the match room: another game client as the server sees it, with the remote
// calls it receives kept for the test.
struct RoomPeer : platform::RealtimeListener {
    std::unique_ptr<platform::RealtimeClient> client;
    std::vector<platform::RemoteCall> calls;
    void OnRemoteCall(const platform::RemoteCall& call) override { calls.push_back(call); }
    int Number() const { return client->LocalNumber(); }
    const platform::RemoteCall* Last(const std::string& name) const;
};

// An online match: the game's own client in a room of a real room server, the match scene's
// manager, and raw peers that instantiate vehicles with real records, stream state and send the
// match remote calls.
class MatchRoomFixture : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game client's packed name is the first entry of the starting list; each further entry is
    // a peer's name or a bot's. Returns false (with a failure) when the room did not form.
    void OpenRoom(const std::vector<std::string>& others, const platform::ValueTable& extra = {});
    RoomPeer& Peer(const std::string& name);
    // The same room made by a peer, which is then its master; this client joins it second.
    RoomPeer& OpenRoomMadeBy(const std::string& peerName);
    // A record as a spawning client writes it.
    TankNetDto Record(int playerId, const std::string& nick, bool teamA, int hp = 600) const;
    static std::vector<platform::RealtimeValue> Data(TankNetDto record);
    // The catalogue vehicle the records name: a driven robot unless the test picks another.
    int vehicleId = 10102;
    std::string VehiclePath() const;
    // The peer's vehicle as this client made it, once set up; none when it never was.
    TankNetwork* PeerVehicle(RoomPeer& peer, TankNetDto record, engine::Vector3 position = {50, 0, 50});
    std::shared_ptr<platform::NetworkView> peerView;
    // The game client's own instantiation, set up.
    TankNetwork* OwnVehicle(TankNetDto record, engine::Vector3 position = {40, 0, 40});
    // Waits until every call in flight from the peer has reached this client.
    void Settle(RoomPeer& peer);

    static const std::string& OwnName();
    // The network version every member connects with.
    std::string version = "v1";
    void ConnectOwnClient();
    RoomPeer& ConnectPeer(const std::string& name);
    // The first name publishes the starting list of these names.
    static platform::RealtimeRoomOptions RoomOptions(const std::vector<std::string>& names, const platform::ValueTable& extra);
    void MakeMatchManagers();
    GameManager* gm = nullptr;
    RoomServerFixture server;
    std::vector<std::unique_ptr<RoomPeer>> peers;
};

} // namespace zv::test
