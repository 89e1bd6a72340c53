/*
 * Small numeric helpers for rounding, angles in degrees, distances, interpolation and random
 * values, plus changes to single Euler angles of a transform. The functions keep no state of their
 * own; randomness comes from the engine's shared generator. Distance tests work on squares where
 * they can, to avoid a square root.
 */
#include "core/MathUtils.h"

#include <cmath>

#include "engine/Random.h"

namespace zv {

// Rounds to one decimal: 0.25 becomes 2.5, then 2, and gives 0.2, while 0.75 becomes 7.5, then 8,
// and gives 0.8.
float MathUtils::Round1(float f) {
    // nearbyint rounds ties to even under the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(f) * 10.0) / 10.0);
}

float MathUtils::Avg(const std::vector<float>& arr) {
    if (arr.empty()) return 0.0f;
    float sum = 0.0f;
    for (float v : arr) sum += v;
    return sum / static_cast<float>(arr.size());
}

// Near zero, angle and bounds are moved to signed form so that a range may cross 0. Angle 300 with
// bounds 330 and 20 becomes -60 against -30 and 20, is held at -30, and returns as 330.
float MathUtils::ClampAngle(float angle, float min, float max) {
    if (angle < 90.0f || angle > 270.0f) {
        if (angle > 180.0f) angle -= 360.0f;
        if (max > 180.0f) max -= 360.0f;
        if (min > 180.0f) min -= 360.0f;
    }
    float result = angle < min ? min : (angle > max ? max : angle);
    if (result < 0.0f) result += 360.0f;
    return result;
}

// Gives the shortest turn from zero, between 0 and 180, whatever the sign: 190 and -190 both give
// 170, and 720 gives 0.
float MathUtils::AbsClampAngleWithin180(float angle) {
    float a = std::fabs(angle);
    if (a > 360.0f) a = std::fmod(a, 360.0f);
    return a > 180.0f ? 360.0f - a : a;
}

float MathUtils::ClampAngleWithin180(float angle) {
    float a = std::fabs(angle);
    if (a > 360.0f) a = std::fmod(a, 360.0f);
    if (a == 360.0f) return 0.0f;
    return a > 180.0f ? a - 360.0f : a;
}

// Squaring drops the sign of the limit, so it should not be negative. A distance equal to the
// limit is not over it.
bool MathUtils::isDistanceOverLimit(engine::Vector3 A, engine::Vector3 B, float limit) {
    return (B - A).SqrMagnitude() > limit * limit;
}

bool MathUtils::isDistanceOverLimit(float a, float b, float limit) { return std::fabs(a - b) > limit; }

float MathUtils::SquareDistance(engine::Vector3 A, engine::Vector3 B) { return (B - A).SqrMagnitude(); }

// The arguments are paired by axis, not by point: (0, 3, 0, 4) compares points (0, 0) and (3, 4)
// and gives 25.
float MathUtils::SquareDistance(float x1, float x2, float y1, float y2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

float MathUtils::Lerp(float from, float to, float t, float precision) {
    float d = from - to;
    // Snaps to the target before t is looked at, so even t = 0 returns `to` when the values are
    // close. Repeated easing thus ends exactly on the target. A precision below lerpPrecision has
    // no effect.
    if (std::fabs(d) <= precision || std::fabs(d) <= lerpPrecision) return to;
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    if (from < to) return from + (to - from) * t;
    return from - d * t;
}

float MathUtils::Lerp(float from, float to, float t) { return Lerp(from, to, t, lerpPrecision); }

int MathUtils::Lerp(int from, int to, float t) {
    return engine::Mathf::TruncateToInt(Lerp(static_cast<float>(from), static_cast<float>(to), t));
}

bool MathUtils::RandomBool() { return engine::Random::Range(0, 2) != 0; }

int MathUtils::RandomInt() { return engine::Random::Range(1, 2147483647); }

float MathUtils::RandomRange(float f1, float f2) { return engine::Random::Range(f1, f2); }

engine::Vector3 MathUtils::RandomVector3(float min, float max) {
    float x = RandomRange(min, max);
    float y = RandomRange(min, max);
    float z = RandomRange(min, max);
    return {x, y, z};
}

// Reads all three angles and writes them back with one changed, since the transform takes them as
// a whole.
void VectorUtils::SetLocalEulerAngleY(engine::Transform& t, float y) {
    engine::Vector3 e = t.LocalEulerAngles();
    e.y = y;
    t.SetLocalEulerAngles(e);
}

void VectorUtils::SetLocalEulerAngleX(engine::Transform& t, float x) {
    engine::Vector3 e = t.LocalEulerAngles();
    e.x = x;
    t.SetLocalEulerAngles(e);
}

void VectorUtils::RotateLocalEulerAngleX(engine::Transform& t, float x) {
    engine::Vector3 e = t.LocalEulerAngles();
    e.x += x;
    t.SetLocalEulerAngles(e);
}

// The cross product equals the distance only for a direction of length 1, which this form expects.
// The line runs both ways, so points behind the origin count too: from the origin along (0, 0, 1),
// the point (3, 0, 5) is 3 away.
float VectorUtils::DistanceToLine(const engine::Ray& ray, engine::Vector3 point) {
    return engine::Vector3::Cross(ray.direction, point - ray.origin).Magnitude();
}

// Normalises the direction itself, so any non-zero length will do.
float VectorUtils::DistanceToLine(const engine::Vector3& rayOrigin, const engine::Vector3& rayDirection,
                                  engine::Vector3 point) {
    return engine::Vector3::Cross(rayDirection.Normalized(), point - rayOrigin).Magnitude();
}

int CollectionUtils::Draw(int count) { return engine::Random::Range(0, count); }

} // namespace zv
