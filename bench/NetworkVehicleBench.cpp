// The network side of a match on one client: the own vehicle and 11 remote copies on the test map,
// the copies fed by raw peers of a local room server at the serialisation rate (5 items a second
// each, every item a vehicle driving its loop), beside the same 12 vehicles driving offline in the
// same run (the own vehicle circling, 11 bots driving their loops). Reports the wall time per frame
// of both, and the per-frame cost of the network components on the client: decoding the received
// items, smoothing the copies (their model visuals included) and writing the own vehicle's stream.
//
//   NetworkVehicleBench [--seconds S]   (default: --seconds 30 of game time at 60 frames a second)

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bots/AIController.h"
#include "bots/AITracksController.h"
#include "content/Content.h"
#include "content/TestMapScene.h"
#include "content/VehicleTemplates.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/StartingList.h"
#include "netmatch/TankInstantiation.h"
#include "netmatch/TankMessage.h"
#include "netmatch/TankNetDto.h"
#include "netmatch/TankNetwork.h"
#include "platform/Preferences.h"
#include "platform/realtime/RealtimeClient.h"
#include "support/RoomServerFixture.h"
#include "vehicles/TankLodSpotManager.h"
#include "vehicles/TankManager.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"

namespace {

using namespace zv;
using namespace zv::engine;
using WallClock = std::chrono::steady_clock;

// The fixed step of both runs. main turns --seconds into frames at 60 per second, so a different
// step here would make its printed game time wrong.
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kVehicles = 12;
constexpr int kVehicleId = 10102;
constexpr float kLoopRadius = 9;

double Seconds(WallClock::duration d) { return std::chrono::duration<double>(d).count(); }

// Slots in rows of four, 22 apart in x and 45 in z: vehicle 5 lands at x 42, z 65. A loop of
// radius 9 is 18 wide, so neighbouring loops do not overlap.
Vector3 Place(int i) { return {20.0f + 22.0f * static_cast<float>(i % 4), 0, 20.0f + 45.0f * static_cast<float>(i / 4)}; }

// The own vehicle's controls: full throttle with some steering, so it drives a circle.
class CirclingDriver : public Component {
public:
    TrackController* model = nullptr;
    void Update() override {
        if (model) model->UpdateWheels(1, 0.35f);
    }
};

// Client i's player name; for i = 3 it is "00400_1000031.111.%$%.Player3.%$%.10102.%$%.0.%$%.0".
// The starting list and SetPlayerName both take it from here, so the two agree character for
// character. The nick and vehicle match those in Record.
std::string Name(int i) {
    return "00400_" + std::to_string(100000 + i) + "1.111.%$%.Player" + std::to_string(i) + ".%$%." +
           std::to_string(kVehicleId) + ".%$%.0.%$%.0";
}

// The data a vehicle is instantiated with. Player ids start at 1: odd ids are team A, and the
// order counts within a team, so ids 1 and 2 are both first and ids 11 and 12 both sixth.
TankNetDto Record(int playerId) {
    TankNetDto dto;
    dto.NickName("Player" + std::to_string(playerId));
    dto.PlayerId(playerId);
    dto.TankId(kVehicleId);
    dto.IsTeamA(playerId % 2 == 1);
    dto.PlayerOrderInTeam((playerId + 1) / 2);
    dto.CurrentTankSettings(TankManager::Instance().GetCurrentTankSettingsById(kVehicleId));
    return dto;
}

// Puts both runs in the same starting state: the same random seed, preferences held in memory, the
// content registered. The engine itself is not touched, but each caller constructs it first.
void FreshEngine(Engine& engine) {
    (void)engine;
    Random::InitState(1);
    platform::Preferences::UseInMemory();
    Log::SetConsoleLevel(3);
    content::RegisterAll();
}

// Wall seconds for all the frames together; main divides by the frame count.
double RunFrames(Engine& engine, int frames) {
    const auto start = WallClock::now();
    for (int f = 0; f < frames; ++f) engine.RunFrame(kFrameTime);
    return Seconds(WallClock::now() - start);
}

// The 12 vehicles driving offline; wall seconds for the frames.
bool RunOffline(int frames, double& seconds) {
    // Lives only as long as this function, so the offline engine is gone before RunOnline makes
    // its own.
    Engine engine;
    FreshEngine(engine);
    content::BuildTestMapGround();
    // Every vehicle stays in view, the dearer case for both runs.
    if (SceneObject* gm = FindObject("GameManager")) gm->AddComponent<TankLodSpotManager>().SetupViewRange(1000);
    const std::string path = TankManager::Instance().ResolveTankResourcePathById(kVehicleId);
    std::vector<VehicleController*> vehicles;
    for (int i = 0; i < kVehicles; ++i) {
        // PlaceVehicle gets the path without its leading "UNITS/", while RunOnline passes the
        // whole path to Instantiate.
        SceneObject* obj = content::PlaceVehicle(path.substr(std::string("UNITS/").size()), Place(i));
        if (!obj) return false;
        auto* vehicle = obj->GetComponent<VehicleController>();
        if (i == 0) {
            vehicle->isMine = true;
            obj->AddComponent<CirclingDriver>().model = vehicle->GetTrackController();
        } else {
            // Even indices are team A. Index i here stands for player i + 1 online, whose odd id
            // gives the same side.
            vehicle->isTeamA = i % 2 == 0;
            obj->AddComponent<AIController>();
        }
        vehicles.push_back(vehicle);
    }
    // The bots' track controllers are read only after these frames; one that is still null fails
    // the set-up.
    engine.RunFrames(3, kFrameTime);
    for (int i = 1; i < kVehicles; ++i) {
        AITracksController* driving = vehicles[i]->aiTrackController.Get();
        if (!driving) return false;
        // The corners of a square of side 18, centred 12 further along z than where the bot stands
        // now. The online peers circle round a centre with the same offset.
        const Vector3 c = vehicles[i]->GetTransform().Position() + Vector3(0, 0, 12);
        driving->path = {c + Vector3(-kLoopRadius, 0, -kLoopRadius), c + Vector3(kLoopRadius, 0, -kLoopRadius),
                         c + Vector3(kLoopRadius, 0, kLoopRadius), c + Vector3(-kLoopRadius, 0, kLoopRadius)};
    }
    // One second of driving before the clock starts, so that start-up work stays out of the
    // figure.
    engine.RunFrames(60, kFrameTime);
    seconds = RunFrames(engine, frames);
    return true;
}

// The network components' own time on the client.
struct NetCost {
    // Running totals in wall seconds: the wrapped deserialize hooks add to decode and items,
    // SmoothingProbe to smooth, the wrapped serialize hook to write.
    double decode = 0;
    double smooth = 0;
    double write = 0;
    long items = 0;
};
NetCost cost;
int culledCopies = 0;

// Runs the copies' per-frame step in place of the engine, timed; the engine's own call is off.
class SmoothingProbe : public Component {
public:
    // Not owned; RunOnline fills it once every copy has reported ready.
    std::vector<TankNetwork*> copies;
    void Update() override {
        const auto start = WallClock::now();
        // A direct call, which the disabled state of the component does not stop.
        for (TankNetwork* copy : copies) copy->Update();
        cost.smooth += Seconds(WallClock::now() - start);
    }
};

// Each peer is allocated on its own because its serialize hook keeps a plain pointer to it, which
// must stay valid while the vector of peers grows.
struct Peer {
    std::unique_ptr<platform::RealtimeClient> client;
    std::shared_ptr<platform::NetworkView> view;
    TankMessage last;
};

// Keeps running frames while it waits, since the clients need them to make progress. The limit is
// in wall time, and callers treat false as a failed set-up.
template <class Pred>
bool Await(Engine& engine, Pred pred, double wallSeconds = 20) {
    return engine.RunUntil(pred, wallSeconds, kFrameTime);
}

bool RunOnline(int frames, double& seconds) {
    Engine engine;
    FreshEngine(engine);
    // Declared after the engine and before the peers: on an early return the peers are destroyed
    // first, then the server, then the engine.
    test::RoomServerFixture server;
    if (!server.StartInProcess()) return false;
    // Comes before the first Connect, so that the own client and the peers all find the local
    // server.
    server.UseForClients();
    GameNetwork::IsOfflineGame(false);
    platform::RealtimeClient& client = GameNetwork::Client();
    client.SetPlayerName(Name(1));
    client.SerializationRatePerSecond(5);
    client.Connect(platform::RealtimeRegion::Europe, "v1", false);
    if (!Await(engine, [&] { return client.IsConnected(); })) return false;
    std::vector<std::string> names;
    for (int i = 1; i <= kVehicles; ++i) names.push_back(Name(i));
    platform::RealtimeRoomOptions options;
    options.initialProperties.Set(GameNetwork::RoomParam_StartingList, StartingList(Name(1), names).Serialize());
    options.initialProperties.Set("gmres", 4);
    // Exactly the own client and the 11 peers.
    options.maxPlayers = kVehicles;
    client.CreateRoom("bench", options);
    if (!Await(engine, [] { return GameNetwork::IsInRoom(); })) return false;

    content::BuildTestMapGround();
    SceneObject* manager = FindObject("GameManager");
    if (!manager) return false;
    manager->AddComponent<TankLodSpotManager>().SetupViewRange(1000);
    // Added only where the scene's manager lacks them, so neither component ends up on it twice.
    if (!manager->GetComponent<RoomPropsManager>()) manager->AddComponent<RoomPropsManager>();
    if (!manager->GetComponent<GameNetManager>()) manager->AddComponent<GameNetManager>();
    TankInstantiation::ResumeDispatch();
    engine.RunFrames(2, kFrameTime);

    const std::string path = TankManager::Instance().ResolveTankResourcePathById(kVehicleId);
    auto one = [](TankNetDto dto) { return std::vector<platform::RealtimeValue>{dto.Serialize()}; };
    // The own vehicle is player 1 in slot 0; the peer in slot i is player i + 1.
    SceneObject* own = TankInstantiation::Instantiate(path, Place(0), Quaternion::identity(), one(Record(1)));
    if (!own) return false;
    auto* ownNetwork = own->GetComponent<TankNetwork>();

    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 1; i < kVehicles; ++i) {
        auto peer = std::make_unique<Peer>();
        peer->client = std::make_unique<platform::RealtimeClient>();
        platform::RealtimeClient& c = *peer->client;
        c.SetPlayerName(Name(i + 1));
        c.SerializationRatePerSecond(5);
        c.Connect(platform::RealtimeRegion::Europe, "v1", false);
        if (!Await(engine, [&] { return c.IsConnected(); })) return false;
        c.JoinRoom("bench");
        if (!Await(engine, [&] { return c.InRoom(); })) return false;
        const Vector3 centre = Place(i) + Vector3(0, 0, 12);
        // Starts on the loop at angle 0. The client under test builds its own copy of this
        // vehicle, found further down by the view's id.
        peer->view = c.Instantiate(path, centre + Vector3(kLoopRadius, 0, 0), Quaternion::identity(), 0, one(Record(i + 1)));
        if (!peer->view) return false;
        // The unique_ptr is moved into the vector below, but the Peer stays where it is, so the
        // hook captures this pointer and not the local variable.
        Peer* p = peer.get();
        // One radian further per peer, so the copies are spread round their loops and do not move
        // in step.
        const float phase = static_cast<float>(i);
        // The owner drives its loop: a point going round at about 20 km/h, facing its way.
        peer->view->serialize = [p, centre, phase](std::vector<std::uint8_t>& out) {
            // 0.6 radians a second on a radius of 9 is 5.4 m/s, about 19 km/h, whose square is
            // close to the 30 sent below. A lap takes about 10.5 s.
            const float a = Time::TimeSinceStart() * 0.6f + phase;
            TankMessage msg;
            msg.Position = centre + Vector3(kLoopRadius * std::cos(a), 0, kLoopRadius * std::sin(a));
            // The direction of travel at angle a is (-sin a, cos a) in x and z, which is a yaw of
            // -a; the factor turns radians into degrees.
            msg.Rotation = Quaternion::Euler(0, -a * 57.29578f, 0);
            msg.TurretLocalRotation = Quaternion::Euler(0, a * 20, 0);
            msg.AccelG = 1;
            msg.SteerG = 0.35f;
            msg.CurrentSpeedSquare = 30;
            msg.LeftTrackRpm = 4.5f;
            msg.RightTrackRpm = 6;
            // Written against the previous message, so last may be replaced only afterwards; the
            // other way round the message would be compared with itself.
            out = msg.Serialize(p->last);
            p->last = msg;
        };
        peers.push_back(std::move(peer));
    }
    std::vector<TankNetwork*> copies;
    // The condition is tried many times and may give up halfway through the peers, so each try
    // starts from an empty list; otherwise copies would be entered twice.
    if (!Await(engine, [&] {
            copies.clear();
            for (auto& p : peers) {
                TankNetwork* copy = TankInstantiation::FindByViewId(p->view->Id());
                if (!copy || !copy->isReadyToGetNetMsgs) return false;
                copies.push_back(copy);
            }
            return ownNetwork->isReadyToGetNetMsgs;
        }))
        return false;
    // The own vehicle starts circling only here, once its network component is ready.
    own->AddComponent<CirclingDriver>().model = ownNetwork->tankController->GetTrackController();

