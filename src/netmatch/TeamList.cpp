/*
 * Groups players into teams by team id while summing strength and head count, so that the teams
 * can then be ordered weakest first. Lookups scan the list from the front.
 */
#include "netmatch/TeamList.h"

#include <algorithm>

namespace zv {

Team::Team(int teamId_, const std::string& name, int strength_)
    : playersNetName{name}, playerInTeam(1), strength(strength_), teamId(teamId_) {}

void Team::AddPlayer(const std::string& name, int strength_) {
    playersNetName.push_back(name);
    std::sort(playersNetName.begin(), playersNetName.end());
    strength += strength_;
    ++playerInTeam;
}

void TeamList::AddPlayer(const std::string& name, int teamId, int strength) {
    for (Team& team : teamList)
        if (team.teamId == teamId) {
            team.AddPlayer(name, strength);
            return;
        }
    // The first player of an id founds its team with a count of 1: strengths 100 and 250 added
    // under id 7 leave one entry with strength 350 and count 2.
    teamList.emplace_back(teamId, name, strength);
}

// Stable, so teams of equal strength keep the order in which they were first seen.
void TeamList::SortByStrenght() { std::stable_sort(teamList.begin(), teamList.end(), TeamStrenghtComparer{}); }

bool TeamList::IsTeamInList(int teamId) const {
    return std::any_of(teamList.begin(), teamList.end(), [&](const Team& t) { return t.teamId == teamId; });
}

// Raises the totals without storing names, so playerInTeam can exceed the size of playersNetName.
// An id that is not in the list is ignored.
void TeamList::AddStrenghtToTeam(int teamId, int strength, int players) {
    for (Team& team : teamList)
        if (team.teamId == teamId) {
            team.strength += strength;
            team.playerInTeam += players;
            return;
        }
}

} // namespace zv
