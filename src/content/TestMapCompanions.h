#pragma once

#include "engine/Math.h"

namespace zv::content {

// The test map's standing vehicles beside the own one and the bot: two enemies on one bearing from
// the own start at different distances, and a friend ahead of it, so target selection, ties of
// angle and both kinds of marker can be seen on the map.
struct TestMapCompanions {
    static constexpr const char* nearEnemyName = "010101_Scout";
    static constexpr engine::Vector3 nearEnemyAt{80, 0, 80};
    static constexpr const char* farEnemyName = "010104_Hydra";
    static constexpr engine::Vector3 farEnemyAt{96, 0, 96};
    static constexpr const char* friendName = "010202_Runner";
    static constexpr engine::Vector3 friendAt{68, 0, 62};
};

// Places the companions and the map's assisted aiming with its camera-facing objects.
void AddTestMapCompanions();

} // namespace zv::content
