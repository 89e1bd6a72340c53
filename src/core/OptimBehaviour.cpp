/*
 * Fills the component cache and alternates the even and odd handlers. Nothing here calls
 * SetupOptimizations, so a derived class has to do so before it reads the cached values.
 */
#include "core/OptimBehaviour.h"

#include "engine/SceneObject.h"
#include "engine/physics/Rigidbody.h"

namespace zv {

void OptimBehaviour::SetupOptimizations() {
    transform_ = &GetTransform();
    tag_ = GetGameObject().Tag();
    rigidbody_ = GetGameObject().GetComponent<engine::Rigidbody>();
}

// The downcast holds because both places that fill this field store a Rigidbody.
engine::Rigidbody* OptimBehaviour::rigidbody() const { return static_cast<engine::Rigidbody*>(rigidbody_.Get()); }
void OptimBehaviour::rigidbody(engine::Rigidbody* value) { rigidbody_ = value; }

engine::Routine OptimBehaviour::DeactivateGameObjectInSecs(float secs) {
    co_await engine::WaitSeconds(secs);
    GetGameObject().SetActive(false);
}

void GameBehaviour::Update() {
    // The flag flips before the handler runs: it starts false, turns true for call 1 (even) and
    // false for call 2 (odd).
    bool wasEven = _isEvenFrame;
    _isEvenFrame = !wasEven;
    if (!wasEven) UpdateEvenFrame();
    else UpdateOddFrame();
}

void GameBehaviour::FixedUpdate() {
    bool wasEven = _isEvenFixedFrame;
    _isEvenFixedFrame = !wasEven;
    if (!wasEven) FixedUpdateEvenFrame();
    else FixedUpdateOddFrame();
}

} // namespace zv
