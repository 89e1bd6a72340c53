#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "garage/GarageEnum.h"

namespace zv {

class TankId;

// One garage of the 3D garage: an ordered row of slot objects, each with a TankId marker. Only the
// selected slot and a few neighbours hold a model at a time.
class Garage : public engine::Component {
public:
    static constexpr int numberBeforeViewTank = 2;
    static constexpr int numberAfterViewTank = 3;

    std::vector<engine::Ref<engine::SceneObject>> tankInGarage;
    GarageEnum garageId = GarageEnum::none;
    std::string SelectorPathName;
    int selectedTank = 0;

    // Selects the profile's vehicle (slot 0 when this garage lacks it) and builds the live window.
    void Setup();
    void Setup(int tankId);
    // First slot holding the id, -1 when none does.
    int GetTankIndexById(int id) const;
    // One slot right or left; the window follows, one model made and one removed at most.
    void NextTank();
    void PreviousTank();
    int GetTankId() const;
    // The vehicle before the selected slot, 0 on the first slot.
    int GetPreviousTankId() const;
    int GetSelectedTankIndex() const { return selectedTank; }
    void DeActivateAllTank();
    void ActivateAllTank();
    // The marker values of the first slot holding the id, 0 when absent.
    float GetFieldOfView(int tankId) const;
    float GetCameraInMainMenuY(int tankId) const;
    float GetMainMenuPathY(int tankId) const;
    float GetShowRoomQuad(int tankId) const;
    bool IsTankPurchased() const;
    std::string GetTankPrefabName() const { return GetTankPrefabNameByIndex(selectedTank); }
    std::string GetTankPrefabNameByIndex(int index) const;
    int GetTankIdByIndex(int index) const;
    engine::Vector3 GetPosition() const;
    engine::Vector3 TankPosition() const;

    // The marker of a slot; none past the row or without a marker.
    TankId* MarkerAt(int index) const;
    int SlotCount() const { return static_cast<int>(tankInGarage.size()); }

private:
    void CreateAt(int index) const;
    void DestroyAt(int index) const;
    const TankId* MarkerOf(int tankId) const;
};

} // namespace zv
