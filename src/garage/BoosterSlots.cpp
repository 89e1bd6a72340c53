/*
 * Keeps one vehicle's four booster slots, owned list and auto-refill flags, and mirrors them in a
 * text record of the profile store. The constructor loads the record, and each change made through
 * a setter, a purchase or a use writes it back whole. Purchase and Consume carry the economy: a
 * booster is paid for once, stays owned until it is used, and may be bought again by auto-refill.
 * ApplyBoosters only reads the slots and changes the stats passed in. The subclasses supply the
 * coin, report and log hooks.
 */
#include "garage/BoosterSlots.h"

#include <algorithm>
#include <array>

#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "engine/Log.h"
#include "core/StringUtils.h"
#include "engine/Math.h"
#include "garage/Booster.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
// Stored ids pass through here, so a damaged record gives an error line and not an id that no
// table entry covers.
bool IsInTable(BoosterId id) {
    const int value = static_cast<int>(id);
    if (value >= 0 && value <= BoosteruUI::MaxBoosterId) return true;
    engine::Log::Error("Missing creator for BoosterId: " + std::to_string(value));
    return false;
}

// A stored number as a booster id; one outside the table is the empty booster.
BoosterId ReadId(const std::string& text) {
    const auto id = static_cast<BoosterId>(ConvertUtils::StringToInt(text));
    return IsInTable(id) ? id : BoosterId::Empty;
}

// The fraction is cut off, not rounded: 55 times 1.1 is 60.5 and gives 60.
int Multiplied(int value, float factor) {
    return engine::Mathf::TruncateToInt(static_cast<float>(static_cast<float>(value) * factor));
}
} // namespace

// The fields are a copy of the record as it stood at construction; a second object for the same
// vehicle will not follow later changes made through this one.
template <class BoosterT>
BoosterSlots<BoosterT>::BoosterSlots(int id) : tankId(id) {
    SetupByDao();
}

// The rating object is built on first use and then kept, so reading or writing slots alone never
// needs it.
template <class BoosterT>
const TankVR& BoosterSlots<BoosterT>::tankVR() const {
    if (!tankVR_) tankVR_.emplace(tankId);
    return *tankVR_;
}

template <class BoosterT>
std::string BoosterSlots<BoosterT>::DaoKey(int id) {
    return UserSettings::TankBoostersKeyPrefix + std::to_string(id);
}

// The record has three groups: slot ids, owned ids and flags. With groups 1,0,6,0 and 1,6 and
// 1,0,0,0, slot 1 holds AmmoAP, slot 3 holds Armor1, both are owned, and only slot 1 refills
// itself.
template <class BoosterT>
void BoosterSlots<BoosterT>::SetupByDao() {
    const std::string record =
        StringUtils::TrimBackslashes(UserSettings::Instance().daoManager.ReadString(DaoKey(tankId), ""));
    std::vector<std::string> groups = StringUtils::Split(record, daoGroupSeparator);
    // An empty or short record is padded to three groups, so the indexing below stays in range.
    groups.resize(std::max<std::size_t>(groups.size(), 3));

    const std::vector<std::string> slots = StringUtils::Split(groups[0], ',');
    BoosterId* slotFields[] = {&slot1boosterId, &slot2boosterId, &slot3boosterId, &slot4boosterId};
    for (std::size_t i = 0; i < 4; ++i) *slotFields[i] = i < slots.size() ? ReadId(slots[i]) : BoosterId::Empty;

    // The list is cleared first because a failed purchase reloads into an object already in use.
    // Empty and repeated ids are dropped while adding.
    purchasedList.clear();
    for (const std::string& number : StringUtils::Split(groups[1], ',')) AddToPurchasedList(ReadId(number));

    // A vehicle without a record has every flag off: auto-refill never spends coins unasked.
    const std::vector<std::string> flags = StringUtils::Split(groups[2], ',');
    bool* flagFields[] = {&isSlot1AutoRefill, &isSlot2AutoRefill, &isSlot3AutoRefill, &isSlot4AutoRefill};
    for (std::size_t i = 0; i < 4; ++i)
        *flagFields[i] = i < flags.size() && ConvertUtils::StringToInt(flags[i]) != 0;
}

