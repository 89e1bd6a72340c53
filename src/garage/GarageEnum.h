#pragma once

#include <string>

namespace zv {

// The identity of a 3D garage; none stands for no garage.
enum class GarageEnum {
    DeutchWW2 = 0, UsWW2 = 1, RussiaWW2 = 2, NatoModern = 3, RussiaModern = 4, DeutchWW2EXP = 5,
    RussiaWW2EXP = 6, BritainWW2 = 7, BritainWW2EXP = 8, UsWW2EXP = 9, ACETanks = 10, RussiaWW2TD = 11,
    DeutchWW2TD = 12, UsWW2TD = 13, DeutchModern = 14, none = 15, Good = 16, Neutral = 17, Bad = 18,
    Raider = 19, Merc = 20
};

// The enumerator's own name, as the log lines write it.
std::string GarageEnumName(GarageEnum garage);

} // namespace zv
