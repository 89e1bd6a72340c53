#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The statistics panel's medal list, under the panel's object.
void BuildStatisticsMedals(engine::SceneObject& statistics);

} // namespace zv::content
