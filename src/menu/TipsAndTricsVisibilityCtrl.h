#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class Animator;
}

namespace zv {

// One tip card and the pointers that belong to it.
class TipsAndTricsVisibilityCtrl : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Indicators;
    engine::Ref<engine::Animator> Anim;

    void ShowTipsAndTrics();
    void HideTipsAndTrics();
};

} // namespace zv
