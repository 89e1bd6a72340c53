/*
 * Hides its window DeactivateDelay seconds after a cancel tap and forgets a waiting tap when
 * disabled.
 */
#include "menu/WindowConnecting.h"

#include "engine/SceneObject.h"

namespace zv {

void WindowConnecting::OnDisable() { buttons_.Clear(); }

void WindowConnecting::OnClickCancelButton() {
    buttons_.Run(*this, DeactivateDelay, 0, [this] { GetGameObject().SetActive(false); });
}

} // namespace zv
