#pragma once

#include <memory>
#include <vector>

#include "bots/AICommand.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class AITracksController;
class VehicleController;

// The bot controller of a vehicle. Target choice, aiming and path planning come with the bots;
// here are the set-up steps the vehicle calls.
class AIController : public engine::Component {
public:
    engine::Ref<AITracksController> aiTracksController;
    // The bot's own vehicle: the vehicle component beside it, found when it is created.
    engine::Ref<VehicleController> tankController;
    void Awake() override;
    bool isPlayerStarted = false;

    // Finds the bot driving component on the same object.
    void SetAITrackController();
    void StartPlayer() { isPlayerStarted = true; }

    // Commands being carried out, in the order they were queued.
    std::vector<std::unique_ptr<AICommand>> _activeCommands;
    // Below 9: how often the bot's shots scatter (0 never).
    float scatteringOfShotting = 0;
    // Every reading a new roll: 0 when a draw from 0 to 9 falls below scatteringOfShotting, else 15.
    float ScatteringOfShotting() const;
    // Binds the command to this bot and queues it.
    void DoCommand(std::unique_ptr<AICommand> command);
    // The vehicle that hit this bot last; choosing targets by it comes with the bots.
    engine::Ref<VehicleController> aggressor;
    void HitMe(VehicleController* shooter) { aggressor = shooter; }
};

} // namespace zv
