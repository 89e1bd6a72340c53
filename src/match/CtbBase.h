#pragma once

#include <vector>

#include "engine/Component.h"

namespace zv {

// One base of the capture-the-base mode. Its capture rules come with that mode; here is the value
// its bar shows, as the room's progress entries set it.
class CtbBase : public engine::Component {
public:
    // Scene-set: the base belongs to the other side.
    bool isEnemyPortal = false;
    // 0 .. 100.
    float progressValue = 0;
    void SetProgressValue(float value) { progressValue = value; }
    // Player ids of the enemy vehicles standing inside the base; hitting one of them defends it.
    std::vector<int> enemyList;
};

} // namespace zv
