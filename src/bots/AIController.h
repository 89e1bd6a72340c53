#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class AITracksController;

// The bot controller of a vehicle. Target choice, aiming and path planning come with the bots;
// here are the set-up steps the vehicle calls.
class AIController : public engine::Component {
public:
    engine::Ref<AITracksController> aiTracksController;
    bool isPlayerStarted = false;

    // Finds the bot driving component on the same object.
    void SetAITrackController();
    void StartPlayer() { isPlayerStarted = true; }
};

} // namespace zv
