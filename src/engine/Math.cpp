/*
 * Holds the longer vector and rotation routines, the damped follow and the text forms of the maths
 * types. Most vector routines split a vector into direction and length, work on each and join them
 * again. Rotations are built from an axis and angle, from a basis or from two directions, and are
 * normalised where rounding or blending could change their length. Inputs without a usable
 * direction take an early return, so the divisions after it have a divisor that is not zero.
 */
#include "engine/Math.h"

#include <cstdio>
#include <initializer_list>

namespace zv::engine {

// Follows the target like a critically damped spring. The velocity is the caller's state: pass the
// same variable in each step, since it is read and rewritten here.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed; the target is then moved to match the shortened
    // distance, and originalTo keeps the real one.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Both sides agree when the output has passed the target. From 0 towards 10 an output of 10.2
    // gives true and true, so it snaps to 10; from 10 towards 0 an output of -0.1 gives false and
    // false, and snaps too.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.Magnitude();
    // Returning the target itself lands on it exactly. The zero test matters for a negative
    // maxDelta, where the first test fails and d / m would divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1E-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; hence
    // the clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1E-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// The angle is positive when the cross product lies on the axis's side. From forward to right
// about up, the cross product is (0, 1, 0), so the result is +90; swapping the two gives -90.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}

// Dividing by the squared length lets onNormal have any length. One too short to divide by gives
// zero, so ProjectOnPlane then returns v unchanged.
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    // Compares squares, so a vector already within the limit costs no square root.
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

// Turns the direction and blends the length separately. From (2, 0, 0) to (0, 4, 0) at t = 0.5 the
// turn is 45 degrees and the length 3, giving about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float ma = a.Magnitude(), mb = b.Magnitude();
    if (ma < 1E-6f || mb < 1E-6f) return Lerp(a, b, t);
    Vector3 na = a / ma, nb = b / mb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // The part of nb at right angles to na. It vanishes when the two are parallel or opposite,
    // which leaves no plane to turn in, so the straight blend is used.
    Vector3 rel = (nb - na * dot);
    if (rel.SqrMagnitude() < 1E-12f) return Lerp(a, b, t);
    rel = rel.Normalized();
    Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
    return dir * Mathf::LerpUnclamped(ma, mb, t);
}

// Changes direction by at most maxRadiansDelta and length by at most maxMagnitudeDelta, each on
// its own. Without a direction on either side it just moves in a straight line.
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float mc = current.Magnitude(), mt = target.Magnitude();
    if (mc < 1E-6f || mt < 1E-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 nc = current / mc, nt = target / mt;
    float dot = Mathf::Clamp(Dot(nc, nt), -1.0f, 1.0f);
    float angle = std::acos(dot);
    float mag = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    if (angle <= maxRadiansDelta || angle < 1E-6f) return nt * mag;
    Vector3 axis = Cross(nc, nt);
    if (axis.SqrMagnitude() < 1E-12f) {
        // Opposite directions have no cross product, so some perpendicular axis is chosen; up
        // would fail for a nearly vertical nc, which takes right.
        axis = Cross(nc, std::fabs(nc.y) < 0.99f ? up() : right());
    }
    Quaternion q = Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, axis.Normalized());
    return (q * nc) * mag;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

// The turn about an axis of length one, which normalising would give back unchanged.
static Quaternion AngleAxisOfUnit(float angleDeg, Vector3 unitAxis) {
    // A quaternion stores the half angle: 90 degrees about up gives (0, 0.7071, 0, 0.7071).
    float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(h)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // Normalized gives exactly zero for an axis too short to use, and that means no turn.
    if (n.SqrMagnitude() == 0.0f) return identity();
    return AngleAxisOfUnit(angleDeg, n);
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Z first, then X, then Y. The axes are exact unit vectors: normalising them changes no bit.
    return AngleAxisOfUnit(yDeg, Vector3::up()) * AngleAxisOfUnit(xDeg, Vector3::right()) *
           AngleAxisOfUnit(zDeg, Vector3::forward());
}

