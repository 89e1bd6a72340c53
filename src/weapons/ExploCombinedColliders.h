#pragma once

#include "engine/Component.h"

namespace zv {

enum class WhichObjectToDestroy { Self = 0, Parent = 1, ParentParent = 2 };

// A prop made of several colliders under one group object: destroying it takes the object the
// template names, up to two levels above the collider.
class ExploCombinedColliders : public engine::Component {
public:
    WhichObjectToDestroy onCollisionDestroy = WhichObjectToDestroy::Self;
    // Destroys this object, its parent or its parent's parent; the nearest that exists.
    void DestroyMe();
};

} // namespace zv
