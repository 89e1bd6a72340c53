/*
 * Builds a small match and checks how result, damage and kills turn into a rating, and the rating
 * into experience and coins. Match creates a new manager, lets three vehicles join, fills the
 * records that GameStats finds by player id and then marks the statistics final. The rating is
 * kept from its first read on, so those figures must be in place before a getter that uses it is
 * called. Flag, capture-point and tier bonuses come on top of the coins in the total.
 */
#include "match/PlayerStats.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "profile/DaoManagerEncrypted.h"
#include "support/EngineTest.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

// A match of three records: the own one, a teammate who holds the rest of the own side's kills,
// and one enemy whose hit points are the enemies' total.
class PlayerStatsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameNetwork::IsOfflineGame(false);
    }
    // The id given here is the one GetPlayerStats is asked for later. Side and hit points are set
    // before joining, so the manager meets a complete vehicle.
    void Vehicle(int playerId, bool teamA, bool mine, int hp) {
        auto& v = engine::SceneObject::Create("Tank").AddComponent<VehicleController>();
        v.PlayerId(playerId);
        v.NickName("P" + std::to_string(playerId));
        v.TankId(10101);
        v.isTeamA = teamA;
        v.isMine = mine;
        v.MaxHP(hp);
        gm->OnTankJoinedTheGame(&v);
    }
    // The own record after a match with the given figures, its statistics final.
    // A new match manager starts new statistics.
    PlayerStats& Match(GameResultEnum result, int damage, int kills, int enemiesHP = 6000, int teamKills = 6) {
        gm = &engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
        gm->isMyTankInTeamA = true;
        Vehicle(1, true, true, 500);
        Vehicle(2, true, false, 500);
        Vehicle(3, false, false, enemiesHP);
        PlayerStats& own = GameStats::Instance().GetPlayerStats(1);
        own.Damage(damage);
        own.Kills(kills);
        // The teammate gets what the own kills leave of the side's total: of 6 with 3 own kills, 3
        // remain, so the own share is one half.
        GameStats::Instance().GetPlayerStats(2).Kills(teamKills - kills);
        GameStats::GameResult(result);
        GameStats::IsMyPlayerStatsValid(true);
        return own;
    }
    GameManager* gm = nullptr;
};

TEST_F(PlayerStatsTest, RewardsOfTheWorkedExamplesAndTheirFactors) {
    struct Case {
        const char* name;
        GameResultEnum result;
        int damage, kills, enemiesHP, teamKills;
        bool premium = false, ace = false, brigadeWar = false;
        int coef = 100;  // 0: the server sent none (first case only, before any is stored)
        // The expected amounts lie on straight lines over this rating, before rounding and
        // factors: br is 5000 times it, xp is 20 plus 180 times it, coins are 850 plus 11900 times
        // it. For 0.66 that gives 3300, 138.8 rounded to 139, and 8704.
        float normalized;
        int br, xp, coins;
    };
    // The factors change the coins alone: premium or a coefficient of 150 turns 8704 into 13056,
    // ace and brigade war together turn it into 21760, and a coefficient of -50 gives 0 instead of
    // a negative amount.
    const Case cases[] = {
        {"victory, damage 3000, kills 3", GameResultEnum::Victory, 3000, 3, 6000, 6, false, false, false, 0, 0.66f, 3300, 139, 8704},
        {"victory without damage", GameResultEnum::Victory, 0, 0, 6000, 6, false, false, false, 100, 0.03f, 150, 25, 1207},
        {"defeat without damage", GameResultEnum::Defeat, 0, 0, 6000, 6, false, false, false, 100, 0.0f, 0, 20, 850},
        {"clamped to 1", GameResultEnum::Victory, 9000, 6, 6000, 6, false, false, false, 100, 1.0f, 5000, 200, 12750},
        {"draw, 2000 of 8000, 1 of 4 kills", GameResultEnum::Draw, 2000, 1, 8000, 4, false, false, false, 100, 0.275f, 1375, 70, 4122},
        {"premium", GameResultEnum::Victory, 3000, 3, 6000, 6, true, false, false, 100, 0.66f, 3300, 139, 13056},
        {"ace vehicle in a brigade war", GameResultEnum::Victory, 3000, 3, 6000, 6, false, true, true, 100, 0.66f, 3300, 139, 21760},
        {"server coefficient 150", GameResultEnum::Victory, 3000, 3, 6000, 6, false, false, false, 150, 0.66f, 3300, 139, 13056},
        {"server coefficient below 0", GameResultEnum::Victory, 3000, 3, 6000, 6, false, false, false, -50, 0.66f, 3300, 139, 0},
        {"no enemy hit points, no own-side kills", GameResultEnum::Victory, 500, 0, 0, 0, false, false, false, 100, 0.31f, 1550, 76, 4539},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.coef != 0) DaoManager::WriteInt("proinbat", c.coef);
        // These two settings are not part of the match that is rebuilt, so every pass writes them
        // again; otherwise the ace row would raise the coins of the rows after it.
        TeamPlay::IsBrigadeWar(c.brigadeWar);
        TankManager::Instance().GetTank(10101).IsAceTank(c.ace);
        PlayerStats& own = Match(c.result, c.damage, c.kills, c.enemiesHP, c.teamKills);
        own.IsPlatinum(c.premium);
        EXPECT_NEAR(own.NormalizedBR(), c.normalized, 1e-5);
        EXPECT_EQ(own.BR(), c.br);
        EXPECT_EQ(own.XP(), c.xp);
        EXPECT_EQ(own.Coins(), c.coins);
        EXPECT_EQ(own.TotalCoins(), c.coins);
    }
}

