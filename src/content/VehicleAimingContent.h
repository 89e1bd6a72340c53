#pragma once

namespace zv::content {

// The target outline materials and the assisted-aiming trigger template.
void RegisterVehicleAimingAssets();

// Template path of the assisted-aiming trigger area.
inline constexpr const char* AimingTriggerPrefabPath = "Weapons/AimingTrigger";

} // namespace zv::content
