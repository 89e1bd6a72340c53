#pragma once

#include <string>

namespace zv {

// The lifetime statistics of one vehicle type as the profile stores them under "tstat" + id:
// first and last battle (date and time each), then battles, wins, kills and damage, joined by ','.
class TankStats {
public:
    static constexpr char separator = ',';

    explicit TankStats(int tankId);

    int Battles() const { return battles; }
    int Wins() const { return wins; }
    int Kills() const { return kills; }
    int Damage() const { return damage; }
    std::string GetDaoString() const { return daoString; }

    // Fields present are read in order; a record with fewer fields leaves the rest at 0.
    void RestoreFromDaoString(const std::string& text);

    int tankID;
    int battles = 0;
    int wins = 0;
    int kills = 0;
    int damage = 0;

private:
    std::string daoString;
};

} // namespace zv
