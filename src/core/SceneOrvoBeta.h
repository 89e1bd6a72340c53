#pragma once

#include "engine/Component.h"

namespace zv {

// A developer's beta scene: from its creation on, every menu and map load goes to the beta scenes.
class SceneOrvoBeta : public engine::Component {
public:
    void Awake() override;
};

} // namespace zv
