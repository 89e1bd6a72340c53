#pragma once

#include "content/MapScenes.h"

namespace zv {
class ExpertSystem;
}

namespace zv::content {

// The rule and parameter tables with which the bots of a map play a match.
void FillBotRules(ExpertSystem& rules);

// What the bots of a map scene need: the bot manager with its checkpoints and its "default"
// settings, the rule engine, and the navigation mesh.
void AddBotNavigation(const MapRow& row);

} // namespace zv::content
