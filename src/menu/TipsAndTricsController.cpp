#include "menu/TipsAndTricsController.h"

#include "engine/SceneObject.h"

namespace zv {

void TipsAndTricsController::HideTipsAndTrics() {
    tipShown = false;
    GetGameObject().SetActive(false);
}

} // namespace zv
