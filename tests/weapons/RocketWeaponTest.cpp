/*
 * Fires salvos through the vehicle's trigger and compares what was counted, what flies and what
 * was sent. The shots come from the player's statistics, the rockets from the scene and the calls
 * from a recorder bound to the own vehicle's network part. Calls may arrive later than the
 * launches, so they are waited for, and they pile up over a test: a second salvo of four begins at
 * index 4. Other tests skip the trigger and call a remote copy or a bot directly.
 */
#include "weapons/RocketWeapon.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "RocketFixture.h"
#include "engine/physics/Collider.h"
#include "match/GameStats.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankNetwork.h"
#include "support/RoomCallRecorder.h"

namespace zv::test {
namespace {

class RocketWeaponTest : public RocketFixture {
protected:
    void SetUp() override {
        RocketFixture::SetUp();
        GameNetwork::IsOfflineGame(false);
        own = &RocketOwn();
        enemy = &Join(1, {35, 0, 90}, false, true);
        rockets = &RocketsOf(*own);
        lock = &LockOf(*own);
        // This gives the sight something to hit at the aim point. The enemy stands 15 m to the
        // side of that point, at x 35 against x 50.
        Wall("Backstop", {50, 2, 110}, {30, 20, 1});
        AimCameraAt({50, 2, 110});
        RunFor(1);
        ASSERT_TRUE(room.Open());
        room.Bind(*own->tankNetwork());
    }
    int Shots() const { return GameStats::Instance().GetPlayerStats(own->PlayerId()).Shots(); }
    // One pull of the rocket trigger, released at once.
    void Pull() {
        // The trigger is released before a frame runs, so the later rockets of a salvo do not
        // depend on it being held.
        own->Fire(WeaponType::rocket);
        own->StopFire();
    }
    // Writes a completed lock without aiming. The camera can stay on the wall, since a completed
    // lock outlives the sight leaving its target.
    void HoldLockOn(VehicleController& target) {
        lock->locketVehicle(&target);
        lock->lockState(LockState::locked);
    }
    // The rocket calls that have arrived, waiting for the given number; the hits' calls left out.
    std::vector<platform::RemoteCall> Calls(size_t count) {
        std::vector<platform::RemoteCall> out;
        auto collect = [&] {
            // The list is rebuilt at each poll, so a call that was already there is not added
            // twice. If the wait fails, the expectation reports it and whatever has arrived is
            // returned.
            out.clear();
            for (const platform::RemoteCall& call : room.calls)
                if (call.name.rfind("RPC_Rocket", 0) == 0) out.push_back(call);
            return out.size() >= count;
        };
        EXPECT_TRUE(RunUntil(collect));
        return out;
    }
    // Both rocket calls share one layout: the shooter's id, the target as a point or a vehicle's
    // id, the route, the launcher and a flag.
    static int Launcher(const platform::RemoteCall& call) { return call.args[3].AsInt(); }

