#pragma once

#include "content/MapScenes.h"

namespace zv::content {

// What the bots of a map scene need: the bot manager with its checkpoints and its "default"
// settings, the rule engine, and the navigation mesh.
void AddBotNavigation(const MapRow& row);

} // namespace zv::content
