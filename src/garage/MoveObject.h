#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// Moves an object's local x and y linearly to a target in moveTime seconds; a new target waits
// until the running move ends.
class MoveObject : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objectToMove;
    engine::Vector3 moveFrom;
    engine::Vector3 moveTo;
    float moveTime = 1;
    bool move = false;
    float deltaX = 0;
    float deltaY = 0;
    float deltaTime = 0;
    float moveTimeActual = 0;

    void MoveObjectTo(engine::Vector3 to);
    void MoveObjectFromTo(engine::Vector3 from, engine::Vector3 to);
    void Update() override;
};

} // namespace zv