    // Time the hooks and the copies' step from here on.
    for (TankNetwork* copy : copies) {
        // The engine would otherwise update the copy as well as SmoothingProbe, smoothing it twice
        // a frame.
        copy->SetEnabled(false);
        // Copied and captured by value: the wrapper takes the hook's place, so it must hold the
        // original itself to be able to call it.
        auto inner = copy->View()->deserialize;
        copy->View()->deserialize = [inner](const std::vector<std::uint8_t>& item, int sender) {
            const auto start = WallClock::now();
            inner(item, sender);
            cost.decode += Seconds(WallClock::now() - start);
            ++cost.items;
        };
    }
    auto innerWrite = ownNetwork->View()->serialize;
    ownNetwork->View()->serialize = [innerWrite](std::vector<std::uint8_t>& out) {
        const auto start = WallClock::now();
        innerWrite(out);
        cost.write += Seconds(WallClock::now() - start);
    };
    SceneObject::Create("SmoothingProbe").AddComponent<SmoothingProbe>().copies = copies;
    // New copies hide their details for a second; then the culling manager shows them.
    engine.RunFrames(70, kFrameTime);
    // The own vehicle's set-up gave the culling manager its view range: every copy stays in view.
    if (TankLodSpotManager* culling = TankLodSpotManager::Instance()) culling->SetupViewRange(1000);
    // Switched on by hand, so that the copies go into the timed span with their detailed models
    // shown.
    for (TankNetwork* copy : copies) copy->tankController->Lod0()->GetGameObject().SetActive(true);
    engine.RunFrames(10, kFrameTime);
    // Drops what the hooks and the probe gathered during the warm-up; it has to stay directly
    // before the timed frames.
    cost = {};
    seconds = RunFrames(engine, frames);
    // Counted before the disconnects below, while the copies are still in the match.
    for (TankNetwork* copy : copies) culledCopies += copy->tankController->IsCulled() ? 1 : 0;

