/*
 * Checks frame-rate texts inside and outside the cached range, and the plain decimal texts of
 * integers.
 */
#include "match_hud/StringCache.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(StringCacheTest, FrameRateTextsAreCachedFromZeroToSixtyNineAndBuiltOtherwise) {
    const StringCache& cache = StringCache::Instance();
    struct Case { int fps; const char* text; bool cached; };
    for (Case c : {Case{0, "FPS 0", true}, Case{69, "FPS 69", true}, Case{70, "FPS 70", false}, Case{-1, "FPS -1", false}}) {
        EXPECT_EQ(cache.GetFPS(c.fps), c.text);
        // Only 0 to 69 may index fpsCache: -1 cast to std::size_t would be a huge index.
        if (c.cached) {
            EXPECT_EQ(cache.fpsCache[static_cast<std::size_t>(c.fps)], c.text);
        }
    }
    EXPECT_EQ(cache.GetInt(0), "0");
    EXPECT_EQ(cache.GetInt(12), "12");
}

} // namespace
} // namespace zv
