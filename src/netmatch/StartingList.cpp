#include "netmatch/StartingList.h"

#include "core/StringUtils.h"
#include "engine/Log.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"

namespace zv {

StartingList::StartingList(std::string netPlayerName, std::vector<std::string> playerList)
    : startingList(std::move(playerList)), NetPlayerName(std::move(netPlayerName)) {
    engine::Log::Info("StartingList: " + Serialize());
}

std::string StartingList::Serialize() const { return StringUtils::JoinByNewLine(startingList); }

StartingList StartingList::DeSerialize(const std::string& netPlayerName, const std::string& serialized) {
    StartingList list;
    list.NetPlayerName = netPlayerName;
    list.startingList = StringUtils::ToArrayByNewLine(serialized);
    return list;
}

bool StartingList::IsPlayerInTeamA(int playerId) const {
    if (TeamPlay::IsBrigadeWar()) {
        if (playerId < 1 || static_cast<std::size_t>(playerId) > startingList.size()) return false;
        return GameNetwork::DepackTeamIdFromNetPlayerName(startingList[static_cast<std::size_t>(playerId - 1)]) == 1;
    }
    return playerId % 2 == 1;
}

std::vector<std::string> StartingList::Side(bool teamA) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < startingList.size(); ++i)
        if (IsPlayerInTeamA(static_cast<int>(i) + 1) == teamA) out.push_back(startingList[i]);
    return out;
}

std::vector<std::string> StartingList::GetTeamAPlayers() const { return Side(true); }
std::vector<std::string> StartingList::GetTeamBPlayers() const { return Side(false); }

} // namespace zv
