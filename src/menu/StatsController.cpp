/*
 * Fills five labels with career figures read at the moment Setup is called; a label missing from
 * the scene is skipped.
 */
#include "menu/StatsController.h"

#include "core/StringUtils.h"

#include "engine/Math.h"
#include "profile/UserRanking.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
} // namespace

std::string StatsController::WinShare(int wins, int battles) {
    // Guards the division below; 2 wins in 3 battles give 0.667, which rounds to "67%".
    if (battles == 0) return "0%";
    float share = static_cast<float>(wins) / static_cast<float>(battles);
    return std::to_string(engine::Mathf::RoundToInt(share * 100.0f)) + "%";
}

void StatsController::Setup() {
    TankManager& tanks = TankManager::Instance();
    int battles = tanks.GetAllBattles();
    int kills = tanks.GetAllKillsTank();
    int damage = tanks.GetAllDamage();
    int wins = tanks.GetAllWinBattles();
    SetLabel(BattleValue, StringUtils::GroupedNumber(battles));
    SetLabel(KillValue, StringUtils::GroupedNumber(kills));
    // Despite its name, this label takes the total damage.
    SetLabel(TankValue, StringUtils::GroupedNumber(damage));
    SetLabel(WinValue, WinShare(wins, battles));
    SetLabel(RankValue, std::to_string(UserRanking().LevelNumber()));
}

} // namespace zv
