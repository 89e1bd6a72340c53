#include "menu/CommercialSettings.h"

#include "core/HVDebug.h"
#include "engine/Random.h"
#include "platform/Preferences.h"

namespace zv {

int CommercialSettings::LastIndex() { return platform::Preferences::GetInt(LastIndexKey, 0); }

void CommercialSettings::LastIndex(int value) { platform::Preferences::SetInt(LastIndexKey, value); }

void CommercialSettings::DeactivateAll() {
    for (auto& button : BackButtons)
        if (engine::SceneObject* b = button.Get()) b->SetActive(false);
}

void CommercialSettings::ActivateRandomly() {
    const int count = static_cast<int>(BackButtons.size());
    DeactivateAll();
    // A picture with a single close button has no other one to take turns with; without any the
    // draw could never end.
    if (count == 0) {
        HVDebug::LogError("Promotion picture without a back button: " + GetGameObject().Name());
        return;
    }
    int index = 0;
    if (count > 1) {
        const int last = LastIndex();
        do {
            index = engine::Random::Range(0, count);
        } while (index == last);
    }
    if (engine::SceneObject* b = BackButtons[static_cast<std::size_t>(index)].Get()) b->SetActive(true);
    LastIndex(index);
}

} // namespace zv
