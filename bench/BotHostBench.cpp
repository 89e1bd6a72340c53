// A bot host's match: 12 vehicles (or more) on a real map, offline, for 60 s of game time at 60
// frames a second. Each vehicle is set up as the network hands a bot host its vehicles: the own one
// and its bots driven by bot controllers (the own one too, as on a bot host) with their settings as
// the host gives them, and one vehicle standing in for the player's remote copy; the own one takes
// the camera and the HUD. The bots fight with the map's own rule table: they drive their paths, aim,
// fire and destroy one another as they do online. The same vehicles without bot controllers run
// beside it. Vehicles join one a frame, as they do online, and the CPU time of those frames is
// reported apart.
// Reports the CPU time per frame and per vehicle, split into the navigation surface, the bot
// controllers and the rest and into the frame's phases, the speed-up over real time, the path query
// times (mean and 99th percentile) and the navigation mesh build time of every map.
//
//   BotHostBench [--vehicles N[,N...]] [--seconds S] [--map SCENE] [--lineup ID,...] [--no-queries] [--paced]
//     (default: --vehicles 12 --seconds 60 --map Scene001_MARS; --lineup gives the 12 kinds in order:
//     the own vehicle, its ten bots, the player's; --no-queries skips the path query part; --paced
//     runs the frames at real time, as a program in an online match runs them, instead of back to
//     back: the same frames cost more CPU time when the process sleeps between them)
//     A room holds 12 players: more vehicles are an offline set-up only, to show how the cost grows.
//     The first 12 stand on the two start lines; the others, bots as well and of the same kinds in
//     turn, on rings around their side's start point, on free ground of the map.
//
// Each run uses a fresh engine, one after the other, on one core.

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

#include "MatchBenchSupport.h"
#include "bots/AIController.h"
#include "bots/AIManager.h"
#include "bots/AITracksController.h"
#include "bots/MenuAiManager.h"
#include "content/Content.h"
#include "content/MapScenes.h"
#include "content/VehicleTemplates.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "match/GameManager.h"
#include "netmatch/TankNetwork.h"
#include "platform/PathFinding.h"
#include "platform/Preferences.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"
#include "vehicles/VehicleController.h"

namespace {

using namespace zv;
using namespace zv::engine;

using bench::CpuSeconds;

constexpr float kFrameTime = 1.0f / 60.0f;
// A room's vehicles: the own one, its ten bots and the player's.
constexpr int kRoomVehicles = 12;
constexpr int kPlayersPlace = kRoomVehicles - 1;
// An offline set-up only, to show how the cost grows.
constexpr int kMostVehicles = 96;

// Bracket the bench's own navigation surface in the update walk: components start, and so update,
// in the order they were added.
double pathSeconds = 0;
double pathStart = 0;
class PathProbeBefore : public Component {
public:
    void Update() override { pathStart = bench::ProbeSeconds(); }
};
class PathProbeAfter : public Component {
public:
    void Update() override { pathSeconds += bench::ProbeSeconds() - pathStart; }
};

// The kinds of vehicle the bot host puts in a room beside its own (Scout): the ones of its
// match-making group that it may spawn. An online run names its own with --lineup.
constexpr int kLineup[] = {10101, 10202, 10201, 10102, 10302, 10502, 10501};

std::vector<int> DefaultLineup() {
    std::vector<int> out;
    for (int i = 0; i < kRoomVehicles; ++i) out.push_back(kLineup[static_cast<std::size_t>(i) % std::size(kLineup)]);
    return out;
}

// The kind of vehicle i of a match of any size: the room's lineup in turn.
int KindOf(const std::vector<int>& lineup, int i) { return lineup[static_cast<std::size_t>(i) % lineup.size()]; }

bool ParseLineup(const std::string& text, std::vector<int>& out) {
    out.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const int id = std::atoi(text.substr(start, end - start).c_str());
        if (!TankManager::Instance().IsTankIdValid(id)) return false;
        out.push_back(id);
        start = end + 1;
    }
    return static_cast<int>(out.size()) == kRoomVehicles;
}

struct Run {
    int vehicles = 0;
    double cpuPerFrame = 0;
    double wall = 0;
    double pathPerFrame = 0;
    double joinCpu = 0;  // the frames that each took one vehicle's join
    double joinWorst = 0;
    std::array<double, bench::PhaseCount> phases{};
    int destroyed = 0;
    int frames = 0;
};

