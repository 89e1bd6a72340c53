#include "core/_DEBUGGERuUI.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace zv {

void _DEBUGGERuUI::Awake() {
    GetGameObject().SetActive(false);
    engine::Destroy(&GetGameObject());
}

} // namespace zv
