#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../vehicles/MatchVehicleFixture.h"
#include "bots/AITracksController.h"
#include "engine/physics/Rigidbody.h"

namespace zv::test {
namespace {

using namespace engine;

// Bots on steered wheels: a car turns only while it rolls, and only as far as its tyres hold it
// through the turn. Each real template as a bot on flat ground, with its target straight behind
// it, comes round and reaches the target in a tight circle. Held still to turn it never comes
// round; with its side grip cut it slides on almost straight for hundreds of metres.
class WheelSteeredBotTest : public MatchVehicleFixture {};

TEST_F(WheelSteeredBotTest, ABotOnSteeredWheelsComesRoundToATargetBehindIt) {
    const struct {
        const char* path;
        int kind;
    } rows[] = {{"010502_Bandit/010502_Bandit", 10502}, {"010501_Stalker/010501_Stalker", 10501}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        SceneObject* obj = content::PlaceVehicle(row.path, {50, 0.5f, 60});
        ASSERT_NE(obj, nullptr);
        JoinBot(*obj, row.kind);
        RunFrames(50, 0.02f);
        auto* steering = obj->GetComponent<AITracksController>();
        ASSERT_NE(steering, nullptr);
        const Vector3 from = obj->GetTransform().Position();
        const Vector3 target = from + Vector3{0, 0, -30};
        steering->FollowNewPath({from, target});
        float farthest = 0;
        int steps = 0;
        for (; steps < 2500 && !steering->HasReachedPathTarget(); ++steps) {
            RunFrames(1, 0.02f);
            const Vector3 p = obj->GetTransform().Position();
            farthest = std::max(farthest, std::hypot(p.x - from.x, p.z - from.z));
        }
        EXPECT_TRUE(steering->HasReachedPathTarget()) << "after " << steps * 0.02f << " s";
        EXPECT_LT(farthest, 35.0f);
        Destroy(obj);
        RunFrames(2, 0.02f);
    }
}

} // namespace
} // namespace zv::test
