/*
 * Checks zones that burn the vehicles standing in them, from the trigger event to the hit points
 * lost. A zone's collider events add or remove a DamagedVehicle record, held in the game manager's
 * VehiclesInDamaged and reachable from the vehicle through MyVehiclesDataInDamagedCollider; the
 * record then deals the burns. Some tests move a robot into a real zone and run time, while others
 * put the record straight into the manager to choose its values.
 */
#include "match/DamageController.h"

#include <gtest/gtest.h>

#include "content/MapScenes.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "match/DamagedVehicle.h"
#include "match/GameManager.h"
#include "profile/PropertiesManager.h"
#include "vehicles/RobotFixture.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

// Walking robots, whose body collider "ClashCollider" the zones see, on the test map.
class DamageControllerTest : public RobotFixture {
protected:
    static GameManager& Gm() { return *GameManager::Instance(); }
    VehicleController& Robot(engine::Vector3 at, bool mine, int playerId) {
        VehicleController& v = SetUpVehicle(Place(WalkerPath(), at), mine);
        v.PlayerId(playerId);
        Gm().OnTankJoinedTheGame(&v);
        return v;
    }
    // A zone of the default values, or with the given damage range, standing on the ground.
    DamageController& Zone(engine::Vector3 at, engine::Vector3 size, int minDamage = 5, int maxDamage = 10) {
        engine::SceneObject& zone = engine::SceneObject::Create("Lava");
        zone.GetTransform().SetPosition(at);
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        auto& controller = zone.AddComponent<DamageController>();
        controller.MinDamage = minDamage;
        controller.MaxDamage = maxDamage;
        return controller;
    }
    static void SelectTier(int tier) {
        // The burn factor follows the table entry of the selected tank, so the entry is rewritten
        // in place and then selected; the vehicle under test is left alone.
        TankManager::Instance().GetTank(10101).tier = tier;
        PropertiesManager::SelectedTankId(10101);
    }
    static void MoveTo(VehicleController& v, engine::Vector3 at) { v.GetTransform().SetPosition(at); }
};

TEST_F(DamageControllerTest, EachBurnIsScaledByTheSelectedVehiclesTierNotTheBurningOnes) {
    struct Case { int tier, low, high; };
    // Factor 1 below tier 4, 5 from tier 4 to 6, 10 from tier 7 on: both sides of each boundary.
    for (const Case c : {Case{1, 5, 11}, Case{3, 5, 11}, Case{4, 25, 51}, Case{6, 25, 51}, Case{7, 50, 101},
                         Case{10, 50, 101}}) {
        SCOPED_TRACE(c.tier);
        SelectTier(c.tier);
        VehicleController& own = Robot({50, GroundAt({50, 0, 50}), 50}, true, c.tier);
        // 400 burns of at most 101 points take 40400, so a million keeps the vehicle alive, and
        // its record with it, through the loop.
        own.MaxHP(1000000);
        own.SetCurretHP(1000000);
        Gm().AddVehicleToDamaged(&own, 5, 10, 5.0f, 10.0f, 0.0f);
        ASSERT_NE(own.MyVehiclesDataInDamagedCollider, nullptr);
        int lowest = 1000, highest = 0;
        for (int i = 0; i < 400; ++i) {
            const int before = own.CurrentHP();
            own.MyVehiclesDataInDamagedCollider->GenerateDamage();
            const int damage = before - own.CurrentHP();
            lowest = std::min(lowest, damage);
            highest = std::max(highest, damage);
        }
        EXPECT_GE(lowest, c.low);
        EXPECT_LE(highest, c.high);
        // The draw spreads over the whole range.
        EXPECT_LE(lowest, c.low + (c.high - c.low) / 10);
        // Integer division sets the slack: for tier 4 the span 51 - 25 gives 2, so the lowest draw
        // must be 27 or less and the highest 48 or more; for tier 1 it gives 0.
        EXPECT_GE(highest, c.high - 1 - (c.high - c.low) / 10);
        Gm().RemoveVehicleFromDamaged(&own);
        own.GetGameObject().SetActive(false);
    }
}

TEST_F(DamageControllerTest, FirstBurnComesOneIntervalAfterEntryAndReEntryRestartsIt) {
    SelectTier(1);
    const engine::Vector3 inside{50, GroundAt({50, 0, 50}), 50};
    Zone(inside, {12, 8, 12});
    VehicleController& own = Robot({80, GroundAt({80, 0, 80}), 80}, true, 1);
    const int full = own.CurrentHP();
    MoveTo(own, inside + engine::Vector3(0, 0.2f, 0));
    // The wait ends once the trigger has made the record, so the 0.9 and 0.2 seconds below bracket
    // one interval counted from entry, not from the move.
    ASSERT_TRUE(RunUntil([&] { return own.MyVehiclesDataInDamagedCollider != nullptr; }, 5));
    RunFor(0.9);
    EXPECT_EQ(own.CurrentHP(), full);
    RunFor(0.2);
    const int afterFirst = own.CurrentHP();
    EXPECT_LT(afterFirst, full);
    RunFor(1.0);
    EXPECT_LT(own.CurrentHP(), afterFirst);

    // Out and back in half a second later: the next burn is a whole interval after the new entry.
    MoveTo(own, {80, GroundAt({80, 0, 80}) + 0.2f, 80});
    ASSERT_TRUE(RunUntil([&] { return own.MyVehiclesDataInDamagedCollider == nullptr; }, 5));
    // The last burn came about 2 seconds after the first entry. A timer running on through this
    // half second outside would burn about 0.4 seconds after the return, within the 0.9 seconds
    // that must pass without loss.
    RunFor(0.5);
    MoveTo(own, inside + engine::Vector3(0, 0.2f, 0));
    ASSERT_TRUE(RunUntil([&] { return own.MyVehiclesDataInDamagedCollider != nullptr; }, 5));
    const int atEntry = own.CurrentHP();
    RunFor(0.9);
    EXPECT_EQ(own.CurrentHP(), atEntry);
    RunFor(0.2);
    EXPECT_LT(own.CurrentHP(), atEntry);
}

