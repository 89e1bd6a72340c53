#pragma once

namespace zv {
class GameGuiManager;
}
namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The minimap's four icon templates under "2DUI/".
void RegisterMiniMapTemplates();

// The match HUD's minimap with its top-down camera, the quick chat "GameChat" with its seven
// command buttons and its on/off switch, and the chat board "ChatBoard". Built after the control
// panel, whose command block and commands button the chat shares.
void BuildHudChatAndMap(GameGuiManager& gui, engine::SceneObject& hud);

} // namespace zv::content
