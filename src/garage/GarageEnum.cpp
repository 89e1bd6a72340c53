/*
 * Turns a garage value into text by using its number as a table index, so the table must keep the
 * enum's order entry for entry; numbers outside 0 to 20 come back as digits.
 */
#include "garage/GarageEnum.h"

#include <array>

namespace zv {

std::string GarageEnumName(GarageEnum garage) {
    static constexpr std::array<const char*, 21> kNames = {
        "DeutchWW2",   "UsWW2",       "RussiaWW2", "NatoModern", "RussiaModern", "DeutchWW2EXP", "RussiaWW2EXP",
        "BritainWW2",  "BritainWW2EXP", "UsWW2EXP", "ACETanks",   "RussiaWW2TD",  "DeutchWW2TD",  "UsWW2TD",
        "DeutchModern", "none",        "Good",      "Neutral",    "Bad",          "Raider",       "Merc"};
    const int value = static_cast<int>(garage);
    if (value < 0 || value >= static_cast<int>(kNames.size())) return std::to_string(value);
    return kNames[static_cast<std::size_t>(value)];
}

} // namespace zv
