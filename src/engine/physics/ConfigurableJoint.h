#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv::engine {

class PhysicsWorld;

enum class ConfigurableJointMotion { Locked, Free };

// Holds its object's rigid body to the world at the anchor, where the body stood when the joint
// took hold: the movement along the axes and the turning about them are each locked or free.
// Removing the joint (destroying or disabling it) lets the body go.
class ConfigurableJoint : public Component {
public:
    ~ConfigurableJoint() override;

    // In the body's own space, relative to its transform's position.
    Vector3 anchor;
    ConfigurableJointMotion linearMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion angularMotion = ConfigurableJointMotion::Free;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
};

} // namespace zv::engine
