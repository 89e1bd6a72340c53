#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/Math.h"
#include "engine/physics/WheelCollider.h"

namespace zv::engine {

// The body a wheel pushes, as one wheel's step sees it.
struct TyreBody {
    btRigidBody& body;
    bool dynamic;
    float mass;
    float share;  // of the body's weight: 1 / the grounded wheels of the body, 1 when none is
    Vector3 gravity;
};

// The wheel's axes and where its ray met the ground, in world space.
struct TyreContact {
    bool hit = false;
    Vector3 origin, up, forward;  // the wheel's centre and its axes
    Vector3 point, normal;
    float distance = 0;
};

// One physics step of one wheel: spins it up or brakes it and, when grounded, pushes the body with the
// suspension and tyre forces. Fills `hit` (without its collider) when grounded and tells whether the body
// was pushed. The bare-Bullet benchmark runs the same step, so the two measure the same tyre model.
bool StepTyre(const TyreBody& body, const WheelTyre& tyre, WheelTyreState& state, const TyreContact& contact, float dt,
              WheelHit& hit);

} // namespace zv::engine
