#pragma once

#include <string>
#include <vector>

namespace zv {

// The match's starting list: every player's packed name in list order, the room's "sl" joined by
// line feeds. A player's id is its 1-based place, 0 for nobody. Outside brigade wars odd ids are
// side A and the place in the side is (id + 1) / 2; in a brigade war the name's side id 1 is side A.
class StartingList {
public:
    StartingList() = default;
    StartingList(std::string netPlayerName, std::vector<std::string> playerList);

    std::string Serialize() const;
    static StartingList DeSerialize(const std::string& netPlayerName, const std::string& serialized);

    // 0, with an error line, when the name is not on the list.
    int GetPlayerId(const std::string& name) const;
    int GetPlayerId() const { return GetPlayerId(NetPlayerName); }
    bool IsMyPlayerOnList() const { return GetPlayerId() > 0; }
    bool IsPlayerOnList(const std::string& name) const { return GetPlayerId(name) > 0; }
    static int GetPlayerIdByIndex(int index) { return index + 1; }
    int GetTeamID(const std::string& name) const;
    int GetTeamID(int playerId) const;
    bool IsPlayerInTeamA(int playerId) const;
    bool IsPlayerInTeamA() const;
    bool IsPlayerInTeamA(const std::string& name) const;
    std::vector<std::string> GetTeamAPlayers() const;
    std::vector<std::string> GetTeamBPlayers() const;
    // In a brigade war the place of this client's own entry, whatever id is passed.
    int GetPlayerOrderInTeam(int playerId) const;
    int GetPlayerOrderInTeam() const { return GetPlayerOrderInTeam(GetPlayerId()); }
    int GetOrderByBrigadeTeam(int playerId) const;

    std::vector<std::string> startingList;
    std::string NetPlayerName;

private:
    std::vector<std::string> Side(bool teamA) const;
};

} // namespace zv