// The layout must stay the one SetupByDao reads. With nothing owned, the middle group is simply
// empty.
template <class BoosterT>
std::string BoosterSlots<BoosterT>::RecordText() const {
    auto number = [](BoosterId id) { return std::to_string(static_cast<int>(id)); };
    std::string text = number(slot1boosterId) + "," + number(slot2boosterId) + "," + number(slot3boosterId) + "," +
                       number(slot4boosterId) + daoGroupSeparator;
    for (std::size_t i = 0; i < purchasedList.size(); ++i) text += (i ? "," : "") + number(purchasedList[i]);
    text += daoGroupSeparator;
    for (bool flag : {isSlot1AutoRefill, isSlot2AutoRefill, isSlot3AutoRefill, isSlot4AutoRefill})
        text += flag ? "1," : "0,";
    // The flag loop leaves a comma after the last flag.
    text.pop_back();
    return text;
}

template <class BoosterT>
void BoosterSlots<BoosterT>::daoWrite() {
    const std::string key = DaoKey(tankId);
    const std::string record = RecordText();
    OnRecordWritten(key, record);
    UserSettings::Instance().daoManager.WriteString(key, record);
}

// The cast is sound because this overload runs only on a non-const object.
template <class BoosterT>
BoosterId* BoosterSlots<BoosterT>::SlotField(SlotId slot) {
    return const_cast<BoosterId*>(std::as_const(*this).SlotField(slot));
}

template <class BoosterT>
const BoosterId* BoosterSlots<BoosterT>::SlotField(SlotId slot) const {
    switch (slot) {
    case SlotId::slot01: return &slot1boosterId;
    case SlotId::slot02: return &slot2boosterId;
    case SlotId::slot03: return &slot3boosterId;
    case SlotId::slot04: return &slot4boosterId;
    }
    // A value outside the four slots gives null, which the callers turn into no booster or no
    // change.
    return nullptr;
}

template <class BoosterT>
bool* BoosterSlots<BoosterT>::AutoRefillField(SlotId slot) {
    switch (slot) {
    case SlotId::slot01: return &isSlot1AutoRefill;
    case SlotId::slot02: return &isSlot2AutoRefill;
    case SlotId::slot03: return &isSlot3AutoRefill;
    case SlotId::slot04: return &isSlot4AutoRefill;
    }
    return nullptr;
}

template <class BoosterT>
void BoosterSlots<BoosterT>::PutIntoSlot(BoosterId& slot, const BoosterT& booster) {
    slot = booster.Id();
    daoWrite();
}

// An empty slot gives the Empty booster; nullopt means there is no such slot.
template <class BoosterT>
std::optional<BoosterT> BoosterSlots<BoosterT>::GetSlotBooster(SlotId slot) const {
    const BoosterId* field = SlotField(slot);
    if (!field) return std::nullopt;
    return CreateBoosterById(*field);
}

template <class BoosterT>
void BoosterSlots<BoosterT>::SetBoosterToSlot(SlotId slot, const BoosterT& booster) {
    if (BoosterId* field = SlotField(slot)) PutIntoSlot(*field, booster);
}

// A rating equal to the lock rating already unlocks the booster.
template <class BoosterT>
bool BoosterSlots<BoosterT>::IsLocked(const BoosterT& booster) const {
    return tankVR().CurrentVR() < tankVR().GetBoosterLockVR(booster);
}

template <class BoosterT>
bool BoosterSlots<BoosterT>::IsPurchased(BoosterId id) const {
    return std::find(purchasedList.begin(), purchasedList.end(), id) != purchasedList.end();
}

template <class BoosterT>
bool BoosterSlots<BoosterT>::IsPurchasable(const BoosterT& booster) const {
    return UserManager::Coins() >= booster.Price();
}

// Keeps the owned list free of Empty, unknown ids and duplicates.
template <class BoosterT>
void BoosterSlots<BoosterT>::AddToPurchasedList(BoosterId id) {
    if (id == BoosterId::Empty || !IsInTable(id) || IsPurchased(id)) return;
    purchasedList.push_back(id);
}

// True means the booster is owned afterwards, so one already owned succeeds without a charge. The
// lock is not tested here; callers that care must ask IsLocked first.
template <class BoosterT>
bool BoosterSlots<BoosterT>::Purchase(const BoosterT& booster) {
    if (booster.IsEmpty()) return false;
    if (IsPurchased(booster.Id())) return true;
    if (!IsPurchasable(booster)) {
        HVDebug::LogWarning("Booster purchase refused, coins short of the price", booster.Price());
        return false;
    }
    // The owned booster and the coins paid for it are kept together or not at all.
    const bool stored = UserSettings::ChangeProfile([&] {
        AddToPurchasedList(booster.Id());
        daoWrite();
        TakeCoins(booster.Price());
    });
    // The fields already hold the new booster at this point, so they are read back from the store
    // to match what was kept.
    if (!stored) {
        SetupByDao();
        return false;
    }
    // The backup and the report follow only a purchase that was stored.
    OnPurchased(booster);
    return true;
}

