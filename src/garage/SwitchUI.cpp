/*
 * Stores the state, then activates the object that matches it before deactivating the other, in
 * both directions.
 */
#include "garage/SwitchUI.h"

#include "core/GameObjectUtils.h"

namespace zv {

void SwitchUI::SetState(bool isOn) {
    IsOn = isOn;
    if (isOn) {
        GameObjectUtils::Activate(on.Get());
        GameObjectUtils::DeActivate(off.Get());
    } else {
        GameObjectUtils::Activate(off.Get());
        GameObjectUtils::DeActivate(on.Get());
    }
}

} // namespace zv
