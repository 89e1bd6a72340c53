/*
 * Reads and writes the current Engine's TimeState, so an Engine has to be current for these calls;
 * inside a fixed step the scaled time and delta come from the fixed clock.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace zv::engine {

namespace {
TimeState& T() { return Engine::Current().TimeData(); }
} // namespace

float Time::DeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
void Time::FixedDeltaTime(float value) {
    // A zero or negative step is ignored and the old one stays.
    if (value > 0) T().fixedDeltaTime = value;
}
float Time::TimeSinceStart() { return static_cast<float>(TimeSinceStartDouble()); }
// Kept in double because a float loses fine steps as the time grows.
double Time::TimeSinceStartDouble() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::UnscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::FixedTime() { return static_cast<float>(T().fixedTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(Engine::Current().GetClock().RealSeconds()); }
float Time::TimeScale() { return T().timeScale; }
void Time::TimeScale(float value) { T().timeScale = value < 0 ? 0 : value; }
float Time::MaximumDeltaTime() { return T().maximumDeltaTime; }
void Time::MaximumDeltaTime(float value) { T().maximumDeltaTime = value; }
std::int64_t Time::FrameCount() { return T().frameCount; }

} // namespace zv::engine