// Where vehicle i of `count` stands: the room's 12 on their side's start line, facing the other; the
// others on rings around their side's start point, each place on the map, on free ground (no
// collider but the terrain within reach) and clear of every vehicle placed before it.
class Layout {
public:
    explicit Layout(const content::MapRow& row) : row_(row) {}

    bool Next(int i, Vector3& out) {
        const bool teamA = i % 2 == 0;
        const float centre = row_.size / 2;
        const float sideZ = centre + (teamA ? -1.0f : 1.0f) * row_.sideDistance / 2;
        if (i < kRoomVehicles) {
            const float x = centre + static_cast<float>(i / 2 - 3) * 9.0f;
            return Take({x, content::MapGroundHeight(row_, x, sideZ) + 1.0f, sideZ}, out);
        }
        int& ring = teamA ? ringA_ : ringB_;
        int& slot = teamA ? slotA_ : slotB_;
        for (; ring < kRings; ++ring, slot = 0) {
            const float radius = kFirstRing + kRingStep * static_cast<float>(ring);
            const int slots = static_cast<int>(2 * Mathf::PI * radius / kSpacing);
            while (slot < slots) {
                const float angle = 2 * Mathf::PI * static_cast<float>(slot++) / static_cast<float>(slots);
                const float x = centre + radius * std::cos(angle);
                const float z = sideZ + radius * std::sin(angle);
                if (Take({x, content::MapGroundHeight(row_, x, z) + 1.0f, z}, out)) return true;
            }
        }
        return false;
    }

private:
    static constexpr float kSpacing = 10;  // metres between vehicles, a hull's length and a half
    static constexpr float kFirstRing = 25, kRingStep = 12;
    static constexpr int kRings = 12;
    static constexpr float kEdge = 20;  // kept from the map's edge walls

    bool Take(Vector3 place, Vector3& out) {
        if (place.x < kEdge || place.z < kEdge || place.x > row_.size - kEdge || place.z > row_.size - kEdge) return false;
        for (const Vector3& taken : taken_)
            if ((taken - place).SqrMagnitude() < (kSpacing - 1) * (kSpacing - 1)) return false;
        const int notTerrain = ~(1 << LayerMask::NameToLayer("Terrain"));
        if (Physics::CheckSphere(place + Vector3(0, 1.5f, 0), kSpacing / 2, notTerrain, QueryTriggerInteraction::Ignore))
            return false;
        taken_.push_back(place);
        out = place;
        return true;
    }

    const content::MapRow& row_;
    std::vector<Vector3> taken_;
    int ringA_ = 0, ringB_ = 0, slotA_ = 0, slotB_ = 0;
};

void FreshEngine() {
    Random::InitState(1);
    platform::Preferences::UseInMemory();
    Log::SetConsoleLevel(3);
    content::RegisterAll();
}

