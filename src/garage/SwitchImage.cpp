/*
 * Stores the state before touching the images; without WithImageSwitch the off image keeps
 * whatever active state it had.
 */
#include "garage/SwitchImage.h"

#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

void SwitchImage::SetState(bool isOn) {
    IsOn = isOn;
    if (engine::Image* image = on.Get()) image->GetGameObject().SetActive(isOn);
    if (!WithImageSwitch) return;
    if (engine::Image* image = off.Get()) image->GetGameObject().SetActive(!isOn);
}

} // namespace zv
