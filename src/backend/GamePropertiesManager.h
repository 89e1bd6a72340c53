#pragma once

#include <string>

namespace zv {

// Integer switches and numbers the backend sends at login, kept as plain integer preferences under
// the backend's keys; seven of them choose the real-time service regions the game may play in.
class GamePropertiesManager {
public:
    // Region bits of the real-time service.
    static constexpr int RegionEurope = 1;
    static constexpr int RegionUnitedStates = 2;
    static constexpr int RegionAsia = 4;
    static constexpr int RegionJapan = 8;
    static constexpr int RegionAustralia = 16;
    static constexpr int RegionKorea = 256;
    static constexpr int RegionIndia = 512;
    // The enabled set before any region was chosen.
    static constexpr int RegionNoneChosen = -1;

    // Applies a text of "key:value" pairs joined by "&".
    static void RestoreFromString(const std::string& text);
    // Applies the last text again, after a change of user wiped the preferences.
    static void RestorePrevious();
    // Rebuilds the enabled regions from the stored region keys; Europe when none is set to 1.
    static void SetOverrideBestCloudServer();

    static std::string lastJson();
    // The regions the real-time client may connect to, as a bit set of the values above.
    static int EnabledRegions();
    // "eu, us" style text of a region set; the marker reads as "-1".
    static std::string RegionsText(int regions);
    // The best region found by the last ping measurement; "" until measured again.
    static std::string CachedBestRegion();
    static void CachedBestRegion(const std::string& regionCode);
};

} // namespace zv
