#pragma once

#include "engine/Component.h"

namespace zv {

// Sends whoever starts in its scene straight on to the main menu.
class MenuDynaLoader : public engine::Component {
public:
    void Start() override;
};

} // namespace zv
