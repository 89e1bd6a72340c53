// 100 shells in flight over the offline test map at 60 frames a second, relaunched from the pool
// as they come back. Reports the wall time per frame that the shells add to the scene's own frame
// (measured afterwards with the same pooled objects at rest), next to the same ray queries,
// recorded from the shells' own hit tests and issued bare in the same run, and how many objects
// the flights created once the pools had grown to their peak.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "content/Content.h"
#include "content/TestMapScene.h"
#include "core/GameLayerUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "platform/Preferences.h"
#include "weapons/PoolManager.h"
#include "weapons/Shell.h"

namespace {

using namespace zv;
using namespace zv::engine;
using WallClock = std::chrono::steady_clock;

constexpr int kShells = 100;
constexpr int kRounds = 15;
constexpr int kFramesPerRound = 300;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kSpeed = 250;

double Micros(WallClock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct RecordedRay {
    Vector3 origin;
    Vector3 direction;
    float length;
};

// The shells' launch points: a ring around the map's middle, a few metres up, half of them aimed
// slightly down so that they strike the ground and the other half flying out until they are lost.
class Launcher {
public:
    explicit Launcher(Transform& muzzle) : muzzle_(muzzle) {}

    void KeepInFlight() {
        for (int i = 0; i < kShells; ++i) {
            Shell* shell = slots_[i].Get();
            if (shell && shell->GetGameObject().ActiveSelf()) continue;
            shell = PoolManager::Instance().GetPooledShell(ShellType::RedProjectile);
            if (!shell) continue;
            const float yaw = 3.6f * i + 17.0f * launches_;
            const float pitch = (i % 2) ? 1.2f : -1.0f;
            const Quaternion turn = Quaternion::Euler(pitch, yaw, 0);
            const Vector3 at = Vector3(100, 3, 100) + turn * Vector3(0, 0, 20);
            muzzle_.SetPosition(at);
            shell->GetTransform().SetPositionAndRotation(at, turn);
            shell->Setup(&muzzle_, kSpeed);
            slots_[i] = shell;
            ++launches_;
        }
    }
    // The hit test each flying shell makes in the coming frame.
    void Record(std::vector<RecordedRay>& rays) const {
        for (const Ref<Shell>& ref : slots_) {
            Shell* s = ref.Get();
            if (!s || !s->GetGameObject().ActiveSelf() || s->stopMoveShell) continue;
            const Vector3 f = s->GetTransform().Forward();
            const float half = s->MeshLength * 0.5f;
            rays.push_back({s->prevPosition - f * half, f, kFrameTime * s->speed + 2 * half});
        }
    }
    int launches() const { return launches_; }

private:
    Transform& muzzle_;
    Ref<Shell> slots_[kShells];
    int launches_ = 0;
};


} // namespace

int main() {
    Engine engine;
    Random::InitState(1);
    platform::Preferences::UseInMemory();
    Log::SetConsoleLevel(3);
    content::RegisterAll();
    SceneManager::LoadScene(content::TestMapSceneName);
    engine.RunFrames(30, kFrameTime);

    Launcher launcher(SceneObject::Create("BenchMuzzle").GetTransform());
    // Two rounds' worth of flights and drains first, so that every pool has grown to its peak.
    for (int warm = 0; warm < 2; ++warm) {
        for (int f = 0; f < kFramesPerRound; ++f) {
            launcher.KeepInFlight();
            engine.RunFrame(kFrameTime);
        }
        engine.RunFrames(200, kFrameTime);
    }
    const size_t objectsBefore = engine.Objects(true).size();
    const int pooledBefore = PoolManager::Instance().PooledInstanceCount();
    const int shellsBefore = PoolManager::Instance().ShellPoolCount(ShellType::RedProjectile);

    // Rounds of shell frames, the same scene at rest, and the rounds' rays issued bare, so that
    // the load of a shared machine falls on all three alike.
    const int mask = GameLayerUtils::GetShellRaycastLayerMask();
    std::vector<double> shellCosts, rayCosts, tightCosts, ratios, frames;
    double inFlight = 0;
    size_t hits = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> withShells, empty, bare;
        std::vector<std::vector<RecordedRay>> rays(kFramesPerRound);
        for (auto& r : rays) r.reserve(kShells);
        for (int f = 0; f < kFramesPerRound; ++f) {
            launcher.Record(rays[f]);
            inFlight += static_cast<double>(rays[f].size());
            const auto t0 = WallClock::now();
            launcher.KeepInFlight();
            engine.RunFrame(kFrameTime);
            withShells.push_back(Micros(WallClock::now() - t0));
        }
        // Every shell back in its pool.
        engine.RunFrames(200, kFrameTime);
        // Each frame of the scene at rest followed by that frame's rays, bare: the rays meet the
        // caches as the shells' rays do, between the frame's other work.
        std::vector<double> inFrame;
        for (int f = 0; f < kFramesPerRound; ++f) {
            const auto t0 = WallClock::now();
            engine.RunFrame(kFrameTime);
            const auto t1 = WallClock::now();
            for (const RecordedRay& r : rays[f]) hits += Physics::RaycastAll(r.origin, r.direction, r.length, mask).size();
            empty.push_back(Micros(t1 - t0));
            inFrame.push_back(Micros(WallClock::now() - t1));
        }
        // And the same rays back to back.
        for (int f = 0; f < kFramesPerRound; ++f) {
            const auto t0 = WallClock::now();
            for (const RecordedRay& r : rays[f]) hits += Physics::RaycastAll(r.origin, r.direction, r.length, mask).size();
            bare.push_back(Micros(WallClock::now() - t0));
        }
        const double shellCost = Median(withShells) - Median(empty);
        shellCosts.push_back(shellCost);
        rayCosts.push_back(Median(inFrame));
        tightCosts.push_back(Median(bare));
        ratios.push_back(shellCost / Median(inFrame));
        frames.push_back(Median(withShells));
    }
    const long created = static_cast<long>(engine.Objects(true).size()) - static_cast<long>(objectsBefore);
    const int pooledAfter = PoolManager::Instance().PooledInstanceCount();

    std::printf("shells in flight per frame: %.1f over %d rounds of %d frames, ray hits: %zu\n",
                inFlight / (kRounds * kFramesPerRound), kRounds, kFramesPerRound, hits);
    std::printf("frame with shells: %.1f us; the shells' cost: %.1f us per frame\n", Median(frames),
                Median(shellCosts));
    std::printf("the same rays bare after each frame: %.1f us per frame (back to back: %.1f us); shells over their "
                "rays: %.2f (goal <= 1.5)\n",
                Median(rayCosts), Median(tightCosts), Median(ratios));
    std::printf("objects created during the flights: %ld (pooled instances %d -> %d, gun shells %d -> %d)\n",
                created, pooledBefore, pooledAfter, shellsBefore,
                PoolManager::Instance().ShellPoolCount(ShellType::RedProjectile));
    return 0;
}
