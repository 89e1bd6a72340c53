#include "weapons/Weapon.h"

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "ShellFixture.h"
#include "bots/AIController.h"
#include "bots/AIManager.h"
#include "engine/Time.h"
#include "match/GameStats.h"
#include "match_hud/GunSightIndicator.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankNetwork.h"
#include "support/RoomCallRecorder.h"
#include "content/TargetMarkersContent.h"
#include "content/WheeledTemplates.h"
#include "weapons/AimingTrigger.h"
#include "weapons/AssistedAimingController.h"
#include "weapons/ShootingControl.h"

namespace zv::test {
namespace {

class WeaponTest : public ShellFixture {
protected:
    static Weapon& WeaponOf(VehicleController& v) { return *v.WeaponHubs.front().weapon; }
    // The shells flying from the pools' gun shells.
    static int Flying() {
        int n = 0;
        for (Shell* s : engine::FindObjectsOfType<Shell>())
            n += !s->stopMoveShell && s->GetGameObject().Name() == "GunShell(Clone)";
        return n;
    }
    static float Now() { return engine::Time::TimeSinceStart(); }
    // One fire command of the own vehicle firing salvos of 3 shots 0.2 s apart, the trigger let go
    // at once: the seconds after the command at which each shot was counted.
    std::vector<float> SalvoShotTimes(float perMinute) {
        VehicleController& own = Join(0, {50, 0, 50}, true, false, Stats(300, 36, 31, perMinute));
        own.EnableBurstFire = true;
        own.numberOfShotsInBurst = 3;
        own.timeBetweenShots = 0.2f;
        Backstop(own);
        RunFor(1);
        auto shots = [&] { return GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(); };
        const float start = Now();
        own.Fire();
        own.StopFire();
        std::vector<float> times(static_cast<size_t>(shots()), 0.0f);
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            own.StopFire();
            while (static_cast<int>(times.size()) < shots()) times.push_back(Now() - start);
        }
        return times;
    }
    // Something for the barrel ray to hit, 30 m ahead of the vehicle.
    static void Backstop(const VehicleController& v) {
        Wall("Backstop", v.GetTransform().Position() + v.GetTransform().Forward() * 30 + Vector3(0, 2, 0), {30, 10, 1});
    }
    // A fire button held for the given time: a fire command every frame, as the controls send.
    void Hold(VehicleController& v, double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            v.Fire();
            RunFrames(1);
        }
    }
};

TEST_F(WeaponTest, OwnVehicleHitsTheEnemyThroughItsFireCommand) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true);
    AimCameraAt(HullOf(enemy));
    RunFor(1);
    const int before = enemy.CurrentHP();
    own.Fire();
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), 1);
    RunFrames(2);
    EXPECT_LT(enemy.CurrentHP(), before);
    EXPECT_EQ(own.HitEnemies(), 1);
}

// The wheeled and tracked vehicles fire their guns as the others do, through the barrel's weapon:
// the player's fire button and a bot's fire command alike. The shots of each, its turret at rest,
// hit the vehicle of its kind that stands ahead.
TEST_F(WeaponTest, EveryWheeledAndTrackedVehicleHitsTheEnemyThroughItsFireCommand) {
    for (const content::WheeledVehicleRow& row : content::WheeledVehicleRows()) {
        SCOPED_TRACE(row.prefabPath);
        // A bot of this device, its turret at rest and every shot where it aims, and a remote copy.
        VehicleController& own = Join(row.prefabPath, {50, 0.5f, 50}, false, false, true);
        own.aiController()->scatteringOfShotting = 9;
        VehicleController& enemy = Join(row.prefabPath, {50, 0.5f, 70}, false, true, false);
        RunFor(1);
        const int before = enemy.CurrentHP();
        // A shot may glance off; of four, some hit home.
        for (int shot = 0; shot < 4; ++shot) {
            own.Fire(WeaponType::light);
            RunFor(0.7);
        }
        EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), 4);
        EXPECT_LT(enemy.CurrentHP(), before);
        Destroy(&own.GetGameObject());
        Destroy(&enemy.GetGameObject());
        RunFrames(2);
    }
}

