#pragma once

#include "engine/Component.h"

namespace zv {

// The loading scene of the training mission: loads the prepared map scene once.
class LoadingTutorialScreen : public engine::Component {
public:
    void Start() override;
};

} // namespace zv
