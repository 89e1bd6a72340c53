/*
 * Keeps a wheeled robot on the ground by writing transforms from ray hits, and turns its wheels
 * and tracks to match. Awake stores the wheels' rest positions, which the later probes and
 * suspension measure from, so the axles must be filled in by then. GetDynamicHeight and
 * UpdateWheelsPositionRotation share IsDynamicHighMin: the first sets it when just one corner has
 * ground near the top level, the second then answers with plain up instead of the slope.
 * lastAverageNormal carries the smoothed normal from one call to the next.
 */
#include "vehicles/DriveParameters.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/AppManager.h"
#include "core/GameLayerUtils.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/presentation/Renderer.h"
#include "match/GameManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
constexpr float ProbeLength = 100;
constexpr float CornerRise = 0.5f;
constexpr float SameLevelBand = 1.0f;
constexpr float FallSpeed = 20;
constexpr float NormalCreepRadians = 0.01f;
constexpr float TwoPi = 6.2831855f;
} // namespace

// The per-axle arrays get their size here. Axles added later would have no rest position, and
// UpdateWheelsPositionRotation leaves them out by taking the smaller of the two counts.
void DriveParameters::Awake() {
    _speed = 0;
    body_ = GetComponent<engine::Rigidbody>();
    const VehicleController* vehicle = GetComponent<VehicleController>();
    IsMine = vehicle && vehicle->isMine;
    const size_t n = axles.size();
    LeftWheelsDistanc.assign(n, 0.0f);
    RightWheelsDistanc.assign(n, 0.0f);
    LeftWheelsNormal.assign(n, engine::Vector3::zero());
    RightWheelsNormal.assign(n, engine::Vector3::zero());
    LeftWheelsLocalPosition.assign(n, engine::Vector3::zero());
    RightWheelsLocalPosition.assign(n, engine::Vector3::zero());
    for (size_t i = 0; i < n; ++i) {
        if (axles[i].leftWheelJoint) LeftWheelsLocalPosition[i] = axles[i].leftWheelJoint->LocalPosition();
        if (axles[i].rightWheelJoint) RightWheelsLocalPosition[i] = axles[i].rightWheelJoint->LocalPosition();
    }
}

void DriveParameters::SetUp(VehicleController* tankCtrl, int maxSpeedKmh, int maxReverseSpeedKmh, bool ai) {
    RobotParameters::SetUp(tankCtrl, maxSpeedKmh, maxReverseSpeedKmh, ai);
    if (body_ && COM) body_->SetCenterOfMass(COM->LocalPosition());
}

// --- The owner's input step ---

void DriveParameters::Update() {
    if (!isSetupReady || isAI) return;
    if (!AppManager::UseKeyboardAndMouse()) {
        if (LeftStrafing) MoveLeft();
        if (RightStrafing) MoveRight();
    }
    DriveFromInput();
}

// --- Physics ---

void DriveParameters::FixedUpdate() { ClearLeftoverVelocity(body_.Get()); }

void DriveParameters::OnCollisionEnter(const engine::Collision& collision) { HandleContacts(collision, true); }

void DriveParameters::OnCollisionStay(const engine::Collision& collision) { HandleContacts(collision, false); }

// The first touch passes a push of 1000 and a lasting one 0, so a body that stays in contact is
// not shoved again every physics step.
void DriveParameters::HandleContacts(const engine::Collision& collision, bool push) {
    StopOnContacts(collision, tankController ? tankController.Get() : GetComponent<VehicleController>(), body_.Get(),
                   push ? 1000.0f : 0.0f);
}

// --- Ground following ---

engine::Vector3 DriveParameters::LimitNormalChange(engine::Vector3 n) const {
    // A zero lastAverageNormal means no normal has been taken yet, so the first one passes whole.
    // Later a jump past the limit creeps by 0.01 radian, about 0.57 degrees, per call until the
    // remaining gap is within the limit, and then n is taken whole. Nothing is stored here: the
    // caller must write the result back to lastAverageNormal for the creep to advance.
    if (lastAverageNormal != engine::Vector3::zero() &&
        engine::Vector3::Angle(n, lastAverageNormal) > maxDeltaAngleAverageNormal)
        return engine::Vector3::RotateTowards(lastAverageNormal, n, NormalCreepRadians, 0).Normalized();
    return n;
}