// The barrel points at a wall straight ahead while the selected target stands well off that line:
// the shot and the leading box go to the target's lock point, not to where the barrel ray ends.
TEST_F(WeaponTest, ShotAtTheSelectedAssistedTargetAimsAtItsLockPointAndMovesItsLeadingBox) {
    AssistedAimingController& assisted = content::BuildAssistedAimingController();
    assisted._UseLeadingAiming = true;
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {58, 0, 64}, false, true);
    own.SetAssistedColliders();
    ASSERT_NE(enemy.LeadingAimingTrigger(), nullptr);
    engine::Transform& leadingBox = enemy.LeadingAimingTrigger()->GetTransform();
    Weapon& w = WeaponOf(own);
    Backstop(own);
    RunFor(1);
    leadingBox.SetPosition({0, 0, 0});
    ASSERT_NE(w.gunSightIndicator.Get(), nullptr);
    GunSightIndicator& indicator = *w.gunSightIndicator;
    indicator.actualAspect = 0;
    indicator.SetTargetColor();
    Cam().SelectedAssistedAimTank(&enemy);

    w.FireShell(true);
    const Vector3 lockPoint = LockPoint(enemy);
    EXPECT_LT(Vector3::Distance(leadingBox.Position(), lockPoint), 1e-4f);
    int shells = 0;
    for (Shell* s : engine::FindObjectsOfType<Shell>()) {
        if (s->stopMoveShell || s->GetGameObject().Name() != "GunShell(Clone)") continue;
        ++shells;
        const Vector3 at = s->GetTransform().Position();
        EXPECT_LT(Vector3::Angle(s->GetTransform().Forward(), lockPoint - at), 3.0f);
        EXPECT_GT(Vector3::Angle(s->GetTransform().Forward(), w.gunSightTarget.point - at), 20.0f);
    }
    EXPECT_EQ(shells, 1);

    // Without the target colour the sight is not on a target: the barrel ray decides.
    leadingBox.SetPosition({0, 0, 0});
    indicator.SetBasicColor();
    w.lastShotTime = w.lastLaunchedShellTime = -100;
    w.FireShell(true);
    EXPECT_EQ(leadingBox.Position(), (Vector3{0, 0, 0}));
}

TEST_F(WeaponTest, SingleShotWeaponReloadsOneIntervalAndResumesWhileHeld) {
    VehicleController& own = Join(0, {50, 0, 50}, true, false, Stats(300, 36, 31, 120));
    Weapon& w = WeaponOf(own);
    Backstop(own);
    EXPECT_FLOAT_EQ(w.timeBeetwenShot, 0.5f);
    EXPECT_FLOAT_EQ(w.GetReloadTime(), 0.5f);
    EXPECT_FLOAT_EQ(w.GetRemainingTimeToContinuousFire(), -1);
    RunFor(1);
    own.Fire();
    EXPECT_EQ(Flying(), 1);
    EXPECT_TRUE(w.IsReloadingShell());
    // During the reload a command fires nothing; held, the own vehicle fires as the reload ends.
    RunFor(0.2);
    own.Fire();
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), 1);
    RunFor(0.35);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), 2);
    // Released: no more.
    own.StopFire();
    RunFor(1.5);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), 2);
}

TEST_F(WeaponTest, RateTimerNeedsAStrictlyLaterTime) {
    VehicleController& own = Join(0, {50, 0, 50}, true, false, Stats(300, 36, 31, 120));
    Weapon& w = WeaponOf(own);
    RunFor(1);
    const Vector3 ahead = w.shellLauncher->Position() + Vector3(0, 0, 50);
    w.lastShotTime = Now() - w.timeBeetwenShot;
    w.FireShell(ahead, true);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), 0);
    w.lastShotTime = Now() - w.timeBeetwenShot - 0.001f;
    w.FireShell(ahead, true);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), 1);
}

TEST_F(WeaponTest, BotDoesNotResumeByItselfAfterTheReload) {
    SceneObject& obj = Place(0, {50, 0, 50});
    auto* bot = obj.GetComponent<VehicleController>();
    obj.GetComponent<TankNetwork>()->Setup(false);
    bot->SetupSettings(10101, false, Stats(300, 36, 31, 120), true);
    Backstop(*bot);
    Gm().OnTankJoinedTheGame(bot);
    RunFor(1);
    GameStats::Instance().RegisterPlayer(bot);
    bot->Fire();
    RunFor(0.2);
    bot->Fire();
    RunFor(1);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(bot->PlayerId()).Shots(), 1);
}

