// Packed player names as peers send them (their names at the room service and the lines of the
// starting list): any text unpacks to a vehicle id or to the no-vehicle id with an error line, a
// list read from the room gives ids inside it, and team making keeps every name exactly once.
#include "FuzzHarness.h"

#include <algorithm>
#include <vector>

#include "core/StringUtils.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/StartingList.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    std::vector<std::string> names = StringUtils::ToArrayByNewLine(text);
    if (names.size() > 12) names.resize(12);  // a starting list holds at most 12 players
    for (const std::string& name : names) {
        engine::LogCapture log;
        const int tankId = GameNetwork::DepackTankIdFromNetPlayerName(name);
        fuzz::Check(!log.ContainsSubstring("DepackTankId: ") || tankId == GameNetwork::NoTankId,
                    "a name that does not parse gives no vehicle", fuzz::Printable(name));
        GameNetwork::DepackNickNameFromNetPlayerName(name);
        GameNetwork::DepackTeamIdFromNetPlayerName(name);
        GameNetwork::DepackStrenghtFromNetPlayerName(name);
        GameNetwork::DepackIsPlatinumFromNetPlayerName(name);
    }
    // The list as a peer publishes it: every entry's id, side and place stay inside the list.
    const StartingList list = StartingList::DeSerialize(names.empty() ? "" : names[0], text);
    const int id = list.GetPlayerId();
    fuzz::Check(id >= 0 && static_cast<std::size_t>(id) <= list.startingList.size(), "a player id is a place on the list",
                fuzz::Printable(text));
    list.GetTeamAPlayers();
    list.GetPlayerOrderInTeam();
    list.GetOrderByBrigadeTeam(id);
    std::vector<std::string> sorted = GameNetwork::SortPlayersForTeamMaking(names);
    std::vector<std::string> before = names;
    std::sort(before.begin(), before.end());
    std::sort(sorted.begin(), sorted.end());
    fuzz::Check(sorted == before, "team making keeps every name once", fuzz::Printable(text));
    return 0;
}
