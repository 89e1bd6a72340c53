// A headless offline match on the test map: the own vehicle circling and the other vehicles driving
// their loops as bots, with the match scene's managers (the match manager with its object pools, the
// culling and spotting manager), for 60 s of game time at 60 frames a second. Reports the wall time per frame and per
// vehicle, the time of each phase of the frame and the speed-up over real time.
//
//   VehicleBench [--vehicles N[,N...]] [--seconds S] [--fire] [--wheeled] [--hud]
//   (default: --vehicles 12 --seconds 60; at most 12, a room's vehicles: larger matches are
//   BotHostBench's, on a real map with room for them)
// With --fire every vehicle holds its trigger for the whole run, so its weapons fire pooled shells,
// reload and replay their effects; the run reports the shots that left a barrel and how many objects
// play added.
//
// With --wheeled the vehicles are the tracked and wheeled types, on a wheel collider per road wheel,
// each driven every physics step by a bot-like driver that calls its movement model itself; the run
// reports the models' own work apart from the physics step that simulates the wheels.
//
// With --hud the match HUD plays its whole part: every vehicle is spotted and marked, hit numbers
// rise over the vehicles hit, the minimap follows them, and the health bar sits over the enemy the
// own vehicle outlines (the nearest one, again whenever it is gone). The run counts the labels'
// text writes per frame, and those that wrote the text a label already had (the goal is none).
//
// Each count runs in a fresh engine, one after the other, on one core.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <time.h>

#include "MatchBenchSupport.h"
#include "bots/AIController.h"
#include "bots/AITracksController.h"
#include "content/Content.h"
#include "content/TestMapScene.h"
#include "content/VehicleTemplates.h"
#include "content/WheeledTemplates.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/presentation/Graphic.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "platform/Preferences.h"
#include "vehicles/PlayerFirstWheelController.h"
#include "vehicles/TankLodSpotManager.h"
#include "vehicles/TankOutliner.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"
#include "weapons/PoolManager.h"

namespace {

using namespace zv;
using namespace zv::engine;
using WallClock = std::chrono::steady_clock;

constexpr float kFrameTime = 1.0f / 60.0f;

double Seconds(WallClock::duration d) { return std::chrono::duration<double>(d).count(); }

using bench::CpuSeconds;
using bench::phaseClock;
using bench::Phase;
using bench::PhaseCount;
using bench::kPhaseNames;
using bench::PhysicsStep;

// Wall time inside the wheeled and tracked models' physics steps.
double modelSeconds = 0;

// The own vehicle's controls: full throttle with some steering, so it drives a circle.
class CirclingDriver : public Component {
public:
    TrackController* model = nullptr;
    void Update() override {
        if (model) model->UpdateWheels(1, 0.35f);
    }
};

// What the bot controller does for the turret: it steers it from outside, toward its target (here
// the own vehicle's hull, so that a held trigger's barrel ray meets it), so only the own vehicle
// casts the gun-sight rays from the camera.
class BotAim : public Component {
public:
    VehicleController* vehicle = nullptr;
    Transform* target = nullptr;
    void Start() override {
        vehicle->ExternalTurretControl(true);
        vehicle->EnableExternalTurretRotation(true);
    }
    void Update() override { vehicle->ExternalTargetPoint(target->Position() + Vector3(0, 0.5f, 0)); }
};

// A held trigger, as the fire button or a bot's fire command holds it.
class HeldTrigger : public Component {
public:
    VehicleController* vehicle = nullptr;
    void Update() override { vehicle->Fire(); }
};

// Drives a wheeled or tracked vehicle round a square loop as the bot driver does, calling its model
// every physics step with the throttle and steering toward the next corner. A tracked vehicle that
// steers with front wheels turns on a circle of about 30 m, so round a corner 8 m away it would
// circle wide and off the map: it drives forward and back along a line through its loop instead,
// steering toward the line's far end on the way out and backing straight.
class WheelDriver : public Component {
public:
    TrackController* model = nullptr;
    bool turnsWide = false;
    std::vector<Vector3> path;
    size_t next = 0;
    PlayerFirstWheelController* front = nullptr;
    void Start() override { front = GetComponent<PlayerFirstWheelController>(); }
    void FixedUpdate() override {
        if (!model || !model->isSetupReady || path.empty()) return;
        float accel = 0, steer = 0;
        if (turnsWide) Shuttle(accel, steer);
        else Loop(accel, steer);
        const auto start = WallClock::now();
        // The tracked model leaves the steering to the front wheels where it has them, as the own
        // vehicle's input step does.
        if (front) front->RotateCarFrontWheels(accel, steer);
        model->UpdateWheels(accel, steer);
        modelSeconds += Seconds(WallClock::now() - start);
    }

private:
    bool backing = false;
    Vector3 lineStart, lineEnd;
    bool lineSet = false;

