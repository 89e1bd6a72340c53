#pragma once

#include "garage/Booster.h"
#include "garage/BoosterSlots.h"

namespace zv {

// The first-generation booster slots of one vehicle, over the same "tbs" record as the live ones.
// The profile reset empties every vehicle's record through it.
class BoosterManager : public BoosterSlots<Booster> {
public:
    explicit BoosterManager(int tankId) : BoosterSlots(tankId) {}

    // Empties the four slots and deletes the stored record; the owned list and the flags of this
    // object stay.
    void DeleteAllBoosters();

protected:
    // Coins through the account.
    void TakeCoins(int price) override;
    // An account backup about 5 seconds later once the backend is ready; this generation sends
    // no purchase report.
    void OnPurchased(const Booster& booster) override;
    void OnRecordWritten(const std::string&, const std::string&) const override {}
};

} // namespace zv
