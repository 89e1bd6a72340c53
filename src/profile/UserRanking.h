#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The player's rank worked out from the ranking points ("blitzes"). Only the point total is
// stored; the level and the bar's fill within it follow from the growing limits.
class UserRanking {
public:
    static constexpr int MinLevelUpLimit = 400;
    static constexpr int LevelUpIncrement = 100;
    static constexpr int MaxLevelUpLimit = 2000;

    // Reads the saved points once; later saves by other objects are not seen by this one.
    UserRanking();

    static int LevelUpBonusCoins() { return 6000; }
    static int NextLevelUpLimit(int levelUpBlitzes);

    int Blitzes() const;
    int NewBlitzes() const { return newBlitzes_; }
    void NewBlitzes(int value) { newBlitzes_ = value; }

    int LevelNumber() const;
    // 0..1 within the current level; a total on a boundary shows the lower level full.
    float NormalizedLevelValue() const;
    // Writes saved + new points; neither field changes, so saving twice writes the same total.
    void Save() const;

    // The level and progress of any total, for the panels that show a total not yet saved.
    static int LevelOf(long long total);
    static float ProgressOf(long long total);

private:
    int savedBlitzes_ = 0;
    int newBlitzes_ = 0;
    long long Total() const { return static_cast<long long>(savedBlitzes_) + newBlitzes_; }
};

// The statistics panel's rank bar, filled from the saved points only.
class CurrentRankController : public engine::Component {
public:
    engine::Ref<engine::Image> RankProgress;

    void Setup();
};

} // namespace zv
