/*
 * Steps a page through its animator states with two flags: two moves left set 1 then 2, and two
 * moves right undo them with 3 then 0.
 */
#include "garage/SubPaneluUI.h"

#include "engine/presentation/Animator.h"

namespace zv {

void SubPaneluUI::SetState(int state) {
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(STATE_NAME, state);
}

void SubPaneluUI::SetToLeft() {
    if (showed) {
        SetState(HIDE);
        hided = true;
    } else {
        SetState(LOAD);
        showed = true;
    }
}

void SubPaneluUI::SetToRight() {
    if (hided) {
        SetState(HIDE_BACK);
        hided = false;
    } else {
        SetState(LOAD_BACK);
        showed = false;
    }
}

} // namespace zv
