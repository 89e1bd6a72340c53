#pragma once

#include <cstddef>

namespace zv {

// Trees and pillars are watched on alternate frames: every item on odd frames, only the items at
// even positions (counting from 1) on the others, so a crowded map costs half as much per frame.
inline bool IsWatchedThisFrame(bool isOddFrame, std::size_t position) { return isOddFrame || position % 2 == 0; }

} // namespace zv
