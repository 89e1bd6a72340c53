#include "engine/physics/LayerMask.h"

#include <array>

namespace zv::engine {

namespace {
// Layers 8 and 9 stay unnamed on purpose: the map camera addresses them by number for its
// draw distances of trees and medium details.
const std::array<const char*, LayerMask::LayerCount> kLayerNames = {
    "Default",             // 0
    "TransparentFX",       // 1
    "Ignore Raycast",      // 2
    "",                    // 3
    "Water",               // 4
    "UI",                  // 5
    "",                    // 6
    "",                    // 7
    "",                    // 8
    "",                    // 9
    "Terrain",             // 10
    "WheelCollider",       // 11
    "IgnoreWheelCollider", // 12
    "IgnoreProjectile",    // 13
    "TankClashCollider",   // 14
    "MyTankCollider",      // 15
    "Wreck",               // 16
    "terrain",             // 17: the menu's ground, apart from the match maps' Terrain
    "VehicleInfo",         // 18: the vehicle info panel's icon models, drawn by its icon camera alone
};
} // namespace

int LayerMask::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (kLayerNames[i] && name == kLayerNames[i]) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount || !kLayerNames[layer]) return "";
    return kLayerNames[layer];
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    unsigned mask = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return static_cast<int>(mask);
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    return GetMask(std::vector<std::string>(names));
}

} // namespace zv::engine