    RoomCallRecorder room;
    VehicleController* own = nullptr;
    VehicleController* enemy = nullptr;
    RocketWeapon* rockets = nullptr;
    RocketLocking* lock = nullptr;
};

TEST_F(RocketWeaponTest, SalvoFliesFromTheLaunchersInTurnAtItsSpacingAndTheNextStartsAtTheFollowingLauncher) {
    ASSERT_EQ(rockets->shellLaunchers.size(), 3u);
    ASSERT_EQ(rockets->numberRocketShell, 4);
    ASSERT_FLOAT_EQ(rockets->timeBetweenRocketShell, 0.5f);
    Pull();
    const std::vector<RocketShell*> first = Rockets();
    ASSERT_EQ(first.size(), 1u);
    // Launched from launcher 0, half a body ahead of it along it.
    const Transform& launcher0 = *rockets->shellLaunchers[0];
    EXPECT_LT(Vector3::Distance(first[0]->firstPosition, launcher0.Position() + launcher0.Forward() * first[0]->MeshLength / 2),
              1e-3f);
    // Rockets leave at 0, 0.5, 1 and 1.5 s and the count is read every quarter second, so each
    // value appears twice. The check after the loop, at 2 s, shows that no fifth one follows.
    const int counts[] = {1, 1, 2, 2, 3, 3, 4, 4};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Shots(), counts[i]) << i * 0.25;
        RunFor(0.25);
    }
    EXPECT_EQ(Shots(), 4);
    std::vector<platform::RemoteCall> calls = Calls(4);
    ASSERT_EQ(calls.size(), 4u);
    // Four rockets on three launchers wrap round to launcher 0, so the next salvo has to start at
    // launcher 1.
    const int launchers[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].name, "RPC_RocketShellIsFiredFromGunBarrel");
        ASSERT_EQ(calls[i].args.size(), 5u);
        EXPECT_EQ(calls[i].args[0].AsInt(), own->tankNetwork()->NetId());
        EXPECT_EQ(Launcher(calls[i]), launchers[i]) << i;
        EXPECT_LT(Vector3::Distance(calls[i].args[1].AsVector3(), rockets->targetPoint), 1e-3f);
        EXPECT_TRUE(calls[i].args[4].AsBool());
    }
    // Each call carries the route its rocket chose: the point is over 60 m away.
    for (const platform::RemoteCall& call : calls) EXPECT_TRUE(call.args[2].AsInt() == 0 || call.args[2].AsInt() == 1);
    RunFor(1);
    Pull();
    EXPECT_EQ(Launcher(Calls(5)[4]), 1);
}

TEST_F(RocketWeaponTest, WithTheInitialValuesASalvoIsOneRocket) {
    SceneObject& obj = SceneObject::Create("LooseRockets");
    auto& single = obj.AddComponent<RocketWeapon>();
    EXPECT_EQ(single.numberRocketShell, 1);
    EXPECT_FLOAT_EQ(single.timeBetweenRocketShell, 0.5f);
    rockets->numberRocketShell = 1;
    Pull();
    // One second is twice the spacing, so a second rocket would have been counted by now.
    RunFor(1);
    EXPECT_EQ(Shots(), 1);
}

TEST_F(RocketWeaponTest, LockGainedOrLostMidSalvoRetargetsTheRemainingRockets) {
    Pull();
    // At 0.6 s two rockets are away, those of 0 and 0.5 s. The lock is read again for each launch,
    // so only the ones at 1 and 1.5 s go to the vehicle.
    RunFor(0.6);
    HoldLockOn(*enemy);
    RunFor(1.2);
    std::vector<platform::RemoteCall> calls = Calls(4);
    const Vector3 point = rockets->targetPoint;
    const char* gained[] = {"RPC_RocketShellIsFiredFromGunBarrel", "RPC_RocketShellIsFiredFromGunBarrel",
                            "RPC_RocketShellIsFiredOnTankFromGunBarrel", "RPC_RocketShellIsFiredOnTankFromGunBarrel"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[i].name, gained[i]) << i;
    // In this call the second argument is the target vehicle's network id, not a point.
    EXPECT_EQ(calls[3].args[1].AsInt(), enemy->tankNetwork()->NetId());
    // The locked rocket flies at the lock point; the stored point is the salvo's first one.
    EXPECT_EQ(rockets->targetPoint, point);

    // Locked from the start, lost after the second rocket: the rest fly at the stored point.
    RunFor(1);
    // The lock from the first half is still held here. A salvo that starts locked does not replace
    // the stored point, so the last two rockets fly at the point of the first salvo.
    Pull();
    RunFor(0.6);
    lock->Unlock();
    RunFor(1.2);
    calls = Calls(8);
    const char* lost[] = {"RPC_RocketShellIsFiredOnTankFromGunBarrel", "RPC_RocketShellIsFiredOnTankFromGunBarrel",
                          "RPC_RocketShellIsFiredFromGunBarrel", "RPC_RocketShellIsFiredFromGunBarrel"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[4 + i].name, lost[i]) << i;
    EXPECT_LT(Vector3::Distance(calls[7].args[1].AsVector3(), point), 1e-3f);
}

