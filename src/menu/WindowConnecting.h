#pragma once

#include "engine/Component.h"
#include "menu/WindowButtonDelay.h"

namespace zv {

// Shown while a connection is made; the player may cancel it away.
class WindowConnecting : public engine::Component {
public:
    float DeactivateDelay = 0.2f;

    void OnDisable() override;
    void OnClickCancelButton();

private:
    WindowButtonDelay buttons_;
};

} // namespace zv
