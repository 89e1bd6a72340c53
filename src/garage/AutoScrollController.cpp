/*
 * Maps a scroll type to a fixed vertical position and sets it on the linked scroll panel, doing
 * nothing when there is none.
 */
#include "garage/AutoScrollController.h"

#include "engine/presentation/ScrollRect.h"

namespace zv {

float AutoScrollController::PositionOf(AutoScrollType type) {
    switch (type) {
    case AutoScrollType::UP: return 0.0f;
    case AutoScrollType::MIDDLE: return 1.0f;
    case AutoScrollType::DOWN: return 0.5f;
    }
    return 0.0f;
}

void AutoScrollController::Apply() {
    if (engine::ScrollRect* scroll = ScrollPanel.Get()) scroll->VerticalNormalizedPosition(PositionOf(ScrollType));
}

} // namespace zv
