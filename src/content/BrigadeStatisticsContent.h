#pragma once

#include "engine/SceneObject.h"

namespace zv::content {

// The leaderboard view of the statistics panel, with the player's position, arrows and gain.
void BuildStatisticsLeaderboard(engine::SceneObject& statistics);
// The brigade statistics panel's three views: the brigade's position, the brigade leaderboard and
// the brigade's battle numbers.
void BuildBrigadeStatisticsViews(engine::SceneObject& brigade);

} // namespace zv::content
