#include "menu/LoadingTutorialScreen.h"

#include "core/AppManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "match/GameConfig.h"

namespace zv {

// The flag keeps a loading scene built twice from asking for the map a second time.
void LoadingTutorialScreen::Start() {
    if (GameConfig::IsGameSceneLoading()) return;
    GameConfig::IsGameSceneLoading(true);
    AppManager::LoadGameScene(GameConfig::GameSceneName().value_or(""));
    if (!engine::SceneManager::IsLoadingLevel()) engine::Log::Error("Failed to load scene");
}

} // namespace zv
