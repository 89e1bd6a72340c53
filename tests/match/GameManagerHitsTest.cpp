/*
 * Checks what a hit does to hit points, statistics and the match result on a practice map. Hits
 * enter through LocalTankHitTank, which also credits the shooter, or through HitTankByHP, which
 * applies a reported one; both answer whether the target is destroyed. The later tests skip hits
 * and set hit points to zero directly, then have the sides recounted to see which result or
 * announcer line follows.
 */
#include "match/GameManager.h"

#include <gtest/gtest.h>

#include "core/AudioController.h"
#include "core/AudioGroup.h"
#include "core/AudioList.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"
#include "match/GameScore.h"
#include "match/GameStats.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/HealthBar.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/GameNetwork.h"
#include "profile/PropertiesManager.h"
#include "vehicles/MatchVehicleFixture.h"

namespace zv::test {
namespace {

class GameManagerHitsTest : public MatchVehicleFixture {
protected:
    // Looks the statistics up by player number, so a test reads what was credited to the vehicle's
    // player and not a value kept on the vehicle.
    static PlayerStats& Record(const VehicleController& v) { return GameStats::Instance().GetPlayerStats(v.PlayerId()); }
    // A running match of more than one player, so elimination decides it.
    void StartMatch() {
        Gm().isGameStarted = true;
        Gm().IsOnePlayerGame(false);
    }
};

TEST_F(GameManagerHitsTest, RicochetCountsAHitThatTakesNothing) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(120));
    // The shooter comes first here and the target second. Zero damage still counts as a hit, both
    // on the shooting vehicle and in its player's record.
    EXPECT_FALSE(Gm().LocalTankHitTank(&enemy, &own, 0));
    EXPECT_EQ(own.CurrentHP(), 300);
    EXPECT_EQ(enemy.HitEnemies(), 1);
    EXPECT_EQ(Record(enemy).Hits(), 1);
    EXPECT_EQ(Record(enemy).Damage(), 0);
}

TEST_F(GameManagerHitsTest, DamageAboveTheHitPointsLeftIsCreditedAsThePointsLost) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(120));
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, &enemy, 20));
    // The enemy has 100 of its 120 points left, so this 500 is credited as 100: the damage total
    // is 20 + 100 = 120, over two hits and one kill.
    EXPECT_TRUE(Gm().LocalTankHitTank(&own, &enemy, 500));
    EXPECT_TRUE(enemy.IsDestroyed());
    EXPECT_EQ(Record(own).Hits(), 2);
    EXPECT_EQ(Record(own).Damage(), 120);
    EXPECT_EQ(Record(own).Kills(), 1);
}

TEST_F(GameManagerHitsTest, HitsAfterTheEndChangeHitPointsButNotTheStatistics) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(120));
    // Only the end flag is set, so the hit still runs its course on the vehicle, 120 - 20 = 100,
    // while the shooter's record stays at zero.
    Gm().isGameOver = true;
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, &enemy, 20));
    EXPECT_EQ(enemy.CurrentHP(), 100);
    EXPECT_EQ(Record(own).Hits(), 0);
    EXPECT_EQ(Record(own).Damage(), 0);
}

TEST_F(GameManagerHitsTest, AReportedHitOnTheOwnSideAppliesOnlyOffline) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& friendly = Join(1, {50, 0, 70}, false, false, Stats(120));
    // A client that sees both vehicles on one side takes nothing from a report between them...
    GameNetwork::IsOfflineGame(false);
    // HitTankByHP takes the target first and the shooter last, the reverse of LocalTankHitTank;
    // swapping them would damage the other vehicle.
    EXPECT_FALSE(Gm().HitTankByHP(&friendly.GetTransform(), 30, &own.GetTransform()));
    EXPECT_EQ(friendly.CurrentHP(), 120);
    // ...while practice applies every hit, whatever the sides.
    GameNetwork::IsOfflineGame(true);
    EXPECT_FALSE(Gm().HitTankByHP(&friendly.GetTransform(), 30, &own.GetTransform()));
    EXPECT_EQ(friendly.CurrentHP(), 90);
    EXPECT_TRUE(Gm().HitTankByHP(&friendly.GetTransform(), 300, &own.GetTransform()));
    EXPECT_TRUE(friendly.IsDestroyed());
    // A wreck answers destroyed and takes nothing more.
    EXPECT_TRUE(Gm().HitTankByHP(&friendly.GetTransform(), 30, &own.GetTransform()));
}

