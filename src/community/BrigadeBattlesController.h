#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class BrigadeWar;
class TimeDecrementator;

// The brigade-war tab of the chat panel.
class BrigadeBattlesController : public engine::Component {
public:
    // The registered component, or none.
    static BrigadeBattlesController* Instatce();

    // The war row in focus and its countdown, or none.
    engine::Ref<BrigadeWar> ActualBrigadeWar;
    engine::Ref<TimeDecrementator> WarCountdown;
    // The server clock as last received.
    std::string ServerTimeText;

    void Awake() override;
    void OnDestroy() override;
    // Keeps the server clock for the war times; the war clocks come with the brigade wars.
    void SetServerTime(const std::string& serverTime);
};

} // namespace zv
