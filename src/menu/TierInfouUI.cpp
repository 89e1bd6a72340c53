/*
 * Resolves a vehicle's tier and writes it to the label as the template text, a space and a Roman
 * numeral.
 */
#include "menu/TierInfouUI.h"

#include <array>

#include "engine/presentation/Graphic.h"
#include "vehicles/TankManager.h"

namespace zv {

void TierInfouUI::ActivateTierNumber(int tankId) {
    const int tier = TankManager::Instance().ResolveTierById(tankId);
    engine::Text* label = lblTier.Get();
    if (tier > 0 && label) label->SetText(Template + " " + ConvertToRomeNumber(tier));
}

std::string TierInfouUI::ConvertToRomeNumber(int tier) {
    static constexpr std::array<const char*, 11> kNumerals = {"I",   "II",  "III",  "IV", "V", "VI",
                                                              "VII", "VIII", "IX", "X",  "XI"};
    // Tier 4 reads index 3, "IV". Tier 12 is past the table and gives an empty numeral.
    if (tier < 1 || tier > static_cast<int>(kNumerals.size())) return "";
    return kNumerals[static_cast<std::size_t>(tier - 1)];
}

} // namespace zv
