// The menu's 3D garage: every garage of the menu scene is opened from its button and browsed from
// its first vehicle to its last and back. Reports the wall time per garage opening and per browse
// step (one model made, one removed, one camera path switched), each next to a baseline that does
// the same unit of work directly: the menu models made and removed through the object factory and
// the paths switched and played without the garage's bookkeeping. Single-threaded, one core.
//
//   GarageBench [--rounds N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "garage/Garage.h"
#include "garage/GarageManager.h"
#include "garage/GaragePaths.h"
#include "garage/PathsManager.h"
#include "garage/TankId.h"
#include "platform/CameraPathAnimator.h"
#include "support/FreshEngineSetUp.h"
#include "vehicles/TankManager.h"

namespace {

using namespace zv;
using WallClock = std::chrono::steady_clock;

double Micros(WallClock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Frames until the camera move between two slots is over; not timed.
void FinishMove(engine::Engine& engine, PathsManager& paths) {
    for (int i = 0; i < 600 && paths.IsPlayOtherPath(); ++i) engine.RunFrames(1, 1.0f / 60.0f);
    engine.RunFrames(1, 1.0f / 60.0f);
}

struct Figures {
    std::vector<double> openings, steps, baseOpenings, baseSteps;
};

void Measure(engine::Engine& engine, GarageManager& garage, Figures& out) {
    PathsManager& paths = *garage.pathsManager.Get();
    for (auto& ref : garage.garages) {
        Garage* g = ref.Get();
        if (!g || g->SlotCount() == 0) continue;
        auto start = WallClock::now();
        garage.SetGarage(g->garageId, g->MarkerAt(0)->tankId);
        garage.SetupGarage();
        out.openings.push_back(Micros(WallClock::now() - start));
        engine.RunFrames(1, 1.0f / 60.0f);
        for (int pass = 0; pass < 2; ++pass)
            for (int s = 1; s < g->SlotCount(); ++s) {
                start = WallClock::now();
                if (pass == 0) garage.NextTank();
                else garage.PreviousTank();
                out.steps.push_back(Micros(WallClock::now() - start));
                FinishMove(engine, paths);
            }
    }
}

// The same units of work without the manager: the models of a window made and removed through the
// factory, the garage's path set made and its paths switched and played.
void MeasureBaseline(engine::Engine& engine, GarageManager& garage, Figures& out) {
    ObjectFactory& factory = ObjectFactory::Instance();
    TankManager& catalogue = TankManager::Instance();
    PathsManager& paths = *garage.pathsManager.Get();
    for (auto& ref : garage.garages) {
        Garage* g = ref.Get();
        if (!g || g->SlotCount() == 0) continue;
        const int n = g->SlotCount();
        std::vector<engine::Ref<engine::SceneObject>> models(static_cast<std::size_t>(n));
        auto make = [&](int i) {
            models[static_cast<std::size_t>(i)] =
                factory.CreateGameObjectByPath(catalogue.ResolveTankIconResourcePathById(g->MarkerAt(i)->tankId));
        };
        auto drop = [&](int i) {
            if (engine::SceneObject* m = models[static_cast<std::size_t>(i)].Get()) engine::Destroy(m);
            models[static_cast<std::size_t>(i)] = {};
        };
        auto start = WallClock::now();
        engine::SceneObject* setObj = factory.CreateGameObjectByPath(PathsManager::PathFolder + g->SelectorPathName);
        GaragePaths* set = setObj ? setObj->GetComponent<GaragePaths>() : nullptr;
        for (int i = 0; i < std::min(n, 4); ++i) make(i);
        if (set && !set->paths.empty()) {
            set->paths[0]->GetGameObject().SetActive(true);
            set->paths[0]->Seek(0);
        }
        out.baseOpenings.push_back(Micros(WallClock::now() - start));
        for (int pass = 0; pass < 2; ++pass)
            for (int s = 1; s < n; ++s) {
                const int from = pass == 0 ? s - 1 : n - s;
                const int to = pass == 0 ? s : n - s - 1;
                start = WallClock::now();
                const int made = pass == 0 ? to + 3 : to - 2;
                const int gone = pass == 0 ? from - 2 : from + 3;
                if (made >= 0 && made < n) make(made);
                if (gone >= 0 && gone < n) drop(gone);
                const int path = pass == 0 ? from : to;
                if (set && path < static_cast<int>(set->paths.size())) {
                    platform::CameraPathAnimator& p = *set->paths[static_cast<std::size_t>(path)].Get();
                    p.GetGameObject().SetActive(true);
                    p.Seek(pass == 0 ? 0.0f : 1.0f);
                    p.animationMode = pass == 0 ? platform::CameraPathAnimator::AnimationMode::once
                                                : platform::CameraPathAnimator::AnimationMode::reverse;
                    p.Play();
                }
                out.baseSteps.push_back(Micros(WallClock::now() - start));
                FinishMove(engine, paths);
            }
        for (int i = 0; i < n; ++i) drop(i);
        if (setObj) engine::Destroy(setObj);
        engine.RunFrames(1, 1.0f / 60.0f);
    }
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::LogCapture> log;
    zv::test::StartFreshEngine(engine, log);
    engine::SceneManager::LoadScene("Scene000_DynaUI");
    engine->RunFrames(3, 1.0f / 60.0f);
    GarageManager* garage = GarageManager::Instance();
    if (!garage || !garage->pathsManager) {
        std::fprintf(stderr, "GarageBench: the menu scene has no garage\n");
        return 1;
    }
    Figures figures;
    for (int r = 0; r < rounds; ++r) {
        Measure(*engine, *garage, figures);
        MeasureBaseline(*engine, *garage, figures);
    }
    std::printf("garages %zu, browse steps %zu over %d rounds\n", garage->garages.size(), figures.steps.size(), rounds);
    std::printf("garage opening: median %.1f us, max %.1f us (baseline %.1f us)\n", Median(figures.openings),
                figures.openings.empty() ? 0 : *std::max_element(figures.openings.begin(), figures.openings.end()),
                Median(figures.baseOpenings));
    std::printf("browse step:    median %.1f us, max %.1f us (baseline %.1f us)\n", Median(figures.steps),
                figures.steps.empty() ? 0 : *std::max_element(figures.steps.begin(), figures.steps.end()),
                Median(figures.baseSteps));
    std::printf("goals: browse step under 2000 us, garage opening under 10000 us\n");
    return 0;
}
