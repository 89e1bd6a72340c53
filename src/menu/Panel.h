#pragma once

#include "engine/Component.h"
#include "garage/TouchGestTarget.h"

namespace zv {

// The small base of the game's windows and panels.
class Panel : public engine::Component {
public:
    TouchGestTarget previousPanel = TouchGestTarget::none;

    bool IsOnScreen() const;
    void Show();
    void Hide();
    // Hides the panel's own object.
    virtual void OnClickBackButton();
    void Activate(engine::SceneObject* object);
    void DeActivate(engine::SceneObject* object);
    void ToggleVisibility(engine::SceneObject* object);
};

} // namespace zv
