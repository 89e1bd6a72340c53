/*
 * Keeps a sliding window of vehicle models around the selected slot of a row. Setup picks the slot
 * and builds the window, and NextTank and PreviousTank then shift it by touching its two ends. All
 * of them reach a slot through MarkerAt, whose TankId makes or removes the model. The lookups by
 * vehicle id go through the same markers, so they work for slots whose model is not built.
 */
#include "garage/Garage.h"

#include <algorithm>

#include "engine/Log.h"
#include "garage/TankId.h"
#include "garage/TankUpgrades.h"
#include "profile/PropertiesManager.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"

namespace zv {

// The bounds check here lets the callers pass indices past either end of the row; they get null
// and do nothing.
TankId* Garage::MarkerAt(int index) const {
    if (index < 0 || index >= SlotCount()) return nullptr;
    engine::SceneObject* slot = tankInGarage[static_cast<std::size_t>(index)].Get();
    return slot ? slot->GetComponent<TankId>() : nullptr;
}

void Garage::CreateAt(int index) const {
    if (TankId* marker = MarkerAt(index)) marker->CreateTank();
}

void Garage::DestroyAt(int index) const {
    if (TankId* marker = MarkerAt(index)) marker->DestroyTank();
}

void Garage::Setup() { Setup(PropertiesManager::SelectedTankId()); }

// Builds without removing: models left from an earlier window stay unless the caller clears them
// first, as GarageManager::SetGarage does with DeActivateAllTank.
void Garage::Setup(int tankId) {
    selectedTank = 0;
    if (int index = GetTankIndexById(tankId); index != -1) selectedTank = index;
    CreateAt(selectedTank);
    for (int j = selectedTank - 1; j >= selectedTank - numberBeforeViewTank && j >= 0; --j) CreateAt(j);
    for (int j = selectedTank + 1; j <= selectedTank + numberAfterViewTank && j < SlotCount(); ++j) CreateAt(j);
}

int Garage::GetTankIndexById(int id) const {
    for (int i = 0; i < SlotCount(); ++i)
        if (const TankId* marker = MarkerAt(i); marker && marker->tankId == id) return i;
    return -1;
}

// The ends move by one: with 10 slots and slot 4 selected the window is 2 to 7, so slot 8 is made,
// slot 2 is removed and 5 becomes selected. The tests skip an end that would fall outside the row.
void Garage::NextTank() {
    const int n = SlotCount();
    const int s = selectedTank;
    if (s >= n - 1) return;
    if (s < n - numberAfterViewTank - 1) CreateAt(s + numberAfterViewTank + 1);
    if (s > numberBeforeViewTank - 1) DestroyAt(s - numberBeforeViewTank);
    selectedTank = s + 1;
}

// Mirror of NextTank: from slot 5 of 10 the window 3 to 8 becomes 2 to 7, so slot 2 is made and
// slot 8 removed.
void Garage::PreviousTank() {
    const int n = SlotCount();
    const int s = selectedTank;
    if (s < 1) return;
    if (s > numberBeforeViewTank) CreateAt(s - numberBeforeViewTank - 1);
    if (s <= n - numberAfterViewTank - 1) DestroyAt(s + numberAfterViewTank);
    selectedTank = s - 1;
}

int Garage::GetTankId() const {
    const TankId* marker = MarkerAt(selectedTank);
    return marker ? marker->tankId : 0;
}

int Garage::GetPreviousTankId() const {
    if (selectedTank == 0) return 0;
    const TankId* marker = MarkerAt(selectedTank - 1);
    if (!marker) {
        engine::Log::Error("no vehicle in slot " + std::to_string(selectedTank - 1) + " GetPreviousTankId");
        return 0;
    }
    return marker->tankId;
}

// Leaves selectedTank as it is, so GetTankId still answers from the marker after the models are
// gone.
void Garage::DeActivateAllTank() {
    engine::Log::Info("destroy all tank in garage:" + GetGameObject().Name());
    for (int i = 0; i < SlotCount(); ++i) DestroyAt(i);
}

void Garage::ActivateAllTank() {
    for (int i = 0; i < SlotCount(); ++i) CreateAt(i);
}

const TankId* Garage::MarkerOf(int tankId) const {
    const int index = GetTankIndexById(tankId);
    return index == -1 ? nullptr : MarkerAt(index);
}

// This getter and the three below return 0 both for an absent vehicle and for a marker value of 0;
// callers can't tell the two apart.
float Garage::GetFieldOfView(int tankId) const {
    const TankId* m = MarkerOf(tankId);
    return m ? m->fieldOfView : 0.0f;
}
float Garage::GetCameraInMainMenuY(int tankId) const {
    const TankId* m = MarkerOf(tankId);
    return m ? m->CameraPointInMainMenuY : 0.0f;
}
float Garage::GetMainMenuPathY(int tankId) const {
    const TankId* m = MarkerOf(tankId);
    return m ? m->MainMenuPathY : 0.0f;
}
float Garage::GetShowRoomQuad(int tankId) const {
    const TankId* m = MarkerOf(tankId);
    return m ? m->ShowRoomCenterPointForCameraPathY : 0.0f;
}

bool Garage::IsTankPurchased() const { return TankUpgrades(GetTankId()).IsTankPurchased(); }

std::string Garage::GetTankPrefabNameByIndex(int index) const {
    if (index < 0 || index >= SlotCount()) return "";
    const engine::SceneObject* slot = tankInGarage[static_cast<std::size_t>(index)].Get();
    if (!slot) return "";
    std::string name = slot->Name();
    const std::string& suffix = Tank::prefabIconSuffix;
    // Cuts the first occurrence of the suffix, wherever it stands in the name.
    if (std::size_t at = name.find(suffix); at != std::string::npos) name.erase(at, suffix.size());
    return name;
}

// Resolves the id from the slot object's name, not from the marker's tankId; a bad index passes an
// empty name on.
int Garage::GetTankIdByIndex(int index) const {
    return TankManager::Instance().ResolveIdByPrefabName(GetTankPrefabNameByIndex(index));
}

engine::Vector3 Garage::GetPosition() const { return GetTransform().Position(); }

// Falls back to the garage's own position when the selected slot has no object.
engine::Vector3 Garage::TankPosition() const {
    if (selectedTank < 0 || selectedTank >= SlotCount()) return GetPosition();
    const engine::SceneObject* slot = tankInGarage[static_cast<std::size_t>(selectedTank)].Get();
    return slot ? slot->GetTransform().Position() : GetPosition();
}

} // namespace zv
