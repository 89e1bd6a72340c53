#include "core/FpsMeter.h"

#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace zv {

namespace {
struct State {
    engine::Ref<FpsMeter> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

FpsMeter* FpsMeter::Instance() {
    FpsMeter* found = state.instance.Get();
    if (!found) HVDebug::LogError("FpsMeter.instance is null! Add FpsMeter to the scene.");
    return found;
}

int FpsMeter::Fps() const { return engine::Mathf::TruncateToInt(fps); }

float FpsMeter::AvgFps() {
    FpsMeter* meter = Instance();
    return meter ? meter->avgFps() : 0.0f;
}

float FpsMeter::avgFps() const { return totalFpsFrames > 0 ? totalFps / totalFpsFrames : 0.0f; }

void FpsMeter::Awake() { state.instance = this; }

void FpsMeter::Update() {
    const float now = engine::Time::RealtimeSinceStartup();
    const float dt = now - fpsLastSample;
    // A frame that took no measurable real time has no rate; counting it would make the window,
    // and with it the life average, infinite for good.
    if (!(dt > 0)) return;
    fpsFrames += 1;
    fpsLastSample = now;
    fpsTimeleft -= dt;
    fpsAccum += 1.0f / dt;
    if (fpsTimeleft <= 0) {
        fps = fpsAccum / fpsFrames;
        // The overshoot is dropped: every window starts a full second.
        fpsTimeleft = 1;
        totalFpsFrames += 1;
        totalFps += fps;
        fpsAccum = 0;
        fpsFrames = 0;
    }
}

} // namespace zv