// One use spends the booster everywhere: it leaves the owned list and every slot that holds it.
template <class BoosterT>
void BoosterSlots<BoosterT>::Consume(BoosterId id) {
    if (id == BoosterId::Empty) return;
    purchasedList.erase(std::remove(purchasedList.begin(), purchasedList.end(), id), purchasedList.end());
    for (BoosterId* slot : {&slot1boosterId, &slot2boosterId, &slot3boosterId, &slot4boosterId})
        if (*slot == id) *slot = BoosterId::Empty;
    daoWrite();
}

// With AmmoAP in slots 1 and 2, handling slot 1 empties both; slot 2 is then found empty and
// skipped, so only slot 1 can be refilled.
template <class BoosterT>
void BoosterSlots<BoosterT>::ConsumeAndAutoRefillAll() {
    for (SlotId slot : {SlotId::slot01, SlotId::slot02, SlotId::slot03, SlotId::slot04}) ConsumeAndAutoRefillSlot(slot);
}

template <class BoosterT>
void BoosterSlots<BoosterT>::ConsumeAndAutoRefillSlot(SlotId slot) {
    // The booster is copied before Consume, which empties the slot it came from.
    const std::optional<BoosterT> booster = GetSlotBooster(slot);
    if (!booster || booster->IsEmpty()) return;
    Consume(booster->Id());
    // If the coins fall short, the slot simply stays empty.
    if (IsSlotAutoRefill(slot) && Purchase(*booster)) SetBoosterToSlot(slot, *booster);
}

template <class BoosterT>
bool BoosterSlots<BoosterT>::IsSlotAutoRefill(SlotId slot) const {
    switch (slot) {
    case SlotId::slot01: return isSlot1AutoRefill;
    case SlotId::slot02: return isSlot2AutoRefill;
    case SlotId::slot03: return isSlot3AutoRefill;
    case SlotId::slot04: return isSlot4AutoRefill;
    }
    return true;
}

template <class BoosterT>
void BoosterSlots<BoosterT>::SetSlotAutoRefill(SlotId slot, bool on) {
    bool* field = AutoRefillField(slot);
    if (!field) return;
    *field = on;
    daoWrite();
}

// Effects stack in slot order, with a truncation after each: factors of 1.05 and 1.1 take 1000 HP
// to 1050 and then 1155. The passed settings are changed in place, so a second call would apply
// the boosters again.
template <class BoosterT>
TankSettings& BoosterSlots<BoosterT>::ApplyBoosters(TankSettings& settings) const {
    for (const BoosterT& booster : {Slot1Booster(), Slot2Booster(), Slot3Booster(), Slot4Booster()})
        ApplyBooster(settings, booster);
    return settings;
}

template <class BoosterT>
void BoosterSlots<BoosterT>::ApplyBooster(TankSettings& settings, const BoosterT& booster) {
    if (booster.IsEmpty()) return;
    // A factor of 0 means no effect; without these tests it would multiply the stat down to 0.
    if (booster.ShellDamageFactor() > 0) {
        settings.ShellDamageMin(Multiplied(settings.ShellDamageMin(), booster.ShellDamageFactor()));
        settings.ShellDamageMax(Multiplied(settings.ShellDamageMax(), booster.ShellDamageFactor()));
    }
    if (booster.ArmorFactor() > 0) settings.HP(Multiplied(settings.HP(), booster.ArmorFactor()));
    if (booster.SpeedFactor() > 0) {
        settings.MaxSpeed(Multiplied(settings.MaxSpeed(), booster.SpeedFactor()));
        settings.MaxReverseSpeed(Multiplied(settings.MaxReverseSpeed(), booster.SpeedFactor()));
    }
    // The first generation has no view-range addend.
    if constexpr (requires { booster.ViewRangeFactor(); }) {
        if (booster.ViewRangeFactor() > 0)
            settings.ViewRange(engine::Mathf::TruncateToInt(static_cast<double>(settings.ViewRange()) +
                                                            booster.ViewRangeFactor()));
    }
    // This replaces the value and does not scale it, so with two such boosters the later slot
    // wins.
    if (booster.SniperFieldOfView() > 0) settings.SniperFieldOfView(booster.SniperFieldOfView());
}

// The member bodies live in this source file, so a further booster type needs its own line here or
// it will not link.
template class BoosterSlots<BoosteruUI>;
template class BoosterSlots<Booster>;

} // namespace zv
