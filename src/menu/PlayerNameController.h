#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// The menu label that shows the player's nick; it writes into the text on its own object.
class PlayerNameController : public engine::Component {
public:
    static constexpr const char* ObjectName = "PlayerName";

    // The cached one, else the one on the scene object "PlayerName"; none without it.
    static PlayerNameController* Instance();
    void OnDestroy() override;

    // Shows the name without surrounding blanks.
    void SetPlayerName(const std::string& player_name);
    // What the label shows.
    std::string ShownName() const;
};

} // namespace zv
