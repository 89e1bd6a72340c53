#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

// The screen rectangle of the quick-chat buttons, where a tap must not fire. The block's own
// measuring comes with the quick chat; until then it measures its own widget.
class ChatButtonsRectangle : public engine::Component {
public:
    engine::Vector2 topLeftCorner() const;
    engine::Vector2 bottomRightCorner() const;
};

} // namespace zv
