#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "garage/GarageEnum.h"

namespace zv {
class MenuManager;
class PlatinumIndicator;
}

namespace zv::content {

// The menu's 3D garage on "999_tanks": the stands, the menu camera with its targets, one garage
// per line of the catalogue and one for the aces, the showroom's gesture reader.
void BuildGarage(MenuManager& menu);
// Every vehicle's menu model and the menu camera paths.
void RegisterGarageTemplates();
// The three digit places and the battle label of a premium indicator.
PlatinumIndicator& BuildPlatinumIndicator(engine::SceneObject& obj);

// The garages of the menu in their order, each with its vehicles in slot order.
struct GarageLayout {
    GarageEnum garageId;
    std::vector<int> tankIds;
};
const std::vector<GarageLayout>& GarageLayouts();
// Where slot `slot` of the garage at `garageIndex` stands, and where the camera looks at it from.
engine::Vector3 SlotPosition(int garageIndex, int slot);
engine::Vector3 SlotCameraPosition(int garageIndex, int slot);

} // namespace zv::content
