#include "match/MedalItem.h"

#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"

namespace zv {

void MedalItem::SetState(int value) {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", value);
}

void MedalItem::Hide() {
    if (IsShown) {
        SetState(2);
        IsMovedOut = true;
    } else {
        SetState(1);
        IsShown = true;
    }
}

void MedalItem::Load() {
    if (IsMovedOut) {
        SetState(3);
        IsMovedOut = false;
    } else {
        SetState(0);
        IsShown = false;
    }
}

} // namespace zv
