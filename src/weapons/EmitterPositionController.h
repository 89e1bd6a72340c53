#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

// Puts the particle effect on its object into a fixed drawing order, so it draws over or under
// the HUD pieces around it whatever order the effects were made in.
class EmitterPositionController : public engine::Component {
public:
    int SortingOrder = 2;
    // Scene data kept with the effect; the drawing order does not depend on it.
    engine::Ref<engine::SceneObject> FrontImage;

    void Start() override;
};

} // namespace zv
