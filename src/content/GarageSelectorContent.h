#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The vehicle selector "TankSelectorPanel": the WW2 and the modern button lists with their
// animators and scroll views, and a garage button for each garage of the menu's 3D garage.
engine::SceneObject& BuildTankSelectorPanel();
// The selector info panel "VehicleSelectorInfouUI": labels, buttons, arrows, stat bars, tier
// label, the showroom-mode controls and the tap area on the vehicle.
engine::SceneObject& BuildSelectorInfoPanel();
// The showroom viewer "ShowroomPanel": labels, buttons, lock, notices and their animators, the
// fireworks with their sound, the share button and the tap area on the vehicle.
engine::SceneObject& BuildShowroomPanel();
// The fireworks' sound.
void RegisterGarageSelectorAssets();

} // namespace zv::content
