#pragma once

#include "engine/Application.h"
#include "engine/Component.h"
#include "menu/WindowButtonDelay.h"

namespace zv {

// The in-match game menu: resume, options, quit.
class WindowGameMenu : public engine::Component {
public:
    float DeactivateDelay = 0.2f;
    // The pointer lock found when the window first started; given back when it closes.
    engine::CursorLockMode savedLockCursor = engine::CursorLockMode::None;

    void Start() override;
    void OnDisable() override;

    void OnClickResumeButton();
    void OnClickOptionsButton();
    void OnClickQuitButton();
    void DeactivateWindow();

private:
    enum Action { Resume, Options, Quit };
    WindowButtonDelay buttons_;
};

} // namespace zv
