// A headless offline match: the test map with 12 strafing vehicles (the own vehicle circling and
// 11 bots driving their loops) for 60 s of game time at 60 frames a second. Reports the wall time
// per frame, split into the physics step and the game logic, and the speed-up over real time.

#include <chrono>
#include <cstdio>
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
#include "match/GameManager.h"
#include "platform/Preferences.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"

namespace {

using namespace zv;
using namespace zv::engine;
using WallClock = std::chrono::steady_clock;

constexpr int kVehicles = 12;
constexpr int kFrames = 60 * 60;
constexpr float kFrameTime = 1.0f / 60.0f;

double Seconds(WallClock::duration d) { return std::chrono::duration<double>(d).count(); }

// Created after every vehicle, so its FixedUpdate is the last before the physics step; its
// routine resumes once the step and its callbacks are done.
class PhysicsProbe : public Component {
public:
    double physicsSeconds = 0;
    int steps = 0;
    void Start() override { StartRoutine(Measure()); }
    void FixedUpdate() override { stepStart = WallClock::now(); }
    Routine Measure() {
        for (;;) {
            co_await WaitFixedStep();
            physicsSeconds += Seconds(WallClock::now() - stepStart);
            ++steps;
        }
    }

private:
    WallClock::time_point stepStart;
};

// The own vehicle's controls: full throttle with some steering, so it drives a circle.
class CirclingDriver : public Component {
public:
    TrackController* model = nullptr;
    void Update() override {
        if (model) model->UpdateWheels(1, 0.35f);
    }
};

std::vector<Vector3> Loop(Vector3 centre, float halfSide) {
    return {centre + Vector3(-halfSide, 0, -halfSide), centre + Vector3(halfSide, 0, -halfSide),
            centre + Vector3(halfSide, 0, halfSide), centre + Vector3(-halfSide, 0, halfSide)};
}

} // namespace

int main() {
    Engine engine;
    Random::InitState(1);
    platform::Preferences::UseInMemory();
    Log::SetConsoleLevel(3);
    content::RegisterAll();
    content::BuildTestMapGround();

    const auto& rows = content::StrafingVehicleRows();
    std::vector<VehicleController*> vehicles;
    for (int i = 0; i < kVehicles; ++i) {
        const Vector3 at(20.0f + 22.0f * static_cast<float>(i % 4), 0, 30.0f + 45.0f * static_cast<float>(i / 4));
        SceneObject* obj = content::PlaceVehicle(rows[i % rows.size()].prefabPath, at);
        if (!obj) return 1;
        auto* vehicle = obj->GetComponent<VehicleController>();
        if (i == 0) {
            vehicle->isMine = true;
            obj->AddComponent<CirclingDriver>().model = vehicle->GetTrackController();
        } else {
            obj->AddComponent<AIController>();
        }
        vehicles.push_back(vehicle);
    }
    auto& probe = SceneObject::Create("PhysicsProbe").AddComponent<PhysicsProbe>();
    engine.RunFrames(3, kFrameTime);
    for (int i = 1; i < kVehicles; ++i) {
        AITracksController* driving = vehicles[i]->aiTrackController.Get();
        if (!driving) return 1;
        driving->path = Loop(vehicles[i]->GetTransform().Position() + Vector3(0, 0, 12), 9);
    }
    for (VehicleController* v : vehicles)
        if (!v->isSetupReady) return 1;

    probe.physicsSeconds = 0;
    probe.steps = 0;
    const auto start = WallClock::now();
    for (int f = 0; f < kFrames; ++f) engine.RunFrame(kFrameTime);
    const double total = Seconds(WallClock::now() - start);

    double travelled = 0;
    for (VehicleController* v : vehicles) travelled += v->GetTrackController()->speed();
    const double gameSeconds = kFrames * kFrameTime;
    const double logic = total - probe.physicsSeconds;
    std::printf("vehicles %d, frames %d (%.0f s of game time), physics steps %d\n", kVehicles, kFrames, gameSeconds,
                probe.steps);
    std::printf("wall time per frame: %.1f us (physics step %.1f us, game logic %.1f us)\n", 1e6 * total / kFrames,
                1e6 * probe.physicsSeconds / kFrames, 1e6 * logic / kFrames);
    std::printf("speed-up over real time: %.0fx (goal 50x)\n", gameSeconds / total);
    std::printf("mean speed at the end: %.1f km/h\n", travelled / kVehicles);
    return gameSeconds / total >= 50 ? 0 : 2;
}
