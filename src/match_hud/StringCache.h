#pragma once

#include <array>
#include <string>

namespace zv {

// Frame-rate texts built once, so the HUD's label builds no new text for the usual rates.
class StringCache {
public:
    static inline const std::string FpsLabel = "FPS ";
    static constexpr int fpsCacheMax = 70;
    static constexpr int intCacheMax = 1;

    static StringCache& Instance();
    // The cached text for 0 to 69; any other value gets its text built anew.
    std::string GetFPS(int fps) const;
    std::string GetInt(int value) const;

    StringCache();
    std::array<std::string, fpsCacheMax> fpsCache;
    std::array<std::string, intCacheMax> intCache;
};

} // namespace zv
