#pragma once

#include "engine/Component.h"

namespace zv {

// The medal display of the results screen, on the scene object "GameResults".
class MedalResultController : public engine::Component {
public:
    static constexpr const char* ObjectName = "GameResults";
    static MedalResultController* Instance();

    // Seconds the rank panel waits before handing over after a match without medals.
    float DelayWithoutMedals = 1.0f;
    int ShowMedalsCount = 0;

    // Shows the match's medals one after another, then lets the rank panel hand over. The
    // medals of a match join with the match results; until then there are none to show.
    void ShowMedals();
};

} // namespace zv
