#pragma once

#include <memory>

#include "engine/Engine.h"

namespace zv::engine {

// The engine's physics world (Bullet behind the engine's own types). One per Engine, made on first
// use; the engine's fixed step calls Step and then DispatchCallbacks.
//
// A step: transforms are read into the world (teleported bodies, kinematic targets, moved static
// colliders and triggers), drag and the wheels act, the world advances, dynamic bodies write their
// transforms back, and the touching pairs are compared with the last step's for the callbacks.
class PhysicsWorld final : public PhysicsWorldInterface {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, made when there is none yet.
    static PhysicsWorld& Get();

    void Step(float fixedDeltaTime) override;
    void DispatchCallbacks() override;

    struct Impl;
    Impl& Internal() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace zv::engine
