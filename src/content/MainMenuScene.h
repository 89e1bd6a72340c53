#pragma once

#include "engine/Scene.h"

namespace zv::content {

// The main menu "Scene000_DynaUI": its manager with the start-up, the announcer, the canvases the
// start-up looks up, the music, the chat and backend clients.
void BuildMainMenuScene(engine::Scene& scene);
// The menu's window templates under "DynaUI/Windows/", the audio clips and the one-shot player.
void RegisterMainMenuAssets();

} // namespace zv::content