bool RunMatch(const std::string& map, const std::vector<int>& lineup, int count, bool bots, bool paced, int frames,
              Run& out) {
    Engine engine;
    FreshEngine();
    bench::phaseClock = {};
    // Before every other component, and kept through the map's load.
    SceneObject& first = SceneObject::Create("FirstProbe");
    first.AddComponent<bench::FirstProbe>();
    DontDestroyOnLoad(&first);
    MenuAiManager::IsActiveAI(true);
    SceneManager::LoadScene(map);
    engine.RunFrames(2, kFrameTime);
    const content::MapRow* row = nullptr;
    for (const content::MapRow& r : content::MapRows())
        if (map == r.sceneName) row = &r;
    if (!row) return false;
    // The bench's own surface, bracketed by its probes, in place of the map's.
    if (SceneObject* own = FindObject("NavMesh")) own->SetActive(false);
    SceneObject::Create("PathProbeBefore").AddComponent<PathProbeBefore>();
    SceneObject::Create("NavMeshBench").AddComponent<platform::NavMeshSurface>();
    SceneObject::Create("PathProbeAfter").AddComponent<PathProbeAfter>();
    // The surface builds its mesh as it starts: the map's work, before anyone joins.
    engine.RunFrame(kFrameTime);
    std::vector<VehicleController*> vehicles;
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    Layout layout(*row);
    out.joinCpu = out.joinWorst = 0;
    for (int i = 0; i < count; ++i) {
        Vector3 place;
        Physics::SyncTransforms();
        if (!layout.Next(i, place)) {
            std::fprintf(stderr, "no free ground on %s for vehicle %d\n", map.c_str(), i + 1);
            return false;
        }
        const int kind = KindOf(lineup, i);
        SceneObject* obj = content::PlaceVehicle(TankManager::Instance().GetTank(kind).prefabPath, place);
        if (!obj) return false;
        auto* vehicle = obj->GetComponent<VehicleController>();
        auto* network = obj->GetComponent<TankNetwork>();
        if (!vehicle || !network) return false;
        // The hand-over a bot host makes for each vehicle of its room, less the network.
        const bool teamA = i % 2 == 0;
        const bool mine = i == 0;
        vehicle->isTeamA = teamA;
        vehicle->PlayerId(i + 1);
        vehicle->isMine = mine;
        network->Setup(mine);
        vehicle->SetupSettings(kind, mine, TankManager::Instance().GetCurrentTankSettingsById(kind),
                               bots && i != kPlayersPlace);
        // Online each vehicle joins in a frame of its own.
        const double joinStart = CpuSeconds();
        gm->OnTankJoinedTheGame(vehicle);
        if (mine) gm->SetupMyTank(vehicle);
        engine.RunFrame(kFrameTime);
        const double join = CpuSeconds() - joinStart;
        out.joinCpu += join;
        out.joinWorst = std::max(out.joinWorst, join);
        vehicles.push_back(vehicle);
    }
    SceneObject::Create("LastProbe").AddComponent<bench::LastProbe>();
    engine.RunFrames(3, kFrameTime);
    if (bots)
        if (AIManager* manager = AIManager::Instance()) manager->StartPlayers();
    pathSeconds = 0;
    bench::phaseClock.seconds = {};
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    if (paced) {
        // As the game's own frame loop runs a match: each frame waits for its moment of real time.
        const auto start = std::chrono::steady_clock::now();
        for (int f = 1; f <= frames; ++f) {
            engine.RunFrame(kFrameTime);
            std::this_thread::sleep_until(start + std::chrono::duration<double>(f * static_cast<double>(kFrameTime)));
        }
    } else {
        engine.RunFrames(frames, kFrameTime);
    }
    const double cpu = CpuSeconds() - cpuStart;
    out.vehicles = count;
    out.cpuPerFrame = cpu / frames;
    out.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out.pathPerFrame = pathSeconds / frames;
    out.phases = bench::PhasesOf(cpu);
    out.destroyed = 0;
    for (VehicleController* vehicle : vehicles) out.destroyed += vehicle->IsDestroyed();
    out.frames = frames;
    return true;
}

void Report(const std::string& map, const std::string& kinds, double seconds, const Run& plain, const Run& hosted) {
    const int n = hosted.vehicles;
    std::printf("%s, %d vehicles (%s%s), %.0f s of game time\n", map.c_str(), n, kinds.c_str(),
                n > kRoomVehicles ? " in turn" : "", seconds);
    std::printf("  without bot controllers: %.3f ms CPU a frame, %.1f us a vehicle, %.1fx real time\n",
                plain.cpuPerFrame * 1000, plain.cpuPerFrame * 1e6 / n, kFrameTime / plain.cpuPerFrame);
    std::printf("  bot host with %d bots:    %.3f ms CPU a frame, %.1f us a vehicle, %.1fx real time by CPU time "
                "(%.1fx by wall time)\n",
                n - 1, hosted.cpuPerFrame * 1000, hosted.cpuPerFrame * 1e6 / n, kFrameTime / hosted.cpuPerFrame,
                seconds / hosted.wall);
    std::printf("    navigation surface     %.3f ms a frame (%d of %d vehicles destroyed in the fight)\n",
                hosted.pathPerFrame * 1000, hosted.destroyed, n);
    std::printf("    bot controllers        %.3f ms a frame (the difference, less the navigation surface)\n",
                (hosted.cpuPerFrame - plain.cpuPerFrame - hosted.pathPerFrame) * 1000);
    std::printf("    the rest               %.3f ms a frame\n", (plain.cpuPerFrame) * 1000);
    std::printf("    joins: %.4f s CPU for the %d frames that each took one join (the heaviest %.4f s)\n", hosted.joinCpu,
                n, hosted.joinWorst);
    std::array<int, bench::PhaseCount> order{};
    for (int p = 0; p < bench::PhaseCount; ++p) order[static_cast<std::size_t>(p)] = p;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return hosted.phases[a] > hosted.phases[b]; });
    std::printf("    phases:");
    for (int p : order)
        std::printf(" %s %.1f us,", bench::kPhaseNames[static_cast<std::size_t>(p)], hosted.phases[p] * 1e6 / hosted.frames);
    std::printf(" a frame\n");
}


