#pragma once

#include <vector>

namespace zv::content {

// The movement model a wheeled or tracked vehicle's template carries.
enum class WheeledModelKind { Tracked, TrackedWithFrontWheels, Car, Wheeled, SkidSteered };

// One wheeled or tracked vehicle type's template.
struct WheeledVehicleRow {
    const char* prefabPath;  // relative to "UNITS/", as the catalogue gives it
    WheeledModelKind model;
    float mass;
};

const std::vector<WheeledVehicleRow>& WheeledVehicleRows();

void RegisterWheeledTemplates();

} // namespace zv::content