TEST_F(GameManagerHitsTest, AHitNamingAnUnregisteredVehicleChangesNothing) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(120));
    engine::SceneObject& stranger = engine::SceneObject::Create("Stranger");
    // Capturing starts after the set-up, so the count of 2 below covers the two calls alone: one
    // with the stranger as target, one with it as shooter.
    engine::LogCapture log;
    EXPECT_FALSE(Gm().HitTankByHP(&stranger.GetTransform(), 30, &own.GetTransform()));
    EXPECT_FALSE(Gm().HitTankByHP(&enemy.GetTransform(), 30, &stranger.GetTransform()));
    EXPECT_EQ(enemy.CurrentHP(), 120);
    EXPECT_EQ(Record(own).Hits(), 0);
    EXPECT_EQ(log.Count("HitTankByHP: the target or the shooter is not a registered vehicle"), 2);
}

// The own vehicle's player sees the hit flash; a hit on the enemy shows none. (The shown health
// bar's share of a hit is the health bar's own test.)
TEST_F(GameManagerHitsTest, AHitOnTheOwnVehicleFlashesAndOneOnTheEnemyDoesNot) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(120));
    Gui().flash->SetActive(false);
    EXPECT_FALSE(Gm().HitTankByHP(&own.GetTransform(), 12, &enemy.GetTransform()));
    EXPECT_TRUE(Gui().flash->ActiveSelf());
    // The first hit left the flash active, so it has to be switched off again or the last check
    // would see the old one.
    Gui().flash->SetActive(false);
    EXPECT_FALSE(Gm().HitTankByHP(&enemy.GetTransform(), 12, &own.GetTransform()));
    EXPECT_FALSE(Gui().flash->ActiveSelf());
}

TEST_F(GameManagerHitsTest, EliminationDecidesAndBothSidesWipedOutTogetherLose) {
    struct Case {
        const char* name;
        bool ownLeft, enemyLeft, onePlayer;
        int lastBattleResult;  // 7: untouched
    };
    // A win is stored as 1 and a loss as 0. The 7 is written before each case as a value neither
    // outcome gives, so finding it again shows that nothing was decided.
    const Case cases[] = {
        {"enemies gone", true, false, false, 1},
        {"own side gone", false, true, false, 0},
        {"both gone in one recount", false, false, false, 0},
        {"one-player match", false, false, true, 7},
        {"both sides alive", true, true, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is shared by all cases. Without this the vehicles of earlier cases would
        // still be counted, and an end reached by one case would carry into the next.
        Gm().ClearTankPools();
        Gm().isGameStarted = false;
        Gm().isGameOver = false;
        PropertiesManager::LastBattleResult(7);
        VehicleController& own = Own({50, 0, 50});
        VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(120));
        StartMatch();
        // Has to follow StartMatch, which sets this flag to false and would undo the one-player
        // case.
        Gm().IsOnePlayerGame(c.onePlayer);
        // Hit points run out without the destroy operation, so one recount sees both.
        if (!c.ownLeft) own.SetCurretHP(0);
        if (!c.enemyLeft) enemy.SetCurretHP(0);
        Gm().UpdateScoreAndResolveGameResult();
        EXPECT_EQ(PropertiesManager::LastBattleResult(), c.lastBattleResult);
        // The next case places its vehicles on the same two spots, so these are taken off the
        // scene first.
        own.GetGameObject().SetActive(false);
        enemy.GetGameObject().SetActive(false);
    }
}

