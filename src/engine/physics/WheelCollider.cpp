/*
 * Simulates wheels as rays cast down from a body, with a spring, a tyre and a spin for each.
 * StepWheels hands each body that is in the world and has wheels to a WheelStepper, which casts
 * the rays, counts the grounded wheels and then runs StepTyre wheel by wheel. StepTyre updates the
 * wheel's state and hit and applies suspension and tyre forces to the Bullet body. Rpm,
 * GetGroundHit and GetWorldPose read what the last step left, so they change once per step, not as
 * settings are made.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/WheelTyreStep.h"

namespace zv::engine {

using namespace physics_detail;

namespace {
// The strongest brake in effect: enough to lock any wheel, finite so the sums stay numbers.
constexpr float kMaxBrakeTorque = 1.0e7f;
float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
} // namespace

// Slip counts the same in both directions. With extremum 1 at slip 0.4, asymptote 0.5 at 0.8 and
// stiffness 1, slip 0.2 gives 0.75 on the rise, 0.6 gives 0.75 on the way down and 2 gives 0.5.
float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(FiniteOr(slip, 0));
    float exS = std::max(0.0f, FiniteOr(extremumSlip, 0));
    // The asymptote is never placed before the extremum, so the falling branch is entered only
    // when asS lies above exS and its division is by a positive number.
    float asS = std::max(exS, FiniteOr(asymptoteSlip, exS));
    float v;
    if (s <= exS && exS > 0) {
        float t = s / exS;
        v = extremumValue * t * (2.0f - t);  // rises to the extremum with a flat top
    } else if (s < asS) {
        float t = (s - exS) / (asS - exS);
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        v = asymptoteValue;
    }
    float out = v * stiffness;
    return std::isfinite(out) && out > 0 ? out : 0.0f;
}

WheelCollider::~WheelCollider() {
    if (world_) world_->Internal().RemoveWheel(*this);
}

void WheelCollider::OnEnable() {
    if (world_) return;
    world_ = &PhysicsWorld::Get();
    world_->Internal().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (world_) world_->Internal().RemoveWheel(*this);
    world_ = nullptr;
    // Without this GetGroundHit would go on reporting the last contact of a disabled wheel.
    grounded_ = false;
    hitCollider_.Reset();
}

void WheelCollider::SetSuspensionSpring(JointSpring s) {
    s.spring = std::max(0.0f, FiniteOr(s.spring, 0));
    s.damper = std::max(0.0f, FiniteOr(s.damper, 0));
    s.targetPosition = std::clamp(FiniteOr(s.targetPosition, 0.5f), 0.0f, 1.0f);
    tyre_.spring = s;
}

void WheelCollider::SetMotorTorque(float t) { tyre_.motorTorque = FiniteOr(t, 0); }
void WheelCollider::SetSteerAngle(float degrees) { tyre_.steerAngle = FiniteOr(degrees, 0); }
float WheelCollider::Rpm() const { return state_.angularVelocity * 60.0f / (2.0f * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    // StepTyre leaves the collider in hit_ null; the reference kept beside it is resolved at the
    // time of asking.
    hit.collider = hitCollider_.Get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Transform& t = GetTransform();
    Quaternion rot = t.Rotation();
    Vector3 origin = t.TransformPoint(center_);
    float hang = grounded_ ? state_.extension : tyre_.suspensionDistance;
    position = origin - (rot * Vector3::up()) * hang;
    rotation = rot * Quaternion::Euler(state_.spinDegrees, tyre_.steerAngle, 0);
}

Rigidbody* WheelCollider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

// Motor and brake torque, steering, spin and ground contact stay as they are on this wheel.
void WheelCollider::CopySettingsFrom(const WheelCollider& o) {
    tyre_.radius = o.tyre_.radius;
    tyre_.mass = o.tyre_.mass;
    center_ = o.center_;
    tyre_.suspensionDistance = o.tyre_.suspensionDistance;
    tyre_.spring = o.tyre_.spring;
    tyre_.forward = o.tyre_.forward;
    tyre_.sideways = o.tyre_.sideways;
}

// Returns whether a grounded wheel on a dynamic body carried load or had motor torque. The step
// time, wheel mass and radius must be above zero, as all three end up in divisors.
bool StepTyre(const TyreBody& tb, const WheelTyre& tyre, WheelTyreState& state, const TyreContact& c, float dt,
              WheelHit& hit) {
    btRigidBody& b = tb.body;
    float r = tyre.radius;
    float sd = tyre.suspensionDistance;
    float inertia = 0.5f * tyre.mass * r * r;
    float brake = std::clamp(FiniteOr(tyre.brakeTorque, 0), 0.0f, kMaxBrakeTorque);
    // FiniteOr turns an infinite brake into 0, so positive infinity is caught here and given the
    // strongest brake instead.
    if (std::isinf(tyre.brakeTorque) && tyre.brakeTorque > 0) brake = kMaxBrakeTorque;
    float omega = state.angularVelocity;
    omega += dt * tyre.motorTorque / inertia;
    float brakeStep = dt * brake / inertia;
    bool locked = false;
    // A brake may stop the wheel but not reverse it. Mass 20 and radius 0.5 give inertia 2.5, so
    // brake 500 over 0.02 s takes off 4 radians per second: 10 becomes 6, while 3 becomes 0 and
    // locks.
    if (std::fabs(omega) <= brakeStep) {
        omega = 0;
        locked = brake > 0;
    } else {
        omega -= (omega > 0 ? 1.0f : -1.0f) * brakeStep;
    }
    if (!c.hit) {
        // In the air the strut hangs fully extended, so on landing the compression speed is
        // measured from zero.
        state.compression = 0;
        state.extension = sd;
        state.angularVelocity = omega;
        state.spinDegrees = std::fmod(state.spinDegrees + omega * dt * Mathf::Rad2Deg, 360.0f);
        return false;
    }
    float massShare = tb.mass * tb.share;
    btVector3 com = b.getCenterOfMassPosition();
    float dist = c.distance;
    // With radius 0.4, suspension 0.3 and ground at 0.5, the strut is extended by 0.1 and
    // compressed by 0.2.
    float x = std::clamp(dist - r, 0.0f, sd);
    float jounce = sd - x;
    // Needs the compression of the previous step, so it must come before the state is overwritten.
    float jounceSpeed = (jounce - state.compression) / dt;
    state.compression = jounce;
    state.extension = x;
    Vector3 n = c.normal;
    Vector3 point = c.point;
    Vector3 v = FromBt(b.getVelocityInLocalPoint(ToBt(point) - com));
    // The spring holds the body's share of weight at the target position and pushes back
    // from there; a wheel pressed past full compression meets a hard stop.
    float weight = massShare * std::max(0.0f, Vector3::Dot(-tb.gravity, c.up));
    float target = tyre.spring.targetPosition * sd;
    float load = weight + tyre.spring.spring * (jounce - target) + tyre.spring.damper * jounceSpeed;
    float penetration = r - dist;
    if (penetration > 0) {
        float closing = std::max(0.0f, -Vector3::Dot(v, c.up));
        // The force that, within one step, cancels the closing speed and backs out half the depth:
        // a mass share of 100 closing at 1, 0.01 deep, with a step of 0.02 adds 6250.
        load += massShare * (closing + penetration * 0.5f / dt) / dt;
    }
    // The damper can outweigh the spring on rebound; the ground only pushes, so a negative load
    // becomes 0.
    load = std::isfinite(load) ? std::max(0.0f, load) : 0.0f;

    Vector3 forward = Quaternion::AngleAxis(tyre.steerAngle, c.up) * c.forward;
    Vector3 fwd = (forward - n * Vector3::Dot(forward, n)).Normalized();
    // A forward direction along the normal leaves nothing after projection, so the unprojected one
    // is used.
    if (fwd.SqrMagnitude() == 0) fwd = forward;
    Vector3 side = Vector3::Cross(n, fwd).Normalized();
    // Mass the contact point feels along a direction: the body's mass seen through its turning
    // (a push below the centre of mass also rolls it), shared among the grounded wheels.
    btVector3 arm = ToBt(point) - com;
    auto pointMass = [&](Vector3 d) {
        btVector3 bd = ToBt(d);
        btVector3 rxd = arm.cross(bd);
        float inv = b.getInvMass() + bd.dot((b.getInvInertiaTensorWorld() * rxd).cross(arm));
        return inv > 1e-9f ? tb.share / inv : massShare;
    };
    float vLong = Vector3::Dot(v, fwd);
    float vLat = Vector3::Dot(v, side);
    float longSlip = 0, slipAngle = 0;
    bool pushed = false;
    if (tb.dynamic) {
        // Each tyre force is the curve's grip, but never more than what brings the slip to
        // nothing within this step, so the wheel and body settle instead of oscillating.
        float slipVel = omega * r - vLong;
        // The floor of 0.5 keeps the ratio bounded near standstill; at speed, a rim at 11 over
        // ground at 10 gives slip 0.1.
        longSlip = slipVel / std::max(std::fabs(vLong), 0.5f);
        float grip = tyre.forward.Evaluate(longSlip) * load;
        float longMass = pointMass(fwd);
        // A tyre force changes both wheel spin and body speed, so their inverse masses add: 0.1
        // for the wheel and 0.1 for the body give 5. A locked wheel does not spin up, leaving the
        // body's mass alone.
        float coupled = locked ? longMass : 1.0f / (r * r / inertia + 1.0f / longMass);
        float needed = slipVel * coupled / dt;
        float fx = std::fabs(needed) < grip ? needed : (needed > 0 ? grip : -grip);
        if (!locked) omega -= dt * fx * r / inertia;
        slipAngle = std::atan2(vLat, std::max(std::fabs(vLong), 0.5f));
        float latGrip = tyre.sideways.Evaluate(slipAngle) * load;
        float latNeeded = -vLat * pointMass(side) / dt;
        float fy = std::fabs(latNeeded) < latGrip ? latNeeded : (latNeeded > 0 ? latGrip : -latGrip);
        if (!std::isfinite(fx)) fx = 0;
        if (!std::isfinite(fy)) fy = 0;
        // The load acts at the suspension's origin along the wheel's up, the tyre forces at the
        // contact point, where their arm to the centre of mass makes the body pitch and roll.
        b.applyForce(ToBt(c.up * load), ToBt(c.origin) - com);
        b.applyForce(ToBt(fwd * fx + side * fy), ToBt(point) - com);
        pushed = load > 0 || tyre.motorTorque != 0;
    } else {
        // A kinematic body takes no forces; its wheels roll at ground speed, whatever motor and
        // brake made of omega.
        omega = vLong / r;
    }
    if (!std::isfinite(omega)) omega = 0;
    state.angularVelocity = omega;
    state.spinDegrees = std::fmod(state.spinDegrees + omega * dt * Mathf::Rad2Deg, 360.0f);
    hit = WheelHit{point, n, fwd, side, load, longSlip, slipAngle, nullptr};
    return pushed;
}

// Steps the wheels of one body after another; its lists are kept from body to body, so a step
// allocates them once rather than once per body.
struct WheelStepper {
    struct Probe {
        WheelCollider* wheel;
        TyreContact contact;
        Ref<Collider> collider;
        Vector3 down;
        float reach;
        int mask;
    };
    std::vector<Probe> probes;
    std::vector<Vector3> origins;
    std::vector<std::optional<RaycastHit>> hits;

    void StepBody(PhysicsWorld::Impl& w, BodyRec& body, float dt);
};

// Casts every ray before stepping a tyre, because each tyre's share of the mass depends on how
// many wheels touch the ground.
void WheelStepper::StepBody(PhysicsWorld::Impl& w, BodyRec& body, float dt) {
    Rigidbody& rb = *body.rb;
    probes.clear();
    for (WheelCollider* wc : body.wheels) {
        if (!wc->IsActiveAndEnabled()) continue;
        Transform& t = wc->GetTransform();
        Quaternion rot = t.Rotation();
        Probe p{wc, {}, {}, {}, wc->tyre_.suspensionDistance + wc->tyre_.radius,
                static_cast<int>(w.layerCollides[wc->GetGameObject().Layer() & 31])};
        TyreContact& c = p.contact;
        c.origin = t.TransformPoint(wc->center_);
        c.up = rot * Vector3::up();
        c.forward = rot * Vector3::forward();
        p.down = -c.up;
        probes.push_back(p);
    }
    // Wheels whose rays run the same way as far on the same layers, most often all of a body's,
    // are cast together: one walk over the world's solids for the lot.
    int grounded = 0;
    for (std::size_t first = 0; first < probes.size();) {
        const Probe& lead = probes[first];
        std::size_t end = first + 1;
        auto together = [&lead](const Probe& p) {
            // Exact comparison is enough: wheels that differ by a rounding error are cast
            // separately, with the same result. Only neighbours in the list are grouped.
            return p.down.x == lead.down.x && p.down.y == lead.down.y && p.down.z == lead.down.z &&
                   p.reach == lead.reach && p.mask == lead.mask;
        };
        while (end < probes.size() && together(probes[end]))
            ++end;
        origins.clear();
        for (std::size_t i = first; i < end; ++i) origins.push_back(probes[i].contact.origin);
        hits.assign(origins.size(), std::nullopt);
        w.RaycastClosestEach(origins, lead.down, lead.reach, lead.mask, false, &body, hits);
        for (std::size_t i = first; i < end; ++i) {
            const std::optional<RaycastHit>& rh = hits[i - first];
            TyreContact& c = probes[i].contact;
            c.hit = rh.has_value();
            if (!rh) continue;
            ++grounded;
            c.point = rh->point;
            c.normal = rh->normal;
            c.distance = rh->distance;
            probes[i].collider = rh->collider;
        }
        first = end;
    }
    bool dynamic = !rb.IsKinematic();
    // Four grounded wheels carry a quarter each; with none the share is 1, which avoids dividing
    // by zero.
    TyreBody tb{*body.body, dynamic, rb.Mass(), grounded > 0 ? 1.0f / static_cast<float>(grounded) : 1.0f, w.gravity};
    bool pushed = false;
    for (Probe& p : probes) {
        WheelCollider& wc = *p.wheel;
        // StepTyre stands before the ||, so it runs for every wheel even after one has pushed.
        pushed = StepTyre(tb, wc.tyre_, wc.state_, p.contact, dt, wc.hit_) || pushed;
        wc.grounded_ = p.contact.hit;
        if (p.contact.hit)
            wc.hitCollider_ = p.collider;
        else
            wc.hitCollider_.Reset();
    }
    if (pushed && dynamic) {
        // Load alone does not wake the body, or a parked vehicle resting on its wheels could never
        // fall asleep.
        bool driven = std::any_of(probes.begin(), probes.end(), [](const Probe& p) { return p.wheel->tyre_.motorTorque != 0; });
        if (driven) tb.body.activate(true);
    }
}

void PhysicsWorld::Impl::StepWheels(float dt) {
    // One stepper serves all bodies, so its lists keep their capacity from one to the next.
    WheelStepper stepper;
    for (auto& bp : bodies)
        if (bp->inWorld && !bp->wheels.empty()) stepper.StepBody(*this, *bp, dt);
}

} // namespace zv::engine
