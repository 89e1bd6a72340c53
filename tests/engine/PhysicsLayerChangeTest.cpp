/*
 * Checks that ray queries keep up when a collider's layer or trigger flag changes at run time.
 * Each test puts unit boxes in the way of a ray along +z, casts it, changes one property, runs
 * frames so the world can take the change in, and casts again. Bodies are kinematic, so gravity
 * does not carry the boxes out of the ray's path during those frames.
 */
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
    // All layers but 2: the ray is the same before and after the change, so only the new layer can
    // turn the hit into a miss.
    int mask = ~(1 << 2);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, mask, QueryTriggerInteraction::Collide));
    child.SetLayer(2);
    RunFrames(2);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, mask, QueryTriggerInteraction::Collide));
}

// Rays follow a collider's layer whether it stands alone, is part of a body, or changed layer while it
// was switched off and out of the world.
TEST_F(PhysicsLayerChangeTest, RaysFollowLayerChangesOfStillAndBodyCollidersAndOfSwitchedOffOnes) {
    struct Case {
        const char* what;
        bool onBody;
        bool changedWhileOff;
    };
    const Case cases[] = {
        {"standing alone", false, false},
        {"part of a body", true, false},
        {"standing alone, changed while off", false, true},
        {"part of a body, changed while off", true, true},
    };
    const int mask = ~(1 << 3);
    float x = 0;
    for (const Case& c : cases) {
        // Boxes of earlier cases stay in the scene; 10 units between cases keep them clear of this
        // case's ray.
        x += 10;
        auto& obj = SceneObject::Create(c.what);
        obj.GetTransform().SetPosition({x, 0, 5});
        if (c.onBody) obj.AddComponent<Rigidbody>().SetIsKinematic(true);
        auto& box = obj.AddComponent<BoxCollider>();
        RunFrames(2);
        const Ray ray({x, 0, 0}, {0, 0, 1});
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(ray, hit, 100, mask, QueryTriggerInteraction::Ignore)) << c.what;
        if (c.changedWhileOff) {
            box.SetEnabled(false);
            // These frames let the collider leave the world before its layer changes, so the
            // change cannot be applied to something still in it.
            RunFrames(2);
        }
        obj.SetLayer(3);
        if (c.changedWhileOff) {
            // The new layer gets frames of its own while the collider is off; it must still hold
            // once the collider comes back.
            RunFrames(2);
            box.SetEnabled(true);
        }
        RunFrames(2);
        EXPECT_FALSE(Physics::Raycast(ray, hit, 100, mask, QueryTriggerInteraction::Ignore)) << c.what;
        // The miss above could also mean that the box is gone; a ray that looks at layer 3 alone
        // shows it is still there.
        EXPECT_TRUE(Physics::Raycast(ray, hit, 100, 1 << 3, QueryTriggerInteraction::Ignore)) << c.what;
    }
}

// Triggers riding with a vehicle sit on "Ignore Raycast", which most rays leave out of their mask:
// such a ray passes them even when it may hit triggers, and sees one as soon as it comes onto a layer
// the ray looks at, or stops being a trigger.
TEST_F(PhysicsLayerChangeTest, RaysSeeATriggerOnceItComesOntoTheirLayersOrStopsBeingOne) {
    struct Case {
        const char* what;
        bool riding;
    };
    const Case cases[] = {{"riding with a body", true}, {"standing alone", false}};
    const int ignoreRaycast = LayerMask::NameToLayer("Ignore Raycast");
    const int mask = ~(1 << ignoreRaycast);
    float x = 0;
    for (const Case& c : cases) {
        x += 10;
        auto& carrier = SceneObject::Create("Carrier");
        carrier.GetTransform().SetPosition({x, 0, 0});
        if (c.riding) carrier.AddComponent<Rigidbody>().SetIsKinematic(true);
        // The hull stands behind the sensor, so the distance tells which was hit: 10 - 0.5 = 9.5
        // for the hull, 5 - 0.5 = 4.5 for the sensor.
        auto& hull = zv::test::PhysicsScene::Box("Hull", {x, 0, 10});
        hull.GetTransform().SetParent(&carrier.GetTransform(), true);
        auto& sensor = zv::test::PhysicsScene::Box("Sensor", {x, 0, 5}, {1, 1, 1}, ignoreRaycast);
        auto& box = *sensor.GetComponent<BoxCollider>();
        box.SetIsTrigger(true);
        sensor.GetTransform().SetParent(&carrier.GetTransform(), true);
        RunFrames(2);
        // A miss gives -1, which lies far from both expected distances and so fails the check.
        auto distance = [x](int layers, QueryTriggerInteraction q) {
            RaycastHit hit;
            return Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit, 100, layers, q) ? hit.distance : -1.0f;
        };
        EXPECT_NEAR(distance(mask, QueryTriggerInteraction::Collide), 9.5f, 1e-3f) << c.what;
        // -1 has every layer bit set, so this ray meets the sensor and shows that the mask alone
        // hid it above.
        EXPECT_NEAR(distance(-1, QueryTriggerInteraction::Collide), 4.5f, 1e-3f) << c.what;
        sensor.SetLayer(0);
        RunFrames(1);
        EXPECT_NEAR(distance(mask, QueryTriggerInteraction::Collide), 4.5f, 1e-3f) << c.what << ", on a seen layer";
        // The layer is now seen but the box is still a trigger, so a ray that ignores triggers
        // goes on to the hull.
        EXPECT_NEAR(distance(mask, QueryTriggerInteraction::Ignore), 9.5f, 1e-3f) << c.what << ", on a seen layer";
        box.SetIsTrigger(false);
        RunFrames(1);
        EXPECT_NEAR(distance(mask, QueryTriggerInteraction::Ignore), 4.5f, 1e-3f) << c.what << ", no longer a trigger";
        carrier.SetActive(false);
        RunFrames(1);
    }
}
