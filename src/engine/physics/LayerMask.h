#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace zv::engine {

// The 32 physics layers: 0-7 are the engine's standard ones, the rest the game's own, all from one
// table in LayerMask.cpp. A mask is a 32-bit set with bit n standing for layer n.
struct LayerMask {
    int value = 0;

    LayerMask() = default;
    LayerMask(int v) : value(v) {}
    operator int() const { return value; }

    static constexpr int LayerCount = 32;
    // The layer's number, or -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static int GetMask(const std::vector<std::string>& names);
};

} // namespace zv::engine
