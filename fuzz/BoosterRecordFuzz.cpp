// The booster slot record of a vehicle ("tbs" + id, stored and carried by backups as any text): any
// text reads as four slots of known boosters, an owned list without the empty booster or a repeat,
// and four flags; written back, the record reads back as the same text, and applying it to a
// vehicle's stats stays defined.
#include <algorithm>

#include "FuzzHarness.h"

#include "garage/BoosterManager.h"
#include "garage/BoosterManagerUUI.h"
#include "profile/UserSettings.h"

using namespace zv;

namespace {
constexpr int kTankId = 10105;
} // namespace

ZV_FUZZ_ENGINE_FOR_RUN()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    UserSettings::Instance().daoManager.WriteString(BoosterManagerUUI::DaoKey(kTankId), text);
    BoosterManagerUUI live(kTankId);
    for (BoosterId id : {live.slot1boosterId, live.slot2boosterId, live.slot3boosterId, live.slot4boosterId})
        fuzz::Check(static_cast<int>(id) >= 0 && static_cast<int>(id) <= BoosteruUI::MaxBoosterId,
                    "a slot holds a booster of the table", fuzz::Printable(text));
    std::vector<BoosterId> owned = live.purchasedList;
    fuzz::Check(std::find(owned.begin(), owned.end(), BoosterId::Empty) == owned.end(),
                "the owned list never holds the empty booster", fuzz::Printable(text));
    std::sort(owned.begin(), owned.end());
    fuzz::Check(std::adjacent_find(owned.begin(), owned.end()) == owned.end(), "the owned list holds each id once",
                fuzz::Printable(text));

    const std::string written = live.RecordText();
    UserSettings::Instance().daoManager.WriteString(BoosterManagerUUI::DaoKey(kTankId), written);
    const std::string again = BoosterManagerUUI(kTankId).RecordText();
    fuzz::Check(again == written, "a record read and written back reads back the same",
                fuzz::Printable(text) + " was written as " + written + ", then as " + again);

    TankSettings settings;
    settings.HP(2147483647);
    settings.ViewRange(2147483647);
    settings.ShellDamageMin(-2147483647);
    live.ApplyBoosters(settings);
    BoosterManager(kTankId).ApplyBoosters(settings);
    engineForRun->EndInput();
    return 0;
}
