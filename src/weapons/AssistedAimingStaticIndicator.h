#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace zv {

// The HUD's static assisted-aiming indicator. Placement and sizing come with the assisted aiming.
class AssistedAimingStaticIndicator : public engine::Component {
public:
    void Activate() { GetGameObject().SetActive(true); }
    void Deactivate() { GetGameObject().SetActive(false); }
};

} // namespace zv
