#include "EngineTest.h"
#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/LayerMask.h"

using namespace zv::engine;

using PhysicsLayerChangeTest = zv::test::EngineTest;

TEST_F(PhysicsLayerChangeTest, TriggerOnABodyTakesItsNewLayerForRays) {
    auto& root = SceneObject::Create("Body");
    root.GetTransform().SetPosition({0, 0, 5});
    auto& rb = root.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    auto& child = SceneObject::Create("Trigger");
    child.GetTransform().SetParent(&root.GetTransform(), false);
    auto& box = child.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    RunFrames(2);
    int mask = ~(1 << 2);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, mask, QueryTriggerInteraction::Collide));
    child.SetLayer(2);
    RunFrames(2);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, mask, QueryTriggerInteraction::Collide));
}
