/*
 * Moves an object by covering, on each frame, the same share of the remaining distance as the
 * frame takes of the remaining time.
 */
#include "garage/MoveObject.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace zv {

void MoveObject::MoveObjectTo(engine::Vector3 to) {
    engine::SceneObject* obj = objectToMove.Get();
    if (move || !obj) return;
    moveFrom = obj->GetTransform().LocalPosition();
    moveTimeActual = moveTime;
    moveTo = to;
    move = true;
}

void MoveObject::MoveObjectFromTo(engine::Vector3 from, engine::Vector3 to) {
    engine::SceneObject* obj = objectToMove.Get();
    if (move || !obj) return;
    obj->GetTransform().SetLocalPosition(from);
    moveTimeActual = moveTime;
    moveFrom = from;
    moveTo = to;
    move = true;
}

void MoveObject::Update() {
    engine::SceneObject* obj = objectToMove.Get();
    if (!move || !obj) return;
    engine::Transform& t = obj->GetTransform();
    deltaTime = engine::Time::DeltaTime();
    deltaX = moveTo.x - moveFrom.x;
    deltaY = moveTo.y - moveFrom.y;
    const float remaining = moveTimeActual;
    moveTimeActual -= deltaTime;
    // A move of no duration, or the last part of one, lands exactly.
    if (moveTimeActual <= 0 || remaining <= 0) {
        // This also sets z, which the steps below leave alone.
        t.SetLocalPosition(moveTo);
        move = false;
        return;
    }
    engine::Vector3 local = t.LocalPosition();
    local.x += deltaTime / remaining * deltaX;
    local.y += deltaTime / remaining * deltaY;
    t.SetLocalPosition(local);
    // Starting again from here makes the next delta the distance left: 10 units in 1 s at 0.25 s a
    // frame give 2.5, then 0.25 / 0.75 * 7.5 = 2.5 again.
    moveFrom = local;
}

} // namespace zv