engine::Vector3 DriveParameters::UpdateWheelsPositionRotation(float steer, float /*accel*/) {
    const engine::Transform& body = GetTransform();
    const engine::Vector3 down = -body.Up();
    const int mask = GameLayerUtils::GetRaycastLayerMaskWithWreck();
    const size_t n = std::min(axles.size(), LeftWheelsLocalPosition.size());

    // Every wheel's probe from where the wheel rests, whatever the suspension did to it last time,
    // all cast together: nothing moves between them.
    std::vector<WheelProbe>& probes = wheelProbes_;
    std::vector<engine::Vector3>& origins = wheelProbeOrigins_;
    probes.clear();
    origins.clear();
    auto probe = [&](engine::Transform* joint, engine::Vector3 rest, float& distance, engine::Vector3& normal) {
        if (!joint) return;
        origins.push_back(joint->Position() + (rest - joint->LocalPosition()));
        // The pointers lead into the per-axle arrays, which must not be resized until the hits
        // have been written through them.
        probes.push_back({&distance, &normal});
    };
    for (size_t i = 0; i < n; ++i) {
        if (axles[i].IsUpper) continue;
        probe(axles[i].leftWheelJoint.Get(), LeftWheelsLocalPosition[i], LeftWheelsDistanc[i], LeftWheelsNormal[i]);
        probe(axles[i].rightWheelJoint.Get(), RightWheelsLocalPosition[i], RightWheelsDistanc[i],
              RightWheelsNormal[i]);
    }
    wheelProbeHits_.resize(origins.size());
    engine::Physics::RaycastEach(origins, down, wheelProbeHits_, ProbeLength, mask);
    // Starting from up gives an answer when every ray misses, and damps the tilt: two hits with
    // normal (0.6, 0.8, 0) sum to (1.2, 2.6, 0), a lean of about 25 degrees where the ground leans
    // 37.
    engine::Vector3 sum = engine::Vector3::up();
    for (size_t k = 0; k < probes.size(); ++k) {
        const std::optional<engine::RaycastHit>& hit = wheelProbeHits_[k];
        // A miss leaves the wheel's last distance and normal in place, so its suspension goes on
        // with the old distance, while the sum gets nothing from it.
        if (!hit) continue;
        *probes[k].distance = hit->distance;
        *probes[k].normal = hit->normal;
        sum += hit->normal;
    }

    auto suspend = [](const CarAxle& axle, engine::Transform* joint, engine::Transform* bone, engine::Vector3 rest,
                      float distance) {
        if (!joint) return;
        // Radius 0.5 with ground at 0.3 asks for a lift of 0.2; a SuspensionDistance of 0.1 cuts
        // that to 0.1. Over a hole at 2.0 the -1.5 becomes -0.1.
        const float offset =
            engine::Mathf::Clamp(axle.WhellRadius - distance, -axle.SuspensionDistance, axle.SuspensionDistance);
        const engine::Vector3 current = joint->LocalPosition();
        const engine::Vector3 lifted(current.x, rest.y + offset, current.z);
        // A wheel resting where it rested keeps its transform untouched: every write makes the
        // physics sync read the wheel's colliders again.
        if (!engine::SameBits(lifted, current)) joint->SetLocalPosition(lifted);
        if (bone) bone->SetPosition(joint->Position());
    };
    for (size_t i = 0; i < n; ++i) {
        const CarAxle& axle = axles[i];
        if (axle.IsUpper || axle.SuspensionDistance == 0) continue;
        suspend(axle, axle.leftWheelJoint.Get(), axle.leftBone.Get(), LeftWheelsLocalPosition[i], LeftWheelsDistanc[i]);
        suspend(axle, axle.rightWheelJoint.Get(), axle.rightBone.Get(), RightWheelsLocalPosition[i],
                RightWheelsDistanc[i]);
    }

    if (sum.y < 0) sum = -sum;
    sum = LimitNormalChange(sum.Normalized());
    // Stored before the level override below, so the smoothing goes on from the measured slope
    // when the override ends.
    lastAverageNormal = sum;

    // These two fields carry speed and steer, the pair UpdateWheelsVisualOnly takes, and no wheel
    // rate.
    leftTrackRpm = _speed;
    rightTrackRpm = steer;
    UpdateWheelsVisualOnly(engine::Time::DeltaTime(), _speed, steer);
    return IsDynamicHighMin ? engine::Vector3::up() : sum.Normalized();
}

