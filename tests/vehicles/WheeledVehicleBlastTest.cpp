#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MatchVehicleFixture.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/PoolManager.h"

namespace zv::test {
namespace {

using namespace engine;

// Wheeled bots caught by a hit's blast: the blast spins every body it reaches once per collider of
// that body, and a vehicle carries many colliders. Each template on its wheels on the map's ground,
// a hit effect set off beside it, must stay on the ground nearby, not be thrown off the map.
class WheeledVehicleBlastTest : public MatchVehicleFixture {
protected:
    // The template placed and at rest on its wheels. Its start leaves the body kinematic; a bot's
    // first drive makes it dynamic.
    SceneObject* Settled(const std::string& path, Vector3 at) {
        SceneObject* vehicle = content::PlaceVehicle(path, at);
        if (!vehicle) return nullptr;
        RunFrames(5, 0.02f);
        vehicle->GetComponent<Rigidbody>()->SetIsKinematic(false);
        RunFrames(100, 0.02f);
        return vehicle;
    }
};

TEST_F(WheeledVehicleBlastTest, ABlastBesideAWheeledVehicleLeavesItOnTheGroundNearby) {
    for (const std::string path : {"010502_Bandit/010502_Bandit", "010501_Stalker/010501_Stalker"}) {
        SCOPED_TRACE(path);
        SceneObject* vehicle = Settled(path, {50, 0.5f, 50});
        ASSERT_NE(vehicle, nullptr);
        auto* body = vehicle->GetComponent<Rigidbody>();
        const Vector3 start = body->Position();
        ASSERT_LT(body->Velocity().Magnitude(), 0.5f);
        Ref<SceneObject> effect = Resources::Load(PoolManager::penetrationExplosionPrefabPath);
        ASSERT_TRUE(effect);
        ASSERT_NE(Instantiate(*effect, start + Vector3{1.5f, 1.0f, 1.0f}, Quaternion::identity()), nullptr);
        float fastestUp = 0, fastestSpin = 0, highest = start.y;
        for (int step = 0; step < 150; ++step) {
            RunFrames(1, 0.02f);
            fastestUp = std::max(fastestUp, body->Velocity().y);
            highest = std::max(highest, body->Position().y);
            fastestSpin = std::max(fastestSpin, body->AngularVelocity().Magnitude());
        }
        // Spun past its limit, a vehicle's far corners strike the ground hard enough to throw it.
        EXPECT_LT(fastestSpin, body->MaxAngularVelocity() * 1.5f);
        EXPECT_LT(fastestUp, 10.0f);
        EXPECT_LT(highest - start.y, 3.0f);
        EXPECT_LT((body->Position() - start).Magnitude(), 10.0f);
        Destroy(vehicle);
        RunFrames(2, 0.02f);
    }
}

// A bot under fire takes a hit every second or so. Each hit rocks the vehicle; rolled over, it could
// neither drive nor be seen for the rest of the match, and its side never be eliminated.
TEST_F(WheeledVehicleBlastTest, AStreamOfHitsLeavesAWheeledVehicleOnItsWheels) {
    for (const std::string path : {"010502_Bandit/010502_Bandit", "010501_Stalker/010501_Stalker"}) {
        SCOPED_TRACE(path);
        // Across the test map's slope, where a vehicle rolls over most easily.
        SceneObject* vehicle = Settled(path, {140, 16.5f, 50});
        ASSERT_NE(vehicle, nullptr);
        Ref<SceneObject> effect = Resources::Load(PoolManager::penetrationExplosionPrefabPath);
        ASSERT_TRUE(effect);
        // On the hull, from either side and the front in turn.
        const Vector3 sides[] = {{1.3f, 1.2f, 0}, {-1.3f, 1.2f, 0.5f}, {0.3f, 1.2f, 2.4f}};
        for (int hit = 0; hit < 9; ++hit) {
            const Vector3 at = vehicle->GetTransform().TransformPoint(sides[hit % 3]);
            ASSERT_NE(Instantiate(*effect, at, Quaternion::identity()), nullptr);
            RunFrames(50, 0.02f);
        }
        RunFrames(100, 0.02f);
        EXPECT_GT(vehicle->GetTransform().Up().y, 0.9f);
        Destroy(vehicle);
        RunFrames(2, 0.02f);
    }
}

} // namespace
} // namespace zv::test
