#include "menu/CommercialController.h"

#include "platform/Preferences.h"

namespace zv {

void CommercialController::ShowFreecoinsBattle() {
    if (shown_) return;
    shown_ = true;
    if (engine::SceneObject* button = FreeCoinsButton.Get())
        button->SetActive(platform::Preferences::GetInt("frcoins", 0) == 1);
}

} // namespace zv
