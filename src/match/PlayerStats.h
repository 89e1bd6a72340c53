#pragma once

namespace zv {

// One player's record of one match. The reward formulas arrive with the match results; until then
// the match end hands the rewards in as they were worked out.
class PlayerStats {
public:
    PlayerStats() = default;
    PlayerStats(int xp, int totalCoins) : xp_(xp), totalCoins_(totalCoins) {}

    // Experience earned in the match.
    int XP() const { return xp_; }
    // Match coins plus the capture and tier bonuses.
    int TotalCoins() const { return totalCoins_; }

private:
    int xp_ = 0;
    int totalCoins_ = 0;
};

} // namespace zv
