#pragma once

#include <array>
#include <string>

#include "garage/BoosteruUI.h"
#include "vehicles/TankSettings.h"

namespace zv {

// The booster slots of one vehicle type as stored: the "tbs" record, three groups joined by '/'
// (the four slot ids, the boosters owned, the four auto-refill flags), numbers joined by ','.
// Buying, using up and applying boosters come with the garage's boosters; here are the slots.
class BoosterManagerUUI {
public:
    static constexpr char daoGroupSeparator = '/';

    explicit BoosterManagerUUI(int tankId);
    // The store key of a vehicle type's booster slots: "tbs" followed by the id.
    static std::string DaoKey(int tankId);

    BoosteruUI Slot1Booster() const { return SlotBooster(0); }
    BoosteruUI Slot2Booster() const { return SlotBooster(1); }
    BoosteruUI Slot3Booster() const { return SlotBooster(2); }
    BoosteruUI Slot4Booster() const { return SlotBooster(3); }
    // False when a stored record is there but its slot group is not four whole numbers: an old
    // version's record. The slots then read as empty.
    bool IsRecordReadable() const { return recordReadable; }

    int tankId;
    std::array<int, 4> slotBoosterIds{};

    // Applying and using up the boosters come with the garage's boosters; the match start and the
    // spawn already call them, counted so that the calls are visible.
    void ApplyBoosters(TankSettings& settings) const;
    void ConsumeAndAutoRefillAll();
    static int AppliedCount();
    static int ConsumedCount();

private:
    BoosteruUI SlotBooster(std::size_t slot) const { return BoosteruUI::CreateBooster(slotBoosterIds[slot], tankId); }
    void SetupByDao();
    bool recordReadable = true;
};

} // namespace zv
