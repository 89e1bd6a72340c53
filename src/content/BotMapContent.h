#pragma once

#include "content/MapScenes.h"

namespace zv::content {

// What the bots of a map scene need: its navigation mesh.
void AddBotNavigation(const MapRow& row);

} // namespace zv::content