bool DriveParameters::Corners(engine::Transform* (&corners)[4]) const {
    corners[0] = robotBase.firstLeft.Get();
    corners[1] = robotBase.firstRight.Get();
    corners[2] = robotBase.lastLeft.Get();
    corners[3] = robotBase.lastRight.Get();
    for (engine::Transform* c : corners)
        if (!c) return false;
    return true;
}

float DriveParameters::FallbackGroundHeight(engine::Vector3 position) const {
    // Without a terrain a missed ray says nothing about the ground: the point counts as level with it.
    return engine::Terrain::ActiveTerrain() ? GetTerrainHeight(position) : position.y;
}

// Ground 3 below is approached at the fixed speed, 0.4 in a step of 0.02 s. A gap of up to 1, or a
// rise of any size, is eased: h = 0.3 with verticalCompensationTime 0.5 gives 0.012 per step.
float DriveParameters::VerticalStep(float h) const {
    const float dt = engine::Time::DeltaTime();
    float step;
    if (h < -SameLevelBand) step = -FallSpeed * dt;
    else if (verticalCompensationTime > 0) step = h * dt / verticalCompensationTime;
    else step = h;  // a template without the divisor settles at once
    // The correction never passes the ground.
    if (h < 0 && step < h) step = h;
    // Needed when a step outlasts verticalCompensationTime: with dt 0.1 and a time of 0.05 the
    // eased step would be twice h.
    if (h > 0 && step > h) step = h;
    return step;
}

engine::Vector3 DriveParameters::GetDynamicHeight() {
    engine::Transform* corners[4];
    if (!Corners(corners)) return engine::Vector3::zero();
    const engine::Vector3 up = GetTransform().Up();
    const int mask = GameLayerUtils::GetRaycastLayerMaskWithWreck();
    engine::Vector3 points[4], origins[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = corners[i]->Position();
        origins[i] = points[i] + up * CornerRise;
    }
    std::optional<engine::RaycastHit> hits[4];
    engine::Physics::RaycastEach(origins, -up, hits, ProbeLength, mask);
    float heights[4];
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 p = points[i];
        if (hits[i]) {
            // Measured from the corner itself, as the hit's own distance would include CornerRise.
            // Negative means that the ground lies below the corner.
            const float d = engine::Vector3::Distance(p, hits[i]->point);
            heights[i] = p.y > hits[i]->point.y ? -d : d;
        } else {
            heights[i] = FallbackGroundHeight(p) - p.y;
        }
    }
    std::sort(heights, heights + 4);
    const float top = heights[3];
    float total = top;
    int count = 1;
    // A corner over a drop does not pull the body down.
    for (int i = 0; i < 3; ++i) {
        // Heights -3, -0.4, 0.1 and 0.2 have top 0.2: -3 is dropped, the other three sum to -0.1
        // and average about -0.033.
        if (heights[i] + SameLevelBand > top) {
            total += heights[i];
            ++count;
        }
    }
    // True when the top corner stands alone, as with -3, -2.5, -2 and 0.1; the body then follows
    // that corner's height and levels out.
    IsDynamicHighMin = count < 2;
    return engine::Vector3(0, VerticalStep(total / static_cast<float>(count)), 0);
}

engine::Vector3 DriveParameters::CornerNormal(engine::Vector3 rayUp, float maxCornerDistance, int mask) const {
    engine::Transform* corners[4];
    const engine::Transform& body = GetTransform();
    bool ok = Corners(corners);
    engine::Vector3 points[4];
    if (ok) {
        engine::Vector3 grounds[4], origins[4];
        for (int i = 0; i < 4; ++i) {
            grounds[i] = corners[i]->Position();
            // The hit distance includes this rise of 1.5, so a limit of 2.5 allows ground up to
            // 1.0 below the corner.
            origins[i] = grounds[i] + rayUp * 1.5f;
        }
        // One walk for the four rays costs less than four, even where the rays after a corner over
        // an edge go unread.
        std::optional<engine::RaycastHit> hits[4];
        engine::Physics::RaycastEach(origins, -rayUp, hits, ProbeLength, mask);
        for (int i = 0; i < 4; ++i) {
            const engine::Vector3 p = grounds[i];
            if (!hits[i]) {
                points[i] = engine::Vector3(p.x, FallbackGroundHeight(p), p.z);
                continue;
            }
            points[i] = hits[i]->point;
            // Over an edge the corners say nothing good about the ground.
            if (hits[i]->distance > maxCornerDistance) {
                ok = false;
                break;
            }
        }
    }
    // The result is not of unit length and its sign depends on the corners' layout, so the caller
    // orients and normalises it. Corners one unit from the centre along both axes on flat ground,
    // the first pair toward +z and the right ones toward +x, give (0, 8, 0).
    if (ok) return engine::Vector3::Cross(points[0] - points[3], points[1] - points[2]);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(body.Position() + body.Up() * 1.5f, -body.Up(), hit, ProbeLength, mask))
        return hit.normal;
    return engine::Vector3::zero();
}

