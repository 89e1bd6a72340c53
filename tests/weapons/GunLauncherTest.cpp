/*
 * Fires a tank's plain launcher as a remote copy and as the own vehicle, and follows what one shot
 * sets off: shell, flash, shot count, reload, room message and loaded sound. A helper joins the
 * tank and registers it with the statistics; the tests then fire and step time around the
 * two-second reload. The last test leaves firing aside and moves the aiming reticle by single
 * calls with a fixed frame time.
 */
#include "weapons/GunLauncher.h"

#include <string>

#include "ShellFixture.h"
#include "content/WeaponContent.h"
#include "core/GameAudioManager.h"
#include "content/WreckTemplates.h"
#include "engine/presentation/Camera.h"
#include "match/GameStats.h"
#include "match_hud/GunSightIndicator.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankNetwork.h"
#include "support/RoomCallRecorder.h"

namespace zv::test {
namespace {

class GunLauncherTest : public ShellFixture {
protected:
    // The tracked tank with its plain launcher, joined as a remote copy or as the own vehicle.
    VehicleController& Tank(bool mine) {
        SceneObject* obj = content::PlaceVehicle(content::WreckedTankPrefabPath, {50, 0, 50});
        auto* v = obj->GetComponent<VehicleController>();
        // The tank goes on the player's own team in both cases, so mine alone makes the difference
        // between them.
        v->isTeamA = Gm().isMyTankInTeamA;
        obj->GetComponent<TankNetwork>()->Setup(mine);
        v->SetupSettings(10101, mine, Stats(300, 36, 31, 30), false);
        Gm().OnTankJoinedTheGame(v);
        RunFor(3);
        // Done before any shot, since the tests read this player's shot count from the statistics.
        GameStats::Instance().RegisterPlayer(v);
        return *v;
    }
    // Compares the full name with its suffix, so the template itself is not counted, and leaves
    // out copies already marked for destruction.
    static int Copies(const std::string& templateName) {
        int n = 0;
        for (SceneObject* obj : engine::Engine::Current().Objects(false))
            n += obj->Name() == templateName + "(Clone)" && !obj->IsDestroyMarked();
        return n;
    }
    static int FlyingGunShells() {
        int n = 0;
        for (Shell* s : engine::FindObjectsOfType<Shell>())
            n += !s->stopMoveShell && s->GetGameObject().Name() == "GunShell(Clone)";
        return n;
    }
};

TEST_F(GunLauncherTest, ReplayedShotFliesAGunShellFlashesAndReloads) {
    VehicleController& tank = Tank(false);
    GunLauncher& launcher = *tank.GetGunLaucher();
    // typeid demands exactly this class, where a dynamic_cast would also let a derived launcher
    // through.
    ASSERT_EQ(typeid(launcher), typeid(GunLauncher));
    EXPECT_FLOAT_EQ(launcher.GetReloadTime(), 2);
    const Vector3 point = tank.GetJointGunBarrel()->Position() + Vector3(0, 0, 60);
    tank.Fire(point);
    EXPECT_EQ(FlyingGunShells(), 1);
    EXPECT_EQ(Copies("GunShotFlash"), 1);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(tank.PlayerId()).Shots(), 1);
    EXPECT_TRUE(launcher.IsReloadingShell());
    // A second replay inside the reload flies nothing.
    RunFor(1);
    EXPECT_NEAR(launcher.GetReloadTimeRemaining(), 1, 0.02);
    EXPECT_EQ(Copies("GunShotFlash"), 0);
    tank.Fire(point);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(tank.PlayerId()).Shots(), 1);
    // With the second waited above this makes 2.05 seconds since the first shot, just past the
    // reload. A refused replay must not have started the reload again, or about one second would
    // still remain.
    RunFor(1.05);
    EXPECT_FALSE(launcher.IsReloadingShell());
    EXPECT_EQ(launcher.GetReloadTimeRemaining(), 0);
}

