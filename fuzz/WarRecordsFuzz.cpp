// War list answers and rosters as the brigade battle tab gets them: nothing crashes, every shown
// war row names a game scene, the list shows at most the current wars and five past ones, and a
// roster is taken only with at most six entries of clan members with their roles.
#include "FuzzHarness.h"

#include <set>

#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/BrigadeWar.h"
#include "community/ClanManager.h"
#include "content/BrigadeBattlesContent.h"
#include "core/StringUtils.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(answer);

    if (std::optional<BrigadeWarRecord> record = BrigadeWarRecord::Read(answer)) {
        const std::optional<int> map = ConvertUtils::TryParseInt(record->mapNumber);
        fuzz::Check(map && *map >= 1 && *map <= 12, "a read record names a game scene", shown);
    }

    fuzz::FreshEngine fresh;
    auto& clan = fresh.Get().CreateObject("Clan").AddComponent<ClanManager>();
    clan.PasteUsers("Gen*#%#*2*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*");
    clan.ClanShortcutString = "ABC";
    engine::SceneObject& tab = fresh.Get().CreateObject("Search4brigade2attack");
    auto& wars = tab.AddComponent<BrigadeBattlesController>();
    content::AddBrigadeWarList(tab, wars);
    wars.SetServerTime("2026-12-28 20:00:00");

    wars.SetupWars(answer);
    std::size_t current = 0;
    for (const auto& row : wars.tmpBrigadeWars) current += row.Get() ? 1 : 0;
    fuzz::Check(wars.Wars.size() <= current + 5, "at most five past wars are shown", shown);
    for (const auto& row : wars.Wars) {
        fuzz::Check(row.Get() != nullptr, "a shown row lives", shown);
        fuzz::Check(row->MapID >= 0 && row->MapID < 12, "a shown row names a game scene", shown);
    }

    wars.WarPlayers.clear();
    wars.RefreshBattleUsers(answer);
    if (!wars.WarPlayers.empty()) {
        std::set<std::string> nicks;
        int entries = 0;
        for (const std::string& entry : StringUtils::Split(wars.WarPlayers, StaticIdentifiers::PLATOON_SEPARATOR)) {
            if (StringUtils::Trim(entry).empty()) continue;
            ++entries;
            const std::vector<std::string> f = StringUtils::Split(entry, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
            fuzz::Check(f.size() == 2, "a roster entry is a nick and a role", shown);
            const std::string nick = StringUtils::Trim(f[0]);
            fuzz::Check(nick == "Gen" || nick == "Sol" || nick == "Rex", "a roster names clan members only", shown);
            fuzz::Check(nicks.insert(nick).second, "a roster names each member once", shown);
        }
        fuzz::Check(entries <= 6, "a roster holds at most six players", shown);
    }
    return 0;
}