    // The clients disconnect first and two more frames run before the peers are destroyed.
    for (auto& p : peers) p->client->Disconnect();
    client.Disconnect();
    engine.RunFrames(2, kFrameTime);
    peers.clear();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 30;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The value is assigned inside the condition. A missing value, text that atof reads as 0,
        // a negative number or more than 3600 all end in the usage message.
        if (arg == "--seconds" && i + 1 < argc && (seconds = std::atof(argv[i + 1])) > 0 && seconds <= 3600) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: NetworkVehicleBench [--seconds S]\n");
            return 1;
        }
    }
    // Rounds to the nearest frame: 30 s gives 1800, and 2.51 s (150.6) gives 151.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    double offline = 0, online = 0;
    if (!RunOffline(frames, offline)) {
        std::fprintf(stderr, "the offline match could not be set up\n");
        return 1;
    }
    if (!RunOnline(frames, online)) {
        std::fprintf(stderr, "the online match could not be set up\n");
        return 1;
    }
    // Turns a run's total seconds into microseconds per frame: 2.7 s over 1800 frames prints as
    // 1500.
    const double us = 1e6 / frames;
    const double network = cost.decode + cost.smooth + cost.write;
    std::printf("12 vehicles, %d frames (%.0f s of game time)\n", frames, seconds);
    std::printf("  offline, all driving:           %8.1f us per frame\n", offline * us);
    std::printf("  online, 1 own + 11 copies:      %8.1f us per frame (the peers and their sockets included)\n",
                online * us);
    std::printf("  network components:             %8.1f us per frame\n", network * us);
    // The cost per item is divided by the items received, not by the frames, and prints 0 when
    // none came.
    std::printf("    decoding %ld items:           %8.1f us per frame (%.2f us per item)\n", cost.items,
                cost.decode * us, cost.items ? 1e6 * cost.decode / static_cast<double>(cost.items) : 0.0);
    std::printf("    smoothing and model visuals:  %8.1f us per frame (%.2f us per copy)\n", cost.smooth * us,
                cost.smooth * us / (kVehicles - 1));
    std::printf("    copies culled at the end:     %8d of %d (a culled copy snaps and shows no wheels)\n", culledCopies,
                kVehicles - 1);
    std::printf("    writing the own stream:       %8.1f us per frame\n", cost.write * us);
    // Both totals cover the same number of frames, so their ratio is also the ratio per frame:
    // 0.36 s of network work against 1.8 s offline is 20 %, which meets the goal.
    const double share = offline > 0 ? network / offline : 0;
    std::printf("  network side / offline frame:   %8.1f %% (goal: at most 25 %%) %s\n", 100 * share,
                share <= 0.25 ? "met" : "NOT MET");
    // A missed goal is only printed; the exit code is 1 just for bad arguments or a failed set-up.
    return 0;
}
