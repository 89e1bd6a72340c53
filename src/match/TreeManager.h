#pragma once

#include "engine/Component.h"

namespace zv {

// The map's trees on the match manager's object. Their graphics-quality handling comes with the map
// props; the match manager already rebuilds the list whenever the player's settings are applied.
class TreeManager : public engine::Component {
public:
    int refreshCount = 0;
    void RefreshList() { ++refreshCount; }
};

} // namespace zv
