#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The clan tab on "CommCenter": the clan pane, the create-clan panel with its price, lock and
// search rows, the no-clan message area and the member action buttons.
void AddClanTab(engine::SceneObject& commCenter);

} // namespace zv::content
