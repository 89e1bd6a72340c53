#pragma once

#include "engine/Component.h"
#include "menu/WindowButtonDelay.h"

namespace zv {

// Tells that the connection was lost; its button leaves to the menu, or to the results after a
// match had started.
class WindowOnDisconnect : public engine::Component {
public:
    float DeactivateDelay = 0.2f;
    bool goToGameResults = false;

    void OnDisable() override;

    void ActivateGoToGameResults() { goToGameResults = true; }
    void OnClickMainMenuButton();

private:
    WindowButtonDelay buttons_;
};

} // namespace zv
