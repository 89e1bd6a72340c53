/*
 * Defines the scalar helpers, vectors and quaternion that the engine calculates with, as small
 * types passed by value. Short operations are inline here and the longer ones are only declared.
 * The vectors and the quaternion build on Mathf for clamping and constants, and quaternions turn
 * vectors through operator*. Equality on these types allows a small tolerance, while SameBits
 * compares exactly. Normalising a vector that is too short gives zero, and normalising such a
 * quaternion gives the identity.
 */
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

// The engine's maths: left-handed, Y up, angles in degrees, Euler order Z then X then Y.
namespace zv::engine {

// The plain trigonometric wrappers work in radians; DeltaAngle, LerpAngle and MoveTowardsAngle
// work in degrees.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest normal float, not the rounding step at 1. It serves as a guard against dividing
    // by nearly nothing.
    static constexpr float Epsilon = 1.17549435E-38f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    // When either argument is NaN the comparison fails and b is returned, so the order of
    // arguments matters; Max behaves the same.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float b, float e) { return std::pow(b, e); }
    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Tan(float r) { return std::tan(r); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    static float Log(float v) { return std::log(v); }
    static float Exp(float v) { return std::exp(v); }
    // The engine's sign: zero counts as positive.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // NaN fails both comparisons and passes through unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The ends may run downwards: from 10 to 0 the value 2.5 gives 0.75. Equal ends give 0 instead
    // of a division by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // The floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp
    // catches rounding that would leave the range, so the result can equal length itself.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Rises to length and falls back over a period of twice that. With length 3, t = 4 gives 3 -
    // |4 - 3| = 2.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // The shortest signed turn, above -180 and up to 180: from 350 to 10 it is 20, from 10 to 350
    // it is -20.
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    // Starts from a and does not wrap the result: from 350 to 10 at t = 1 it gives 370.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // Does not overshoot for a maxDelta of zero or more; a negative one moves away from the
    // target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // Within reach it returns the target as given; otherwise it steps along the shorter way
    // without wrapping. From 350 towards 10 by 5 gives 355.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(current, current + d, maxDelta);
    }
    // Flattens the blend at both ends. At t = 0.25 the weight is -0.03125 + 0.1875 = 0.15625, so
    // from 0 to 10 it gives about 1.56.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
    // The tolerance is a millionth of the larger magnitude, so it grows with the values. The fixed
    // floor is needed because the comparison is strict: without it two zeros would not match.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1E-06f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Rounding half to even, as the engine rounds.
    static float Round(float v) { return std::nearbyint(v); }
    // Float to int without undefined behaviour: NaN gives 0, out-of-range values clamp.
    static int TruncateToInt(double v) {
        // NaN fails both range tests below, so it has to be caught before the cast.
        if (std::isnan(v)) return 0;
        // A double holds both ends of the int range exactly, which a float could not do for the
        // upper one.
        if (v >= 2147483647.0) return std::numeric_limits<int>::max();
        if (v <= -2147483648.0) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    // Counters and balances stay at the ends of the 32-bit range instead of wrapping.
    static int SaturatingAdd(int total, std::int64_t add) {
        // Adds in 64 bits and clamps before narrowing: 2147483647 + 1 stays 2147483647. The sum
        // must itself fit in 64 bits.
        return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(total) + add,
                                                          std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    }
    // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives
    // 4.
    static int RoundToInt(float v) { return TruncateToInt(std::nearbyint(static_cast<double>(v))); }
    // Floors before the cast, which alone would cut towards zero: -1.5 gives -2, not -1.
    static int FloorToInt(float v) { return TruncateToInt(std::floor(static_cast<double>(v))); }
    static int CeilToInt(float v) { return TruncateToInt(std::ceil(static_cast<double>(v))); }
    // A power of two has a single bit set, which v - 1 clears: 8 & 7 is 0, but 6 & 5 is 4. Zero
    // and negative numbers are ruled out first.
    static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A length of 0.00001 or less gives the zero vector, so callers can detect a missing direction
    // by testing for exactly zero.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1E-05f ? Vector2(x / m, y / m) : Vector2();
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
    static float Angle(Vector2 from, Vector2 to);
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // True when the points are less than about 0.00001 apart. Such equality does not chain: a may
    // equal b and b equal c while a differs from c.
    bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 9.99999944E-11f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}
    // Widening to three components is implicit with z = 0; the way back below is explicit because
    // it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    explicit operator Vector2() const { return {x, y}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Any index other than 0 or 1 reaches z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1E-05f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = Normalized(); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments flips the sign. Right cross up gives forward, (0, 0, 1).
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result can be a corner that is neither input, as when growing a
    // bounding box.
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = Mathf::Infinity);
    static float Angle(Vector3 from, Vector3 to);
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // Expects a normal of length one. (1, -1, 0) against (0, 1, 0) has a dot product of -1 and
    // gives (1, 1, 0).
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(normal, dir)); }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 9.99999944E-11f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // Uses the same tolerance as the smaller vectors, summed over all four components.
    bool operator==(Vector4 o) const {
        Vector4 d = *this - o;
        return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 9.99999944E-11f;
    }
};

// x, y and z hold the axis times the sine of half the angle and w the cosine, so the default value
// is no rotation. Turning vectors and comparing rotations expect length one, which the plain
// constructor does not enforce.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Dividing the conjugate by the squared length undoes q even when it is not of length one: (0,
    // 0, 0, 2) gives w = 0.5.
    static Quaternion Inverse(Quaternion q) {
        const float n = Dot(q, q);
        if (n < Mathf::Epsilon) return identity();
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static Quaternion Normalize(Quaternion q) {
        const float m = std::sqrt(Dot(q, q));
        // Too little length leaves no rotation to recover, so the identity replaces the division.
        if (m < Mathf::Epsilon) return identity();
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Unlike Slerp, a t outside 0 to 1 continues the turn past either end.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static float Angle(Quaternion a, Quaternion b);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Euler angles read back in [0, 360).
    Vector3 EulerAngles() const;
    // EulerAngles().x and .y, for readers of one angle, without working out the other two.
    float EulerAngleX() const;
    float EulerAngleY() const;
    // Writes both results through its parameters; a rotation of almost nothing reports right as
    // its axis.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // The right operand acts first: (a * b) * v equals a * (b * v) for unit rotations. Swapping
    // them generally gives another rotation.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Inline: the transforms and the physics world rotate points by the million a match.
    Vector3 operator*(Vector3 v) const {
        // Expands the rotation into its matrix, doubling once and reusing the products. This holds
        // only at length one; other lengths distort the vector. Ninety degrees about up turns (0,
        // 0, 1) into (1, 0, 0).
        float x2 = x * 2, y2 = y * 2, z2 = z * 2;
        float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
        float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
    }
    // Compares the stored numbers rather than the turn: q and -q rotate alike but are not equal
    // here, whereas Angle between them is 0.
    bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f; }
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

struct Matrix4x4;

// Exact, not within the vectors' tolerance: the very same numbers, telling -0 from 0.
inline bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
// Component-wise bit comparison also lets a NaN match itself when its bits agree, which == would
// not.
inline bool SameBits(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
inline bool SameBits(Quaternion a, Quaternion b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

// Parenthesised and separated by commas, with one decimal for vectors and five for quaternions:
// (1.0, -2.5). Small differences are lost in the text, so it cannot stand in for a comparison.
std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(Quaternion q);

} // namespace zv::engine
