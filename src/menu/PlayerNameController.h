#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// The menu label that shows the player's nick.
class PlayerNameController : public engine::Component {
public:
    // The first one in the scene, or none.
    static PlayerNameController* Instance();
    std::string ShownName;
    // Shows the trimmed name.
    void SetPlayerName(const std::string& name);
};

} // namespace zv
