#pragma once

#include <optional>
#include <string>
#include <vector>

#include "garage/BoosteruUI.h"
#include "garage/TankVR.h"
#include "vehicles/TankSettings.h"

namespace zv {

// The four booster slots of one vehicle as both booster generations keep them: the "tbs" record
// in the encrypted store, three groups joined by '/' (the four slot ids, the boosters owned and
// not yet used up, the four auto-refill flags as 1 or 0), numbers within a group joined by ','.
// The record is the only lasting state: an object is built for one question or change, and every
// change writes the record at once.
template <class BoosterT>
class BoosterSlots {
public:
    static constexpr bool defaultAutoRefill = true;
    static constexpr char daoGroupSeparator = '/';

    virtual ~BoosterSlots() = default;

    // "tbs" followed by the vehicle id in decimal.
    static std::string DaoKey(int tankId);

    int tankId;
    // The vehicle's rating, built when first asked: reading the rating settles the vehicle's upgrade
    // record in the store, which a manager made only to read or clear the slots must leave alone
    // (the profile reset clears the boosters after the levels).
    const TankVR& tankVR() const;
    BoosterId slot1boosterId = BoosterId::Empty;
    BoosterId slot2boosterId = BoosterId::Empty;
    BoosterId slot3boosterId = BoosterId::Empty;
    BoosterId slot4boosterId = BoosterId::Empty;
    bool isSlot1AutoRefill = defaultAutoRefill;
    bool isSlot2AutoRefill = defaultAutoRefill;
    bool isSlot3AutoRefill = defaultAutoRefill;
    bool isSlot4AutoRefill = defaultAutoRefill;
    // Owned and not yet used up: each id at most once, never the empty booster.
    std::vector<BoosterId> purchasedList;

    // A fresh booster on every read; writing stores the booster's id in the slot.
    BoosterT Slot1Booster() const { return CreateBoosterById(slot1boosterId); }
    void Slot1Booster(const BoosterT& booster) { PutIntoSlot(slot1boosterId, booster); }
    BoosterT Slot2Booster() const { return CreateBoosterById(slot2boosterId); }
    void Slot2Booster(const BoosterT& booster) { PutIntoSlot(slot2boosterId, booster); }
    BoosterT Slot3Booster() const { return CreateBoosterById(slot3boosterId); }
    void Slot3Booster(const BoosterT& booster) { PutIntoSlot(slot3boosterId, booster); }
    BoosterT Slot4Booster() const { return CreateBoosterById(slot4boosterId); }
    void Slot4Booster(const BoosterT& booster) { PutIntoSlot(slot4boosterId, booster); }

    BoosterT CreateBoosterById(BoosterId id) const { return BoosterT::CreateBooster(id, tankId); }
    // None for a slot outside 1 to 4.
    std::optional<BoosterT> GetSlotBooster(SlotId slot) const;
    // Nothing for a slot outside 1 to 4.
    void SetBoosterToSlot(SlotId slot, const BoosterT& booster);

    // The vehicle's rating is still below the booster's unlock rating.
    bool IsLocked(const BoosterT& booster) const;
    bool IsPurchased(BoosterId id) const;
    // The player's coins cover the booster's price.
    bool IsPurchasable(const BoosterT& booster) const;
    // Skips the empty booster and ids already owned.
    void AddToPurchasedList(BoosterId id);
    // Buys the booster with coins. Only a booster not owned yet and covered by the balance is
    // charged, whoever calls: a stale button or a double tap never pays twice nor drives the
    // balance below zero. True when the booster is owned afterwards.
    bool Purchase(const BoosterT& booster);
    // Uses the booster up: out of the owned list and out of every slot holding it.
    void Consume(BoosterId id);
    // The match start: slots 1 to 4 in order are used up, and a slot with auto-refill on buys its
    // booster again when the coins cover it.
    void ConsumeAndAutoRefillAll();
    void ConsumeAndAutoRefillSlot(SlotId slot);

    // True for a slot outside 1 to 4.
    bool IsSlotAutoRefill(SlotId slot) const;
    // Nothing for a slot outside 1 to 4.
    void SetSlotAutoRefill(SlotId slot, bool on);

    // Slots 1 to 4 in order, changing the settings in place.
    TankSettings& ApplyBoosters(TankSettings& settings) const;
    // Each product in single precision, truncated toward zero; two boosters of one stat both
    // apply, each truncating.
    static void ApplyBooster(TankSettings& settings, const BoosterT& booster);

    // The record text of the present fields.
    std::string RecordText() const;

protected:
    explicit BoosterSlots(int tankId);

    void SetupByDao();
    void daoWrite();
    // The record goes into the store; the live generation also logs it.
    virtual void OnRecordWritten(const std::string& key, const std::string& record) const = 0;
    // Inside the profile change that also writes the record.
    virtual void TakeCoins(int price) = 0;
    // After the booster was paid and stored.
    virtual void OnPurchased(const BoosterT& booster) = 0;

private:
    mutable std::optional<TankVR> tankVR_;
    BoosterId* SlotField(SlotId slot);
    const BoosterId* SlotField(SlotId slot) const;
    bool* AutoRefillField(SlotId slot);
    void PutIntoSlot(BoosterId& slot, const BoosterT& booster);
};

} // namespace zv