    static float SteerToward(const Transform& t, Vector3 target) {
        Vector3 to = target - t.Position();
        to.y = 0;
        Vector3 forward = t.Forward();
        forward.y = 0;
        return Vector3::SignedAngle(forward, to, Vector3::up());
    }
    void Loop(float& accel, float& steer) {
        const Transform& t = GetTransform();
        Vector3 to = path[next] - t.Position();
        to.y = 0;
        if (to.Magnitude() < 6) next = (next + 1) % path.size();
        const float angle = SteerToward(t, path[next]);
        steer = Mathf::Clamp(angle / 30.0f, -1.0f, 1.0f);
        accel = Mathf::Abs(angle) > 45 ? 0.2f : 0.6f;
    }
    void Shuttle(float& accel, float& steer) {
        const Transform& t = GetTransform();
        if (!lineSet) {
            // Along the vehicle's own heading from where it starts, the length of its loop's side.
            Vector3 forward = t.Forward();
            forward.y = 0;
            lineStart = t.Position();
            lineEnd = lineStart + forward.Normalized() * 16.0f;
            lineSet = true;
        }
        Vector3 along = lineEnd - lineStart;
        const float travelled = Vector3::Dot(t.Position() - lineStart, along) / along.SqrMagnitude();
        if (!backing && travelled >= 1) backing = true;
        else if (backing && travelled <= 0) backing = false;
        if (backing) {
            accel = -0.6f;
            return;
        }
        steer = Mathf::Clamp(SteerToward(t, lineEnd) / 30.0f, -1.0f, 1.0f);
        accel = 0.6f;
    }
};

std::vector<Vector3> Loop(Vector3 centre, float halfSide) {
    return {centre + Vector3(-halfSide, 0, -halfSide), centre + Vector3(halfSide, 0, -halfSide),
            centre + Vector3(halfSide, 0, halfSide), centre + Vector3(-halfSide, 0, halfSide)};
}

// Grid places on the map, each with room for its loop, in 4 columns. The test map holds a room's
// 12 this way; BotHostBench measures larger matches on a real map.
constexpr int kMostVehicles = 12;
Vector3 Place(int i) {
    constexpr int columns = 4;
    return {20.0f + 22.0f * static_cast<float>(i % columns), 0, 20.0f + 45.0f * static_cast<float>(i / columns)};
}

struct Result {
    int vehicles = 0;
    int frames = 0;
    int steps = 0;
    double total = 0;
    double cpu = 0;
    std::array<double, PhaseCount> phases{};
    double meanSpeed = 0;
    bool fire = false;
    long shots = 0;
    long objectsAtStart = 0;
    long objectsPeak = 0;
    long objectsAtEnd = 0;
    int pooledAtStart = 0;
    int pooledAtEnd = 0;
    bool wheeled = false;
    bool hud = false;
    std::uint64_t textWrites = 0;
    std::uint64_t unchangedTextWrites = 0;
    std::uint64_t mostTextWritesInAFrame = 0;
    int framesWithUnchangedWrites = 0;
    int wheelColliders = 0;
    int offTheMap = 0;
    double model = 0;
};

// The enemy nearest the own vehicle, for the health bar; none while no enemy lives.
VehicleController* NearestEnemy(const std::vector<VehicleController*>& vehicles) {
    VehicleController* own = vehicles.front();
    VehicleController* nearest = nullptr;
    float best = 0;
    for (VehicleController* v : vehicles) {
        if (v == own || v->IsDestroyed() || v->isTeamA == own->isTeamA) continue;
        const float d = (v->GetTransform().Position() - own->GetTransform().Position()).SqrMagnitude();
        if (!nearest || d < best) nearest = v, best = d;
    }
    return nearest;
}

bool RunMatch(int count, int frames, bool fire, bool wheeled, bool hud, Result& out) {
    Engine engine;
    Random::InitState(1);
    platform::Preferences::UseInMemory();
    Log::SetConsoleLevel(3);
    content::RegisterAll();
    phaseClock = {};
    modelSeconds = 0;
    SceneObject::Create("FirstProbe").AddComponent<bench::FirstProbe>();
    content::BuildTestMapGround();
    if (SceneObject* gm = FindObject("GameManager")) gm->AddComponent<TankLodSpotManager>();

    const auto& rows = content::StrafingVehicleRows();
    const auto& wheeledRows = content::WheeledVehicleRows();
    std::vector<VehicleController*> vehicles;
    for (int i = 0; i < count; ++i) {
        const char* path = wheeled ? wheeledRows[i % wheeledRows.size()].prefabPath : rows[i % rows.size()].prefabPath;
        SceneObject* obj = content::PlaceVehicle(path, Place(i));
        if (!obj) return false;
        auto* vehicle = obj->GetComponent<VehicleController>();
        if (wheeled) {
            // Local like a bot host's bots: the model's own input step leaves the driving to the driver.
            vehicle->IsAI(true);
            vehicle->isTeamA = i % 2 == 0;
            auto& driver = obj->AddComponent<WheelDriver>();
            const content::WheeledModelKind kind = wheeledRows[i % wheeledRows.size()].model;
            driver.turnsWide = kind == content::WheeledModelKind::TrackedWithFrontWheels;
            driver.path = Loop(obj->GetTransform().Position() + Vector3(0, 0, 12), 8);
        } else if (i == 0) {
            vehicle->isMine = true;
            obj->AddComponent<CirclingDriver>().model = vehicle->GetTrackController();
        } else {
            vehicle->isTeamA = i % 2 == 0;
            // A bot host's bots are local: their shots roll damage like the own vehicle's.
            if (fire) vehicle->IsAI(true);
            obj->AddComponent<AIController>();
            auto& aim = obj->AddComponent<BotAim>();
            aim.vehicle = vehicle;
            aim.target = &vehicles.front()->GetTransform();
        }
        vehicle->PlayerId(i + 1);
        if (fire) obj->AddComponent<HeldTrigger>().vehicle = vehicle;
        vehicles.push_back(vehicle);
    }
    SceneObject::Create("LastProbe").AddComponent<bench::LastProbe>();
    engine.RunFrames(3, kFrameTime);
    for (VehicleController* v : vehicles) {
        if (!wheeled) break;
        // As the offline set-up does for a bot: the body rides on its wheels. Only then does the driver
        // start, so no wheel spins up under a body that cannot move.
        if (v->rigidbody()) v->rigidbody()->SetIsKinematic(false);
        v->GetComponent<WheelDriver>()->model = v->GetTrackController();
        out.wheelColliders += static_cast<int>(v->GetGameObject().GetComponentsInChildren<WheelCollider>().size());
    }
    for (int i = 1; i < count && !wheeled; ++i) {
        AITracksController* driving = vehicles[i]->aiTrackController.Get();
        if (!driving) return false;
        driving->path = Loop(vehicles[i]->GetTransform().Position() + Vector3(0, 0, 12), 9);
    }
    for (VehicleController* v : vehicles)
        if (!v->isSetupReady) return false;
    // Offline vehicles take their player ids as they start: their shot records are kept from here.
    for (VehicleController* v : vehicles) GameStats::Instance().RegisterPlayer(v);

    phaseClock.seconds = {};
    phaseClock.steps = 0;
    out.objectsAtStart = out.objectsPeak = static_cast<long>(engine.Objects(true).size());
    out.pooledAtStart = PoolManager::Instance().PooledInstanceCount();
    WallClock::duration counting{};
    VehicleController* outlined = nullptr;
    const double cpuStart = CpuSeconds();
    const auto start = WallClock::now();
    for (int f = 0; f < frames; ++f) {
        if (hud && (!outlined || outlined->IsDestroyed()) && (outlined = NearestEnemy(vehicles)))
            TankOutliner::GetInstance().ActivateTankOutline(&outlined->GetTransform(), true, false, outlined);
        const std::uint64_t writesBefore = Text::Writes();
        const std::uint64_t unchangedBefore = Text::UnchangedWrites();
        engine.RunFrame(kFrameTime);
        const std::uint64_t writes = Text::Writes() - writesBefore;
        const std::uint64_t unchanged = Text::UnchangedWrites() - unchangedBefore;
        out.textWrites += writes;
        out.unchangedTextWrites += unchanged;
        out.mostTextWritesInAFrame = std::max(out.mostTextWritesInAFrame, writes);
        if (unchanged > 0) ++out.framesWithUnchangedWrites;
        if (fire) {
            // Counting objects walks the scene: its time is taken out of the frame's figure.
            const auto countStart = WallClock::now();
            out.objectsPeak = std::max(out.objectsPeak, static_cast<long>(engine.Objects(true).size()));
            counting += WallClock::now() - countStart;
        }
    }
    out.total = Seconds(WallClock::now() - start - counting);
    out.cpu = CpuSeconds() - cpuStart - Seconds(counting);
    out.objectsAtEnd = static_cast<long>(engine.Objects(true).size());
    out.pooledAtEnd = PoolManager::Instance().PooledInstanceCount();
    out.fire = fire;
    out.hud = hud;
    for (VehicleController* v : vehicles) out.shots += GameStats::Instance().GetPlayerStats(v->PlayerId()).Shots();

    out.vehicles = count;
    out.frames = frames;
    out.steps = phaseClock.steps;
    out.phases = bench::PhasesOf(out.cpu);
    out.wheeled = wheeled;
    out.model = modelSeconds;
    double speed = 0;
    for (VehicleController* v : vehicles)
        speed += wheeled && v->rigidbody() ? v->rigidbody()->Velocity().Magnitude() * 3.6f : v->GetTrackController()->speed();
    out.meanSpeed = speed / count;
    for (VehicleController* v : vehicles) {
        const Vector3 p = v->GetTransform().Position();
        if (p.x < 0 || p.z < 0 || p.x > content::TestMapLayout::size || p.z > content::TestMapLayout::size || p.y < -5)
            ++out.offTheMap;
    }
    return true;
}

void Report(const Result& r) {
    const double gameSeconds = r.frames * kFrameTime;
    const double perFrame = 1e6 * r.total / r.frames;
    std::printf("vehicles %d, frames %d (%.0f s of game time), physics steps %d\n", r.vehicles, r.frames, gameSeconds,
                r.steps);
    std::printf("  wall time per frame: %.1f us, per vehicle %.2f us; speed-up over real time %.0fx\n", perFrame,
                perFrame / r.vehicles, gameSeconds / r.total);
    std::printf("  CPU time per frame: %.1f us; speed-up over real time by CPU time %.0fx\n", 1e6 * r.cpu / r.frames,
                gameSeconds / r.cpu);
    int heaviest = 0;
    for (int p = 0; p < PhaseCount; ++p) {
        std::printf("  %-22s %7.1f us per frame\n", kPhaseNames[p], 1e6 * r.phases[p] / r.frames);
        if (r.phases[p] > r.phases[heaviest]) heaviest = p;
    }
    std::printf("  heaviest phase: %s, %.1f us per frame\n", kPhaseNames[heaviest], 1e6 * r.phases[heaviest] / r.frames);
    std::printf("  mean speed at the end: %.1f km/h; vehicles off the map at the end: %d\n", r.meanSpeed, r.offTheMap);
    if (r.wheeled)
        std::printf("  wheel colliders %d; movement models' own work %.1f us per frame (within the fixed-step "
                    "components), physics step with the wheels %.1f us per frame\n",
                    r.wheelColliders, 1e6 * r.model / r.frames, 1e6 * r.phases[PhysicsStep] / r.frames);
    std::printf("  label text writes: %.2f per frame (at most %llu in a frame); writes of an unchanged text: %llu, "
                "in %d frames\n",
                static_cast<double>(r.textWrites) / r.frames, static_cast<unsigned long long>(r.mostTextWritesInAFrame),
                static_cast<unsigned long long>(r.unchangedTextWrites), r.framesWithUnchangedWrites);
    if (r.fire)
        std::printf("  shots fired: %ld; objects: %ld after set-up, %ld at the peak of play, %ld at the end; "
                    "pooled shells and hit effects %d -> %d\n",
                    r.shots, r.objectsAtStart, r.objectsPeak, r.objectsAtEnd, r.pooledAtStart, r.pooledAtEnd);
}


} // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    double seconds = 60;
    bool fire = false;
    bool wheeled = false;
    bool hud = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--vehicles" && i + 1 < argc && bench::ParseCounts(argv[i + 1], 1, kMostVehicles, counts)) {
            ++i;
        } else if (arg == "--fire") {
            fire = true;
        } else if (arg == "--wheeled") {
            wheeled = true;
        } else if (arg == "--hud") {
            hud = true;
        } else if (arg == "--seconds" && i + 1 < argc && (seconds = std::atof(argv[i + 1])) > 0 && seconds <= 3600) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: VehicleBench [--vehicles N[,N...] (1 to %d; more on BotHostBench --vehicles)] "
                                 "[--seconds S] [--fire] [--wheeled] [--hud]\n",
                         kMostVehicles);
            return 1;
        }
    }
    if (counts.empty()) counts = {12};
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int count : counts) {
        Result r;
        if (!RunMatch(count, frames, fire, wheeled, hud, r)) {
            std::fprintf(stderr, "the match with %d vehicles could not be set up\n", count);
            return 1;
        }
        Report(r);
    }
    return 0;
}
