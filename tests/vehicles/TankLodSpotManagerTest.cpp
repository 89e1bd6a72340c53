/*
 * Checks how the manager culls and spots vehicles by distance on the test map. The fixture aims
 * the match camera at a fixed marker and puts the manager on the match manager's object; vehicles
 * then join through the match manager and fill tankItemArray in join order. Tests move a vehicle
 * or change its state, let frames run and read the culled and spotted flags. Those frames are
 * needed because the manager's handlers update the flags, not the call that moves or damages a
 * vehicle.
 */
#include "vehicles/TankLodSpotManager.h"

#include <vector>

#include "EngineTest.h"
#include "bots/MenuAiManager.h"
#include "content/TestMapScene.h"
#include "content/VehicleTemplates.h"
#include "content/WreckTemplates.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "match_hud/OtmManager.h"
#include "match_hud/PlayerCamera.h"
#include "vehicles/TankSettings.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The match with its camera following a marker at the origin of the flat area, and vehicles
// joined to the match manager.
class TankLodSpotManagerTest : public EngineTest {
protected:
    // Vehicles are placed relative to this point, so the length of an offset is also the distance
    // measured from the camera.
    const Vector3 target{50, 0, 50};

    void SetUp() override {
        EngineTest::SetUp();
        content::BuildTestMapGround();
        SceneObject* gmObject = engine::FindObject("GameManager");
        ASSERT_NE(gmObject, nullptr);
        // The test map's match manager carries the markers.
        otm = gmObject->GetComponent<OtmManager>();
        ASSERT_NE(otm, nullptr);
        manager = &gmObject->AddComponent<TankLodSpotManager>();
        gm = gmObject->GetComponent<GameManager>();
        SceneObject& marker = SceneObject::Create("CameraFollows");
        marker.GetTransform().SetPosition(target);
        gm->playerCamera->Target(&marker.GetTransform());
        RunFrames(1);
        ASSERT_TRUE(GameManager::IsReady());
        gm->isGameStarted = true;
    }

    // The refresh rebuilds the list rather than appending to it, so two joins leave two items even
    // though the match manager refreshes the list on joining too.
    VehicleController& Join(Vector3 at, bool mine, bool teamA) {
        SceneObject* obj = content::PlaceVehicle(content::WreckedTankPrefabPath, at);
        auto* vehicle = obj->GetComponent<VehicleController>();
        vehicle->isMine = mine;
        vehicle->isTeamA = teamA;
        gm->OnTankJoinedTheGame(vehicle);
        manager->RefreshTankList();
        return *vehicle;
    }

    // Both handlers run within two frames; a vehicle's first second may hold its culling.
    void Settle() { RunFor(1.2); }
    void TwoFrames() { RunFrames(2); }

    GameManager* gm = nullptr;
    OtmManager* otm = nullptr;
    TankLodSpotManager* manager = nullptr;
};

TEST_F(TankLodSpotManagerTest, RegistersItselfAndTakesTheMatchCamera) {
    EXPECT_EQ(TankLodSpotManager::Instance(), manager);
    EXPECT_EQ(manager->playerCamera.Get(), gm->playerCamera.Get());
    EXPECT_EQ(manager->DistanceFromCameraToCullTank(), 300);
    EXPECT_FALSE(manager->SkipMyTankCulling);
}

TEST_F(TankLodSpotManagerTest, VehiclesAtOrBeyondTheViewRangeAreCulledAndReturnWhenNear) {
    VehicleController& own = Join(target, true, false);
    VehicleController& far = Join(target + Vector3(0, 0, 299), false, false);
    Settle();
    ASSERT_EQ(manager->tankItemArray.size(), 2u);
    // Index 1 is the second vehicle to join. The distance is stored squared, here 299 * 299 =
    // 89401.
    EXPECT_FLOAT_EQ(manager->tankItemArray[1].SqrCameraDistance, 299.0f * 299.0f);
    EXPECT_FALSE(own.IsCulled());
    EXPECT_FALSE(far.IsCulled());

    struct Case {
        float distance;
        bool culled;
    };
    // The order matters because one vehicle moves through all four places: 300 is culled since the
    // limit itself counts as too far, 450 keeps it culled, 120 brings it back and 299.5 is just
    // near enough to keep it.
    for (Case c : {Case{300, true}, Case{450, true}, Case{120, false}, Case{299.5f, false}}) {
        far.GetTransform().SetPosition(target + Vector3(0, 0, c.distance));
        TwoFrames();
        EXPECT_EQ(far.IsCulled(), c.culled) << c.distance;
    }
}

TEST_F(TankLodSpotManagerTest, OwnViewRangeBecomesTheCullingSpottingAndMarkerDistance) {
    Join(target, true, false);
    // At 320 the vehicle lies beyond the initial limit of 300 but within 350, so it stays visible
    // only if the new range has taken effect.
    VehicleController& other = Join(target + Vector3(320, 0, 0), false, false);
    manager->SetupViewRange(350);
    EXPECT_EQ(manager->DistanceFromCameraToCullTank(), 350);
    EXPECT_EQ(manager->distanceToSpotTank, 350);
    EXPECT_FLOAT_EQ(otm->sqrCameraDistanceToCullOtm, 350.0f * 350.0f);
    Settle();
    EXPECT_FALSE(other.IsCulled());
}

