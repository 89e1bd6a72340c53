#include "match/GameResultsManageruUI.h"

#include "netmatch/TeamPlay.h"
#include "vehicles/TankManager.h"

namespace zv {

void GameResultsManageruUI::SetButtonsNextBattle() {
    bool rankMenu = TeamPlay::IsOpenTeamPlay() || TeamPlay::IsBrigadeWar() || TankManager::Instance().GetAllBattles() < 13;
    if (engine::SceneObject* next = NextBattleButton.Get()) next->SetActive(!rankMenu);
    if (engine::SceneObject* rank = RankMenuButton.Get()) rank->SetActive(rankMenu);
}

} // namespace zv
