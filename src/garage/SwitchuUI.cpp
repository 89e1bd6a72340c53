/*
 * Stores the state even when there is no Image beside the component or no sprite to give it.
 */
#include "garage/SwitchuUI.h"

#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

void SwitchuUI::SetState(bool isOn) {
    IsOn = isOn;
    engine::Image* image = GetComponent<engine::Image>();
    const std::shared_ptr<engine::Sprite>& sprite = isOn ? on : off;
    if (image && sprite) image->sprite = sprite;
}

} // namespace zv
