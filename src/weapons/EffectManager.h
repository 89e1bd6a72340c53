#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

// The match scene's maker of the teleporter's arrival effect, on "Managers/EffectManager".
class EffectManager : public engine::Component {
public:
    // Seconds an arrival effect lives.
    static constexpr float EffectLifeSeconds = 10;

    // Template path of the arrival effect (scene value).
    std::string teleporter_transfercomplete;

    // The scene's manager, looked up once under "Managers" and kept; none in a scene without it.
    static EffectManager* Instance();
    // A vehicle arrived through a teleporter at the world position: the effect shows there. Without
    // a manager in the scene nothing shows.
    static void CreateTransportCompleteEffect(engine::Vector3 position);
};

} // namespace zv