TEST_F(DamageControllerTest, OverlappingZonesKeepOneRecordWithTheFirstZonesValues) {
    SelectTier(1);
    const engine::Vector3 at{50, GroundAt({50, 0, 50}), 50};
    Zone(at + engine::Vector3(-3, 0, 0), {12, 8, 12}, 40, 40);
    VehicleController& own = Robot({80, GroundAt({80, 0, 80}), 80}, true, 1);
    MoveTo(own, at + engine::Vector3(-3, 0.2f, 0));
    ASSERT_TRUE(RunUntil([&] { return own.MyVehiclesDataInDamagedCollider != nullptr; }, 5));
    // Made only after the first zone has its record, which settles the order. The centres are 6
    // apart and the boxes 12 wide, so they overlap, and a MinDamage of 40 or 1 tells whose values
    // were kept.
    Zone(at + engine::Vector3(3, 0, 0), {12, 8, 12}, 1, 1);
    RunFor(0.5);
    EXPECT_EQ(Gm().VehiclesInDamaged.size(), 1u);
    EXPECT_EQ(own.MyVehiclesDataInDamagedCollider->MinDamage, 40);
    // Leaving either zone ends the stay.
    Gm().RemoveVehicleFromDamaged(&own);
    EXPECT_EQ(own.MyVehiclesDataInDamagedCollider, nullptr);
    EXPECT_TRUE(Gm().VehiclesInDamaged.empty());
}

TEST_F(DamageControllerTest, OnlyTheBodyCollidersOfRegisteredVehiclesEnterAZone) {
    const engine::Vector3 at{50, GroundAt({50, 0, 50}) + 0.5f, 50};
    DamageController& zone = Zone(at, {12, 8, 12});
    VehicleController& own = Robot({80, GroundAt({80, 0, 80}), 80}, true, 1);
    RunFrames(1);
    struct Case { const char* name; bool child; bool counts; };
    // Surrounding spaces in the name do not matter, but a matching ending is not enough. The last
    // probe has a proper name and still fails, because it hangs under no vehicle.
    for (const Case c : {Case{"Wheel", true, false}, Case{"TankClashCollider", true, false},
                         Case{" FlyClashCollider ", true, true}, Case{"ClashCollider", false, false}}) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& probe = engine::SceneObject::Create(c.name);
        if (c.child) probe.GetTransform().SetParent(&own.GetTransform(), false);
        auto& box = probe.AddComponent<engine::BoxCollider>();
        zone.OnTriggerEnter(box);
        EXPECT_EQ(Gm().ExistVehicleInDamaged(&own), c.counts);
        // Gives the exit a record to act on in every case: for "Wheel" the entry made none, this
        // call adds one and the exit must leave it.
        Gm().AddVehicleToDamaged(&own, 5, 10, 5, 10, 1);
        zone.OnTriggerExit(box);
        EXPECT_EQ(Gm().ExistVehicleInDamaged(&own), !c.counts);
        Gm().RemoveVehicleFromDamaged(&own);
        probe.SetActive(false);
    }
}

TEST_F(DamageControllerTest, OnlyTheSimulatingClientBurnsAVehicle) {
    SelectTier(1);
    VehicleController& remote = Robot({50, GroundAt({50, 0, 50}), 50}, false, 2);
    Gm().AddVehicleToDamaged(&remote, 5, 10, 5.0f, 10.0f, 1.0f);
    const int full = remote.CurrentHP();
    // Spans several one-second intervals, so a simulated vehicle would have burnt by now; this one
    // keeps its record and loses nothing.
    RunFor(3);
    EXPECT_EQ(remote.CurrentHP(), full);
    EXPECT_NE(remote.MyVehiclesDataInDamagedCollider, nullptr);
}

TEST_F(DamageControllerTest, AVehicleBurntOutLeavesTheListAndIsCreditedToNobody) {
    SelectTier(8);
    VehicleController& own = Robot({50, GroundAt({50, 0, 50}), 50}, true, 1);
    // Tier 8 multiplies burns by 10, so each takes at least 50: if the first leaves the vehicle
    // alive, it has 10 points at most and the second destroys it.
    own.SetCurretHP(60);
    Gm().AddVehicleToDamaged(&own, 5, 10, 5.0f, 10.0f, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return own.IsDestroyed(); }, 5));
    EXPECT_TRUE(Gm().VehiclesInDamaged.empty());
    EXPECT_EQ(own.MyVehiclesDataInDamagedCollider, nullptr);
    EXPECT_EQ(GameStats::Instance().TotalMyTeamKills(), 0);
}

} // namespace
} // namespace zv::test
