#include "match_hud/StringCache.h"

namespace zv {

// The cache holds only texts the process never changes, so it outlives every engine.
StringCache& StringCache::Instance() {
    static StringCache instance;
    return instance;
}

StringCache::StringCache() {
    for (int i = 0; i < fpsCacheMax; ++i) fpsCache[static_cast<std::size_t>(i)] = FpsLabel + std::to_string(i);
    for (int i = 0; i < intCacheMax; ++i) intCache[static_cast<std::size_t>(i)] = std::to_string(i);
}

std::string StringCache::GetFPS(int fps) const {
    if (fps >= 0 && fps < fpsCacheMax) return fpsCache[static_cast<std::size_t>(fps)];
    return FpsLabel + std::to_string(fps);
}

std::string StringCache::GetInt(int value) const {
    if (value >= 0 && value < intCacheMax) return intCache[static_cast<std::size_t>(value)];
    return std::to_string(value);
}

} // namespace zv
