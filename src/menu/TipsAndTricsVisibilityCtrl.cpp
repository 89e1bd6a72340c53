/*
 * Shows a tip card by activating its object and then playing its animation. Hiding switches off
 * the pointers and plays another state, leaving the card object itself active.
 */
#include "menu/TipsAndTricsVisibilityCtrl.h"

#include "engine/presentation/Animator.h"

namespace zv {

void TipsAndTricsVisibilityCtrl::ShowTipsAndTrics() {
    GetGameObject().SetActive(true);
    if (engine::Animator* animator = Anim.Get()) animator->Play("TIPSAndTricsVisible");
}

void TipsAndTricsVisibilityCtrl::HideTipsAndTrics() {
    for (auto& indicator : Indicators)
        if (engine::SceneObject* obj = indicator.Get()) obj->SetActive(false);
    if (engine::Animator* animator = Anim.Get()) animator->Play("TIPSAndTricsVisible 0");
}

} // namespace zv
