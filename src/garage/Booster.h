#pragma once

#include <string>

#include "garage/BoosterRecord.h"

namespace zv {

// A booster of the first generation: the live generation's ids and prices, an icon named by
// text, no view-range addend, and twelve of the ids. Only the profile reset still uses this
// generation; its slot logic stays whole for the records it shares.
class Booster : public BoosterRecord<std::string> {
public:
    explicit Booster(int tankId) : BoosterRecord(tankId) {}

    // Any id without a class of this generation gives the empty booster after an error line.
    static Booster CreateBooster(BoosterId id, int tankId);
};

// One class per entry of the generation; each constructor sets id, icon name, price, unlock share and effect.
class BoosterEmpty : public Booster { public: explicit BoosterEmpty(int tankId); };
class BoosterAmmoAP : public Booster { public: explicit BoosterAmmoAP(int tankId); };
class BoosterAmmoHE : public Booster { public: explicit BoosterAmmoHE(int tankId); };
class BoosterAmmoCM : public Booster { public: explicit BoosterAmmoCM(int tankId); };
class BoosterArmor1 : public Booster { public: explicit BoosterArmor1(int tankId); };
class BoosterArmor2 : public Booster { public: explicit BoosterArmor2(int tankId); };
class BoosterArmor3 : public Booster { public: explicit BoosterArmor3(int tankId); };
class BoosterFilter : public Booster { public: explicit BoosterFilter(int tankId); };
class BoosterOil : public Booster { public: explicit BoosterOil(int tankId); };
class BoosterFuel : public Booster { public: explicit BoosterFuel(int tankId); };
class BoosterSniper2x : public Booster { public: explicit BoosterSniper2x(int tankId); };
class BoosterSniper3x : public Booster { public: explicit BoosterSniper3x(int tankId); };

} // namespace zv
