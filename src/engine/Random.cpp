/*
 * Produces the engine's random numbers from one shared xorshift state. Integers, floats, points
 * and rotations all draw through Next, so one extra draw anywhere shifts the results that follow.
 * The state must be seeded before the first draw, by InitState or the reset hook.
 */
#include "engine/Random.h"

#include "engine/Engine.h"

namespace zv::engine {

namespace {
struct State {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
};
State state;

void Seed(int seed) {
    state.x = static_cast<std::uint32_t>(seed);
    // The added 1 keeps the state from being all zero, from which Next would yield only zeros:
    // seed 0 gives x = 0 but y = 1.
    state.y = state.x * 1812433253u + 1u;
    state.z = state.y * 1812433253u + 1u;
    state.w = state.z * 1812433253u + 1u;
}

// The comma expression registers the hook during static initialisation; the bool merely carries
// it.
const bool registered = (Engine::AddResetHook([] { Seed(0); }), true);
} // namespace

void Random::InitState(int seed) { Seed(seed); }

std::uint32_t Random::Next() {
    std::uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    return state.w;
}

int Random::Range(int min, int max) {
    // Avoids a modulo by zero and consumes no draw.
    if (min == max) return min;
    // Reversed bounds count down from min: Range(5, 2) has span 3 and gives 5, 4 or 3. The 64-bit
    // arithmetic keeps wide ranges from overflowing int.
    if (min > max) {
        std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
        return static_cast<int>(static_cast<std::int64_t>(min) - static_cast<std::int64_t>(Next() % span));
    }
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Next() % span));
}

// Keeps 23 bits, which a float holds exactly; dividing by their maximum makes 1 reachable.
float Random::Value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting points outside the sphere keeps the density even, which scaling them inwards
        // would not.
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v = InsideUnitSphere();
        // Very short vectors are redrawn because their direction is poorly defined.
        if (v.SqrMagnitude() > 1e-6f) return v.Normalized();
    }
}

Quaternion Random::RotationUniform() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

} // namespace zv::engine
