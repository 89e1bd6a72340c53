#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// Steps through the statistics panel's medals, one at a time, by vertical swipes or the arrow keys.
class ScrollStopController : public engine::Component {
public:
    // Scene data: the medal objects, each carrying a MedalItem.
    std::vector<engine::Ref<engine::SceneObject>> Medals;
    int Iterator = 0;
    bool StopMove = false;
    engine::Vector2 touch_down;
    engine::Vector2 touch_up;
    std::vector<engine::Vector2> touchPositions;

    void Update() override;

    void MoveDown();
    void MoveUp();
    void SetAsMove() { StopMove = false; }

private:
    void Step(int index, bool hide);
};

} // namespace zv
