#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Animator;
}

namespace zv {

// A menu button that slides in and out through its animator (login, gun-controller setup). It
// starts shown, and each call changes the animator at most once.
class LoginActivator : public engine::Component {
public:
    std::string StateName = "State";
    int ShowPosition = 1;
    int HidePosition = -1;
    int DefaultPosition = 0;
    bool show = true;
    engine::Ref<engine::Animator> anim;

    void Awake() override;

    bool IsShown() const { return show; }
    void ShowLogin();
    void HideLogin();
};

} // namespace zv
