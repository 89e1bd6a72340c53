/*
 * Turns a point total into a level and a fill fraction by walking through level spans of 400, 500
 * and so on up to 2000, which then repeats. LevelOf and ProgressOf must keep the same limits and
 * the same boundary rule, or the level number and the bar disagree.
 */
#include "profile/UserRanking.h"

#include <algorithm>
#include <climits>

#include "profile/PropertiesManager.h"

namespace zv {

UserRanking::UserRanking() : savedBlitzes_(PropertiesManager::Blitzes()) {}

int UserRanking::NextLevelUpLimit(int levelUpBlitzes) {
    // Widened before the addition, so a limit near INT_MAX cannot overflow ahead of the clamp.
    long long next = static_cast<long long>(levelUpBlitzes) + LevelUpIncrement;
    return static_cast<int>(std::clamp<long long>(next, MinLevelUpLimit, MaxLevelUpLimit));
}

int UserRanking::Blitzes() const {
    return static_cast<int>(std::clamp<long long>(Total(), INT_MIN, INT_MAX));
}

// 400 points are still level 1, 401 are level 2, and 901 are level 3.
int UserRanking::LevelOf(long long total) {
    long long level = 1;
    long long remainder = total;
    int limit = MinLevelUpLimit;
    while (remainder > limit) {
        if (limit == MaxLevelUpLimit) {
            // Every further level takes the same span: count them at once instead of stepping
            // through a million of them for a large total.
            level += (remainder - 1) / limit;
            break;
        }
        remainder -= limit;
        ++level;
        limit = NextLevelUpLimit(limit);
    }
    return static_cast<int>(std::min<long long>(level, INT_MAX));
}

float UserRanking::ProgressOf(long long total) {
    if (total <= MinLevelUpLimit)
        return std::clamp(static_cast<float>(total) / static_cast<float>(MinLevelUpLimit), 0.0f, 1.0f);
    long long sum = MinLevelUpLimit;
    int limit = MinLevelUpLimit;
    for (;;) {
        limit = NextLevelUpLimit(limit);
        if (limit == MaxLevelUpLimit && sum + limit < total) {
            // Skip the whole levels of the constant span; what is left lies within one span.
            long long whole = (total - sum - 1) / limit;
            // With total 22401 and sum 18400, whole is 2 and sum becomes 22400, leaving 1 point of
            // 2000. The - 1 above keeps 22400 itself in the lower level, shown full.
            sum += whole * limit;
        }
        if (sum + limit >= total)
            return std::clamp(static_cast<float>(total - sum) / static_cast<float>(limit), 0.0f, 1.0f);
        sum += limit;
    }
}

int UserRanking::LevelNumber() const { return LevelOf(Total()); }

float UserRanking::NormalizedLevelValue() const { return ProgressOf(Total()); }

void UserRanking::Save() const { PropertiesManager::Blitzes(Blitzes()); }

void CurrentRankController::Setup() {
    UserRanking ranking;
    if (engine::Image* bar = RankProgress.Get()) bar->FillAmount(ranking.NormalizedLevelValue());
}

} // namespace zv