// --- Wheel and track visuals ---

void DriveParameters::UpdateWheelsVisualOnly(float deltaTime, float speed, float steer) {
    // A pose is only ever made from numbers.
    if (!std::isfinite(speed) || !std::isfinite(steer) || !std::isfinite(deltaTime)) return;
    if (!IsMine) _speed = speed;
    if (steer != 0 || speed != 0 || _accelG != 0) EnableDusttrailEffect();
    else DisableDusttrailEffect();

    auto spin = [](const CarAxle& axle, float leftAngle, float rightAngle) {
        if (axle.leftWheelJoint) axle.leftWheelJoint->Rotate(engine::Vector3(leftAngle, 0, 0));
        if (axle.rightWheelJoint) axle.rightWheelJoint->Rotate(engine::Vector3(rightAngle, 0, 0));
    };
    // Speed wins over steer: a robot that turns while driving rolls both sides alike.
    if (speed != 0) {
        for (const CarAxle& axle : axles) {
            // A wheel without a radius has no rate to spin at.
            if (!axle.IsRotateX || axle.WhellRadius == 0) continue;
            // Dividing by 3.6 turns km/h into metres per second, and by the circumference into
            // turns per second. At 36 km/h, radius 0.5 and 0.02 s a wheel turns about 22.9
            // degrees.
            const float angle = deltaTime * speed * 360.0f / (axle.WhellRadius * TwoPi * 3.6f);
            spin(axle, angle, angle);
        }
        LeftTrackRotation(speed);
        RightTrackRotation(speed);
    } else if (steer != 0) {
        // Turning on the spot: the two sides run against each other.
        const float rate = AccelInUserControl() ? VehicleAutoRotationSpeed : VehicleRotationSpeed;
        const float angle = rate * steer * 0.1f;
        for (const CarAxle& axle : axles)
            if (axle.IsRotateX) spin(axle, angle, -angle);
        LeftTrackRotation(maxSpeed * steer * 0.5f);
        RightTrackRotation(maxSpeed * steer * -0.5f);
    }
}

void DriveParameters::LeftTrackRotation(float rpm) { ScrollTrack(leftTrack.Get(), leftTrackTextureOffset, rpm); }

void DriveParameters::RightTrackRotation(float rpm) { ScrollTrack(rightTrack.Get(), rightTrackTextureOffset, rpm); }

void DriveParameters::ScrollTrack(engine::SceneObject* track, engine::Vector2& offset, float rpm) {
    if (!track) return;
    const float y = offset.y + engine::Time::DeltaTime() * rpm * trackTextureSpeed / 60.0f;
    // Keeps only the fraction, so the offset does not grow until float steps get coarse: 1.05
    // becomes 0.05, and -0.05 when reversing becomes 0.95.
    offset.y = y - std::floor(y);
    // A tiny negative y can round up to exactly 1, and a NaN would otherwise stay in the offset
    // for good.
    if (!std::isfinite(offset.y) || offset.y >= 1.0f) offset.y = 0;
    engine::Renderer* renderer = track->GetComponent<engine::Renderer>();
    if (!renderer) return;
    std::shared_ptr<engine::Material> material = renderer->Material();
    if (!material) return;
    if (material->HasTexture("_MainTex")) material->SetTextureOffset("_MainTex", offset);
    if (material->HasTexture("_BumpMap")) material->SetTextureOffset("_BumpMap", offset);
}

} // namespace zv
