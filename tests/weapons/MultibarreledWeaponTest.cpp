/*
 * Exercises a gun whose one pull fires its own barrel at once and each further barrel after a
 * delay. The tests run it as the own vehicle, as a remote copy told which barrel to fire, and as a
 * bot, then find out which barrel a shell came from by its starting point or by leaving out the
 * first shell. Several waits are fitted to the barrel delays, so changing those delays in the
 * content affects the tests. A last test covers the looping sound of a separate machine gun.
 */
#include "weapons/MultibarreledWeapon.h"

#include <cmath>
#include <vector>

#include "ShellFixture.h"
#include "bots/AIController.h"
#include "engine/physics/Collider.h"
#include "content/SalvoWeaponContent.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/GameStats.h"
#include "match_hud/GunSightIndicator.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankNetwork.h"
#include "support/RoomCallRecorder.h"
#include "content/TargetMarkersContent.h"
#include "weapons/AimingTrigger.h"
#include "weapons/AssistedAimingController.h"
#include "weapons/MashiheGun.h"

namespace zv::test {
namespace {

using engine::ParticleSystem;

class MultibarreledWeaponTest : public ShellFixture {
protected:
    static constexpr int twinRow = 4;
    // Returns the first hub weapon that really is multi-barrelled, so tests need not know which
    // hub carries it.
    static MultibarreledWeapon& GunOf(VehicleController& v) {
        for (WeaponPoint& hub : v.WeaponHubs)
            if (auto* gun = dynamic_cast<MultibarreledWeapon*>(hub.weapon.Get())) return *gun;
        ADD_FAILURE() << "no multi-barrelled hub";
        return *static_cast<MultibarreledWeapon*>(v.WeaponHubs.back().weapon.Get());
    }
    // The gun shells in flight, in no order.
    static std::vector<Shell*> Flying() {
        std::vector<Shell*> out;
        for (Shell* s : engine::FindObjectsOfType<Shell>())
            if (!s->stopMoveShell && s->GetGameObject().ActiveInHierarchy() && s->GetGameObject().Name() == "GunShell(Clone)")
                out.push_back(s);
        return out;
    }
    // The gun shells out, flying or ended on a hit.
    static std::vector<Shell*> Out() {
        std::vector<Shell*> out;
        for (Shell* s : engine::FindObjectsOfType<Shell>())
            if (s->GetGameObject().ActiveInHierarchy() && s->GetGameObject().Name() == "GunShell(Clone)") out.push_back(s);
        return out;
    }
    // A shell starts half its mesh length in front of the muzzle. The comparison uses the muzzle's
    // present place, so the vehicle must not have moved since the shot.
    static bool StartsAt(const Shell& shell, const Transform& muzzle) {
        return Vector3::Distance(shell.firstPosition, muzzle.Position() + muzzle.Forward() * shell.MeshLength / 2) < 1e-3f;
    }
    // Set up as neither the own vehicle nor a networked own one, but with the bot flag, so
    // aiController is there for the scatter test.
    VehicleController& Bot(Vector3 at) {
        SceneObject& obj = Place(twinRow, at);
        auto* bot = obj.GetComponent<VehicleController>();
        obj.GetComponent<TankNetwork>()->Setup(false);
        bot->SetupSettings(10107, false, Stats(), true);
        Gm().OnTankJoinedTheGame(bot);
        RunFrames(1);
        return *bot;
    }
};

TEST_F(MultibarreledWeaponTest, FurtherBarrelsNumberOnFromTheOwnBarrel) {
    VehicleController& own = Join(twinRow, {50, 0, 50}, true, false);
    MultibarreledWeapon& gun = GunOf(own);
    EXPECT_TRUE(gun.MultiBarreled);
    ASSERT_EQ(gun.nextBarrels.size(), 2u);
    EXPECT_EQ(gun.barrel.barrelIndex, 1);
    EXPECT_EQ(gun.nextBarrels[0].barrelIndex, 2);
    EXPECT_EQ(gun.nextBarrels[1].barrelIndex, 3);
    EXPECT_EQ(gun.GetShots(), 3);
    // One more than the gun's three, so the vehicle's total also takes in a shot from outside this
    // gun.
    EXPECT_EQ(own.GetShots(), 4);
    gun.nextBarrels.push_back(gun.nextBarrels.back());
    // With the copied barrel there are four. Numbering from 4 gives the own barrel 4 and the
    // further ones 5, 6 and 7, and the return value 8 is the next free number.
    EXPECT_EQ(gun.SetBarrelIndex(4), 8);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gun.nextBarrels[i].barrelIndex, 5 + i);
    EXPECT_EQ(gun.GetShots(), 4);
}

TEST_F(MultibarreledWeaponTest, OnePullSendsOneShotPerBarrelAndTheFurtherBarrelsFireAfterTheReleaseDespiteTheRate) {
    GameNetwork::IsOfflineGame(false);
    VehicleController& own = Join(twinRow, {50, 0, 50}, true, false);
    MultibarreledWeapon& gun = GunOf(own);
    Wall("Backstop", {50, 2, 80}, {30, 10, 1});
    RunFor(1);
    RoomCallRecorder room;
    ASSERT_TRUE(room.Open());
    room.Bind(*own.tankNetwork());
    // Both delays are shorter than the rate interval.
    ASSERT_LT(gun.nextBarrels.back().timeDelay, gun.timeBeetwenShot);
    ParticleSystem& flash = *gun.nextBarrels[0].EffectProperties.front();
    // The trigger is released before a frame has run, so the further barrels cannot depend on it
    // being held.
    gun.Fire();
    gun.StopFire();
    const std::vector<Shell*> first = Flying();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(StartsAt(*first[0], *gun.shellLauncher));
    EXPECT_FALSE(flash.IsPlaying());
    // Long enough for the first further barrel, whose flash is watched; the 0.2 after it covers
    // the second as well.
    RunFor(0.12);
    EXPECT_TRUE(flash.IsPlaying());
    RunFor(0.2);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(own.PlayerId()).Shots(), 3);
    // The shells are read before the wait for the room, which runs as many frames as the sockets
    // take: spent shells go back to their pool meanwhile.
    int fromFurther = 0;
    // Out is used instead of Flying because a shell may already have ended against the backstop.
    for (Shell* s : Out())
        for (const Barrel& b : gun.nextBarrels) fromFurther += StartsAt(*s, *b.shellLauncher);
    EXPECT_EQ(fromFurther, 2);
    ASSERT_TRUE(room.Await(3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(room.calls[i].name, "RPC_ShellIsFiredFromGunBarrel");
        // The third argument carries the barrel number, and the calls arrive in firing order: 1,
        // 2, 3.
        EXPECT_EQ(room.calls[i].args[2].AsInt(), 1 + i);
    }
    gun.StopFiringEffect();
    EXPECT_FALSE(flash.IsPlaying());
    EXPECT_FALSE(flash.emission.enabled);
}

TEST_F(MultibarreledWeaponTest, ReceivingClientFiresExactlyOneBarrelPerCall) {
    VehicleController& remote = Join(twinRow, {50, 0, 50}, false, false);
    MultibarreledWeapon& gun = GunOf(remote);
    RunFor(1);
    const Vector3 point(50, 2, 90);
    struct Case {
        int barrel;
        const Transform* muzzle;
    };
    const Case cases[] = {{1, gun.shellLauncher.Get()},
                          {2, gun.nextBarrels[0].shellLauncher.Get()},
                          {3, gun.nextBarrels[1].shellLauncher.Get()}};
    for (const Case& c : cases) {
        // Putting away the earlier shells leaves just the new one to count. No frame runs between
        // the calls, so each named barrel must fire at once, without its own delay and without
        // being held back by the shot before.
        for (Shell* s : Flying()) s->GetGameObject().SetActive(false);
        remote.Fire(point, c.barrel, true);
        const std::vector<Shell*> out = Flying();
        ASSERT_EQ(out.size(), 1u) << c.barrel;
        EXPECT_TRUE(StartsAt(*out[0], *c.muzzle)) << c.barrel;
    }
    for (Shell* s : Flying()) s->GetGameObject().SetActive(false);
    // The gun has barrels 1 to 3, so number 9 matches none and nothing may fly.
    remote.Fire(point, 9, true);
    EXPECT_TRUE(Flying().empty());
    // Emptied so that the error count below belongs to the next call alone. That call names a
    // valid barrel, which leaves the NaN in the point as the reason for the refusal.
    log->Clear();
    remote.Fire(Vector3(std::nanf(""), 0, 0), 3, true);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(log->Texts(engine::LogType::Error).size(), 1u);
}

TEST_F(MultibarreledWeaponTest, BotsFurtherBarrelWithAScatterReadingOfZeroFiresExactlyAtItsAimPoint) {
    VehicleController& bot = Bot({50, 0, 50});
    MultibarreledWeapon& gun = GunOf(bot);
    // The bot's own choices stay out of it: only its scatter readings count here.
    bot.aiController()->SetEnabled(false);
    Wall("Backstop", {50, 2, 80}, {60, 20, 1});
    RunFor(1);
    // Each reading is 0 or 15: a fifteen-metre scatter cannot pass for the aim point.
    for (float scatter : {9.5f, 0.0f}) {
        bot.aiController()->scatteringOfShotting = scatter;
        for (Shell* s : Out()) s->GetGameObject().SetActive(false);
        // Moves the last shot far into the past, so the second round is not held back by the
        // first.
        gun.lastShotTime = gun.lastLaunchedShellTime = -100;
        gun.Fire();
        const std::vector<Shell*> own = Out();
        ASSERT_EQ(own.size(), 1u);
        // Reaches the first further barrel's delay but not the second's, which is why exactly one
        // more shell is expected.
        RunFor(0.11);
        std::vector<Shell*> further;
        for (Shell* s : Out())
            if (s != own[0]) further.push_back(s);
        ASSERT_EQ(further.size(), 1u);
        const Vector3 toAim = (gun.gunSightTarget.point - further[0]->firstPosition).Normalized();
        // The distance between two unit vectors is close to their angle in radians. The limit of
        // 0.001 is about three centimetres at thirty metres, while a fifteen-metre scatter is
        // hundreds of times larger. A scatteringOfShotting of 9.5 must give the exact shot and 0
        // the scattered one.
        const float off = Vector3::Distance(further[0]->GetTransform().Forward(), toAim);
        if (scatter > 9) EXPECT_LT(off, 1e-3f);
        else EXPECT_GT(off, 1e-3f);
        // Lets the last barrel fire now; its shell is then put away at the start of the next round
        // and not counted there.
        RunFor(1);
    }
}

// The further barrel follows the own barrel's rule: with the sight on the selected assisted target
// it fires at the target's lock point and moves the target's leading box there.
TEST_F(MultibarreledWeaponTest, OwnFurtherBarrelFiresAtTheSelectedAssistedTargetsLockPoint) {
    AssistedAimingController& assisted = content::BuildAssistedAimingController();
    assisted._UseLeadingAiming = true;
    VehicleController& own = Join(twinRow, {50, 0, 50}, true, false);
    VehicleController& enemy = Join(1, {58, 0, 64}, false, true);
    own.SetAssistedColliders();
    ASSERT_NE(enemy.LeadingAimingTrigger(), nullptr);
    MultibarreledWeapon& gun = GunOf(own);
    // The sight on the target, so that every frame shows it in the target colour.
    AimCameraAt(HullOf(enemy));
    RunFor(1);
    ASSERT_NE(gun.gunSightIndicator.Get(), nullptr);
    ASSERT_TRUE(gun.gunSightIndicator->IsTargetColor());
    gun.gunSightIndicator->actualAspect = 0;
    Cam().SelectedAssistedAimTank(&enemy);
    gun.Fire();
    const std::vector<Shell*> first = Out();
    ASSERT_EQ(first.size(), 1u);
    engine::Transform& leadingBox = enemy.LeadingAimingTrigger()->GetTransform();
    // The origin lies some 86 metres from the enemy, so a box found near the lock point afterwards
    // must have been moved during the wait.
    leadingBox.SetPosition({0, 0, 0});
    RunFor(0.11);
    std::vector<Shell*> further;
    for (Shell* s : Out())
        if (s != first[0]) further.push_back(s);
    ASSERT_EQ(further.size(), 1u);
    const Vector3 lockPoint = LockPoint(enemy);
    // The vehicles stand about sixteen metres apart, where three degrees are roughly 0.8 metres.
    EXPECT_LT(Vector3::Angle(further[0]->GetTransform().Forward(), lockPoint - further[0]->firstPosition), 3.0f);
    EXPECT_LT(Vector3::Distance(leadingBox.Position(), lockPoint), 0.5f);
}

TEST_F(MultibarreledWeaponTest, OwnVehicleAlsoFlaggedAsABotFiresOneShellPerBarrel) {
    VehicleController& own = Join(twinRow, {50, 0, 50}, true, false);
    // Sets the joined vehicle up again with the own and the bot flag both true, so the handling
    // for either could apply to it.
    own.SetupSettings(10107, true, Stats(), true);
    Wall("Backstop", {50, 2, 80}, {30, 10, 1});
    RunFor(1);
    GunOf(own).Fire();
    own.StopFire();
    RunFor(0.25);
    // One shell for each of the three barrels; if the own and the bot handling both fired the
    // further barrels, there would be more.
    EXPECT_EQ(Out().size(), 3u);
}

TEST_F(MultibarreledWeaponTest, MachineGunPlaysAndStopsItsLoop) {
    VehicleController& own = Join(2, {50, 0, 50}, true, false);
    RunFrames(1);
    auto* loop = own.WeaponHubs.front().weapon->GetComponent<MashiheGun>();
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(loop->gunSound);
    // No frame runs between the calls and the checks, so the loop has to start and stop within the
    // calls themselves.
    loop->StartFire();
    EXPECT_TRUE(loop->gunSound->IsPlaying());
    loop->StopFire();
    EXPECT_FALSE(loop->gunSound->IsPlaying());
}

} // namespace
} // namespace zv::test
