/*
 * Checks how the pools hand out shells, explosions and audio players, how they fill on first use
 * and how they grow when all their objects are busy. A request does not reserve what it returns:
 * an object counts as taken once it is active and as free once it is inactive again. The tests
 * therefore switch objects on and off by hand in place of a flight or a playing clip. The first
 * test gets its pools from the match manager in the scene, the others from their own requests.
 */
#include "weapons/PoolManager.h"

#include <set>

#include "EngineTest.h"
#include "content/TestMapScene.h"
#include "core/PlayAudioClip.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "weapons/Explosion.h"
#include "weapons/Shell.h"

namespace zv::test {
namespace {

// Inactive copies are counted too: the 60 expected below are shells resting in their pool.
int ActiveCopies(const std::string& templateName) {
    int n = 0;
    for (auto* obj : engine::FindObjectsOfType<Shell>(true)) n += obj->GetGameObject().Name() == templateName + "(Clone)";
    return n;
}

class PoolManagerTest : public EngineTest {
protected:
    static PoolManager& Pools() { return PoolManager::Instance(); }
};

TEST_F(PoolManagerTest, MatchManagerSetsUpEveryPoolWithItsStartCount) {
    // Creates the match manager, which fills the pools; without it the tests below start with
    // none.
    content::BuildTestMapGround();
    struct Row {
        ShellType type;
        int start, max;
    };
    for (Row row : {Row{ShellType::RedProjectile, 60, 100}, Row{ShellType::RedLaser, 30, 50},
                    Row{ShellType::RedMediumProjectile, 10, 50}, Row{ShellType::RedMediumLaser, 10, 50},
                    Row{ShellType::rocket, 10, 50}}) {
        EXPECT_EQ(Pools().ShellPoolCount(row.type), row.start) << static_cast<int>(row.type);
        EXPECT_EQ(PoolManager::ShellPoolSize(row.type).max, row.max);
        // The shell comes back inactive, and asking for it must not make a new one, as the final
        // count of 60 confirms.
        Shell* shell = Pools().GetPooledShellObject(row.type);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->shellType, row.type);
        EXPECT_FALSE(shell->GetGameObject().ActiveSelf());
    }
    // Values 0 to 5 are the explosion kinds that have a pool; the next test but one asks for 6 and
    // gets null.
    for (int e = 0; e <= 5; ++e) {
        EXPECT_EQ(Pools().ExploPoolCount(static_cast<ExplosionEnum>(e)), 2) << e;
        EXPECT_NE(Pools().GetPooledExploObject(static_cast<ExplosionEnum>(e)), nullptr);
    }
    EXPECT_EQ(PoolManager::ExploPoolSize().max, 50);
    // The shells were made when the manager was created, none during play.
    EXPECT_EQ(ActiveCopies("GunShell"), 60);
}

TEST_F(PoolManagerTest, RequestWithoutAPoolSetsThatPoolUp) {
    EXPECT_TRUE(Pools().IsShellPoolNull(ShellType::RedLaser));
    Shell* laser = Pools().GetPooledShell(ShellType::RedLaser);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(Pools().ShellPoolCount(ShellType::RedLaser), 30);

    // After the clean-up the pools are gone, not merely empty, and the next request has to build
    // one again at its start count, here 2.
    Pools().CleanUp();
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "pool manager cleanUp"));
    EXPECT_TRUE(Pools().IsShellPoolNull(ShellType::RedLaser));
    EXPECT_TRUE(Pools().IsExplosionPoolNull(ExplosionEnum::CartridgeHitWater));
    EXPECT_NE(Pools().GetPooledExplosion(ExplosionEnum::CartridgeHitWater), nullptr);
    EXPECT_EQ(Pools().ExploPoolCount(ExplosionEnum::CartridgeHitWater), 2);
    EXPECT_NE(Pools().GetPooledAudioClip(), nullptr);
}

TEST_F(PoolManagerTest, BlueAndYellowShellsHaveNoPool) {
    for (int t : {1, 2, 4, 5, 7, 8, 10, 11}) {
        // Emptied for each type, so the three messages counted belong to a single request and do
        // not add up over the loop.
        log->Clear();
        EXPECT_EQ(Pools().GetPooledShell(static_cast<ShellType>(t)), nullptr) << t;
        EXPECT_EQ(log->Count("Not pooled object"), 3) << t;
        EXPECT_TRUE(Pools().IsShellPoolNull(static_cast<ShellType>(t)));
    }
    EXPECT_EQ(Pools().GetPooledExplosion(static_cast<ExplosionEnum>(6)), nullptr);
}

// Takes n shells and keeps them busy the way a flight does.
std::set<Shell*> TakeBusy(int n) {
    std::set<Shell*> taken;
    for (int i = 0; i < n; ++i) {
        Shell* s = PoolManager::Instance().GetPooledShell(ShellType::RedProjectile);
        if (!s) break;
        // Without this the pool would offer the same shell again, and the set would stay at one
        // entry.
        s->GetGameObject().SetActive(true);
        taken.insert(s);
    }
    return taken;
}

TEST_F(PoolManagerTest, ExhaustedPoolGrowsAndReusesItsShellsOnceTheyComeBack) {
    Pools().SetUpShellPool(ShellType::RedProjectile);
    // A set drops duplicates, so 101 entries prove that no busy shell was handed out twice. The
    // pool goes from 60 to its limit of 100 one by one, and the batch then makes 160.
    std::set<Shell*> first = TakeBusy(101);
    // 100 by growing one at a time, then a fresh batch of 60 for the 101st.
    EXPECT_EQ(first.size(), 101u);
    EXPECT_EQ(Pools().ShellPoolCount(ShellType::RedProjectile), 160);

    for (Shell* s : first) s->GetGameObject().SetActive(false);
    // The 160 shells are all inactive again, so 101 requests leave 59 to spare and the pool has no
    // cause to grow.
    std::set<Shell*> second = TakeBusy(101);
    EXPECT_EQ(second.size(), 101u);
    // The same peak of use needs no more instances than the first time.
    EXPECT_EQ(Pools().ShellPoolCount(ShellType::RedProjectile), 160);
}

TEST_F(PoolManagerTest, ExhaustedAudioPoolGrowsByABatchAndReusesItsPlayers) {
    std::set<PlayAudioClip*> used;
    // One request more than the limit of 30 forces the growth beyond it.
    for (int i = 0; i < PoolManager::AudioClipPoolMax + 1; ++i) {
        PlayAudioClip* player = Pools().GetPooledAudioClip();
        ASSERT_NE(player, nullptr) << i;
        player->GetGameObject().SetActive(true);
        used.insert(player);
    }
    EXPECT_EQ(used.size(), 31u);
    // The 30 at the limit and a batch of two make 32, one more than the 31 in use.
    EXPECT_EQ(engine::FindObjectsOfType<PlayAudioClip>(true).size(), 32u);
    for (PlayAudioClip* p : used) p->GetGameObject().SetActive(false);
    // Again 31 players are needed at once and 32 exist, so the total must stay the same.
    for (int i = 0; i < PoolManager::AudioClipPoolMax + 1; ++i) {
        PlayAudioClip* player = Pools().GetPooledAudioClip();
        ASSERT_NE(player, nullptr);
        player->GetGameObject().SetActive(true);
    }
    EXPECT_EQ(engine::FindObjectsOfType<PlayAudioClip>(true).size(), 32u);
}

} // namespace
} // namespace zv::test
