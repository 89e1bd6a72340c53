/*
 * Uses the enum's number as a count of parents to climb: ParentParent (2) on an object with one
 * parent destroys that parent.
 */
#include "weapons/ExploCombinedColliders.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace zv {

void ExploCombinedColliders::DestroyMe() {
    engine::Transform* target = &GetTransform();
    const int levels = static_cast<int>(onCollisionDestroy);
    for (int i = 0; i < levels && target->Parent(); ++i) target = target->Parent();
    engine::Destroy(&target->GetGameObject());
}

} // namespace zv
