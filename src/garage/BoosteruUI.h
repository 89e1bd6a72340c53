#pragma once

#include <memory>
#include <string>

#include "engine/presentation/Texture.h"
#include "garage/BoosterRecord.h"

namespace zv {

enum class SlotId { slot01 = 1, slot02 = 2, slot03 = 3, slot04 = 4 };

// A booster of the live generation: its icon comes from the scene's sprite list (none when the
// list was missing at creation), and a view-range booster also adds to the view range.
class BoosteruUI : public BoosterRecord<std::shared_ptr<engine::Sprite>> {
public:
    static constexpr int MaxBoosterId = 20;

    explicit BoosteruUI(int tankId) : BoosterRecord(tankId) {}

    // The booster of that id for the vehicle; an id outside the catalogue gives the empty booster
    // after an error line.
    static BoosteruUI CreateBooster(BoosterId id, int tankId);
    static BoosteruUI CreateBooster(int id, int tankId) { return CreateBooster(static_cast<BoosterId>(id), tankId); }
    // The price that booster has on the vehicle, read from the catalogue without making the booster
    // (whose icon needs the scene); 0 for the empty booster or an id outside the catalogue.
    static int PriceOf(BoosterId id, int tankId);

    int ViewRangeFactor() const { return viewRangeFactor_; }

protected:
    void Define(BoosterId id);

private:
    int viewRangeFactor_ = 0;
};

// One class per catalogue entry, in id order; each constructor sets id, icon, price, unlock share and effect.
class BoosterEmptyuUI : public BoosteruUI { public: explicit BoosterEmptyuUI(int tankId); };
class BoosterAmmoAPuUI : public BoosteruUI { public: explicit BoosterAmmoAPuUI(int tankId); };
class BoosterAmmoHEuUI : public BoosteruUI { public: explicit BoosterAmmoHEuUI(int tankId); };
class BoosterAmmoCMuUI : public BoosteruUI { public: explicit BoosterAmmoCMuUI(int tankId); };
class BoosterAmmo4 : public BoosteruUI { public: explicit BoosterAmmo4(int tankId); };
class BoosterAmmo5 : public BoosteruUI { public: explicit BoosterAmmo5(int tankId); };
class BoosterArmor1uUI : public BoosteruUI { public: explicit BoosterArmor1uUI(int tankId); };
class BoosterArmor2uUI : public BoosteruUI { public: explicit BoosterArmor2uUI(int tankId); };
class BoosterArmor3uUI : public BoosteruUI { public: explicit BoosterArmor3uUI(int tankId); };
class BoosterArmor4 : public BoosteruUI { public: explicit BoosterArmor4(int tankId); };
class BoosterArmor5 : public BoosteruUI { public: explicit BoosterArmor5(int tankId); };
class BoosterFilteruUI : public BoosteruUI { public: explicit BoosterFilteruUI(int tankId); };
class BoosterOiluUI : public BoosteruUI { public: explicit BoosterOiluUI(int tankId); };
class BoosterFueluUI : public BoosteruUI { public: explicit BoosterFueluUI(int tankId); };
class BoosterEngine4 : public BoosteruUI { public: explicit BoosterEngine4(int tankId); };
class BoosterEngine5 : public BoosteruUI { public: explicit BoosterEngine5(int tankId); };
class BoosterSniper2xuUI : public BoosteruUI { public: explicit BoosterSniper2xuUI(int tankId); };
class BoosterSniper3xuUI : public BoosteruUI { public: explicit BoosterSniper3xuUI(int tankId); };
class BoosterViewRange3 : public BoosteruUI { public: explicit BoosterViewRange3(int tankId); };
class BoosterViewRange4 : public BoosteruUI { public: explicit BoosterViewRange4(int tankId); };
class BoosterViewRange5 : public BoosteruUI { public: explicit BoosterViewRange5(int tankId); };

} // namespace zv
