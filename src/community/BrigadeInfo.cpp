/*
 * Shows the brigade's last stored leaderboard place at start, then each newly received place
 * measured against the stored one.
 */
#include "community/BrigadeInfo.h"

#include "community/ClanManager.h"
#include "core/StringUtils.h"
#include "profile/PropertiesManager.h"

namespace zv {

void BrigadeInfo::Start() { ShowStored(PropertiesManager::LastOrderInBrigadeLeaderBoard()); }

void BrigadeInfo::SetArrows(const std::string& position) {
    if (engine::Text* name = BrigadeName.Get()) {
        ClanManager* clan = ClanManager::Instance();
        name->SetText(StringUtils::NeutralizeMarkup(StringUtils::Trim(clan ? clan->ClanNameString : std::string())));
    }
    // The new place is stored only when Show returns a number, so otherwise the old one stays for
    // the next comparison.
    if (std::optional<int> n = Show(position, PropertiesManager::LastOrderInBrigadeLeaderBoard(), "Brigade leaderboard"))
        PropertiesManager::LastOrderInBrigadeLeaderBoard(*n);
}

} // namespace zv
