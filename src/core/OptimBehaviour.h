#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace zv::engine {
class Rigidbody;
}

namespace zv {

// Caches, once, the transform, tag and rigid body that derived components read many times a frame.
// The cache is never refreshed: a later tag change or a rigid body added later is not seen here.
class OptimBehaviour : public engine::Component {
public:
    void SetupOptimizations();

    engine::Transform* transform() const { return transform_.Get(); }
    void transform(engine::Transform* value) { transform_ = value; }
    const std::string& tag() const { return tag_; }
    void tag(const std::string& value) { tag_ = value; }
    engine::Rigidbody* rigidbody() const;
    void rigidbody(engine::Rigidbody* value);

    // The object goes inactive after `secs` seconds of game time (paused while the time scale is 0).
    engine::Routine DeactivateGameObjectInSecs(float secs);

private:
    engine::Ref<engine::Transform> transform_;
    std::string tag_;
    engine::Ref<engine::Component> rigidbody_;
};

// Splits the per-frame and the physics-step callbacks into strictly alternating even and odd
// handlers, so a derived component can spread its work over two frames or steps. The first call of
// each is even; the two alternations are independent and never reset.
class GameBehaviour : public OptimBehaviour {
public:
    void Update() override;
    void FixedUpdate() override;

    virtual void UpdateOddFrame() {}
    virtual void UpdateEvenFrame() {}
    virtual void FixedUpdateOddFrame() {}
    virtual void FixedUpdateEvenFrame() {}

protected:
    bool _isEvenFrame = false;
    bool _isEvenFixedFrame = false;
};

} // namespace zv
