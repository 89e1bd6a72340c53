#pragma once

namespace zv::content {

// The results scene "SceneGameResults" the match end loads.
void RegisterGameResultsScene();

} // namespace zv::content
