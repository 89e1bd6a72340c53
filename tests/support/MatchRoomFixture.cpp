/*
 * Puts the game's own client and raw peers into one room on a room server run in-process. OpenRoom
 * lets the game client create the room, while OpenRoomMadeBy has a peer create it first; both then
 * build the match managers. Vehicles are made from a Record, by a peer through PeerVehicle or by
 * the game through OwnVehicle, and handed out only when ready for network messages. All waiting is
 * done by running engine frames, which drive the clients.
 */
#include "support/MatchRoomFixture.h"

#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/StartingList.h"
#include "netmatch/TankInstantiation.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/TankManager.h"

namespace zv::test {

const platform::RemoteCall* RoomPeer::Last(const std::string& name) const {
    // Searches from the back for the newest call. The pointer goes into calls, so it holds only
    // until another call arrives.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

const std::string& MatchRoomFixture::OwnName() {
    static const std::string name = "00410_123456789.123.%$%.Tester.%$%.10404.%$%.0.%$%.0";
    return name;
}

void MatchRoomFixture::SetUp() {
    EngineTest::SetUp();
    GameNetwork::IsOfflineGame(false);
}

void MatchRoomFixture::TearDown() {
    // Everyone leaves while the server still runs, and two frames let the disconnects go through
    // before peers, server and engine are taken down in that order.
    for (auto& peer : peers) peer->client->Disconnect();
    // Asks for the client only if one exists, so a test that never connected does not create one
    // here.
    if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) client->Disconnect();
    RunFrames(2);
    peers.clear();
    server.Stop();
    EngineTest::TearDown();
}

void MatchRoomFixture::OpenRoom(const std::vector<std::string>& others, const platform::ValueTable& extra) {
    ASSERT_TRUE(server.StartInProcess());
    server.UseForClients();
    ConnectOwnClient();
    std::vector<std::string> names{OwnName()};
    names.insert(names.end(), others.begin(), others.end());
    GameNetwork::Client().CreateRoom("match", RoomOptions(names, extra));
    // The managers are built only once the client is in the room, whose properties already carry
    // the starting list.
    ASSERT_TRUE(RunUntil([] { return GameNetwork::IsInRoom(); }));
    MakeMatchManagers();
}

RoomPeer& MatchRoomFixture::OpenRoomMadeBy(const std::string& peerName) {
    // EXPECT rather than ASSERT, since a fatal assertion cannot leave a function that returns a
    // value.
    EXPECT_TRUE(server.StartInProcess());
    server.UseForClients();
    RoomPeer& peer = ConnectPeer(peerName);
    peer.client->CreateRoom("match", RoomOptions({peerName, OwnName()}, {}));
    EXPECT_TRUE(RunUntil([&] { return peer.client->InRoom(); }));
    ConnectOwnClient();
    GameNetwork::Client().JoinRoom("match");
    EXPECT_TRUE(RunUntil([] { return GameNetwork::IsInRoom(); }));
    MakeMatchManagers();
    return peer;
}

void MatchRoomFixture::ConnectOwnClient() {
    platform::RealtimeClient& client = GameNetwork::Client();
    client.SetPlayerName(OwnName());
    client.SendRatePerSecond(1000);
    client.SerializationRatePerSecond(50);
    client.Connect(platform::RealtimeRegion::Europe, version, false);
    ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));
}

platform::RealtimeRoomOptions MatchRoomFixture::RoomOptions(const std::vector<std::string>& names,
                                                            const platform::ValueTable& extra) {
    platform::RealtimeRoomOptions options;
    options.initialProperties = extra;
    // The first name is the list's publisher, so names must hold at least one entry. It is set
    // after the extra properties are copied in.
    options.initialProperties.Set(GameNetwork::RoomParam_StartingList, StartingList(names[0], names).Serialize());
    options.initialProperties.Set("gmres", 4);
    return options;
}

void MatchRoomFixture::MakeMatchManagers() {
    TankInstantiation::Listen();
    engine::SceneObject& object = engine::SceneObject::Create("GameManager");
    gm = &object.AddComponent<GameManager>();
    object.AddComponent<RoomPropsManager>();
    object.AddComponent<GameNetManager>();
    // The frame runs before the routines are stopped, so those started during it are stopped too.
    RunFrames(1);
    // The manager's waiting and bot-host fallbacks count game time, which the waits on the sockets
    // run far ahead of real time: left running they could start or end the match inside a wait.
    gm->StopAllRoutines();
}

