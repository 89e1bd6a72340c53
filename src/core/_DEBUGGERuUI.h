#pragma once

#include "engine/Component.h"

namespace zv {

// A debug overlay left in a scene removes itself as soon as it is created, so it never shows.
class _DEBUGGERuUI : public engine::Component {
public:
    void Awake() override;
};

} // namespace zv
