#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv::engine {
class Rigidbody;
}

namespace zv {

// The kinds of pooled hit effects.
enum class ExplosionEnum {
    CartridgeHitGround = 0,
    CartridgeHitSceneObject = 1,
    CartridgeHitWater = 2,
    CartridgeRobotHitRicochet = 3,
    CartridgeRobotHitPenetration = 4,
    CartridgeRocketHit = 5,
};

// A blast that pushes the rigid bodies around it and, a few physics steps later, gives each one
// random spin. It sits on every pooled hit effect and may sit on any effect template. Each use
// blasts once and spins once: a pooled effect's first start does not blast a second time.
class Explosion : public engine::Component {
public:
    float explosionRadius = 6;
    float explosionPower = 200000;
    float explosionUpwardsModifier = 2;
    float explosionTorque = 1000;
    // Physics steps the spin waits, so that joints of the pushed objects can break first.
    int waitFewFramesTillJointIsBroken = 2;
    // Bodies pushed by the last blast, waiting for their spin.
    std::vector<engine::Ref<engine::Rigidbody>> bodyListToAddTorque;

    // A pooled effect's use: active for `time` seconds of game time, then free again; blasts now.
    void Setup(float time);
    // The blast.
    void Setup();

    // Instantiated explosions blast when they first start.
    void Start() override;

private:
    engine::Routine DeactivateFromSec(float second);
    // Counted in physics steps rather than in the component's own steps, which a freshly
    // activated effect does not get before its first frame: every use spins after the same wait.
    engine::Routine SpinAfterJointsBreak();
    bool blasted_ = false;
    engine::RoutineHandle spin_;
};

} // namespace zv
