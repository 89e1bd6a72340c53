#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The selected vehicle's tier in Roman numerals and its name, under the menu's bottom bar.
class MainRobotInfo : public engine::Component {
public:
    // Scene data; either may be missing.
    engine::Ref<engine::Text> Tier;
    engine::Ref<engine::Text> RobotName;

    void Setup();
};

} // namespace zv
