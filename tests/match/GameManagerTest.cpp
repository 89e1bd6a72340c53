#include "match/GameManager.h"

#include "content/TestMapScene.h"
#include "engine/SceneObject.h"
#include "match/GameStats.h"
#include "vehicles/MatchVehicleFixture.h"
#include "weapons/BallisticsManager.h"
#include "weapons/PoolManager.h"

namespace zv::test {
namespace {

class GameManagerTest : public MatchVehicleFixture {};

TEST_F(GameManagerTest, LocalHitCountsAndTakesAtMostTheHitPointsLeft) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(30));
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, &enemy, 12));
    EXPECT_EQ(enemy.CurrentHP(), 18);
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, &enemy, -5));
    EXPECT_EQ(enemy.CurrentHP(), 18);
    EXPECT_EQ(own.HitEnemies(), 2);

    EXPECT_TRUE(Gm().LocalTankHitTank(&own, &enemy, 1000));
    EXPECT_EQ(enemy.CurrentHP(), 0);
    EXPECT_EQ(enemy.typeDestroyed(), DestroyType::wreck);
    EXPECT_EQ(own.HitEnemies(), 3);

    // A vehicle already destroyed takes no further hit, and none is counted.
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, &enemy, 10));
    EXPECT_EQ(own.HitEnemies(), 3);
}

TEST_F(GameManagerTest, HitOnTheOwnSideDoesNothing) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& friendly = Join(1, {50, 0, 70}, false, false, Stats(30));
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, &friendly, 1000));
    EXPECT_EQ(friendly.CurrentHP(), 30);
    EXPECT_EQ(own.HitEnemies(), 0);
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, nullptr, 10));
}

TEST_F(GameManagerTest, HazardDeathCreditsNobody) {
    Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(30));
    EXPECT_FALSE(Gm().HitTankByMagma(&enemy, 12));
    EXPECT_EQ(enemy.CurrentHP(), 18);
    EXPECT_TRUE(Gm().HitTankByMagma(&enemy, 100));
    EXPECT_TRUE(enemy.IsDestroyed());
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(enemy.PlayerId()).Kills(), 0);
    EXPECT_EQ(GameStats::Instance().TotalMyTeamKills(), 0);
    EXPECT_EQ(Gm().GetLiveTank().size(), 1u);
}

TEST_F(GameManagerTest, NewMatchManagerSetsUpThePoolsAndTheFirstHitsRicochetRule) {
    PoolManager::Instance().CleanUp();
    BallisticsManager::lastHitWasRico(false);
    engine::SceneObject::Create("SecondMatch").AddComponent<GameManager>();
    EXPECT_TRUE(BallisticsManager::lastHitWasRico());
    EXPECT_EQ(PoolManager::Instance().ShellPoolCount(ShellType::RedProjectile), 60);
    EXPECT_EQ(PoolManager::Instance().ExploPoolCount(ExplosionEnum::CartridgeHitGround), 2);
}

} // namespace
} // namespace zv::test
