#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace zv {

class VehicleController;

// The live vehicles of both sides as this client counts them.
class GameScore {
public:
    // The own side, the own vehicle included.
    int myteamAlive = 0;
    int enemiesAlive = 0;

    void UpdateScore(const std::vector<engine::Ref<VehicleController>>& vehicles) { UpdateScore(vehicles, false); }
    // Counts again; the HUD and the announcer hear of it only when a count changed.
    void UpdateScore(const std::vector<engine::Ref<VehicleController>>& vehicles, bool playSoundMessage);
    // 2 when the own side has none left (tested first, so a side wiped out together with the
    // enemy loses), 1 when the enemies have none left, else 0.
    int ResolveGameResultByScore() const;
    std::string GetScore() const;
};

} // namespace zv