TEST_F(RocketWeaponTest, WithoutLockOrSightHitTheFirstRocketStaysAndTheOthersFlyAtTheStoredPoint) {
    Pull();
    RunFor(3);
    const Vector3 point = rockets->targetPoint;
    // The camera looks steeply up, where the sight hits nothing. The first rocket is dropped, so
    // the count stays at 4, but the salvo keeps its timing and the other three bring it to 7.
    AimCameraAt(own->GetTransform().Position() + Vector3(0, 500, 20));
    RunFrames(1);
    Pull();
    EXPECT_EQ(Shots(), 4);
    RunFor(2);
    EXPECT_EQ(Shots(), 7);
    const std::vector<platform::RemoteCall> calls = Calls(7);
    for (int i = 4; i < 7; ++i) EXPECT_LT(Vector3::Distance(calls[i].args[1].AsVector3(), point), 1e-3f) << i;
}

TEST_F(RocketWeaponTest, RemoteCopyLaunchesTheNamedLauncherAlongTheNamedRouteAndIgnoresOutsideValues) {
    VehicleController& remote = Join(RocketRow(), {80, 0, 50}, false, false);
    RocketWeapon& copy = RocketsOf(remote);
    RunFrames(1);
    const Vector3 point = HullOf(*enemy);
    log->Clear();
    // Launchers run from 0 to 2, so -1, 3 and the largest int are refused without a rocket, as is
    // a null target. The point that is not a number is refused too, and the five calls together
    // leave one error line.
    remote.FireRocket(point, 0, -1, true);
    remote.FireRocket(point, 0, 3, true);
    remote.FireRocket(point, 0, INT_MAX, true);
    remote.FireRocketToTank(nullptr, 0, 1, true);
    EXPECT_TRUE(Rockets().empty());
    remote.FireRocket(Vector3(std::nanf(""), 0, 0), 0, 1, true);
    EXPECT_TRUE(Rockets().empty());
    EXPECT_EQ(log->Texts(engine::LogType::Error).size(), 1u);

    remote.FireRocket(point, 2, 2, true);
    std::vector<RocketShell*> out = Rockets();
    ASSERT_EQ(out.size(), 1u);
    const Transform& third = *copy.shellLaunchers[2];
    EXPECT_LT(Vector3::Distance(out[0]->firstPosition, third.Position() + third.Forward() * out[0]->MeshLength / 2), 1e-3f);
    EXPECT_EQ(out[0]->ActualRoute(), 2);
    // A launcher named by the call does not advance the copy's own turn.
    EXPECT_EQ(copy.shellLaucherIndex, 0);
    // A route beyond the rocket's list is only a label too.
    remote.FireRocketToTank(enemy, 9, 1, true);
    out = Rockets();
    ASSERT_EQ(out.size(), 2u);
    // Both rockets are in the list, and only the second was sent at a vehicle, which tells them
    // apart.
    for (RocketShell* r : out)
        if (r->targetVehicle) {
            EXPECT_EQ(r->ActualRoute(), 9);
        }
}

TEST_F(RocketWeaponTest, BotSalvoAtAPointFiresEveryRocketAtThatPoint) {
    SceneObject& obj = Place(RocketRow(), {80, 0, 50});
    auto* bot = obj.GetComponent<VehicleController>();
    obj.GetComponent<TankNetwork>()->Setup(false);
    bot->SetupSettings(10106, false, Stats(), true);
    Gm().OnTankJoinedTheGame(bot);
    RunFrames(2);
    // A lock the bot holds does not turn its salvo away from the point.
    LockOf(*bot).locketVehicle(enemy);
    LockOf(*bot).lockState(LockState::locked);
    const Vector3 point(70, 1, 120);
    bot->AiFire(point);
    // The fourth rocket leaves at 1.5 s, so at 1.6 s the salvo is complete and its first rocket is
    // still there to be counted.
    RunFor(1.6);
    const std::vector<RocketShell*> out = Rockets();
    ASSERT_EQ(out.size(), 4u);
    for (RocketShell* r : out) {
        EXPECT_EQ(r->targetPoint, point);
        EXPECT_EQ(r->targetVehicle.Get(), nullptr);
    }
}

