/*
 * Pins the layer table in both directions, name to number and number to name, with the answers for
 * unknown input and the masks built from names.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"

namespace zv::test {
namespace {

using engine::LayerMask;

TEST(PhysicsLayerMaskTest, NamesAndNumbersOfTheLayerTable) {
    struct Case {
        const char* name;
        int layer;
    } cases[] = {{"Default", 0},         {"TransparentFX", 1},     {"Ignore Raycast", 2},      {"Water", 4},
                 {"UI", 5},              {"Terrain", 10},          {"WheelCollider", 11},      {"IgnoreWheelCollider", 12},
                 {"IgnoreProjectile", 13}, {"TankClashCollider", 14}, {"MyTankCollider", 15}, {"Wreck", 16}};
    for (auto& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    // Unknown names give -1 because 0 is a real layer, "Default".
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Names are case-sensitive: the menu's ground is a layer of its own.
    EXPECT_EQ(LayerMask::NameToLayer("terrain"), 17);
    EXPECT_EQ(LayerMask::LayerToName(17), "terrain");
    // An unnamed layer and numbers outside the table all read as the empty string.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    // The unknown name adds no bit: 4 | 1024 = 1028.
    EXPECT_EQ(LayerMask::GetMask({"Ignore Raycast", "Terrain", "Nowhere"}), (1 << 2) | (1 << 10));
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{}), 0);
}

} // namespace
} // namespace zv::test
