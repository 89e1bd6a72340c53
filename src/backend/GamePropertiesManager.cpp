/*
 * Turns the backend's login text into integer preferences and derives from them the set of regions
 * the game may connect to. RestoreFromString splits the text, writes the accepted pairs through
 * DaoManager, then has SetOverrideBestCloudServer read the region keys back from storage, so the
 * writes must come first. The text, the region set and the measured best region live in one
 * file-wide state, which an engine reset puts back to its defaults.
 */
#include "backend/GamePropertiesManager.h"

#include <utility>
#include <vector>

#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
struct State {
    std::string lastJson;
    int enabledRegions = GamePropertiesManager::RegionEurope;
    std::string cachedBestRegion;
};
State state;
// The comma operator runs AddResetHook while the file's statics are initialised and gives the
// constant its value. After a reset lastJson is empty, so RestorePrevious has no pairs left to
// apply.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// The order the region keys are applied in.
const std::pair<const char*, int> kRegionKeys[] = {
    {"photonAsia", GamePropertiesManager::RegionAsia},   {"photonAUS", GamePropertiesManager::RegionAustralia},
    {"photonJapan", GamePropertiesManager::RegionJapan}, {"photonUS", GamePropertiesManager::RegionUnitedStates},
    {"photonEU", GamePropertiesManager::RegionEurope},   {"photonIN", GamePropertiesManager::RegionIndia},
    {"photonKR", GamePropertiesManager::RegionKorea},
};

// Names in ascending bit order, as the set is written out.
const std::pair<int, const char*> kRegionNames[] = {
    {GamePropertiesManager::RegionEurope, "eu"},   {GamePropertiesManager::RegionUnitedStates, "us"},
    {GamePropertiesManager::RegionAsia, "asia"},   {GamePropertiesManager::RegionJapan, "jp"},
    {GamePropertiesManager::RegionAustralia, "au"}, {GamePropertiesManager::RegionKorea, "kr"},
    {GamePropertiesManager::RegionIndia, "in"},
};

// Empty pieces are kept so that callers can judge a pair by its piece count: "a:" gives "a" and
// "", while "" gives one empty piece.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

void LogRegions() { HVDebug::Log("Cloud Region Flag = " + GamePropertiesManager::RegionsText(state.enabledRegions)); }
} // namespace

void GamePropertiesManager::RestoreFromString(const std::string& text) {
    state.lastJson = StringUtils::Trim(text);
    std::vector<std::string> pieces = SplitKeepingEmpty(state.lastJson, '&');
    if (pieces.empty()) {
        HVDebug::LogError("GameProperties lenght is 0");
        return;
    }
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts = SplitKeepingEmpty(piece, ':');
        // A pair needs exactly one colon: "a" gives one part and "a:b:c" three, and both are
        // logged and skipped while the remaining pairs still apply. A trailing "&" leaves an empty
        // last piece that ends here too.
        if (parts.size() != 2) {
            HVDebug::LogError("Incorrect GameProperties:" + piece);
            continue;
        }
        // The backend switches features, never the player's own profile (nick, password, coins).
        if (UserSettings::IsProfileKey(parts[0])) {
            HVDebug::LogError("GameProperties may not overwrite profile key:" + parts[0]);
            continue;
        }
        DaoManager::WriteInt(parts[0], ConvertUtils::StringToInt(parts[1]));
    }
    SetOverrideBestCloudServer();
}

void GamePropertiesManager::RestorePrevious() { RestoreFromString(state.lastJson); }

void GamePropertiesManager::SetOverrideBestCloudServer() {
    state.enabledRegions = RegionNoneChosen;
    LogRegions();
    // The next connection measures the regions again.
    state.cachedBestRegion.clear();
    for (auto& [key, bit] : kRegionKeys) {
        if (DaoManager::ReadInt(key, 0) != 1) continue;
        // The marker -1 has every bit set, so OR-ing into it would stay -1; the first region
        // replaces it instead. With photonUS and photonEU at 1 the set goes from -1 to 2 to 3.
        state.enabledRegions = state.enabledRegions == RegionNoneChosen ? bit : (state.enabledRegions | bit);
        LogRegions();
    }
    if (state.enabledRegions == RegionNoneChosen) {
        state.enabledRegions = RegionEurope;
        LogRegions();
    }
}

std::string GamePropertiesManager::lastJson() { return state.lastJson; }
int GamePropertiesManager::EnabledRegions() { return state.enabledRegions; }

std::string GamePropertiesManager::RegionsText(int regions) {
    std::string text;
    int named = 0;
    for (auto& [bit, name] : kRegionNames) {
        if ((regions & bit) == 0) continue;
        named |= bit;
        if (!text.empty()) text += ", ";
        text += name;
    }
    // A set with bits no region has (the marker among them) is written as its number.
    if (named != regions || regions == 0) return std::to_string(regions);
    return text;
}

std::string GamePropertiesManager::CachedBestRegion() { return state.cachedBestRegion; }
void GamePropertiesManager::CachedBestRegion(const std::string& regionCode) { state.cachedBestRegion = regionCode; }

} // namespace zv
