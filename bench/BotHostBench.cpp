// A bot host's match: 12 vehicles on a real map, offline, for 60 s of game time at 60 frames a
// second. Each vehicle is set up as the network hands a bot host its vehicles: the own one and ten
// bots driven by bot controllers (the own one too, as on a bot host) with their settings as the host
// gives them, and one vehicle standing in for the player's remote copy; the own one takes the camera
// and the HUD. The bots fight with the map's own rule table: they drive their paths, aim, fire and
// destroy one another as they do online. The same vehicles without bot controllers run beside it.
// Reports the CPU time per frame split into the navigation surface, the bot controllers and the
// rest, the speed-up over real time, the path query times (mean and 99th percentile) and the
// navigation mesh build time of every map.
//
//   BotHostBench [--seconds S] [--map SCENE] [--lineup ID,...] [--no-queries] [--paced]
//     (default: --seconds 60 --map Scene001_MARS; --lineup gives the 12 kinds in order: the own
//     vehicle, its ten bots, the player's; --no-queries skips the path query part; --paced runs
//     the frames at real time, as a program in an online match runs them, instead of back to back:
//     the same frames cost more CPU time when the process sleeps between them)
//
// Each run uses a fresh engine, one after the other, on one core.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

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

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kVehicles = 12;
// The own vehicle and its ten bots; the last place is the player's.
constexpr int kDriven = 11;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Bracket the bench's own navigation surface in the update walk: components start, and so update,
// in the order they were added.
double pathSeconds = 0;
double pathStart = 0;
class PathProbeBefore : public Component {
public:
    void Update() override { pathStart = CpuSeconds(); }
};
class PathProbeAfter : public Component {
public:
    void Update() override { pathSeconds += CpuSeconds() - pathStart; }
};

// The kinds of vehicle the bot host puts in a room beside its own (Scout): the ones of its
// match-making group that it may spawn. An online run names its own with --lineup.
constexpr int kLineup[] = {10101, 10202, 10201, 10102, 10302, 10502, 10501};

std::vector<int> DefaultLineup() {
    std::vector<int> out;
    for (int i = 0; i < kVehicles; ++i) out.push_back(kLineup[static_cast<std::size_t>(i) % std::size(kLineup)]);
    return out;
}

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
    return static_cast<int>(out.size()) == kVehicles;
}

struct Run {
    double cpuPerFrame = 0;
    double wall = 0;
    double pathPerFrame = 0;
    int destroyed = 0;
    int frames = 0;
};

void FreshEngine() {
    Random::InitState(1);
    platform::Preferences::UseInMemory();
    Log::SetConsoleLevel(3);
    content::RegisterAll();
}

bool RunMatch(const std::string& map, const std::vector<int>& lineup, bool bots, bool paced, int frames, Run& out) {
    Engine engine;
    FreshEngine();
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
    std::vector<VehicleController*> vehicles;
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    for (int i = 0; i < kVehicles; ++i) {
        const bool teamA = i % 2 == 0;
        const float x = row->size / 2 + static_cast<float>(i / 2 - 3) * 9.0f;
        const float z = row->size / 2 + (teamA ? -1.0f : 1.0f) * row->sideDistance / 2;
        const int kind = lineup[static_cast<std::size_t>(i)];
        SceneObject* obj = content::PlaceVehicle(TankManager::Instance().GetTank(kind).prefabPath,
                                                 {x, content::MapGroundHeight(*row, x, z) + 1.0f, z});
        if (!obj) return false;
        auto* vehicle = obj->GetComponent<VehicleController>();
        auto* network = obj->GetComponent<TankNetwork>();
        if (!vehicle || !network) return false;
        // The hand-over a bot host makes for each vehicle of its room, less the network.
        const bool mine = i == 0;
        vehicle->isTeamA = teamA;
        vehicle->PlayerId(i + 1);
        vehicle->isMine = mine;
        network->Setup(mine);
        vehicle->SetupSettings(kind, mine, TankManager::Instance().GetCurrentTankSettingsById(kind), bots && i < kDriven);
        gm->OnTankJoinedTheGame(vehicle);
        if (mine) gm->SetupMyTank(vehicle);
        vehicles.push_back(vehicle);
    }
    engine.RunFrames(3, kFrameTime);
    if (bots)
        if (AIManager* manager = AIManager::Instance()) manager->StartPlayers();
    pathSeconds = 0;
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
    out.cpuPerFrame = (CpuSeconds() - cpuStart) / frames;
    out.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out.pathPerFrame = pathSeconds / frames;
    out.destroyed = 0;
    for (VehicleController* vehicle : vehicles) out.destroyed += vehicle->IsDestroyed();
    out.frames = frames;
    return true;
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc && (seconds = std::atof(argv[i + 1])) > 0 && seconds <= 3600) {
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
            std::fprintf(stderr, "usage: BotHostBench [--seconds S] [--map SCENE] [--lineup ID,...] [--no-queries] [--paced]\n");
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
            std::fprintf(stderr, "--lineup needs %d vehicle ids separated by commas\n", kVehicles);
            return 1;
        }
    }
    Run plain, hosted;
    if (!RunMatch(map, lineup, false, paced, frames, plain) || !RunMatch(map, lineup, true, paced, frames, hosted)) {
        std::fprintf(stderr, "the match on %s could not be set up\n", map.c_str());
        return 1;
    }
    std::string kinds;
    for (int id : lineup) kinds += (kinds.empty() ? "" : ",") + std::to_string(id);
    std::printf("%s, 12 vehicles (%s), %.0f s of game time\n", map.c_str(), kinds.c_str(), seconds);
    std::printf("  without bot controllers: %.3f ms CPU a frame, %.1fx real time\n", plain.cpuPerFrame * 1000,
                seconds / plain.wall);
    std::printf("  bot host with %d bots:    %.3f ms CPU a frame, %.1fx real time\n", kDriven, hosted.cpuPerFrame * 1000,
                seconds / hosted.wall);
    std::printf("    navigation surface     %.3f ms a frame (%d of 12 vehicles destroyed in the fight)\n",
                hosted.pathPerFrame * 1000, hosted.destroyed);
    std::printf("    bot controllers        %.3f ms a frame (the difference, less the navigation surface)\n",
                (hosted.cpuPerFrame - plain.cpuPerFrame - hosted.pathPerFrame) * 1000);
    std::printf("    the rest               %.3f ms a frame\n", (plain.cpuPerFrame) * 1000);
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
