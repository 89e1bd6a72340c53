#pragma once

#include "engine/Component.h"
#include "menu/WindowButtonDelay.h"

namespace zv {

// Asks whether to leave the running match.
class WindowConfirmQuitGame : public engine::Component {
public:
    float DeactivateDelay = 0.2f;

    void OnEnable() override;
    void OnDisable() override;

    void OnClickExitButton();
    void OnClickResumeButton();

private:
    enum Action { Exit, Resume };
    WindowButtonDelay buttons_;
    // The match is counted for the advert schedule once per showing of the window.
    bool counted_ = false;
};

} // namespace zv
