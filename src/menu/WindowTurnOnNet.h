#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "menu/WindowButtonDelay.h"

namespace zv {

// Asks the player to turn the network on; whoever waits for its closing listens to `onCloseEvent`.
class WindowTurnOnNet : public engine::Component {
public:
    float DeactivateDelay = 0.2f;

    // Returns an id for RemoveOnClose.
    static int AddOnClose(std::function<void()> callback);
    static void RemoveOnClose(int id);

    void OnDisable() override;
    void OnClickOkButton();

private:
    WindowButtonDelay buttons_;
};

} // namespace zv