// Needs perpendicular unit vectors. Each branch divides by s, four times the component it picks,
// so the picked one must be well away from zero. For a half turn about Y the trace is -1 and m11
// is largest: s = 4 and the result is (0, 1, 0, 0).
static Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Columns r, u, f of a rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // With up along forward the roll is undefined, so the shortest turn from the forward axis is
    // taken.
    if (r.SqrMagnitude() < 1E-10f) return FromToRotation(Vector3::forward(), f);
    r = r.Normalized();
    // Recomputed because the up passed in need not be at right angles to forward.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1E-6f) return identity();
    // For opposite directions the sum below would have no length. Any perpendicular axis serves
    // for the half turn; up steps in when a lies along right.
    if (d <= -1.0f + 1E-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.SqrMagnitude() < 1E-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis.Normalized());
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product with 1 + d is a multiple of the half-angle form, so normalising finishes
    // it without trigonometry. From right to up: (0, 0, 1, 1) becomes 90 degrees about Z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0) {
        // q and -q are the same rotation; flipping one takes the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) too small to divide by, and a straight blend is then
    // almost the same.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

// The absolute value treats q and -q as one rotation. Differences below about 0.16 degrees read as
// 0.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // At 90 degrees apart a step of 30 gives t = 1/3. Only the upper end is limited: a negative
    // step turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

static float To360(float deg) {
    // fmod returns an angle within one turn as it is; the angles read back from a rotation always are.
    float r = std::fabs(deg) < 360.0f ? deg : std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself; this keeps the result below a full
    // turn, so -90 gives 270 and -0.00001 gives 0.
    if (r >= 360.0f - 1E-4f) r = 0.0f;
    return r;
}

namespace {

// The three angles of a normalised rotation, in radians. Near straight up or down (|m12| close to
// one) the yaw takes the whole turn about the vertical and the roll reads zero.
struct EulerReading {
    // Must stay declared before m12, whose initialiser reads it.
    Quaternion q;
    // Row 1, column 2 of the rotation matrix, which equals minus the sine of the X angle.
    float m12;
    explicit EulerReading(Quaternion rotation)
        : q(Quaternion::Normalize(rotation)), m12(2 * (q.y * q.z - q.w * q.x)) {}
    // A NaN reading counts as vertical, as it always has.
    bool Vertical() const { return !(std::fabs(m12) < 0.99999f); }
    float XRad() const {
        if (Vertical()) return m12 < 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        return std::asin(-m12);
    }
    float YRad() const {
        // Looking straight up or down, both arguments of the usual formula shrink to zero, so the
        // yaw is read from the matrix's first column.
        if (Vertical()) return std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        return std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
    }
    float ZRad() const {
        if (Vertical()) return 0;
        return std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    }
};

} // namespace

Vector3 Quaternion::EulerAngles() const {
    const EulerReading r(*this);
    return {To360(r.XRad() * Mathf::Rad2Deg), To360(r.YRad() * Mathf::Rad2Deg), To360(r.ZRad() * Mathf::Rad2Deg)};
}

float Quaternion::EulerAngleX() const { return To360(EulerReading(*this).XRad() * Mathf::Rad2Deg); }

float Quaternion::EulerAngleY() const { return To360(EulerReading(*this).YRad() * Mathf::Rad2Deg); }

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    angleDeg = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // This is the sine of the half angle. Near zero the axis cannot be recovered, and right stands
    // in for it.
    float s = std::sqrt(std::max(0.0f, 1 - q.w * q.w));
    axis = s < 1E-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

static std::string Fixed(float v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    std::string s = buf;
    // Drops the sign of a value that rounded to zero: -0.04 with one decimal prints as 0.0, not
    // -0.0.
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

namespace {
// Appends rather than concatenating temporaries: g++ 12 warns falsely on "(" + std::string at -O3.
std::string Join(std::initializer_list<std::string> parts) {
    std::string out = "(";
    bool first = true;
    for (const auto& p : parts) {
        if (!first) out.append(", ");
        out.append(p);
        first = false;
    }
    out.append(")");
    return out;
}
} // namespace

std::string ToString(Vector2 v) { return Join({Fixed(v.x, 1), Fixed(v.y, 1)}); }
std::string ToString(Vector3 v) { return Join({Fixed(v.x, 1), Fixed(v.y, 1), Fixed(v.z, 1)}); }
std::string ToString(Quaternion q) { return Join({Fixed(q.x, 5), Fixed(q.y, 5), Fixed(q.z, 5), Fixed(q.w, 5)}); }

} // namespace zv::engine
