#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace zv::engine {

using namespace physics_detail;

namespace {
// The strongest brake in effect: enough to lock any wheel, finite so the sums stay numbers.
constexpr float kMaxBrakeTorque = 1.0e7f;
float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
} // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(FiniteOr(slip, 0));
    float exS = std::max(0.0f, FiniteOr(extremumSlip, 0));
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
    grounded_ = false;
    hitCollider_.Reset();
}

void WheelCollider::SetSuspensionSpring(JointSpring s) {
    s.spring = std::max(0.0f, FiniteOr(s.spring, 0));
    s.damper = std::max(0.0f, FiniteOr(s.damper, 0));
    s.targetPosition = std::clamp(FiniteOr(s.targetPosition, 0.5f), 0.0f, 1.0f);
    spring_ = s;
}

void WheelCollider::SetMotorTorque(float t) { motorTorque_ = FiniteOr(t, 0); }
void WheelCollider::SetSteerAngle(float degrees) { steerAngle_ = FiniteOr(degrees, 0); }
float WheelCollider::Rpm() const { return angularVelocity_ * 60.0f / (2.0f * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    hit.collider = hitCollider_.Get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Transform& t = GetTransform();
    Quaternion rot = t.Rotation();
    Vector3 origin = t.TransformPoint(center_);
    float hang = grounded_ ? extension_ : suspensionDistance_;
    position = origin - (rot * Vector3::up()) * hang;
    rotation = rot * Quaternion::Euler(spinDegrees_, steerAngle_, 0);
}

Rigidbody* WheelCollider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void WheelCollider::CopySettingsFrom(const WheelCollider& o) {
    radius_ = o.radius_;
    mass_ = o.mass_;
    center_ = o.center_;
    suspensionDistance_ = o.suspensionDistance_;
    spring_ = o.spring_;
    forward_ = o.forward_;
    sideways_ = o.sideways_;
}

struct WheelStepper {
    static void StepBody(PhysicsWorld::Impl& w, BodyRec& body, float dt);
};

void WheelStepper::StepBody(PhysicsWorld::Impl& w, BodyRec& body, float dt) {
    Rigidbody& rb = *body.rb;
    btRigidBody& b = *body.body;
    bool dynamic = !rb.IsKinematic();
    struct Probe {
        WheelCollider* wheel;
        bool hit;
        RaycastHit rh;
        ColliderRec* rec;
        Vector3 origin, up, forward;
    };
    std::vector<Probe> probes;
    probes.reserve(body.wheels.size());
    int grounded = 0;
    for (WheelCollider* wc : body.wheels) {
        if (!wc->IsActiveAndEnabled()) continue;
        Transform& t = wc->GetTransform();
        Quaternion rot = t.Rotation();
        Probe p{wc, false, {}, nullptr, t.TransformPoint(wc->center_), rot * Vector3::up(), rot * Vector3::forward()};
        int mask = static_cast<int>(w.layerCollides[wc->GetGameObject().Layer() & 31]);
        p.hit = w.RaycastClosest(p.origin, -p.up, wc->suspensionDistance_ + wc->radius_, mask, false, &body, &p.rh, &p.rec);
        if (p.hit) ++grounded;
        probes.push_back(p);
    }
    float share = grounded > 0 ? 1.0f / static_cast<float>(grounded) : 1.0f;
    float mass = rb.Mass();
    float massShare = mass * share;
    btVector3 com = b.getCenterOfMassPosition();
    bool pushed = false;
    for (Probe& p : probes) {
        WheelCollider& wc = *p.wheel;
        float r = wc.radius_;
        float sd = wc.suspensionDistance_;
        float inertia = 0.5f * wc.mass_ * r * r;
        float brake = std::clamp(FiniteOr(wc.brakeTorque_, 0), 0.0f, kMaxBrakeTorque);
        if (std::isinf(wc.brakeTorque_) && wc.brakeTorque_ > 0) brake = kMaxBrakeTorque;
        float omega = wc.angularVelocity_;
        omega += dt * wc.motorTorque_ / inertia;
        float brakeStep = dt * brake / inertia;
        bool locked = false;
        if (std::fabs(omega) <= brakeStep) {
            omega = 0;
            locked = brake > 0;
        } else {
            omega -= (omega > 0 ? 1.0f : -1.0f) * brakeStep;
        }
        if (!p.hit) {
            wc.grounded_ = false;
            wc.hitCollider_.Reset();
            wc.compression_ = 0;
            wc.extension_ = sd;
            wc.angularVelocity_ = omega;
            wc.spinDegrees_ = std::fmod(wc.spinDegrees_ + omega * dt * Mathf::Rad2Deg, 360.0f);
            continue;
        }
        float dist = p.rh.distance;
        float x = std::clamp(dist - r, 0.0f, sd);
        float jounce = sd - x;
        float jounceSpeed = (jounce - wc.compression_) / dt;
        wc.compression_ = jounce;
        wc.extension_ = x;
        Vector3 n = p.rh.normal;
        Vector3 point = p.rh.point;
        Vector3 v = FromBt(b.getVelocityInLocalPoint(ToBt(point) - com));
        // The spring holds the body's share of weight at the target position and pushes back
        // from there; a wheel pressed past full compression meets a hard stop.
        float weight = massShare * std::max(0.0f, Vector3::Dot(-w.gravity, p.up));
        float target = wc.spring_.targetPosition * sd;
        float load = weight + wc.spring_.spring * (jounce - target) + wc.spring_.damper * jounceSpeed;
        float penetration = r - dist;
        if (penetration > 0) {
            float closing = std::max(0.0f, -Vector3::Dot(v, p.up));
            load += massShare * (closing + penetration * 0.5f / dt) / dt;
        }
        load = std::isfinite(load) ? std::max(0.0f, load) : 0.0f;

        Vector3 forward = Quaternion::AngleAxis(wc.steerAngle_, p.up) * p.forward;
        Vector3 fwd = (forward - n * Vector3::Dot(forward, n)).Normalized();
        if (fwd.SqrMagnitude() == 0) fwd = forward;
        Vector3 side = Vector3::Cross(n, fwd).Normalized();
        // Mass the contact point feels along a direction: the body's mass seen through its turning
        // (a push below the centre of mass also rolls it), shared among the grounded wheels.
        btVector3 arm = ToBt(point) - com;
        auto pointMass = [&](Vector3 d) {
            btVector3 bd = ToBt(d);
            btVector3 rxd = arm.cross(bd);
            float inv = b.getInvMass() + bd.dot((b.getInvInertiaTensorWorld() * rxd).cross(arm));
            return inv > 1e-9f ? share / inv : massShare;
        };
        float vLong = Vector3::Dot(v, fwd);
        float vLat = Vector3::Dot(v, side);
        float fx = 0, fy = 0;
        float longSlip = 0, slipAngle = 0;
        if (dynamic) {
            // Each tyre force is the curve's grip, but never more than what brings the slip to
            // nothing within this step, so the wheel and body settle instead of oscillating.
            float slipVel = omega * r - vLong;
            longSlip = slipVel / std::max(std::fabs(vLong), 0.5f);
            float grip = wc.forward_.Evaluate(longSlip) * load;
            float longMass = pointMass(fwd);
            float coupled = locked ? longMass : 1.0f / (r * r / inertia + 1.0f / longMass);
            float needed = slipVel * coupled / dt;
            fx = std::fabs(needed) < grip ? needed : (needed > 0 ? grip : -grip);
            if (!locked) omega -= dt * fx * r / inertia;
            slipAngle = std::atan2(vLat, std::max(std::fabs(vLong), 0.5f));
            float latGrip = wc.sideways_.Evaluate(slipAngle) * load;
            float latNeeded = -vLat * pointMass(side) / dt;
            fy = std::fabs(latNeeded) < latGrip ? latNeeded : (latNeeded > 0 ? latGrip : -latGrip);
            if (!std::isfinite(fx)) fx = 0;
            if (!std::isfinite(fy)) fy = 0;
            b.applyForce(ToBt(p.up * load), ToBt(p.origin) - com);
            b.applyForce(ToBt(fwd * fx + side * fy), ToBt(point) - com);
            pushed = pushed || load > 0 || wc.motorTorque_ != 0;
        } else {
            omega = vLong / r;
        }
        if (!std::isfinite(omega)) omega = 0;
        wc.angularVelocity_ = omega;
        wc.spinDegrees_ = std::fmod(wc.spinDegrees_ + omega * dt * Mathf::Rad2Deg, 360.0f);
        wc.grounded_ = true;
        wc.hitCollider_ = p.rh.collider;
        wc.hit_ = WheelHit{point, n, fwd, side, load, longSlip, slipAngle, nullptr};
    }
    if (pushed && dynamic) {
        bool driven = std::any_of(probes.begin(), probes.end(), [](const Probe& p) { return p.wheel->motorTorque_ != 0; });
        if (driven) b.activate(true);
    }
}

void PhysicsWorld::Impl::StepWheels(float dt) {
    for (auto& bp : bodies)
        if (bp->inWorld && !bp->wheels.empty()) WheelStepper::StepBody(*this, *bp, dt);
}

} // namespace zv::engine