TEST_F(WeaponTest, ContinuousFireSpendsItsBudgetReloadsWhenEmptyAndSnapsToGranules) {
    GameNetwork::IsOfflineGame(false);
    VehicleController& own = Join(2, {50, 0, 50}, true, false, Stats(300, 36, 31, 600));
    Weapon& w = WeaponOf(own);
    ASSERT_TRUE(w.IsBurstFire);
    Backstop(own);
    EXPECT_FLOAT_EQ(w.GetReloadTime(), 3);
    RunFor(3.5);
    Hold(own, 2);
    EXPECT_NEAR(w.GetRemainingTimeToContinuousFire(), 3, 0.1);
    const int afterTwo = GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots();
    EXPECT_GE(afterTwo, 18);
    // The minimum burst keeps the sound going after a release, then the budget snaps to a granule.
    own.StopFire();
    w.remainingTimeToContinuousFire = 3.6f;
    RunFrames(1);
    EXPECT_TRUE(w.BurstFiringNow || w.remainingTimeToContinuousFire == 4);
    RunFor(1.1);
    EXPECT_FLOAT_EQ(w.remainingTimeToContinuousFire, 4);
    EXPECT_FALSE(w.GunshotSound->IsPlaying());
    for (auto [budget, snapped] : {std::pair{3.4f, 3.0f}, {3.5f, 3.0f}}) {
        w.remainingTimeToContinuousFire = budget;
        RunFrames(1);
        EXPECT_FLOAT_EQ(w.remainingTimeToContinuousFire, snapped) << budget;
    }

    // Held until the budget runs out: a forced reload, announced to the room.
    RoomCallRecorder room;
    ASSERT_TRUE(room.Open());
    room.Bind(*own.tankNetwork());
    Hold(own, 3.5);
    EXPECT_TRUE(w.IsReloadingShell());
    const int atReload = GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots();
    auto announced = [&] {
        for (auto& call : room.calls)
            if (call.name == "RPC_ShellIsReloading") return true;
        return false;
    };
    // Still held a second into the three-second reload: no shot. Read before the wait for the room,
    // which runs as many frames as the socket takes and could outlast the reload.
    Hold(own, 1);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), atReload);
    EXPECT_TRUE(RunUntil(announced));
}

// A salvo shot at 0.2 s falls inside the half-second rate interval of 120 shots a minute.
TEST_F(WeaponTest, SalvoShotsInsideTheRateIntervalAreDropped) {
    EXPECT_EQ(SalvoShotTimes(120), std::vector<float>{0.0f});
}

TEST_F(WeaponTest, SalvoFiresItsShotsTheirSpacingApart) {
    const std::vector<float> times = SalvoShotTimes(600);
    ASSERT_EQ(times.size(), 3u);
    // A delayed shot goes in the first frame its wait is over: within one frame of its time.
    const float expected[] = {0.0f, 0.2f, 0.4f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GE(times[i], expected[i] - 1e-4f) << "shot " << i + 1;
        EXPECT_LE(times[i], expected[i] + 1.0f / 60 + 1e-4f) << "shot " << i + 1;
    }
}

TEST_F(WeaponTest, AWeaponHubIsPrimaryUnlessItsTemplateSaysOtherwise) {
    EXPECT_TRUE(WeaponPoint{}.IsPrimary);
    VehicleController& own = Own({50, 0, 50});
    ASSERT_FALSE(own.WeaponHubs.empty());
    EXPECT_TRUE(own.WeaponHubs.front().IsPrimary);
}

