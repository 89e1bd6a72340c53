#pragma once

#include <cstdint>

namespace zv::engine {

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 0.3333333f;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
    bool inFrame = false;  // RunFrame is running
};

// The engine's clock as the game reads it. Inside FixedUpdate, DeltaTime is the fixed step.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void FixedDeltaTime(float value);
    static float TimeSinceStart();          // scaled game time
    static double TimeSinceStartDouble();
    static float UnscaledTime();
    static float FixedTime();
    static float RealtimeSinceStartup();   // real seconds from the engine's clock
    static float TimeScale();
    static void TimeScale(float value);
    static float MaximumDeltaTime();
    static void MaximumDeltaTime(float value);
    static std::int64_t FrameCount();
};

} // namespace zv::engine
