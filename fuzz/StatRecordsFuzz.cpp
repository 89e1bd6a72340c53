// The lifetime statistics records the profile stores ("stat" for the player, "tstat" + id for each
// vehicle; a backup from the backend carries them as any text): any text reads as a record, and the
// player's record, written back, reads back as the same text.
#include "FuzzHarness.h"

#include "garage/TankStats.h"
#include "profile/UserStats.h"

using namespace zv;

ZV_FUZZ_ENGINE_FOR_RUN()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    TankStats(10101).RestoreFromDaoString(text);

    UserStats first;
    first.RestoreFromDaoString(text);
    std::string written = first.ToDaoString();
    UserStats again;
    again.RestoreFromDaoString(written);
    fuzz::Check(again.ToDaoString() == written, "a player's record read and written back reads back the same",
                fuzz::Printable(text) + " was written as " + written + ", then as " + again.ToDaoString());
    engineForRun->EndInput();
    return 0;
}
