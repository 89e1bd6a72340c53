#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class ScrollRect;
}

namespace zv {

// The normalised vertical positions are as the panels were laid out, whatever the names say.
enum class AutoScrollType { UP = 0, MIDDLE = 1, DOWN = 2 };

// Keeps a scroll view at one vertical position, every frame, so the player cannot move it away.
class AutoScrollController : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> ScrollPanel;
    AutoScrollType ScrollType = AutoScrollType::UP;

    static float PositionOf(AutoScrollType type);
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

} // namespace zv
