#pragma once

namespace zv::content {

// Registers every scene, template, audio clip and material of the game with the current engine.
void RegisterAll();

} // namespace zv::content
