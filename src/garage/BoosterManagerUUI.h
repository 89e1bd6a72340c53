#pragma once

#include <string>

#include "garage/BoosterSlots.h"
#include "garage/BoosteruUI.h"

namespace zv {

// The live booster slots of one vehicle: the garage fills them, the spawn applies them to the
// vehicle's stats and the match start uses them up and refills them.
class BoosterManagerUUI : public BoosterSlots<BoosteruUI> {
public:
    explicit BoosterManagerUUI(int tankId) : BoosterSlots(tankId) {}

    // A fifth slot outside the record: no purchase, use or stat change ever reads it.
    BoosterId slot5boosterId = BoosterId::Empty;
    bool isSlot5AutoRefill = defaultAutoRefill;
    BoosteruUI Slot5Booster() const { return CreateBoosterById(slot5boosterId); }
    void Slot5Booster(const BoosteruUI& booster) { slot5boosterId = booster.Id(); }

    // Empties the four slots and the owned list; the auto-refill flags stay.
    void ResetBoostersToDefault();

protected:
    // Coins through the profile cache.
    void TakeCoins(int price) override;
    // An account backup about 5 seconds later and the purchase report, when the backend client is there.
    void OnPurchased(const BoosteruUI& booster) override;
    void OnRecordWritten(const std::string& key, const std::string& record) const override;
};

} // namespace zv
