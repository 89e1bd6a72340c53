#include "menu/OptionsPanelController.h"

#include "engine/Engine.h"
#include "profile/PropertiesManager.h"

namespace zv {

OptionsPanelController* OptionsPanelController::Instance() {
    engine::SceneObject* panel = engine::FindObject("OptionsPanel");
    return panel ? panel->GetComponent<OptionsPanelController>() : nullptr;
}

void OptionsPanelController::SetLanguageFirst() { MarkedLanguage = PropertiesManager::Language(); }

void OptionsPanelController::Setup() {
    ++SetupCount;
    SetLanguageFirst();
}

} // namespace zv
