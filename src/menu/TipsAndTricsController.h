#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv {

// Shows one tip, picked at random, a few seconds after the screen comes up, and keeps it.
class TipsAndTricsController : public engine::Component {
public:
    // Each carries a TipsAndTricsVisibilityCtrl.
    std::vector<engine::Ref<engine::SceneObject>> TipsAndTrics;
    float VisibilityDelay = 3.0f;
    int Iterator = 0;

    void Start() override;
    engine::Routine PostVisibleTipsAndTrics();
    void DeactivateAll();
    // Hides the tip at Iterator: the one shown, or the first before any was shown.
    void HideTipsAndTrics();
};

} // namespace zv
