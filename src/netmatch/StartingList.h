#pragma once

#include <string>
#include <vector>

namespace zv {

// The match's starting list: every player's packed name in list order. A player's id is its
// 1-based place; outside brigade wars odd ids are side A, in a brigade war side id 1 is.
class StartingList {
public:
    StartingList() = default;
    StartingList(std::string netPlayerName, std::vector<std::string> playerList);

    std::string Serialize() const;
    static StartingList DeSerialize(const std::string& netPlayerName, const std::string& serialized);

    std::vector<std::string> GetTeamAPlayers() const;
    std::vector<std::string> GetTeamBPlayers() const;
    bool IsPlayerInTeamA(int playerId) const;

    std::vector<std::string> startingList;
    std::string NetPlayerName;

private:
    std::vector<std::string> Side(bool teamA) const;
};

} // namespace zv
