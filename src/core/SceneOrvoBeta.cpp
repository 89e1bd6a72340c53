#include "core/SceneOrvoBeta.h"

#include <string>
#include <vector>

#include "core/AppConstant.h"

namespace zv {

void SceneOrvoBeta::Awake() {
    AppConstant::SetSceneName("SceneMainMenu", "SceneOrvoBeta");
    // Same length as the map list, so map indexes drawn or sent by others stay valid.
    AppConstant::SetSceneGames(std::vector<std::string>(AppConstant::SceneGames().size(), "SceneOrvoGameNet"));
}

} // namespace zv
