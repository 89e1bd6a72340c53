/*
 * Setup reads the career totals from TankManager, formats them with the two static helpers and
 * writes them into the labels. The labels hold plain text, so later changes show only after
 * another Setup call.
 */
#include "profile/StatsController.h"

#include "engine/Math.h"
#include "profile/UserRanking.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
} // namespace

std::string StatsController::GroupedNumber(long long value) {
    // Negating in unsigned arithmetic also covers the smallest long long, whose magnitude has no
    // signed counterpart.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "\u2212" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 separators go in at i = 1 and i = 4, with six and three digits left; i > 0
        // keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += "\u00A0";
        out += digits[i];
    }
    return out;
}

std::string StatsController::WinShare(int wins, int battles) {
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
    SetLabel(BattleValue, GroupedNumber(battles));
    SetLabel(KillValue, GroupedNumber(kills));
    SetLabel(TankValue, GroupedNumber(damage));
    SetLabel(WinValue, WinShare(wins, battles));
    SetLabel(RankValue, std::to_string(UserRanking().LevelNumber()));
}

} // namespace zv
