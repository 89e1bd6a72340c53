#include <gtest/gtest.h>

#include <string>

#include "content/MapScenes.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

using namespace engine;

// Past the edge of a map's ground there is nothing to stand on: a vehicle that drove or reversed
// over it would fall for the rest of the match, where no shot reaches it, and its side could never
// be eliminated. Every map stops a vehicle at each of its four edges.
using MapEdgesTest = EngineTest;

TEST_F(MapEdgesTest, EveryMapStopsAVehicleAtEachOfItsEdges) {
    for (const content::MapRow& row : content::MapRows()) {
        SCOPED_TRACE(row.sceneName);
        SceneManager::LoadScene(row.sceneName);
        RunFrames(2);
        const float mid = row.size / 2;
        const struct {
            Vector3 from, dir;
        } edges[] = {{{mid, 0, 8}, {0, 0, -1}}, {{mid, 0, row.size - 8}, {0, 0, 1}},
                     {{8, 0, mid}, {-1, 0, 0}}, {{row.size - 8, 0, mid}, {1, 0, 0}}};
        for (const auto& edge : edges)
            // Driving out, and thrown out from well above the ground as a blast throws a vehicle.
            for (const float lift : {1.5f, 12.0f}) {
                SceneObject& body = SceneObject::Create("Runaway");
                const float ground = content::MapGroundHeight(row, edge.from.x, edge.from.z);
                body.GetTransform().SetPosition(edge.from + Vector3{0, ground + lift, 0});
                auto& rb = body.AddComponent<Rigidbody>();
                rb.SetMass(6000);
                body.AddComponent<BoxCollider>().SetSize({3, 2, 5});
                RunFrames(1, 0.02f);
                rb.SetVelocity(edge.dir * 20 + Vector3{0, lift > 2 ? 8.0f : 0.0f, 0});
                RunFrames(150, 0.02f);
                const Vector3 p = rb.Position();
                EXPECT_GT(p.x, 0) << lift;
                EXPECT_LT(p.x, row.size) << lift;
                EXPECT_GT(p.z, 0) << lift;
                EXPECT_LT(p.z, row.size) << lift;
                EXPECT_GT(p.y, -1) << p.x << " " << p.z;
                Destroy(&body);
                RunFrames(1, 0.02f);
            }
    }
}

} // namespace
} // namespace zv::test
