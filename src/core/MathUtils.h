#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/presentation/Ray.h"

namespace zv {

// Numeric helpers shared by vehicles, camera, weapons, bots and profile. Single precision unless
// stated; random values come from the engine's seedable generator.
class MathUtils {
public:
    static constexpr float lerpPrecision = 0.001f;

    // One decimal, ties to even, computed in double from the float.
    static float Round1(float f);
    static int RoundToHundreds(int i) { return i / 100 * 100; }
    static float Avg(const std::vector<float>& arr);
    // True for positive odd numbers only: the remainder keeps the sign.
    static bool IsOdd(int number) { return number % 2 == 1; }
    static float Abs(float a) { return a < 0 ? -a : a; }
    static int Abs(int a) { return a < 0 ? -a : a; }
    static float Sqr(float v) { return v * v; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static double Max(double a, double b) { return a > b ? a : b; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static bool IsInRange(int i, int rangeMin, int rangeMax) { return rangeMin <= i && i <= rangeMax; }
    static bool IsInRange(float f, float rangeMin, float rangeMax) { return rangeMin <= f && f <= rangeMax; }
    static bool ConvertIntToBool(int i) { return i != 0; }
    static int ConvertBoolToInt(bool b) { return b ? 1 : 0; }

    // For an angle in [0, 360) and limits given as negative degrees or degrees above 180.
    static float ClampAngle(float angle, float min, float max);
    static float AbsClampAngleWithin180(float angle);
    static float ClampAngleWithin180(float angle);
    static float AngleFromTo180(float angle) { return ClampAngleWithin180(angle); }

    static bool isDistanceOverLimit(engine::Vector3 A, engine::Vector3 B, float limit);
    static bool isDistanceOverLimit(float a, float b, float limit);
    static float SquareDistance(engine::Vector3 A, engine::Vector3 B);
    // Both x values first.
    static float SquareDistance(float x1, float x2, float y1, float y2);
    // Snaps to `to` once closer than `precision` (or lerpPrecision), before `t` is looked at.
    static float Lerp(float from, float to, float t, float precision);
    static float Lerp(float from, float to, float t);
    static int Lerp(int from, int to, float t);

    static bool RandomBool();
    // 1 to 2,147,483,646.
    static int RandomInt();
    static float RandomRange(float f1, float f2);
    static engine::Vector3 RandomVector3(float min, float max);
};

class VectorUtils {
public:
    static void SetLocalEulerAngleY(engine::Transform& t, float y);
    static void SetLocalEulerAngleX(engine::Transform& t, float x);
    static void RotateLocalEulerAngleX(engine::Transform& t, float x);
    // Distance of `point` from the ray's line; the ray's direction has length 1.
    static float DistanceToLine(const engine::Ray& ray, engine::Vector3 point);
    static float DistanceToLine(const engine::Vector3& rayOrigin, const engine::Vector3& rayDirection,
                                engine::Vector3 point);
};

class CollectionUtils {
public:
    // Every position swaps with a draw from the whole list, not only the part not yet visited.
    template <class T>
    static void shuffleList(std::vector<T>& list);

private:
    static int Draw(int count);
};

template <class T>
void CollectionUtils::shuffleList(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        int j = Draw(count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

} // namespace zv
