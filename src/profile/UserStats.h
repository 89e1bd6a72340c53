#pragma once

#include <string>

#include "core/ConvertUtils.h"
#include "engine/Math.h"

namespace zv {

// The player's lifetime totals, kept as one comma text under the profile key "stat". The count
// properties add on a write: writing 1 to Battles counts one more battle.
class UserStats {
public:
    static constexpr char separator = ',';

    // Made on first use from the stored text of that moment.
    static UserStats& Instance();
    // Loads the shared record again from the stored text (after a profile restore replaced it),
    // so the next save does not write the old totals over the restored ones.
    static void Reload();

    UserStats();

    void RestoreFromDaoString(const std::string& daoString);
    std::string ToDaoString() const;
    void SaveUserStats() const;

    int Battles() const { return battles; }
    void Battles(int value) { battles = engine::Mathf::SaturatingAdd(battles, value); }
    int Wins() const { return wins; }
    void Wins(int value) { wins = engine::Mathf::SaturatingAdd(wins, value); }
    int Kills() const { return kills; }
    void Kills(int value) { kills = engine::Mathf::SaturatingAdd(kills, value); }
    int Damage() const { return damage; }
    void Damage(int value) { damage = engine::Mathf::SaturatingAdd(damage, value); }
    int CapturedPoints() const { return captured_points; }
    void CapturedPoints(int value) { captured_points = engine::Mathf::SaturatingAdd(captured_points, value); }
    int DecapturedPoints() const { return decaptured_points; }
    void DecapturedPoints(int value) { decaptured_points = engine::Mathf::SaturatingAdd(decaptured_points, value); }

    DateTime LastBattle() const { return lastBattle; }
    // The first battle follows the first last-battle ever written.
    void LastBattle(DateTime value);
    DateTime FirstBattle() const { return firstBattle; }
    void FirstBattle(DateTime value) { firstBattle = value; }

    DateTime firstBattle;
    DateTime lastBattle;
    int battles = 0;
    int wins = 0;
    int kills = 0;
    int damage = 0;
    int captured_points = 0;
    int decaptured_points = 0;
};

} // namespace zv
