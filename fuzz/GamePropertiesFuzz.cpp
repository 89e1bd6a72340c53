// The game-properties text the backend sends at login ("key:value" pairs joined by "&"): any text
// stores plain integers under the keys it names, never touches the player's profile, and leaves a
// set of regions the client can connect to.
#include "FuzzHarness.h"

#include "backend/GamePropertiesManager.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"

using namespace zv;
using platform::Preferences;

namespace {
// A profile as a signed-in player has it: password, coins and experience in the encrypted store, the nick plain.
const std::pair<const char*, const char*> kProfile[] = {{"psw", "secret-pass"}, {"unsi", "4000"}, {"uesa", "1250"}};
const std::pair<const char*, const char*> kPlainProfile[] = {{"pnkn", "Rex"}, {"mail", "rex@example.invalid"}};

constexpr int kAllRegions = GamePropertiesManager::RegionEurope | GamePropertiesManager::RegionUnitedStates |
                            GamePropertiesManager::RegionAsia | GamePropertiesManager::RegionJapan |
                            GamePropertiesManager::RegionAustralia | GamePropertiesManager::RegionKorea |
                            GamePropertiesManager::RegionIndia;
} // namespace

ZV_FUZZ_ENGINE_FOR_RUN()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    DaoManagerEncrypted store;
    for (auto& [key, value] : kProfile) store.WriteString(key, value);
    for (auto& [key, value] : kPlainProfile) Preferences::SetString(key, value);

    GamePropertiesManager::RestoreFromString(text);

    std::string shown = fuzz::Printable(text);
    for (auto& [key, value] : kProfile)
        fuzz::Check(store.ReadString(key, "") == value, std::string("game properties leave the profile key ") + key,
                    shown);
    for (auto& [key, value] : kPlainProfile)
        fuzz::Check(Preferences::GetString(key, "") == value,
                    std::string("game properties leave the profile key ") + key, shown);
    int regions = GamePropertiesManager::EnabledRegions();
    fuzz::Check(regions > 0 && (regions & ~kAllRegions) == 0, "the enabled regions are a set of known regions",
                shown + " gave " + std::to_string(regions));
    engineForRun->EndInput();
    return 0;
}
