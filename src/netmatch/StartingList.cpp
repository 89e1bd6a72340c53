/*
 * Answers who a player is, on which side and in which place, from nothing but the ordered list of
 * packed names and this client's own name. Names are first turned into 1-based ids, and sides
 * follow from the id's parity; in a brigade war the side is read from the name instead. Reordering
 * the list therefore changes ids, sides and places together.
 */
#include "netmatch/StartingList.h"

#include "core/StringUtils.h"
#include "engine/Log.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"

namespace zv {

namespace {
// Counts delimiters plus one: three delimiters give 4 parts, an empty name gives 1.
std::size_t PartCount(const std::string& name) {
    std::size_t parts = 1;
    for (std::size_t at = name.find(GameNetwork::PlayerNameDelimiter); at != std::string::npos;
         at = name.find(GameNetwork::PlayerNameDelimiter, at + GameNetwork::PlayerNameDelimiter.size()))
        ++parts;
    return parts;
}
} // namespace

StartingList::StartingList(std::string netPlayerName, std::vector<std::string> playerList)
    : startingList(std::move(playerList)), NetPlayerName(std::move(netPlayerName)) {
    engine::Log::Info("StartingList: " + Serialize());
}

std::string StartingList::Serialize() const { return StringUtils::JoinByNewLine(startingList); }

// Starts from a default-built list, so decoding does not write the log line of the other
// constructor.
StartingList StartingList::DeSerialize(const std::string& netPlayerName, const std::string& serialized) {
    StartingList list;
    list.NetPlayerName = netPlayerName;
    list.startingList = StringUtils::ToArrayByNewLine(serialized);
    return list;
}

// The match is exact, without trimming, and the first of two equal names wins.
int StartingList::GetPlayerId(const std::string& name) const {
    for (std::size_t i = 0; i < startingList.size(); ++i)
        if (startingList[i] == name) return static_cast<int>(i) + 1;
    engine::Log::Error("StartingList: player is not on the list: " + name);
    return 0;
}

int StartingList::GetTeamID(const std::string& name) const { return GameNetwork::DepackTeamIdFromNetPlayerName(name); }

int StartingList::GetTeamID(int playerId) const {
    // Id 0 has to be caught here: it would pass the size test and then index the place before the
    // first.
    if (playerId < 1 || static_cast<std::size_t>(playerId) > startingList.size()) return 0;
    return GetTeamID(startingList[static_cast<std::size_t>(playerId - 1)]);
}

bool StartingList::IsPlayerInTeamA(int playerId) const {
    if (TeamPlay::IsBrigadeWar()) return GetTeamID(playerId) == 1;
    // Parity needs no list lookup. Ids 1 and 3 are side A, 2 and 4 are not, and neither is 0, the
    // id of an unlisted name.
    return playerId % 2 == 1;
}

bool StartingList::IsPlayerInTeamA() const {
    // Read from the own name itself, so it works even when that name is not on the list.
    if (TeamPlay::IsBrigadeWar()) return GetTeamID(NetPlayerName) == 1;
    return IsPlayerInTeamA(GetPlayerId());
}

bool StartingList::IsPlayerInTeamA(const std::string& name) const {
    if (TeamPlay::IsBrigadeWar()) return GetTeamID(name) == 1;
    return IsPlayerInTeamA(GetPlayerId(name));
}

std::vector<std::string> StartingList::Side(bool teamA) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < startingList.size(); ++i)
        if (IsPlayerInTeamA(static_cast<int>(i) + 1) == teamA) out.push_back(startingList[i]);
    return out;
}

std::vector<std::string> StartingList::GetTeamAPlayers() const { return Side(true); }
std::vector<std::string> StartingList::GetTeamBPlayers() const { return Side(false); }

int StartingList::GetPlayerOrderInTeam(int playerId) const {
    if (TeamPlay::IsBrigadeWar()) return GetOrderByBrigadeTeam(playerId);
    // Ids 1 and 2 both give place 1, 3 and 4 give 2, and 0 stays 0.
    return playerId % 2 == 1 ? (playerId + 1) / 2 : playerId / 2;
}

// Counts the entries of each side until the own one is met. With side ids 1, 2, 1 and the own
// entry third, countA is 1 and the result is 2. The result is 0 when the own entry is never
// reached.
int StartingList::GetOrderByBrigadeTeam(int /*playerId*/) const {
    const std::string own = StringUtils::Trim(NetPlayerName);
    int countA = 0;
    int countB = 0;
    for (std::size_t i = 0; i < startingList.size(); ++i) {
        const std::string& entry = startingList[i];
        // Names of three parts or fewer take no place in either side, the own name included.
        if (PartCount(entry) <= 3) continue;
        const bool sideA = GetTeamID(entry) == 1;
        if (StringUtils::Trim(entry) == own) {
            const int order = 1 + (sideA ? countA : countB);
            engine::Log::Info("User index " + std::to_string(i) + (sideA ? " A index: " : " B index: ") +
                              std::to_string(order));
            return order;
        }
        (sideA ? countA : countB)++;
    }
    return 0;
}

} // namespace zv
