#include "garage/SwitchImage.h"

#include "engine/SceneObject.h"

namespace zv {

void SwitchImage::SetState(bool on) {
    isOn = on;
    if (engine::SceneObject* image = imageOn.Get()) image->SetActive(on);
    if (engine::SceneObject* image = imageOff.Get()) image->SetActive(!on);
}

void SwitchImage::OnClickOnSwitch() { SetState(!isOn); }

} // namespace zv