// Path queries straight against one map's mesh, between random points of its middle.
void QueryTimes(const std::string& map, double& buildMs, double& meanMs, double& p99Ms, int& failed) {
    Engine engine;
    FreshEngine();
    SceneManager::LoadScene(map);
    engine.RunFrames(2, kFrameTime);
    platform::NavMeshSurface* surface = platform::NavMeshSurface::Current();
    if (!surface || !surface->EnsureBuilt()) return;
    buildMs = surface->BuildSeconds() * 1000;
    const content::MapRow* row = nullptr;
    for (const content::MapRow& r : content::MapRows())
        if (map == r.sceneName) row = &r;
    std::vector<double> times;
    failed = 0;
    for (int i = 0; i < 2000; ++i) {
        auto point = [&] {
            const float x = Random::Range(row->size * 0.15f, row->size * 0.85f);
            const float z = Random::Range(row->size * 0.15f, row->size * 0.85f);
            return Vector3{x, content::MapGroundHeight(*row, x, z), z};
        };
        const Vector3 a = point(), b = point();
        const auto start = std::chrono::steady_clock::now();
        const platform::NavPath path = surface->Mesh()->FindPath(a, b);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000);
        if (path.error) ++failed;
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) sum += t;
    meanMs = sum / static_cast<double>(times.size());
    p99Ms = times[times.size() * 99 / 100];
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    std::string map = "Scene001_MARS";
    std::string lineupText;
    bool queries = true;
    bool paced = false;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--vehicles" && i + 1 < argc && bench::ParseCounts(argv[i + 1], kRoomVehicles, kMostVehicles, counts)) {
            ++i;
        } else if (arg == "--seconds" && i + 1 < argc && (seconds = std::atof(argv[i + 1])) > 0 && seconds <= 3600) {
            ++i;
        } else if (arg == "--map" && i + 1 < argc) {
            map = argv[++i];
        } else if (arg == "--lineup" && i + 1 < argc) {
            lineupText = argv[++i];
        } else if (arg == "--no-queries") {
            queries = false;
        } else if (arg == "--paced") {
            paced = true;
        } else {
            std::fprintf(stderr, "usage: BotHostBench [--vehicles N[,N...] (12 to 96)] [--seconds S] [--map SCENE] [--lineup ID,...] [--no-queries] [--paced]\n");
            return 1;
        }
    }
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    std::vector<int> lineup = DefaultLineup();
    if (!lineupText.empty()) {
        // The vehicle table exists once content is registered.
        Engine engine;
        FreshEngine();
        if (!ParseLineup(lineupText, lineup)) {
            std::fprintf(stderr, "--lineup needs %d vehicle ids separated by commas\n", kRoomVehicles);
            return 1;
        }
    }
    if (counts.empty()) counts = {kRoomVehicles};
    std::string kinds;
    for (int id : lineup) kinds += (kinds.empty() ? "" : ",") + std::to_string(id);
    for (int count : counts) {
        Run plain, hosted;
        if (!RunMatch(map, lineup, count, false, paced, frames, plain) ||
            !RunMatch(map, lineup, count, true, paced, frames, hosted)) {
            std::fprintf(stderr, "the match on %s could not be set up\n", map.c_str());
            return 1;
        }
        Report(map, kinds, seconds, plain, hosted);
    }
    if (!queries) return 0;
    std::printf("navigation meshes and path queries (2000 random pairs each):\n");
    for (const content::MapRow& row : content::MapRows()) {
        double build = 0, mean = 0, p99 = 0;
        int failed = 0;
        QueryTimes(row.sceneName, build, mean, p99, failed);
        std::printf("  %-20s build %7.1f ms   query mean %.3f ms  p99 %.3f ms  (%d without a path)\n", row.sceneName,
                    build, mean, p99, failed);
    }
    return 0;
}
