/*
 * Holds the player's totals as one shared record, parsed from the stored text on first use and
 * written back by SaveUserStats. Parsing and writing rely on the same field order, two dates with
 * times and then six counts, so both must change together.
 */
#include "profile/UserStats.h"

#include <memory>
#include <vector>

#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<UserStats> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

} // namespace

UserStats& UserStats::Instance() {
    if (!state.instance) state.instance = std::make_unique<UserStats>();
    return *state.instance;
}

void UserStats::Reload() {
    // Assigning in place keeps references from Instance valid; with no record yet, the first use
    // loads the current text anyway.
    if (state.instance) *state.instance = UserStats();
}

UserStats::UserStats() { RestoreFromDaoString(PropertiesManager::UserStat()); }

void UserStats::RestoreFromDaoString(const std::string& daoString) {
    std::vector<std::string> p = StringUtils::Split(daoString, UserStats::separator);
    if (p.size() < 2) return;
    firstBattle = ConvertUtils::StrDateAndTimeToDateTime(p[0], p[1]);
    if (p.size() < 4) return;
    lastBattle = ConvertUtils::StrDateAndTimeToDateTime(p[2], p[3]);
    int* counts[] = {&battles, &wins, &kills, &damage, &captured_points, &decaptured_points};
    // A shorter text fills only what it has: seven parts set battles, wins and kills and leave the
    // other three counts untouched.
    for (std::size_t i = 0; i < 6 && 4 + i < p.size(); ++i) *counts[i] = ConvertUtils::StringToInt(p[4 + i]);
}

std::string UserStats::ToDaoString() const {
    const std::string s(1, separator);
    return ConvertUtils::ToStringDate(firstBattle) + s + ConvertUtils::ToStringTime(firstBattle) + s +
           ConvertUtils::ToStringDate(lastBattle) + s + ConvertUtils::ToStringTime(lastBattle) + s +
           std::to_string(battles) + s + std::to_string(wins) + s + std::to_string(kills) + s +
           std::to_string(damage) + s + std::to_string(captured_points) + s + std::to_string(decaptured_points);
}

void UserStats::SaveUserStats() const { PropertiesManager::UserStat(ToDaoString()); }

void UserStats::LastBattle(DateTime value) {
    lastBattle = value;
    // A default DateTime means no first battle is recorded yet.
    if (firstBattle == DateTime{}) firstBattle = value;
}

} // namespace zv
