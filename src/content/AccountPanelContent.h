#pragma once

#include "engine/SceneObject.h"
#include "menu/ChangeNick.h"

namespace zv::content {

// The account panel's views, forms, labels and buttons on its scene object, and the login panel
// beside it.
void BuildAccountPanel(engine::SceneObject& panel);

// The nick change form with its field, prompt, price and OK button; the caller adds its way back.
ChangeNick& BuildNickChangeForm(engine::SceneObject& form);

} // namespace zv::content
