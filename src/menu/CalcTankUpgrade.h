#pragma once

#include "engine/Component.h"

namespace zv {

// Kept on scenes that still carry it; it has no work of its own.
class CalcTankUpgrade : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};

} // namespace zv
