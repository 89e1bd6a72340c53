/*
 * Adds the joint to the physics world on enable and removes it on disable or destruction; world_
 * is set only while it is added, which stops repeats.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsInternal.h"

namespace zv::engine {

ConfigurableJoint::~ConfigurableJoint() {
    if (world_) world_->Internal().RemoveJoint(*this);
}

void ConfigurableJoint::OnEnable() {
    if (world_) return;
    world_ = &PhysicsWorld::Get();
    world_->Internal().AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
    if (world_) world_->Internal().RemoveJoint(*this);
    world_ = nullptr;
}

} // namespace zv::engine
