#include "menu/TierInfouUI.h"

#include <array>

namespace zv {

std::string TierInfouUI::ConvertToRomeNumber(int tier) {
    static constexpr std::array<const char*, 11> kNumerals = {"I",   "II",  "III",  "IV", "V", "VI",
                                                              "VII", "VIII", "IX", "X",  "XI"};
    if (tier < 1 || tier > static_cast<int>(kNumerals.size())) return "";
    return kNumerals[static_cast<std::size_t>(tier - 1)];
}

} // namespace zv
