#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Image;
}

namespace zv {

// The screen rectangle of the quick-chat buttons, where a tap must not fire: from the top-left
// corner of the top-left button to the bottom-right corner of the bottom-right one. Without those
// buttons it is the block's own rectangle.
class ChatButtonsRectangle : public engine::Component {
public:
    engine::Ref<engine::Image> topLeftButton;
    engine::Ref<engine::Image> bottomRightButton;

    engine::Vector2 topLeftCorner() const;
    engine::Vector2 bottomRightCorner() const;
    void topLeftCorner(engine::Vector2 value) { topLeft = value; measured = true; }
    void bottomRightCorner(engine::Vector2 value) { bottomRight = value; measured = true; }

    // Measures the corners and hands them to the tap-to-fire joystick as its no-tap rectangle.
    void Start() override;

private:
    engine::Vector2 topLeft;
    engine::Vector2 bottomRight;
    bool measured = false;
};

} // namespace zv