// The announcer with only its score line.
engine::AudioSource& ScoreAnnouncer() {
    auto& controller = engine::SceneObject::Create("AudioManager").AddComponent<AudioController>();
    engine::SceneObject& listObj = engine::SceneObject::Create("AudioList");
    auto& source = listObj.AddComponent<engine::AudioSource>();
    auto& list = listObj.AddComponent<AudioList>();
    list.LanguageIndicator = PropertiesManager::Language();
    // The list plays through this source, which is also the one returned, so its OneShots are the
    // lines the test counts.
    list.MainSource = &source;
    auto& score = engine::SceneObject::Create("ScoreIs70").AddComponent<AudioGroup>();
    score.Samples.push_back(std::make_shared<engine::AudioClip>("ScoreIs70", 1.0f));
    list.VehicleScoreIs70Loaded = &score;
    controller.AudioLists.emplace_back(&list);
    PropertiesManager::IsVoiceMesagesEnabled(true);
    return source;
}

TEST_F(GameManagerHitsTest, ScoreLineIsReadOnlyWhenTheCountsChangeToTheAnnouncedPairs) {
    engine::AudioSource& announcer = ScoreAnnouncer();
    Gm().isGameStarted = true;
    std::vector<engine::Ref<VehicleController>> list;
    std::vector<VehicleController*> own, enemies;
    // Five against six, spaced 8 units apart in two rows. Each later step empties one or more
    // vehicles and recounts the same list, so the expected scores build on one another.
    for (int i = 0; i < 5; ++i) own.push_back(&Join(1, {20.0f + 8 * i, 0, 30}, false, false));
    for (int i = 0; i < 6; ++i) enemies.push_back(&Join(1, {20.0f + 8 * i, 0, 80}, false, true));
    for (auto* v : own) list.emplace_back(v);
    for (auto* v : enemies) list.emplace_back(v);
    GameScore score;
    // The voice is on for this first count, yet 5 : 6 is not an announced pair and nothing is
    // read.
    score.UpdateScore(list, true);
    EXPECT_EQ(score.GetScore(), "5 : 6");
    EXPECT_TRUE(announcer.OneShots().empty());

    // One own vehicle fewer gives 4 : 6, the first announced pair.
    own[0]->SetCurretHP(0);
    score.UpdateScore(list, true);
    EXPECT_EQ(score.GetScore(), "4 : 6");
    EXPECT_EQ(announcer.OneShots().size(), 1u);
    // The same counts again, or the pair reached without the voice, read nothing.
    score.UpdateScore(list, true);
    EXPECT_EQ(announcer.OneShots().size(), 1u);
    own[1]->SetCurretHP(0);
    enemies[0]->SetCurretHP(0);
    score.UpdateScore(list);
    EXPECT_EQ(score.GetScore(), "3 : 5");
    EXPECT_EQ(announcer.OneShots().size(), 1u);
    // Moves from 3 : 5 to 2 : 5 with the voice on; the counts have changed, but not to an
    // announced pair, so the total stays at one line.
    own[2]->SetCurretHP(0);
    score.UpdateScore(list, true);
    EXPECT_EQ(score.GetScore(), "2 : 5");
    EXPECT_EQ(announcer.OneShots().size(), 1u);
    // Two enemies go before a single recount, so the score steps from 2 : 5 straight to 2 : 3 and
    // one more line is read.
    enemies[1]->SetCurretHP(0);
    enemies[2]->SetCurretHP(0);
    score.UpdateScore(list, true);
    EXPECT_EQ(score.GetScore(), "2 : 3");
    EXPECT_EQ(announcer.OneShots().size(), 2u);
    // Both sides still have vehicles, 2 and 3, and the score resolves to 0.
    EXPECT_EQ(score.ResolveGameResultByScore(), 0);
}

} // namespace
} // namespace zv::test
