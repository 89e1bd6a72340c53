#pragma once

#include <string>

#include "core/ConvertUtils.h"
#include "engine/Math.h"

namespace zv {

// The battle record of one vehicle as the profile stores it under "tstat" + id: first and last
// battle (date "dd.MM.yyyy" and time "HH:mm" each), then battles, wins, kills and damage, joined
// by ','. A vehicle that never fought has the empty record: zero totals and the zero date.
class TankStats {
public:
    static constexpr char separator = ',';

    // Reads the vehicle's stored record.
    explicit TankStats(int tankId);

    // The setters add: callers pass what one match brought. Totals stay within the int range.
    int Battles() const { return battles; }
    void Battles(int add) { battles = engine::Mathf::SaturatingAdd(battles, add); }
    int Wins() const { return wins; }
    void Wins(int add) { wins = engine::Mathf::SaturatingAdd(wins, add); }
    int Kills() const { return kills; }
    void Kills(int add) { kills = engine::Mathf::SaturatingAdd(kills, add); }
    int Damage() const { return damage; }
    void Damage(int add) { damage = engine::Mathf::SaturatingAdd(damage, add); }

    DateTime FirstBattle() const { return firstBattle; }
    void FirstBattle(DateTime when) { firstBattle = when; }
    DateTime LastBattle() const { return lastBattle; }
    // The first battle ever recorded is the first battle too.
    void LastBattle(DateTime when);

    // The record text; the times keep hours and minutes only.
    std::string ToDaoString() const;
    std::string GetDaoString() const { return ToDaoString(); }
    void SaveTankStats() const;
    // Fills the fields present, in order; a bad date reads as 1 January 2000 and a bad number as 0,
    // each with the conversion's log line. Fewer than two fields leave everything as it was.
    void RestoreFromDaoString(const std::string& text);

    int tankID;
    DateTime firstBattle;
    DateTime lastBattle;
    int battles = 0;
    int wins = 0;
    int kills = 0;
    int damage = 0;
};

} // namespace zv
