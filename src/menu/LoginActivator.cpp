/*
 * Moves the button by writing ShowPosition or HidePosition to the animator's integer parameter;
 * the show flag drops repeated calls, and without an animator the flag stays as it was.
 */
#include "menu/LoginActivator.h"

#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"

namespace zv {

void LoginActivator::Awake() { anim = GetGameObject().GetComponent<engine::Animator>(); }

void LoginActivator::ShowLogin() {
    engine::Animator* animator = anim.Get();
    if (!animator || show) return;
    animator->SetInteger(StateName, ShowPosition);
    show = true;
}

void LoginActivator::HideLogin() {
    engine::Animator* animator = anim.Get();
    if (!animator || !show) return;
    animator->SetInteger(StateName, HidePosition);
    show = false;
}

} // namespace zv
