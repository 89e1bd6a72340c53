#pragma once

namespace zv {
class GameGuiManager;
}

namespace zv::content {

// Templates of the own vehicle's gun sights, each a GunSightuUI with its centre image.
inline constexpr const char* GunSightPrefabPath = "DynaUI/GunSights/GunSightNormal";
inline constexpr const char* GunSightSniperPrefabPath = "DynaUI/GunSights/GunSightSniper";
// Row templates of the team list.
inline constexpr const char* TeamListTeammateRowPath = "DynaUI/TeamList/TeammateRow";
inline constexpr const char* TeamListRivalRowPath = "DynaUI/TeamList/RivalRow";

// The gun sights and the team-list rows.
void RegisterMatchHudTemplates();

// The match HUD of a map scene: the screen-space canvas "GameGui" (screen pixels as its world
// space) with every object the HUD manager, its control panel and its bars look up, and the
// match's window parent.
GameGuiManager& BuildMatchHud();

} // namespace zv::content
