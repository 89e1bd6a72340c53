#include "garage/BoosteruUI.h"

#include <array>

#include "engine/Log.h"

namespace zv {

namespace {
// The icon of each id; the second ammunition icon goes with id 1 and the first with id 2.
constexpr std::array<const char*, BoosteruUI::MaxBoosterId + 1> Icons = {
    "Empty",    "Ammo02",      "Ammo01",      "Ammo03",      "Ammo04",      "Ammo05",     "Armor01",
    "Armor02",  "Armor03",     "Armor04",     "Armor05",     "Engine01",    "Engine02",   "Engine03",
    "Engine04", "Engine05",    "ViewRange01", "ViewRange02", "ViewRange03", "ViewRange04", "ViewRange05"};
} // namespace

BoosteruUI BoosteruUI::CreateBooster(int id, int tankId) {
    if (id < 0 || id > MaxBoosterId) {
        engine::Log::Error("Missing creator for BoosterId: " + std::to_string(id));
        id = 0;
    }
    return BoosteruUI(static_cast<BoosterId>(id), tankId, Icons[static_cast<std::size_t>(id)]);
}

} // namespace zv
