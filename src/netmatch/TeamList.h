#pragma once

#include <string>
#include <vector>

namespace zv {

// A premade team: the players of one platoon, or of one clan in a brigade war. Lives only while a
// starting list is made.
class Team {
public:
    Team(int teamId, const std::string& name, int strength);
    // Keeps the names in ascending text order, which is ascending strength.
    void AddPlayer(const std::string& name, int strength);
    const std::vector<std::string>& GetPlayersNetNameTeam() const { return playersNetName; }
    int TeamId() const { return teamId; }
    void TeamId(int value) { teamId = value; }
    long long Strength() const { return strength; }
    void Strength(long long value) { strength = value; }
    int PlayerInTeam() const { return playerInTeam; }
    void PlayerInTeam(int value) { playerInTeam = value; }

    std::vector<std::string> playersNetName;
    int playerInTeam = 0;
    // Summed in 64 bits: eleven peers' strengths may each be near the 32-bit limit.
    long long strength = 0;
    int teamId = 0;
};

// Weakest first; equal strengths compare equal.
struct TeamStrenghtComparer {
    bool operator()(const Team& a, const Team& b) const { return a.strength < b.strength; }
};

class TeamList {
public:
    void AddPlayer(const std::string& name, int teamId, int strength);
    void SortByStrenght();
    const std::vector<Team>& GetTeamList() const { return teamList; }
    int Lenght() const { return static_cast<int>(teamList.size()); }
    bool IsTeamInList(int teamId) const;
    void AddStrenghtToTeam(int teamId, int strength, int players);

    std::vector<Team> teamList;
};

} // namespace zv