TEST_F(TankLodSpotManagerTest, EnemyNearAFriendlyVehicleIsSpottedUntilItLeaves) {
    VehicleController& own = Join(target, true, false);
    VehicleController& enemy = Join(target + Vector3(300, 0, 0), false, true);
    Settle();
    EXPECT_TRUE(own.IsSpotted()) << "friendly vehicles are always spotted";
    EXPECT_TRUE(enemy.IsSpotted()) << "exactly the spotting distance counts";

    // Half a unit past the limit of 300 is enough to lose the enemy, while the culling limit
    // beyond the range counts from 300 itself.
    enemy.GetTransform().SetPosition(target + Vector3(300.5f, 0, 0));
    TwoFrames();
    EXPECT_FALSE(enemy.IsSpotted());

    // A friendly vehicle farther on the enemy's side spots it again.
    VehicleController& friendOut = Join(target + Vector3(500, 0, 0), false, false);
    // The friend at 500 is 199.5 from the enemy at 300.5, so it spots it. Its own distance from
    // the camera, well past the culling limit, does not stop it.
    TwoFrames();
    EXPECT_TRUE(enemy.IsSpotted());

    // A destroyed friendly vehicle spots nothing, and the destroyed own vehicle is not spotted.
    friendOut.SetCurretHP(0);
    own.SetCurretHP(0);
    TwoFrames();
    EXPECT_FALSE(enemy.IsSpotted());
    EXPECT_FALSE(own.IsSpotted());
}

TEST_F(TankLodSpotManagerTest, DestroyedVehiclesDropOutOfTheLists) {
    Join(target, true, false);
    VehicleController& enemy = Join(target + Vector3(10, 0, 0), false, true);
    VehicleController& gone = Join(target + Vector3(20, 0, 0), false, true);
    Settle();
    EXPECT_TRUE(enemy.IsSpotted());

    // This removes the scene object itself, unlike setting the hit points to 0, which leaves the
    // vehicle in place as a wreck.
    engine::Destroy(&gone.GetGameObject());
    TwoFrames();
    ASSERT_EQ(manager->tankItemArray.size(), 3u);
    EXPECT_FALSE(manager->tankItemArray[2].IsValid()) << "kept as an invalid item until the next refresh";
    EXPECT_TRUE(enemy.IsSpotted());

    manager->RefreshTankList();
    EXPECT_EQ(manager->tankItemArray.size(), 2u);
    TwoFrames();

    // A vehicle destroyed in the match stays listed but is no longer spotted.
    enemy.SetCurretHP(0);
    TwoFrames();
    EXPECT_FALSE(enemy.IsSpotted());
}

TEST_F(TankLodSpotManagerTest, SniperViewKeepsTheOwnVehicleFromBeingCulled) {
    // At 400 the own vehicle is past the limit of 300, so only the flag can keep it from being
    // culled.
    VehicleController& own = Join(target + Vector3(0, 0, 400), true, false);
    manager->SkipMyTankCulling = true;
    Settle();
    EXPECT_FALSE(own.IsCulled());
    manager->SkipMyTankCulling = false;
    TwoFrames();
    EXPECT_TRUE(own.IsCulled());
}

TEST_F(TankLodSpotManagerTest, BotHostNeverCullsItsBotsByDistance) {
    MenuAiManager::IsActiveAI(true);
    // A distance of 1000 is more than three times the culling limit, so an ordinary vehicle here
    // would be culled.
    VehicleController& bot = Join(target + Vector3(0, 0, 1000), false, true);
    bot.IsAI(true);
    Settle();
    EXPECT_FALSE(bot.IsCulled());
}

TEST_F(TankLodSpotManagerTest, WithoutACameraTargetNothingIsMeasuredCulledOrSpotted) {
    gm->playerCamera->Target(nullptr);
    VehicleController& enemy = Join(target + Vector3(0, 0, 600), false, true);
    // The flag is set by hand with no friendly vehicle around, so finding it still set shows that
    // the spotting pass left it alone instead of clearing it.
    enemy.IsSpotted(true);
    Settle();
    EXPECT_FLOAT_EQ(manager->tankItemArray[0].SqrCameraDistance, 0.0f);
    EXPECT_FALSE(enemy.IsCulled());
    EXPECT_TRUE(enemy.IsSpotted());
}

} // namespace
} // namespace zv::test

namespace zv::test {

TEST_F(TankLodSpotManagerTest, MatchManagerKeepsTheListAndTheViewRangeCurrent) {
    SceneObject* obj = content::PlaceVehicle(content::WreckedTankPrefabPath, target);
    // Join is avoided on purpose: without its explicit refresh, the list can only be filled by the
    // match manager.
    gm->OnTankJoinedTheGame(obj->GetComponent<VehicleController>());
    EXPECT_EQ(manager->tankItemArray.size(), 1u);
    TankSettings settings;
    settings.ViewRange(350);
    gm->UpdateManagersByMyTankSettings(settings);
    EXPECT_EQ(manager->DistanceFromCameraToCullTank(), 350);
    EXPECT_FLOAT_EQ(otm->sqrCameraDistanceToCullOtm, 350.0f * 350.0f);
}

} // namespace zv::test
