#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace zv::engine {

// The engine's seedable generator (xorshift128). Reset to a fixed seed with every new Engine.
class Random {
public:
    static void InitState(int seed);
    // [min, max): the top is never drawn; min when the range is empty.
    static int Range(int min, int max);
    // [min, max]: both ends possible.
    static float Range(float min, float max);
    // [0, 1] inclusive.
    static float Value();
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
    static Vector3 OnUnitSphere();
    static Quaternion RotationUniform();

private:
    static std::uint32_t Next();
};

} // namespace zv::engine
