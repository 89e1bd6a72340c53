#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The request controller's three tab marks on "CommCenter", each playing by its integer "State".
void AddRequestIndicators(engine::SceneObject& commCenter);
// The platoon's Play button (hidden until the leader may press it) and its READY indicator on
// "Manager", with the platoon controller they belong to.
void AddPlatoonController(engine::SceneObject& manager);

} // namespace zv::content