TEST_F(PlayerStatsTest, EnemyRecordAndAnOwnRecordReadEarlyKeepTheLowestRating) {
    PlayerStats& own = Match(GameResultEnum::Victory, 3000, 3);
    PlayerStats& enemy = GameStats::Instance().GetPlayerStats(3);
    enemy.Damage(3000);
    // The damage does not lift an enemy's rating above 0, which leaves the base of 20 experience
    // and 850 coins.
    EXPECT_EQ(enemy.XP(), 20);
    EXPECT_EQ(enemy.BR(), 0);
    EXPECT_EQ(enemy.Coins(), 850);

    // The rating is fixed by its first read: a read before the statistics were final keeps 0.
    own.normalizedBR = -1;
    GameStats::IsMyPlayerStatsValid(false);
    EXPECT_EQ(own.XP(), 20);
    GameStats::IsMyPlayerStatsValid(true);
    // A first read now, with 6000 damage and final statistics, would give more than 20, so the
    // unchanged figures come from the kept rating.
    own.Damage(6000);
    EXPECT_EQ(own.XP(), 20);
    EXPECT_EQ(own.BR(), 0);
}

TEST_F(PlayerStatsTest, CaptureAndTierBonuses) {
    Match(GameResultEnum::Victory, 0, 0);
    PlayerStats& own = GameStats::Instance().GetPlayerStats(1);
    PlayerStats& mate = GameStats::Instance().GetPlayerStats(2);
    PlayerStats& enemy = GameStats::Instance().GetPlayerStats(3);
    // An enemy's delivered flag earns the own side nothing.
    enemy.HasCapturedEnemyFlag(true);
    EXPECT_EQ(own.CtfBonus(), 0);

    own.HasCapturedEnemyFlag(true);
    mate.HasReturnedYouFlag(true);
    EXPECT_EQ(own.CtfBonus(), 5000);
    // The flag the own player delivered also pays the teammate: 500 by itself, 2000 together with
    // a returned flag.
    EXPECT_EQ(mate.CtfBonus(), 2000);
    mate.HasReturnedYouFlag(false);
    EXPECT_EQ(mate.CtfBonus(), 500);
    // Capture points replace the flag bonuses altogether.
    own.CapturedPoints(37);
    // 37 points at 45 each make 1665, in place of the 5000 from the delivered flag.
    EXPECT_EQ(own.CtfBonus(), 1665);

    struct Tier { int tier, bonus; };
    for (const Tier t : {Tier{5, 0}, Tier{6, 1000}, Tier{8, 2000}, Tier{10, 3000}}) {
        own.TankTier(t.tier);
        EXPECT_EQ(own.TierBonus(), t.bonus) << "tier " << t.tier;
    }
    EXPECT_EQ(own.TotalCoins(), own.Coins() + 1665 + 3000);
}

TEST_F(PlayerStatsTest, SortingPutsTheHighestExperienceFirstAndAnAbsentRecordLast) {
    PlayerStats& own = Match(GameResultEnum::Victory, 3000, 3);
    PlayerStats& mate = GameStats::Instance().GetPlayerStats(2);
    EXPECT_EQ(own.CompareTo(nullptr), 1);
    // The result is the other record's experience minus the own 139, so the record with more
    // experience gets the negative value and sorts ahead.
    EXPECT_EQ(own.CompareTo(&mate), mate.XP() - 139);
    EXPECT_LT(own.CompareTo(&mate), 0);
    EXPECT_GT(mate.CompareTo(&own), 0);
}

} // namespace
} // namespace zv::test
