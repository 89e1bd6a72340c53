#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

class ExplosionManager;

// A destructible prop on the map: the first thing to enter its trigger blows it up with the
// prop's own explosion and removes it. Each client destroys its own copy.
class ExploProp : public engine::Component, public engine::TriggerReceiver {
public:
    void OnTriggerEnter(engine::Collider& other) final;

protected:
    virtual void Explode(ExplosionManager& explosions, engine::Vector3 position) = 0;
    virtual bool Ignores(const engine::Collider& other) const { (void)other; return false; }
};

} // namespace zv
