/*
 * Turns the path of one emitter over the terrain into a chain of patches for the
 * TrackTrailRenderer. Update measures travel along the ground, casts a ray once enough has been
 * covered, and sends the stretch between the last two ground points, split in two where the ground
 * bends. Switching the emitter on restarts its registration and its strip, and a missed ray ends
 * the strip, so the next hit begins a new one.
 */
#include "vehicles/TrackTrail.h"

#include "engine/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TrackTrailRenderer.h"
#include "vehicles/VehicleController.h"

namespace zv {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

void TrackTrail::Active(bool value) {
    if (value && !_active) {
        // The camera may come back to this vehicle long after it left: register again, and start a
        // fresh strip rather than one patch reaching back to where the emitter stopped.
        _initialized = false;
        _patchStart = false;
        _appendPatch = false;
    }
    _active = value;
}

void TrackTrail::Start() {
    // The walk begins at this object itself and stops at the nearest VehicleController, so
    // emitters under the same vehicle share one owner and with it one mesh.
    for (engine::Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<VehicleController>()) {
            _owner = &t->GetGameObject();
            break;
        }
    }
    _collisionMask = engine::LayerMask::GetMask({"Terrain"});
}

void TrackTrail::Update() {
    // IsActive has to come first, because the pointer from Instance() is used below without a null
    // test.
    if (PropertiesManager::IsGameGraphicsLowQuality() || !_active || !TrackTrailRenderer::IsActive()) return;
    if (!_initialized) {
        _initialized = true;
        TrackTrailRenderer::Instance()->AddTrackTrail(_owner.Get());
    }

    const Vector3 position = GetTransform().Position();
    // After a miss _groundHit is false, so the ray is cast in every frame until it finds ground
    // again.
    if (_groundHit) {
        // Only the travel along the ground counts, not bouncing on the suspension.
        Vector3 travel = position - _groundHitPoint;
        // Takes out the part along the normal: 0.1 forward with a 0.4 bounce counts as 0.1, short
        // of a 0.33 patch length.
        travel = travel - _groundHitNorm * Vector3::Dot(travel, _groundHitNorm);
        if (travel.SqrMagnitude() < patchLength * patchLength) return;
    }

    const Vector3 up = _owner ? _owner->GetTransform().Up() : GetTransform().Up();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(position, -up, hit, raycastLength, _collisionMask)) {
        _groundHitPoint = hit.point;
        _groundHitNorm = hit.normal;
        _groundHit = true;
        // The first hit only opens the strip, since a patch needs two ground points.
        if (!_patchStart) {
            _patchStart = true;
            _patchStartPoint = hit.point;
            _patchStartNorm = hit.normal;
            return;
        }
        if (Vector3::Distance(_patchStartPoint, hit.point) < patchLength) return;
        SendPatchOrSplit(_patchStartPoint, _patchStartNorm, hit.point, hit.normal);
        _patchStartPoint = hit.point;
        _patchStartNorm = hit.normal;
        // Set after the send, so the first patch of a strip builds its own start edge and later
        // ones join the previous end.
        _appendPatch = true;
        return;
    }

    if (_patchStart && _groundHit) {
        // Close the strip at the last ground point when enough of a patch is left to show.
        if (Vector3::Distance(_patchStartPoint, _groundHitPoint) >= 0.75f * patchLength)
            SendPatchOrSplit(_patchStartPoint, _patchStartNorm, _groundHitPoint, _groundHitNorm);
    }
    _patchStart = false;
    _groundHit = false;
    _appendPatch = false;
}

void TrackTrail::SendPatchOrSplit(Vector3 p1, Vector3 n1, Vector3 p2, Vector3 n2) {
    if (!SplitPatch(p1, n1, p2, n2)) SendPatch(p1, n1, p2, n2, Vector3::Distance(p1, p2));
}

void TrackTrail::SendPatch(Vector3 p1, Vector3 n1, Vector3 p2, Vector3 n2, float distance) {
    if (TrackTrailRenderer* renderer = TrackTrailRenderer::Instance())
        renderer->AddPatch(_owner.Get(), this, p1, n1, p2, n2, distance, patchLength, trackWidth, groundOffset,
                           _appendPatch);
}

bool TrackTrail::SplitPatch(Vector3 point1, Vector3 norm1, Vector3 point2, Vector3 norm2) {
    // A bend under about 0.8 degrees counts as flat.
    if (Mathf::Abs(1.0f - Vector3::Dot(norm1, norm2)) < 0.0001f) return false;
    const Vector3 delta = point2 - point1;
    const float len = delta.Magnitude();
    if (len < 0.0001f) return false;
    const Vector3 dir = delta / len;
    const Vector3 side = Vector3::Cross(dir, Vector3(0, 1, 0)).Normalized();
    const Vector3 up2 = Vector3::Cross(side, dir);

    // Both ground planes seen in the vertical plane of travel.
    const Vector3 m1 = (norm1 - side * Vector3::Dot(norm1, side)).Normalized();
    const Vector3 m2 = (norm2 - side * Vector3::Dot(norm2, side)).Normalized();
    const Vector2 a(Vector3::Dot(m1, dir), Vector3::Dot(m1, up2));
    // Here the first plane holds the straight line between the points, so no crease lies between
    // them, and a.x is a divisor below.
    if (Mathf::Abs(a.x) < 0.0001f) return false;
    const Vector2 b(Vector3::Dot(m2, dir), Vector3::Dot(m2, up2));
    const float c = Vector3::Dot(delta, m2);
    // Solves for the point where both planes meet, t along dir and c / den above the straight
    // line. Points 2 apart on slopes with normals (-0.6, 0.8) and (0.6, 0.8) give c 1.2, den 1.6,
    // height 0.75 and t 1, a crest halfway.
    const float den = b.y - a.y * (b.x / a.x);
    if (Mathf::Abs(den) < 0.0001f) return false;
    const float t = -(c / den * a.y) / a.x;
    // Rejects a crease outside the stretch or in its outer tenths, where one half would be a
    // sliver.
    if (t / len < 0.1f || t / len > 0.9f) return false;

    const Vector3 pm = point1 + dir * t + up2 * (c / den);
    const float d1 = (pm - point1).Magnitude();
    const float d2 = (point2 - pm).Magnitude();
    const Vector3 nm = Vector3::Slerp(norm1, norm2, d2 / (d1 + d2));
    SendPatch(point1, norm1, pm, nm, d1);
    SendPatch(pm, nm, point2, norm2, d2);
    return true;
}

} // namespace zv