TEST_F(RocketWeaponTest, WeaponWithoutLaunchersFiresNothingAndLogsOnce) {
    rockets->shellLaunchers.clear();
    log->Clear();
    Pull();
    RunFor(3);
    Pull();
    // Each wait is longer than a full salvo of 1.5 s, so every rocket of both pulls had its chance
    // to log. One line in total is expected.
    RunFor(3);
    EXPECT_TRUE(Rockets().empty());
    EXPECT_EQ(Shots(), 0);
    int lines = 0;
    for (const std::string& text : log->Texts(engine::LogType::Error)) lines += text.find("no rocket launcher") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(RocketWeaponTest, RocketThatCouldNotBeMadeIsNeitherCountedNorSentButReloads) {
    // No rocket can be made from this shell type, so the launch fails inside the launcher. The
    // reload begins all the same.
    rockets->shellType = ShellType::BlueProjectile;
    rockets->numberRocketShell = 1;
    Pull();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "GunLauncher.CreateShell failed - instShell is null"));
    EXPECT_TRUE(rockets->IsReloadingShell());
    EXPECT_EQ(Shots(), 0);
    // This later call serves as a marker. Had the failed launch sent anything, that would have
    // arrived first and stood at index 0.
    own->tankNetwork()->SendEventShellReloading(9);
    ASSERT_TRUE(room.Await(1));
    EXPECT_EQ(room.calls[0].name, "RPC_ShellIsReloading");
}

// The real test map with the rocket-armed vehicle as the own one.
class RocketOnTheTestMapTest : public RocketFixture {};

TEST_F(RocketOnTheTestMapTest, LockedSalvoFollowsTheBotAndRollsItsDamageHere) {
    // The choice has to come before the scene loads, since it decides which vehicle the map gives
    // the player.
    content::ChooseTestMapOwnVehicle(content::TestMapOwnVehicle::RocketArmed);
    engine::SceneManager::LoadScene(content::TestMapSceneName);
    RunFrames(3);
    auto* own = engine::FindObject("010106_Raptor")->GetComponent<VehicleController>();
    auto* bot = engine::FindObject("010103_Kruger")->GetComponent<VehicleController>();
    ASSERT_TRUE(own && bot && own->isSetupReady && bot->isSetupReady);
    ASSERT_TRUE(own->isMine);
    if (own->PlayerId() < 1) own->PlayerId(1);
    GameStats::Instance().RegisterPlayer(own);
    AimCameraAt(HullOf(*bot));
    RunFor(3.1);
    RocketLocking& lock = LockOf(*own);
    ASSERT_EQ(lock.lockState(), LockState::locked);
    ASSERT_EQ(lock.locketVehicle(), bot);
    const int before = bot->CurrentHP();
    // The weapon may still be reloading when the lock completes. The lock is checked again after
    // the wait, so that the whole salvo starts on the bot.
    ASSERT_TRUE(RunUntil([&] { return !RocketsOf(*own).IsReloadingShell(); }));
    ASSERT_EQ(lock.lockState(), LockState::locked);
    own->Fire(WeaponType::rocket);
    own->StopFire();
    // The last rocket leaves at 1.5 s, which gives it 2.5 s to reach the bot.
    RunFor(4);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own->PlayerId()).Shots(), 4);
    EXPECT_LT(bot->CurrentHP(), before);
    EXPECT_GE(own->HitEnemies(), 1);
}

} // namespace
} // namespace zv::test
