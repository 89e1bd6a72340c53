/*
 * Works out a player's match rewards from the counters. NormalizedBR is the base: BR, XP and Coins
 * scale it to their own ranges, and TotalCoins adds the flag and tier bonuses to Coins. Since the
 * first read of the rating is kept, the counters and the match result must be complete before any
 * of these is called.
 */
#include "match/PlayerStats.h"

#include <algorithm>

#include "engine/Math.h"
#include "match/GameStats.h"
#include "netmatch/TeamPlay.h"
#include "profile/DaoManagerEncrypted.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
constexpr float DamageWeight = 0.55f;
constexpr float VictoryWeight = 0.3f;
constexpr float DrawWeight = 0.09f;
constexpr float KillsWeight = 0.15f;
constexpr float NoDamageFactor = 0.1f;
constexpr float DamageBonus = 0.01f;
constexpr float PlatinumFactor = 1.5f;
constexpr float AceTankFactor = 1.25f;
constexpr int TierStepCoins = 500;
constexpr const char* BackendCoefKey = "proinbat";
} // namespace

PlayerStats::PlayerStats(int playerId, const std::string& playerName, int tankId, bool isEnemy, bool isMine,
                         bool isPlatinum)
    : playerName_(playerName), playerId_(playerId), isEnemy_(isEnemy), isMine_(isMine), tankId_(tankId),
      isPlatinum_(isPlatinum) {
    tankName_ = TankManager::Instance().ResolveNameById(tankId);
    tankTier_ = TankManager::Instance().ResolveTierById(tankId);
}

float PlayerStats::NormalizedBR() const {
    if (normalizedBR >= 0) return normalizedBR;
    float value = 0;
    // The 0 of a skipped record is cached below like any other value, so the own record must not
    // be read before the statistics are valid.
    if (!isEnemy_ && !(isMine_ && !GameStats::IsMyPlayerStatsValid())) {
        const int enemiesHP = GameStats::TotalEnemiesHP();
        const int teamKills = GameStats::Instance().TotalMyTeamKills();
        const float a = enemiesHP >= 1
                            ? static_cast<float>(damage_) * DamageWeight / static_cast<float>(enemiesHP)
                            : 0.0f;
        const GameResultEnum result = GameStats::GameResult();
        const float b = result == GameResultEnum::Victory ? VictoryWeight
                        : result == GameResultEnum::Draw  ? DrawWeight
                                                          : 0.0f;
        const float c =
            teamKills >= 1 ? static_cast<float>(kills_) * KillsWeight / static_cast<float>(teamKills) : 0.0f;
        float n = (a + b) + c;
        // Dealing half the enemies' hit points in a victory with one of three team kills gives
        // 0.275 + 0.3 + 0.05 = 0.625, then 0.635 with the bonus. A victory without damage or kills
        // keeps only 0.03. Full shares reach 1.01, hence the clamp.
        if (damage_ <= 0)
            n = n * NoDamageFactor;
        else
            n = n + DamageBonus;
        value = engine::Mathf::Clamp01(n);
    }
    normalizedBR = value;
    return value;
}

int PlayerStats::BR() const { return engine::Mathf::RoundToInt(NormalizedBR() * static_cast<float>(GameStats::MaxBrPerGame)); }

int PlayerStats::XP() const {
    constexpr float span = static_cast<float>(GameStats::MaxXpPerGame - GameStats::MinXpPerGame);
    return engine::Mathf::RoundToInt(static_cast<float>(GameStats::MinXpPerGame) + NormalizedBR() * span);
}

int PlayerStats::Coins() const {
    constexpr float span = static_cast<float>(GameStats::MaxCoinsPerGame - GameStats::MinCoinsPerGame);
    float base = static_cast<float>(GameStats::MinCoinsPerGame) + NormalizedBR() * span;
    // The factors also scale the minimum, and rounding waits until the end. A platinum ace tank in
    // an ordinary battle gets 1.5 * 1.25 * 0.85, about 1.59 times the base.
    base = base * GetPlatinumBonus();
    base = base * GetAceTankBonus();
    base = base * (TeamPlay::IsBrigadeWar() ? koefCoinsForBrigadeBattles : koefCoinsForBattles);
    base = BackendCoef() * base;
    // A server factor below 0 gives no coins, not a charge.
    return std::max(engine::Mathf::RoundToInt(base), 0);
}

int PlayerStats::CtfBonus() const {
    // Capture points replace the flag bonuses rather than adding to them; 50 points give half of
    // CoinsForCapturedFlag, with any fraction dropped.
    if (capturedPoints_ >= 1)
        return engine::Mathf::TruncateToInt(static_cast<float>(GameStats::CoinsForCapturedFlag) *
                                            (static_cast<float>(capturedPoints_) / 100.0f));
    int sum = 0;
    if (hasReturnedYouFlag_) sum += GameStats::CoinsForReturnedFlag;
    if (hasCapturedEnemyFlag_) sum += GameStats::CoinsForCapturedFlag;
    if (GameStats::Instance().HasMyTeamCapturedEnemyFlag()) sum += GameStats::TeamCoinsForCapturedFlag;
    return sum;
}

int PlayerStats::TierBonus() const {
    if (tankTier_ < GameStats::FirstTierLevelForBonus) return 0;
    // The first bonus tier gets the base amount alone; two tiers higher adds 1000.
    return GameStats::BaseTierCoinsBonus + TierStepCoins * (tankTier_ - GameStats::FirstTierLevelForBonus);
}

int PlayerStats::TotalCoins() const {
    // Added in 64 bits so that the sum cannot overflow before it is clamped to the int range.
    const long long sum = static_cast<long long>(Coins()) + CtfBonus() + TierBonus();
    return static_cast<int>(std::clamp(sum, 0LL, 2147483647LL));
}

// The stored number is a percentage: 150 gives 1.5.
float PlayerStats::BackendCoef() { return static_cast<float>(DaoManager::ReadInt(BackendCoefKey, 100)) / 100.0f; }

float PlayerStats::GetPlatinumBonus() const { return isPlatinum_ ? PlatinumFactor : 1.0f; }

float PlayerStats::GetAceTankBonus() const {
    TankManager& catalogue = TankManager::Instance();
    // The id is checked before the vehicle is fetched; an unknown one earns no extra.
    return catalogue.IsTankIdValid(tankId_) && catalogue.GetTank(tankId_).IsAceTank() ? AceTankFactor : 1.0f;
}

int PlayerStats::CompareTo(const PlayerStats* other) const {
    if (!other) return 1;
    // Reversed on purpose for descending order: 150 against 100 gives -50, which puts the 150
    // first.
    return other->XP() - XP();
}

} // namespace zv