TEST_F(WeaponTest, LocalShotIsSentWithItsArgumentsOnlineAndNotOffline) {
    VehicleController& own = Own({50, 0, 50});
    Weapon& w = WeaponOf(own);
    RoomCallRecorder room;
    ASSERT_TRUE(room.Open());
    room.Bind(*own.tankNetwork());
    GameNetwork::IsOfflineGame(true);
    Backstop(own);
    RunFor(1);
    own.Fire();
    own.StopFire();
    RunFor(1);
    GameNetwork::IsOfflineGame(false);
    own.Fire();
    own.StopFire();
    ASSERT_TRUE(room.Await(1));
    // The offline shot went nowhere: the first call to arrive is the online shot.
    const platform::RemoteCall& call = room.calls[0];
    EXPECT_EQ(call.name, "RPC_ShellIsFiredFromGunBarrel");
    ASSERT_EQ(call.args.size(), 4u);
    EXPECT_EQ(call.args[0].AsInt(), own.tankNetwork()->NetId());
    EXPECT_NE(own.tankNetwork()->NetId(), 0);
    EXPECT_LT(Vector3::Distance(call.args[1].AsVector3(), w.gunSightTarget.point), 1e-3f);
    EXPECT_EQ(call.args[2].AsInt(), w.barrel.barrelIndex);
    EXPECT_TRUE(call.args[3].AsBool());
}

TEST_F(WeaponTest, RemoteCopyReplaysTheShotOfItsBarrelWithoutSpread) {
    VehicleController& remote = Join(0, {50, 0, 50}, false, false);
    Weapon& w = WeaponOf(remote);
    const Vector3 target = w.shellLauncher->Position() + Vector3(3, 1, 40);
    RunFor(1);
    remote.Fire(target, w.barrel.barrelIndex + 1, true);
    EXPECT_EQ(Flying(), 0);
    log->Clear();
    remote.Fire(Vector3(std::nanf(""), 0, 0), w.barrel.barrelIndex, true);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(log->Texts(engine::LogType::Error).size(), 1u);
    remote.Fire(target, w.barrel.barrelIndex, true);
    ASSERT_EQ(Flying(), 1);
    Shell* shell = nullptr;
    for (Shell* s : engine::FindObjectsOfType<Shell>()) shell = s->GetGameObject().Name() == "GunShell(Clone)" ? s : shell;
    // Turned toward the point from where it starts, half a body ahead of the muzzle.
    const Vector3 start = w.shellLauncher->Position() + w.shellLauncher->Forward() * shell->MeshLength / 2;
    const Vector3 expected = (target - start).Normalized();
    EXPECT_LT(Vector3::Distance(shell->GetTransform().Forward(), expected), 1e-3f);
    EXPECT_TRUE(w.EffectRunning);
}

TEST_F(WeaponTest, TargetBehindTheMuzzleSendsTheShellStraightAlongIt) {
    VehicleController& remote = Join(0, {50, 0, 50}, false, false);
    Weapon& w = WeaponOf(remote);
    RunFor(1);
    EXPECT_EQ(w.CheckZRaycast(w.shellLauncher->Position(), w.shellLauncher->Position() - Vector3(0, 0, 10)),
              w.shellLauncher->Position());
    remote.Fire(w.shellLauncher->Position() - Vector3(5, 0, 10), w.barrel.barrelIndex, true);
    for (Shell* s : engine::FindObjectsOfType<Shell>()) {
        if (s->GetGameObject().Name() != "GunShell(Clone)") continue;
        EXPECT_LT(Vector3::Distance(s->GetTransform().Forward(), w.shellLauncher->Forward()), 1e-3f);
    }
}

TEST_F(WeaponTest, OwnShellsSpreadWithTheReticlesSpreadFactor) {
    VehicleController& own = Own({50, 0, 50});
    Weapon& w = WeaponOf(own);
    Backstop(own);
    RunFor(1);
    GunSightIndicator& indicator = *Gui().gameNguiController->gunSightIndicator;
    auto meanDeviation = [&](float aspect) {
        indicator.actualAspect = aspect;
        double sum = 0;
        for (int i = 0; i < 40; ++i) {
            for (Shell* s : engine::FindObjectsOfType<Shell>()) s->GetGameObject().SetActive(false);
            w.lastShotTime = w.lastLaunchedShellTime = -100;
            w.FireShell(true);
            for (Shell* s : engine::FindObjectsOfType<Shell>()) {
                const Vector3 toAim = w.gunSightTarget.point - s->GetTransform().Position();
                sum += Vector3::Angle(s->GetTransform().Forward(), toAim);
            }
        }
        return sum / 40;
    };
    const double contracted = meanDeviation(0);
    const double open = meanDeviation(1);
    EXPECT_GT(contracted, 0);
    EXPECT_GT(open, contracted * 5);
}

