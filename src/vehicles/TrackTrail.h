#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// One emitting point of a vehicle (a track or a wheel that leaves a mark). After each patch length
// of travel along the ground it casts a short ray down and hands the stretch since the last point
// to the scene's track renderer as one patch, or two over a crease of the ground.
class TrackTrail : public engine::Component {
public:
    bool _active = false;
    float raycastLength = 0.5f;
    // Travel between two patch points; also the distance over which the texture repeats once.
    float patchLength = 0.33f;
    float trackWidth = 0.3f;
    float groundOffset = 0.01f;
    bool _groundHit = true;
    engine::Vector3 _groundHitPoint;
    engine::Vector3 _groundHitNorm;
    bool _patchStart = false;
    engine::Vector3 _patchStartPoint;
    engine::Vector3 _patchStartNorm;
    bool _appendPatch = false;
    engine::Ref<engine::SceneObject> _owner;
    bool _initialized = false;
    int _collisionMask = 0;

    bool Active() const { return _active; }
    // Switched by the match camera when it starts or stops following the vehicle.
    void Active(bool value);
    engine::SceneObject* Owner() const { return _owner.Get(); }

    void Start() override;
    void Update() override;

    // Lays two patches meeting at the crease when the ground bends between the two points; false
    // when one straight patch fits.
    bool SplitPatch(engine::Vector3 point1, engine::Vector3 norm1, engine::Vector3 point2, engine::Vector3 norm2);

private:
    void SendPatch(engine::Vector3 p1, engine::Vector3 n1, engine::Vector3 p2, engine::Vector3 n2, float distance);
    void SendPatchOrSplit(engine::Vector3 p1, engine::Vector3 n1, engine::Vector3 p2, engine::Vector3 n2);
};

} // namespace zv
