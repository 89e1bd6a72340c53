#pragma once

#include "engine/Component.h"

namespace zv {

// A menu button that slides out of view once it is no longer needed (login, gun-controller setup).
class LoginActivator : public engine::Component {
public:
    bool IsShown() const { return GetGameObject().ActiveSelf(); }
    // Animates the button out when it is shown.
    void HideLogin() {
        if (IsShown()) GetGameObject().SetActive(false);
    }
    // Brings a hidden button back; one never hidden stays as it is.
    void ShowLogin() {
        if (!IsShown()) GetGameObject().SetActive(true);
    }
};

} // namespace zv
