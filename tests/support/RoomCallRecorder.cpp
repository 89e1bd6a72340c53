/*
 * Forms a room of two on an in-process server: the game's shared client creates it and a second
 * client joins, listening for remote calls. Open() must succeed before Bind(), which instantiates
 * a view through the shared client and hands it to the vehicle's network component; Await() then
 * runs engine frames until enough calls have reached the second client.
 */
#include "support/RoomCallRecorder.h"

#include "engine/Engine.h"
#include "netmatch/GameNetwork.h"
#include "engine/SceneObject.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/VehicleController.h"

namespace zv::test {

namespace {
bool Until(const std::function<bool()>& pred) { return engine::Engine::Current().RunUntil(pred, 10, 1.0f / 60.0f); }
} // namespace

RoomCallRecorder::~RoomCallRecorder() {
    // Both clients disconnect while server_ still exists, since members are destroyed only after
    // this body.
    if (peer_) peer_->Disconnect();
    if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) client->Disconnect();
}

bool RoomCallRecorder::Open() {
    if (!server_.StartInProcess()) return false;
    server_.UseForClients();
    platform::RealtimeClient& client = GameNetwork::Client();
    client.SendRatePerSecond(1000);
    client.Connect(platform::RealtimeRegion::Europe, "v1", false);
    if (!Until([&] { return client.IsConnected(); })) return false;
    client.CreateRoom("calls", {});
    if (!Until([&] { return client.InRoom(); })) return false;
    peer_ = std::make_unique<platform::RealtimeClient>();
    peer_->AddListener(this);
    peer_->Connect(platform::RealtimeRegion::Europe, "v1", false);
    if (!Until([&] { return peer_->IsConnected(); })) return false;
    peer_->JoinRoom("calls");
    // Both sides must agree: the shared client has to count the second member too before a test
    // sends anything.
    return Until([&] { return peer_->InRoom() && client.RoomMemberCount() == 2; });
}

void RoomCallRecorder::Bind(TankNetwork& network) {
    network.OnNetworkInstantiate(GameNetwork::Client().Instantiate("UNITS/none", {}, {}, 0, {}));
    // The vehicle is in view, as the culling manager would find it.
    if (auto* vehicle = network.GetComponent<VehicleController>())
        if (engine::Transform* lod = vehicle->Lod0()) lod->GetGameObject().SetActive(true);
}

bool RoomCallRecorder::Await(std::size_t count) { return Until([&] { return calls.size() >= count; }); }

} // namespace zv::test