TEST_F(WeaponTest, BadRateKeepsTheTimersAndAnUnsetWeaponFiresNothing) {
    VehicleController& own = Join(0, {50, 0, 50}, true, false, Stats(300, 36, 31, 120));
    Weapon& w = WeaponOf(own);
    for (float rate : {0.0f, -5.0f, std::numeric_limits<float>::infinity(), std::nanf(""), 1e-44f}) {
        log->Clear();
        w.Setup(&own, own.gunLauncher.Get(), rate);
        EXPECT_FLOAT_EQ(w.timeBeetwenShot, 0.5f) << rate;
        EXPECT_EQ(log->Texts(engine::LogType::Error).size(), 1u) << rate;
    }
    SceneObject& loose = SceneObject::Create("LooseWeapon");
    auto& unset = loose.AddComponent<Weapon>();
    unset.shellLauncher = &loose.GetTransform();
    unset.Fire();
    unset.FireShell(Vector3(0, 0, 10), true);
    EXPECT_EQ(Flying(), 0);
}

TEST_F(WeaponTest, ShotWithoutAShellIsNeitherCountedNorSentButReloads) {
    GameNetwork::IsOfflineGame(false);
    VehicleController& own = Own({50, 0, 50});
    RoomCallRecorder room;
    ASSERT_TRUE(room.Open());
    room.Bind(*own.tankNetwork());
    Weapon& w = WeaponOf(own);
    w.shellType = ShellType::BlueProjectile;
    Backstop(own);
    RunFor(1);
    own.Fire();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "GunLauncher.CreateShell failed - instShell is null"));
    EXPECT_TRUE(w.IsReloadingShell());
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), 0);
    // A marker sent after the shot arrives first: nothing went out before it.
    own.tankNetwork()->SendEventShellReloading(9);
    ASSERT_TRUE(room.Await(1));
    EXPECT_EQ(room.calls[0].name, "RPC_ShellIsReloading");
    EXPECT_EQ(room.calls[0].args[1].AsInt(), 9);
}

TEST_F(WeaponTest, NoShellAfterTheMatchAndTheLoopingSoundStops) {
    VehicleController& own = Join(3, {50, 0, 50}, true, false, Stats(300, 36, 31, 600));
    Weapon& w = WeaponOf(own);
    Backstop(own);
    RunFor(3.5);
    Hold(own, 0.5);
    ASSERT_TRUE(w.GunshotSound->IsPlaying());
    const int shots = GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots();
    Gm().isGameOver = true;
    Hold(own, 0.5);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), shots);
    EXPECT_FALSE(w.GunshotSound->IsPlaying());
}

TEST_F(WeaponTest, ScatteredBotShotsLandOnTheCircleAroundTheAimPoint) {
    SceneObject& obj = SceneObject::Create("Bot");
    auto& bot = obj.AddComponent<AIController>();
    bot.scatteringOfShotting = 0;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(bot.ScatteringOfShotting(), 15);
    bot.scatteringOfShotting = 9.5f;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(bot.ScatteringOfShotting(), 0);
    const Vector3 aim(10, 2, 10);
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = AIManager::GenerateRandomPositionAround(aim, 3, 15);
        const float r = Vector3::Distance(p, aim);
        EXPECT_EQ(p.y, aim.y);
        EXPECT_GE(r, 3 - 1e-4f);
        EXPECT_LE(r, 15 + 1e-4f);
    }
    EXPECT_NEAR(Vector3::Distance(AIManager::GenerateRandomPositionAround(aim, 4, 4), aim), 4, 1e-4f);
}

TEST_F(WeaponTest, ShootingControlWithoutHubsAnswersAsAReadyLauncher) {
    SceneObject& obj = SceneObject::Create("Unarmed");
    auto& v = obj.AddComponent<VehicleController>();
    auto& control = obj.AddComponent<ShootingControl>();
    control.Setup(&v, 60);
    EXPECT_FALSE(control.IsReloadingShell());
    EXPECT_EQ(control.GetReloadTimeRemaining(), 0);
    EXPECT_EQ(control.GetRemainingTimeToContinuousFire(), -1);
    EXPECT_EQ(control.GetReloadTime(), 0);
}

} // namespace
} // namespace zv::test
