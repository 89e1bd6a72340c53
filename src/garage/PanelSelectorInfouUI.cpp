/*
 * Finds the panel through its scene object's name, keeps a reference to it for later calls, and
 * sets the browse arrows from the selected tank's place in the garage.
 */
#include "garage/PanelSelectorInfouUI.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "garage/GarageManager.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PanelSelectorInfouUI> instance;
};
State state;
// Registered during static initialization, so that a reset drops the kept panel and the next
// Instance call searches the scene again.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

PanelSelectorInfouUI* PanelSelectorInfouUI::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    PanelSelectorInfouUI* found = object ? object->GetComponent<PanelSelectorInfouUI>() : nullptr;
    // Only a hit is kept, so a panel that is missing now can still be found later.
    if (found) state.instance = found;
    return found;
}

void PanelSelectorInfouUI::Setup() { Setup(PropertiesManager::SelectedTankId()); }

void PanelSelectorInfouUI::Setup(int tankId) { ShownTankId = tankId; }

void PanelSelectorInfouUI::ShowArrowsDynamic() {
    GarageManager* garage = GarageManager::Instance();
    if (!garage) return;
    if (engine::SceneObject* left = arrowsL.Get()) left->SetActive(!garage->IsFirstTankInSelectedGarage());
    if (engine::SceneObject* right = arrowsR.Get()) right->SetActive(!garage->IsLastTankInSelectedGarage());
}

} // namespace zv