TEST_F(GunLauncherTest, OwnShotIsSentAndCuesTheGunLoadedSoundAfterItsReload) {
    GameNetwork::IsOfflineGame(false);
    VehicleController& tank = Tank(true);
    RoomCallRecorder room;
    ASSERT_TRUE(room.Open());
    // The recorder is bound before the shot so that the shot's message reaches it.
    room.Bind(*tank.tankNetwork());
    GunLauncher& launcher = *tank.GetGunLaucher();
    GameAudioManager::Instance().Setup(&Cam());
    auto& cameraSource = *Cam().GetComponent<engine::AudioSource>();
    launcher.FireShell(tank.GetJointGunBarrel(), tank.GetJointGunBarrel()->Position() + Vector3(0, 0, 60));
    // Counted after the shot, so a sound the shot itself plays at the camera is not taken for the
    // loaded cue. The cue must then be absent at 1.9 seconds and present at 2.1.
    const size_t before = cameraSource.OneShots().size();
    RunFor(1.9);
    EXPECT_EQ(cameraSource.OneShots().size(), before);
    RunFor(0.2);
    EXPECT_EQ(cameraSource.OneShots().size(), before + 1);
    // The wait for the room can run further frames, so it comes after the timed checks.
    ASSERT_TRUE(room.Await(1));
    EXPECT_EQ(room.calls[0].name, "RPC_ShellIsFired");
}

// Without a network component (offline) nothing is sent, but the own shot still cues the sound.
TEST_F(GunLauncherTest, OwnShotWithoutANetworkComponentStillCuesTheGunLoadedSound) {
    VehicleController& tank = Tank(true);
    GunLauncher& launcher = *tank.GetGunLaucher();
    // Clears the launcher's own reference; the component stays on the tank.
    launcher.tankNetwork = {};
    GameAudioManager::Instance().Setup(&Cam());
    auto& cameraSource = *Cam().GetComponent<engine::AudioSource>();
    launcher.FireShell(tank.GetJointGunBarrel(), tank.GetJointGunBarrel()->Position() + Vector3(0, 0, 60));
    const size_t before = cameraSource.OneShots().size();
    RunFor(2.1);
    EXPECT_EQ(cameraSource.OneShots().size(), before + 1);
}

TEST_F(GunLauncherTest, ReticleGoesToTheCentreNearItAndToTheBarrelsHitFartherAway) {
    VehicleController& own = Own({50, 0, 50});
    GunLauncher& launcher = *own.GetGunLaucher();
    // Gives the barrel's ray something to hit thirty units ahead, wide enough that the hit does
    // not depend on a precise aim.
    Wall("Target", own.GetJointGunBarrel()->Position() + Vector3(0, 0, 30), {40, 40, 1});
    engine::Camera* camera = Cam().GetComponent<engine::Camera>();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(own.GetJointGunBarrel()->Position(), own.GetJointGunBarrel()->Forward(), hit));
    const Vector3 s = camera->WorldToScreenPoint(hit.point);
    GunSightIndicator& indicator = *Gui().gameNguiController->gunSightIndicator;
    // The gun-sight centre off the barrel's hit by (dx, dy); the indicator off its goal by (ix, iy).
    struct Row {
        float dx, dy;
        bool toCentre;
        float ix, iy;
        float moveAspect;
    };
    // A centre 10 pixels from the barrel's hit is the goal itself; at 15 the hit becomes the goal.
    // In the second row the indicator starts 15 to the right of the hit and moves 15 / 6 = 2.5;
    // going to the centre it would move 30 / 6 = 5, far outside the tolerance. The last two rows
    // show that the axes count differently for moveAspect: 12 off in height leaves it 0, while 11
    // off sideways makes it 1.
    for (Row row : {Row{10, 0, true, 0, 0, 0}, Row{15, 0, false, 15, 0, 1}, Row{0, 15, false, 0, 12, 0},
                    Row{0, 15, false, 11, 0, 1}}) {
        const Vector3 centre(s.x - row.dx, s.y - row.dy, 0);
        const Vector3 goal = row.toCentre ? centre : Vector3(s.x, s.y, 0);
        indicator.GetTransform().SetPosition(goal + Vector3(row.ix, row.iy, 0));
        const Vector3 from = indicator.GetTransform().Position();
        launcher.UpdateGunSightIndicatorPosition(1.0f / 60, camera, own.GetJointGunBarrel(), centre);
        // A sixth of the gap per frame at 60 frames a second.
        EXPECT_NEAR(indicator.GetTransform().Position().x, from.x + (goal.x - from.x) / 6, 0.05f) << row.dx << row.dy;
        EXPECT_NEAR(indicator.GetTransform().Position().y, from.y + (goal.y - from.y) / 6, 0.05f) << row.dx << row.dy;
        EXPECT_EQ(indicator.moveAspect, row.moveAspect) << row.dx << " " << row.dy;
    }
    EXPECT_FALSE(launcher.LeadingAiming());
}

} // namespace
} // namespace zv::test
