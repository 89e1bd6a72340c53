#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Animator;
}

namespace zv {

// A page that slides in and out through its animator's integer "State".
class SubPaneluUI : public engine::Component {
public:
    static constexpr const char* STATE_NAME = "State";
    static constexpr int LOAD = 1;
    static constexpr int LOAD_BACK = 0;
    static constexpr int HIDE = 2;
    static constexpr int HIDE_BACK = 3;

    engine::Ref<engine::Animator> anim;
    bool showed = false;
    bool hided = false;

    // A page not yet shown comes in; a shown one goes out to the left.
    void SetToLeft();
    // A page that went out to the left comes back; otherwise it goes back out to the right.
    void SetToRight();
    void PlayLoadAnimation() { SetState(LOAD); }
    void PlayLoadBackAnimation() { SetState(LOAD_BACK); }
    void PlayHideAnimation() { SetState(HIDE); }
    void PlayHideBackAnimation() { SetState(HIDE_BACK); }
    // Seconds of one slide.
    float GetMoveLeftTime() const { return 0.75f; }
    float GetMoveRightTime() const { return 0.75f; }

private:
    void SetState(int state);
};

} // namespace zv
