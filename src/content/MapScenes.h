#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace zv::content {

// How a map is won besides destroying the other side.
enum class CaptureMode { None, Flag, Base };

// One map scene, one row: the ground, where the sides start and what stands between them.
struct MapRow {
    const char* sceneName;
    float size;          // along x and z, metres
    float relief;        // height of the hills, metres
    float sideDistance;  // between the two sides' start lines, metres
    CaptureMode capture;
    int rocks;           // obstacles between the sides
    int checkpoints;     // places the bots head for
};

// The nine match maps, in the order of the map list.
const std::vector<MapRow>& MapRows();
// The ground's height of a map at a point, as its terrain gives it.
float MapGroundHeight(const MapRow& row, float x, float z);
// Where place 1..7 of a side of a group stands, on the ground.
engine::Vector3 MapStartPlace(const MapRow& row, int group, bool teamA, int place);

inline constexpr const char* CorrectStartPositionPath = "Other/CorrectStartPosition";

// Registers every map scene and the start-position survey template.
void RegisterMapScenes();

} // namespace zv::content