RoomPeer& MatchRoomFixture::ConnectPeer(const std::string& name) {
    auto peer = std::make_unique<RoomPeer>();
    peer->client = std::make_unique<platform::RealtimeClient>();
    platform::RealtimeClient& c = *peer->client;
    c.AddListener(peer.get());
    c.SetPlayerName(name);
    c.SendRatePerSecond(1000);
    c.SerializationRatePerSecond(50);
    c.Connect(platform::RealtimeRegion::Europe, version, false);
    EXPECT_TRUE(RunUntil([&] { return c.IsConnected(); }));
    peers.push_back(std::move(peer));
    // The peer lives on the heap, so this reference stays good when the vector grows, until
    // TearDown clears it.
    return *peers.back();
}

RoomPeer& MatchRoomFixture::Peer(const std::string& name) {
    RoomPeer& peer = ConnectPeer(name);
    platform::RealtimeClient& c = *peer.client;
    c.JoinRoom("match");
    // Waits for both sides: the peer is in the room, and the game client knows it as a member. The
    // game client must therefore be in the room already.
    EXPECT_TRUE(RunUntil([&] { return c.InRoom() && GameNetwork::Client().FindMember(c.LocalNumber()); }));
    return peer;
}

TankNetDto MatchRoomFixture::Record(int playerId, const std::string& nick, bool teamA, int hp) const {
    TankNetDto dto;
    dto.NickName(nick);
    dto.PlayerId(playerId);
    dto.TankId(vehicleId);
    dto.IsTeamA(teamA);
    // Numbers players in pairs, as when ids alternate between teams: ids 1 and 2 give order 1, ids
    // 3 and 4 give order 2.
    dto.PlayerOrderInTeam((playerId + 1) / 2);
    dto.CurrentTankSettings(TankManager::Instance().GetCurrentTankSettingsById(vehicleId));
    // Comes after the catalogue settings are assigned, which would otherwise overwrite the wanted
    // hit points.
    dto.CurrentTankSettings().HP(hp);
    return dto;
}

std::vector<platform::RealtimeValue> MatchRoomFixture::Data(TankNetDto record) {
    return {platform::RealtimeValue(record.Serialize())};
}

std::string MatchRoomFixture::VehiclePath() const { return TankManager::Instance().ResolveTankResourcePathById(vehicleId); }

TankNetwork* MatchRoomFixture::PeerVehicle(RoomPeer& peer, TankNetDto record, engine::Vector3 position) {
    // Kept in a member so that the test can go on using the peer's side of the vehicle.
    peerView = peer.client->Instantiate(VehiclePath(), position, engine::Quaternion::identity(), 0, Data(record));
    if (!peerView) return nullptr;
    const int id = peerView->Id();
    RunUntil([&] {
        TankNetwork* made = TankInstantiation::FindByViewId(id);
        return made && made->isReadyToGetNetMsgs;
    });
    // Looked up again after the wait, which may have timed out; a vehicle that is absent or not
    // ready gives null.
    TankNetwork* made = TankInstantiation::FindByViewId(id);
    return made && made->isReadyToGetNetMsgs ? made : nullptr;
}

TankNetwork* MatchRoomFixture::OwnVehicle(TankNetDto record, engine::Vector3 position) {
    engine::SceneObject* object =
        TankInstantiation::Instantiate(VehiclePath(), position, engine::Quaternion::identity(), Data(record));
    if (!object) return nullptr;
    auto* network = object->GetComponent<TankNetwork>();
    RunUntil([&] { return network->isReadyToGetNetMsgs; });
    return network->isReadyToGetNetMsgs ? network : nullptr;
}

void MatchRoomFixture::Settle(RoomPeer& peer) {
    // The counter lasts for the whole process, so a value left by an earlier call cannot end a
    // later wait: the first call waits for 1, the second for 2.
    static int settles = 0;
    const int mark = ++settles;
    // Sent after the peer's calls, so seeing this property arrive shows that those sent before it
    // have been delivered.
    peer.client->SetRoomProperties({{"settle", mark}});
    ASSERT_TRUE(RunUntil([&] { return GameNetwork::Client().RoomProperties().Get("settle").AsInt() == mark; }));
}

} // namespace zv::test
