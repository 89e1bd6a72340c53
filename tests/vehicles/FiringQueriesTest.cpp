/*
 * Checks which weapons of a vehicle act on each kind of fire request, and what the vehicle answers
 * about its shots and reloading. Make builds a vehicle whose mounts and launcher are recording
 * doubles; a test calls the vehicle and then reads the call names or the shell count that the
 * doubles kept. Make appends to weapons but replaces launcher, so a test that builds a second
 * vehicle has to clear weapons before its indices match the new mounts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/VehicleController.h"
#include "weapons/GunLauncher.h"
#include "weapons/Weapon.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Each overload records a different name, so a test sees which one the vehicle chose and how
// often, though not the arguments.
class RecordingWeapon : public Weapon {
public:
    void Fire() override { calls.push_back("Fire"); }
    bool CanFire() const override { return canFire; }
    void Reloading() override { calls.push_back("Reloading"); }
    void FireRocketShell(Vector3, bool) override { calls.push_back("Rocket"); }
    void FireRocketShell(int, Vector3, int, bool) override { calls.push_back("RocketAtPoint"); }
    void FireRocketShell(int, VehicleController*, int, bool) override { calls.push_back("RocketAtVehicle"); }
    void FireShell(int, Vector3, bool) override { calls.push_back("Shell"); }
    void AiFireShell(Vector3, bool) override { calls.push_back("AiShell"); }
    int GetShots() const override { return shots; }
    std::vector<std::string> calls;
    bool canFire = true;
    // Zero plays the weapon that reports no shots, which the shot-count test relies on.
    int shots = 0;
};

class RecordingLauncher : public GunLauncher {
public:
    void FireShell(engine::Transform*, Vector3) override { ++shellsAtPoint; }
    bool IsReloadingShell() const override { return reloading; }
    // The same value whether reloading or not; the reload query test expects exactly this number
    // back.
    float GetReloadTimeRemaining() const override { return 1.5f; }
    int shellsAtPoint = 0;
    bool reloading = false;
};

class FiringQueriesTest : public EngineTest {
protected:
    // A vehicle with the given mounts, each with its own recording weapon of the mount's type.
    VehicleController& Make(const std::vector<WeaponType>& mounts) {
        SceneObject& obj = SceneObject::Create("armed");
        obj.AddComponent<engine::Rigidbody>();
        SceneObject& barrel = SceneObject::Create("joint_gunbarrel");
        barrel.GetTransform().SetParent(&obj.GetTransform(), false);
        launcher = &obj.AddComponent<RecordingLauncher>();
        auto& v = obj.AddComponent<VehicleController>();
        for (WeaponType t : mounts) {
            // Every weapon is a component of the one barrel object, so the mounts differ by type
            // and index, not by place.
            auto& w = barrel.AddComponent<RecordingWeapon>();
            w.weaponType = t;
            weapons.push_back(&w);
            v.WeaponHubs.push_back(WeaponPoint{false, t, &w, &barrel.GetTransform()});
        }
        v.jointGunBarrel = &barrel.GetTransform();
        v.gunLauncher = launcher;
        return v;
    }
    std::vector<RecordingWeapon*> weapons;
    RecordingLauncher* launcher = nullptr;
};

TEST_F(FiringQueriesTest, ReplayedShellFiresTheRocketMountsOnlyOrOneShellFromTheBarrel) {
    VehicleController& rockets = Make({WeaponType::light, WeaponType::rocket});
    rockets.Fire(Vector3{1, 2, 3});
    // One rocket mount is enough to silence the light mount and to keep the launcher out of it.
    EXPECT_TRUE(weapons[0]->calls.empty());
    EXPECT_EQ(weapons[1]->calls, (std::vector<std::string>{"Rocket"}));
    EXPECT_EQ(launcher->shellsAtPoint, 0);

    weapons.clear();
    VehicleController& gun = Make({WeaponType::medium});
    gun.Fire(Vector3{1, 2, 3});
    EXPECT_EQ(launcher->shellsAtPoint, 1);
    // While the launcher reports a reload, the replayed shell is dropped, so the count stays at 1.
    launcher->reloading = true;
    gun.Fire(Vector3{1, 2, 3});
    EXPECT_EQ(launcher->shellsAtPoint, 1);
}

TEST_F(FiringQueriesTest, DestroyedVehicleIgnoresEveryFireRequest) {
    VehicleController& v = Make({WeaponType::light, WeaponType::rocket});
    // Zero hit points destroy the vehicle; this has to come before the requests, all of which must
    // then leave no record.
    v.CurrentHP(0);
    v.Fire();
    v.Fire(WeaponType::light);
    v.Fire(Vector3{});
    v.AiFire(Vector3{});
    v.FireRocket(Vector3{}, 0, 0, true);
    v.FireRocketToTank(&v, 0, 0, true);
    v.Fire(Vector3{}, 0, true);
    v.WeaponReloading(0);
    for (auto* w : weapons) EXPECT_TRUE(w->calls.empty());
    EXPECT_EQ(launcher->shellsAtPoint, 0);
}

TEST_F(FiringQueriesTest, PerTypeFireUsesTheWeaponsOwnType) {
    VehicleController& v = Make({WeaponType::light, WeaponType::hard});
    v.Fire(WeaponType::hard);
    EXPECT_TRUE(weapons[0]->calls.empty());
    EXPECT_EQ(weapons[1]->calls, (std::vector<std::string>{"Fire"}));
}

TEST_F(FiringQueriesTest, OwnVehicleSkipsBusyBurstsAndIgnoresReplayedReloads) {
    VehicleController& v = Make({WeaponType::light, WeaponType::light});
    v.isMine = true;
    // Stays false to the end of the test: it holds the mount back while the vehicle is the
    // player's own, yet does not stop the same mount on a remote copy.
    weapons[0]->canFire = false;
    v.Fire(Vector3{}, 0, true);
    v.WeaponReloading(0);
    EXPECT_TRUE(weapons[0]->calls.empty());
    EXPECT_EQ(weapons[1]->calls, (std::vector<std::string>{"Shell"}));

    // A remote copy fires every mount and reloads on the replay.
    v.isMine = false;
    // Drops the "Shell" left from the first half so that both mounts can be compared with one
    // list; the other mount recorded nothing.
    weapons[1]->calls.clear();
    v.Fire(Vector3{}, 0, true);
    v.WeaponReloading(0);
    for (auto* w : weapons) EXPECT_EQ(w->calls, (std::vector<std::string>{"Shell", "Reloading"}));
}

TEST_F(FiringQueriesTest, CountsAndShotsOfTheMounts) {
    VehicleController& v = Make({WeaponType::light, WeaponType::light, WeaponType::rocket});
    // Three mounts give 2 here, so the result is not simply the number of mounts.
    EXPECT_EQ(v.GetCountWeaponType(), 2);
    EXPECT_TRUE(v.IsWeaponType(WeaponType::rocket));
    EXPECT_FALSE(v.IsWeaponType(WeaponType::hard));
    // Weapons that report no shots count as one.
    EXPECT_EQ(v.GetShots(), 1);
    weapons[0]->shots = 3;
    weapons[2]->shots = 2;
    // 3 + 0 + 2 = 5: the silent weapon adds nothing once others report shots, so the minimum of
    // one applies to the total and not to each weapon.
    EXPECT_EQ(v.GetShots(), 5);

    weapons.clear();
    VehicleController& bare = Make({});
    // Make always sets a launcher, so it is taken away here; the queries below must then answer
    // false or zero instead of reaching through the null pointer.
    bare.gunLauncher = nullptr;
    EXPECT_EQ(bare.GetCountWeaponType(), 0);
    EXPECT_EQ(bare.GetShots(), 1);
    EXPECT_FALSE(bare.IsLoadingProjectile());
    EXPECT_FLOAT_EQ(bare.GetProjectileReloadTimeRemaining(), 0);
    EXPECT_FLOAT_EQ(bare.GetProjectileReloadTime(), 0);
    EXPECT_FLOAT_EQ(bare.GetRemainingTimeToContinuousFire(), 0);
}

TEST_F(FiringQueriesTest, ReloadQueriesAskTheLauncher) {
    VehicleController& v = Make({WeaponType::light});
    launcher->reloading = true;
    EXPECT_TRUE(v.IsLoadingProjectile());
    EXPECT_FLOAT_EQ(v.GetProjectileReloadTimeRemaining(), 1.5f);
}

} // namespace
} // namespace zv::test
