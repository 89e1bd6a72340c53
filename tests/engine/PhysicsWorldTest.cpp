#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "EngineTest.h"
#include "PhysicsTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/Random.h"

namespace zv::test {
namespace {

using namespace engine;

// Records the callbacks an object receives.
class ContactLog : public Component, public TriggerReceiver {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& o) override { events.push_back("TriggerEnter " + o.Name()); }
    void OnTriggerExit(Collider& o) override { events.push_back("TriggerExit " + o.Name()); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter " + c.collider->Name());
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { events.push_back("CollisionExit " + c.collider->Name()); }
    int stays = 0;
};

class PhysicsWorldTest : public EngineTest {
protected:
    // A receiver on `listener` starts listening (added, or enabled if `added` is false) only once
    // `touch` has brought the pair together unheard; it must be told of the entry and a stay, then of
    // the exit `part` makes.
    void ExpectALateReceiverHearsEnterStayAndExit(SceneObject& listener, bool added, const std::string& other,
                                                  const std::function<void()>& touch,
                                                  const std::function<void()>& part) {
        ContactLog* log = nullptr;
        if (!added) {
            log = &listener.AddComponent<ContactLog>();
            log->SetEnabled(false);
        }
        RunFrames(3, 0.02f);
        touch();
        RunFrames(3, 0.02f);
        if (added) log = &listener.AddComponent<ContactLog>();
        else log->SetEnabled(true);
        RunFrames(3, 0.02f);
        EXPECT_EQ(log->events, std::vector<std::string>{"TriggerEnter " + other});
        EXPECT_GE(log->stays, 1);
        part();
        RunFrames(2, 0.02f);
        EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter " + other, "TriggerExit " + other}));
    }
};

TEST_F(PhysicsWorldTest, BodyFallsAndRestsOnTerrainAtSampledHeight) {
    auto& terrain = PhysicsScene::Terrain(true);
    auto& box = PhysicsScene::Box("Crate", {37, 20, 50});
    auto& rb = PhysicsScene::Body(box, 10);
    RunFor(4.0);
    float ground = terrain.GetComponent<Terrain>()->SampleHeight(box.GetTransform().Position());
    EXPECT_NEAR(box.GetTransform().Position().x, 37, 3.0f);
    EXPECT_NEAR(ground, box.GetTransform().Position().x * 0.1f, 1e-3f);
    // On a slope the box's lowest corner rests on the surface; its centre sits a little higher.
    float bottom = box.GetTransform().Position().y - 0.5f;
    EXPECT_NEAR(bottom, ground, 0.1f);
    EXPECT_LT(rb.Velocity().Magnitude(), 0.5f);
    EXPECT_EQ(Terrain::ActiveTerrain(), terrain.GetComponent<Terrain>());
}

TEST_F(PhysicsWorldTest, ForcesAndImpulsesGiveTheVelocitiesPhysicsSays) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        Vector3 push;
        float mass;
        Vector3 expected;  // after one fixed step of 0.02 s
    } cases[] = {
        {ForceMode::Force, {10, 0, 0}, 2, {0.1f, 0, 0}},
        {ForceMode::Acceleration, {10, 0, 0}, 2, {0.2f, 0, 0}},
        {ForceMode::Impulse, {0, 0, 4}, 2, {0, 0, 2}},
        {ForceMode::VelocityChange, {0, 3, 0}, 5, {0, 3, 0}},
    };
    int i = 0;
    for (auto& c : cases) {
        auto& o = PhysicsScene::Box("B" + std::to_string(i), {i * 10.0f, 0, 0});
        auto& rb = PhysicsScene::Body(o, c.mass);
        rb.AddForce(c.push, c.mode);
        RunFrames(1, 0.02f);
        EXPECT_NEAR((rb.Velocity() - c.expected).Magnitude(), 0.0f, 1e-4f) << "case " << i;
        ++i;
    }
    // Gravity alone: v = g t.
    Physics::SetGravity({0, -9.81f, 0});
    auto& faller = PhysicsScene::Box("Faller", {0, 100, 100});
    auto& rb = PhysicsScene::Body(faller);
    RunFrames(50, 0.02f);
    EXPECT_NEAR(rb.Velocity().y, -9.81f, 0.01f);
    // Drag as the engine defines it: each step divides the velocity by 1 + drag * dt.
    rb.SetUseGravity(false);
    rb.SetVelocity({10, 0, 0});
    rb.SetDrag(50);
    RunFrames(1, 0.02f);
    EXPECT_NEAR(rb.Velocity().x, 5.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, TorqueExplosionAndFrozenAxes) {
    Physics::SetGravity({0, 0, 0});
    auto& spinner = PhysicsScene::Box("Spinner", {0, 0, 0});
    auto& rb = PhysicsScene::Body(spinner);
    rb.SetAngularDrag(0);
    rb.AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    RunFrames(1, 0.02f);
    EXPECT_NEAR(rb.AngularVelocity().y, 2.0f, 1e-4f);
    rb.AddRelativeTorque({0, 0, 0}, ForceMode::Force);

    auto& target = PhysicsScene::Box("Target", {5, 0, 0});
    auto& trb = PhysicsScene::Body(target);
    trb.AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    EXPECT_NEAR(trb.Velocity().x, 50.0f, 0.5f);  // half the power at half the radius
    auto& far = PhysicsScene::Box("Far", {50, 0, 0});
    auto& frb = PhysicsScene::Body(far);
    frb.AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    EXPECT_EQ(frb.Velocity(), Vector3::zero());

    auto& sled = PhysicsScene::Box("Sled", {0, 0, 20});
    auto& srb = PhysicsScene::Body(sled);
    srb.SetConstraints(FreezePositionX | FreezePositionZ | FreezeRotation);
    srb.AddForce({5, 5, 5}, ForceMode::VelocityChange);
    RunFrames(5, 0.02f);
    EXPECT_NEAR(sled.GetTransform().Position().x, 0, 1e-5f);
    EXPECT_NEAR(sled.GetTransform().Position().z, 20, 1e-5f);
    EXPECT_GT(sled.GetTransform().Position().y, 0.4f);
}

// A pole held at its foot: gravity and a push cannot move the foot, the pole turns about it; without
// the joint it falls.
TEST_F(PhysicsWorldTest, AJointHoldsItsBodyAtTheAnchorUntilEitherGoes) {
    auto& pole = PhysicsScene::Box("Pole", {0, 5, 0}, {0.5f, 4, 0.5f});
    auto& rb = PhysicsScene::Body(pole, 50);
    auto& joint = pole.AddComponent<ConfigurableJoint>();
    joint.anchor = {0, -2, 0};
    auto foot = [&] { return pole.GetTransform().TransformPoint({0, -2, 0}); };
    RunFrames(1, 0.02f);
    rb.AddForceAtPosition({200, 0, 0}, pole.GetTransform().Position() + Vector3{0, 2, 0}, ForceMode::Impulse);
    RunFor(1.0, 0.02f);
    EXPECT_NEAR((foot() - Vector3{0, 3, 0}).Magnitude(), 0, 0.05f);
    EXPECT_GT(Quaternion::Angle(pole.GetTransform().Rotation(), Quaternion::identity()), 20.0f);

    // Let go while swinging up, it flies on and then falls freely.
    Destroy(&joint);
    RunFor(2.0, 0.02f);
    EXPECT_LT(pole.GetTransform().Position().y, 0.0f);

    // A body that leaves the world and comes back is held again; when it goes for good, its joint
    // is left with nothing to hold.
    auto& held = PhysicsScene::Box("Held", {10, 5, 0});
    auto& heldBody = PhysicsScene::Body(held);
    auto& heldJoint = held.AddComponent<ConfigurableJoint>();
    heldJoint.angularMotion = ConfigurableJointMotion::Locked;
    RunFor(0.5, 0.02f);
    EXPECT_NEAR(held.GetTransform().Position().y, 5, 0.01f);
    heldBody.SetEnabled(false);
    RunFrames(2, 0.02f);
    heldBody.SetEnabled(true);
    RunFor(0.5, 0.02f);
    EXPECT_NEAR(held.GetTransform().Position().y, 5, 0.01f);
    Destroy(&heldBody);
    RunFor(0.5, 0.02f);
    Destroy(&heldJoint);
    RunFrames(2, 0.02f);
}

// A vehicle-sized body on the ground given a step's worth of blast spin many times over, as a blast
// lists a body once per collider it reaches: the spin stops at the body's limit, and its corners
// digging into the ground throw nothing into the air.
TEST_F(PhysicsWorldTest, StrongTorqueSpinsABodyOnlyUpToItsLimitAndThrowsItNoHigherThanItsSize) {
    PhysicsScene::Terrain(false);
    auto& hull = PhysicsScene::Box("Hull", {50, 0.6f, 50}, {2.4f, 1.0f, 5.0f});
    auto& rb = PhysicsScene::Body(hull, 6000);
    RunFrames(30, 0.02f);
    ASSERT_LT(rb.Velocity().Magnitude(), 0.1f);
    for (int collider = 0; collider < 6; ++collider) rb.AddRelativeTorque({1000, 100, 1000}, ForceMode::Acceleration);
    RunFrames(1, 0.02f);
    // The ground's push back on the dug-in corner may add a little; unlimited, it was over 180.
    EXPECT_LT(rb.AngularVelocity().Magnitude(), rb.MaxAngularVelocity() * 1.2f);
    float highest = 0, fastestUp = 0;
    for (int step = 0; step < 100; ++step) {
        RunFrames(1, 0.02f);
        highest = std::max(highest, hull.GetTransform().Position().y);
        fastestUp = std::max(fastestUp, rb.Velocity().y);
    }
    EXPECT_LT(fastestUp, 10.0f);
    EXPECT_LT(highest, 6.0f);
    // A torque within the limit still turns the body by what it asks.
    Physics::SetGravity({0, 0, 0});
    auto& spinner = PhysicsScene::Box("Spinner", {0, 50, 0});
    auto& srb = PhysicsScene::Body(spinner);
    srb.SetAngularDrag(0);
    RunFrames(1, 0.02f);
    srb.AddTorque({0, 100, 0}, ForceMode::Acceleration);
    RunFrames(1, 0.02f);
    EXPECT_NEAR(srb.AngularVelocity().y, 2.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, KinematicBodySwitchedToDynamicKeepsItsPlace) {
    auto& o = PhysicsScene::Box("Robot", {3, 10, 4});
    auto& rb = PhysicsScene::Body(o, 100);
    rb.SetIsKinematic(true);
    RunFrames(30, 0.02f);
    EXPECT_EQ(o.GetTransform().Position(), Vector3(3, 10, 4));  // no gravity while kinematic
    // The game moves it directly while kinematic.
    o.GetTransform().SetPosition({6, 12, 4});
    RunFrames(2, 0.02f);
    rb.SetIsKinematic(false);
    EXPECT_EQ(o.GetTransform().Position(), Vector3(6, 12, 4));
    RunFrames(1, 0.02f);
    EXPECT_NEAR(o.GetTransform().Position().x, 6, 1e-4f);
    EXPECT_NEAR(o.GetTransform().Position().y, 12 - 9.81f * 0.02f * 0.02f, 1e-3f);
    // Teleporting a dynamic body through its transform moves it there.
    o.GetTransform().SetPosition({0, 50, 0});
    RunFrames(1, 0.02f);
    EXPECT_NEAR(o.GetTransform().Position().y, 50, 0.05f);
}

TEST_F(PhysicsWorldTest, LayerMasksFilterRaycasts) {
    int terrainLayer = LayerMask::NameToLayer("Terrain");
    int clash = LayerMask::NameToLayer("TankClashCollider");
    PhysicsScene::Box("Clash", {0, 0, 5}, {1, 1, 1}, clash);
    PhysicsScene::Box("Wall", {0, 0, 10}, {1, 1, 1}, terrainLayer);
    PhysicsScene::Box("Hidden", {0, 0, 2}, {1, 1, 1}, LayerMask::NameToLayer("Ignore Raycast"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "Clash");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    int noClash = ~LayerMask::GetMask({"Ignore Raycast", "TankClashCollider"});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, noClash));
    EXPECT_EQ(hit.collider->Name(), "Wall");
    EXPECT_EQ(hit.transform->GetGameObject().Name(), "Wall");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 9, noClash));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 0));  // an empty mask hits nothing
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, std::nanf("")));
    // Layer changes take effect on the next query.
    FindObject("Clash")->SetLayer(0);
    RunFrames(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, noClash));
    EXPECT_EQ(hit.collider->Name(), "Clash");
}

// The world reads a collider's placement again only when its transform or one above it moved: every
// kind of collider must follow a move of a parent, and stay put while only its neighbours move.
TEST_F(PhysicsWorldTest, RaysFindCollidersWhereTheirParentsMovedThem) {
    auto& holder = SceneObject::Create("Holder");
    auto& wall = PhysicsScene::Box("Wall", {0, 0, 10});
    wall.GetTransform().SetParent(&holder.GetTransform(), true);
    auto& carrier = SceneObject::Create("Carrier");
    carrier.GetTransform().SetPosition({20, 0, 0});
    PhysicsScene::Body(carrier).SetIsKinematic(true);
    auto& hull = PhysicsScene::Box("Hull", {20, 0, 10});
    hull.GetTransform().SetParent(&carrier.GetTransform(), true);
    auto& sensor = PhysicsScene::Box("Sensor", {40, 0, 10});
    sensor.GetComponent<BoxCollider>()->SetIsTrigger(true);
    sensor.GetTransform().SetParent(&carrier.GetTransform(), true);
    auto& neighbour = PhysicsScene::Box("Neighbour", {-20, 0, 10});
    RunFrames(2);

    auto distanceAlongZ = [](float x, bool triggers) {
        RaycastHit hit;
        const auto q = triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
        return Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit, 100, -1, q) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distanceAlongZ(0, false), 9.5f, 1e-3f);
    EXPECT_NEAR(distanceAlongZ(20, false), 9.5f, 1e-3f);
    EXPECT_NEAR(distanceAlongZ(40, true), 9.5f, 1e-3f);

    holder.GetTransform().SetPosition({0, 0, 5});
    carrier.GetTransform().SetPosition({20, 0, 5});
    neighbour.GetTransform().SetPosition({-20, 0, 30});
    RunFrames(1);
    EXPECT_NEAR(distanceAlongZ(0, false), 14.5f, 1e-3f) << "a static collider under a moved parent";
    EXPECT_NEAR(distanceAlongZ(20, false), 14.5f, 1e-3f) << "a body's child under the moved body";
    EXPECT_NEAR(distanceAlongZ(40, true), 14.5f, 1e-3f) << "a trigger riding with the moved body";
    EXPECT_NEAR(distanceAlongZ(-20, false), 29.5f, 1e-3f);

    // A centre of mass moved under a still body leaves its children where they stand.
    carrier.GetComponent<Rigidbody>()->SetCenterOfMass({0, 0, 3});
    RunFrames(1);
    EXPECT_NEAR(distanceAlongZ(20, false), 14.5f, 1e-3f) << "the centre of mass moved";

    hull.GetTransform().SetLocalPosition({0, 0, 20});
    RunFrames(1);
    EXPECT_NEAR(distanceAlongZ(20, false), 24.5f, 1e-3f) << "the child moved against its body";
    carrier.GetTransform().SetLocalScale({1, 1, 2});
    RunFrames(1);
    EXPECT_NEAR(distanceAlongZ(20, false), 44.0f, 1e-3f) << "the body grew, and its child with it";
    wall.GetTransform().SetParent(nullptr, false);
    RunFrames(1);
    EXPECT_NEAR(distanceAlongZ(0, false), 9.5f, 1e-3f) << "a collider that left its parent";
}

// A force changes a body's speed within the step, past where the step foresaw it: rays cast before the
// next step still find the body where the step left it.
TEST_F(PhysicsWorldTest, RaysFindABodyWhereTheStepLeftIt) {
    auto& mover = PhysicsScene::Box("Mover", {0, 0, 10});
    auto& rb = PhysicsScene::Body(mover);
    rb.SetUseGravity(false);
    RunFrames(2, 0.02f);
    // 5000 m/s² for 0.02 s: 100 m/s, 2 m along x in the step.
    rb.AddForce({5000, 0, 0}, ForceMode::Acceleration);
    RunFrames(1, 0.02f);
    ASSERT_NEAR(mover.GetTransform().Position().x, 2.0f, 0.1f);
    RaycastHit hit;
    const float x = mover.GetTransform().Position().x;
    ASSERT_TRUE(Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody.Get(), &rb);
}

TEST_F(PhysicsWorldTest, RaycastAllFindsEveryColliderAlongTheRay) {
    for (int i = 0; i < 5; ++i) PhysicsScene::Box("Box" + std::to_string(i), {0, 0, 3.0f + 3 * i});
    auto& aim = PhysicsScene::Box("AimingBox", {0, 0, 20}, {2, 2, 2});
    aim.GetComponent<BoxCollider>()->SetIsTrigger(true);
    PhysicsScene::Box("Beside", {5, 0, 6});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->Name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AimingBox", "Box0", "Box1", "Box2", "Box3", "Box4"}));
    for (auto& h : hits) {
        if (h.collider->Name() == "Box2") {
            EXPECT_NEAR(h.distance, 8.5f, 1e-3f);
        }
    }
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore).size(), 5u);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 7).size(), 2u);
}

TEST_F(PhysicsWorldTest, CompoundBodyReportsItsChildCollidersAndRigidbody) {
    auto& tank = SceneObject::Create("Tank");
    tank.GetTransform().SetPosition({0, 5, 10});
    auto& rb = tank.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    auto& hull = SceneObject::Create("Hull_2x");
    hull.GetTransform().SetParent(&tank.GetTransform(), false);
    hull.AddComponent<BoxCollider>().SetSize({3, 1, 4});
    auto& turret = SceneObject::Create("Turret_1x");
    turret.GetTransform().SetParent(&tank.GetTransform(), false);
    turret.GetTransform().SetLocalPosition({0, 1, 0});
    turret.AddComponent<SphereCollider>().SetRadius(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "Hull_2x");
    EXPECT_EQ(hit.rigidbody.Get(), &rb);
    EXPECT_EQ(hit.transform.Get(), &tank.GetTransform());
    ASSERT_TRUE(Physics::Raycast({0, 6, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "Turret_1x");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The turret turns with its joint: a child moved against the body is followed.
    turret.GetTransform().SetLocalPosition({3, 1, 0});
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 6, 0}, {0, 0, 1}, hit, 100, 1));
    EXPECT_EQ(turret.GetComponent<SphereCollider>()->AttachedRigidbody(), &rb);
    ASSERT_TRUE(Physics::Raycast({3, 6, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "Turret_1x");
}

// A vehicle probes the ground from inside its own hull: the hull the ray starts in is never its hit,
// a part of the same body further along the ray is, and so is what lies beyond a part the mask hides.
TEST_F(PhysicsWorldTest, RaysFromInsideABodyPassItsHullAndMeetItsOtherParts) {
    const int hidden = LayerMask::NameToLayer("TankClashCollider");
    PhysicsScene::Box("Ground", {0, -1, 0}, {40, 2, 40});
    auto& tank = SceneObject::Create("Tank");
    tank.GetTransform().SetPosition({0, 3, 0});
    tank.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    PhysicsScene::Body(tank).SetIsKinematic(true);
    auto part = [&tank](const char* name, Vector3 local, Vector3 size, int layer) -> SceneObject& {
        auto& o = SceneObject::Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetParent(&tank.GetTransform(), false);
        o.GetTransform().SetLocalPosition(local);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    };
    part("Hull", {0, 0, 0}, {3, 2, 4}, 0);
    part("Track", {1, -1.5f, 0}, {1, 1, 4}, 0);
    part("Clash", {-1, -1.5f, 0}, {1, 1, 4}, hidden);
    auto& dome = SceneObject::Create("Dome");
    dome.GetTransform().SetParent(&tank.GetTransform(), false);
    dome.GetTransform().SetLocalPosition({0, 3, 0});
    dome.AddComponent<SphereCollider>().SetRadius(1);
    RunFrames(1);
    const int visible = ~(1 << hidden);
    Transform& t = tank.GetTransform();
    struct Probe {
        const char* what;
        Vector3 local;  // the ray's start in the tank's frame; every ray points straight down
        const char* hit;
        float distance;
    };
    const Probe probes[] = {
        {"from the hull's middle onto the ground", {0, 0, 0}, "Ground", 3.0f},
        {"from the hull onto its track", {1, 0.5f, 1}, "Track", 1.5f},
        {"from just above the track", {1, -0.7f, 1}, "Track", 0.3f},
        {"from the hull past the hidden part", {-1, 0.5f, 1}, "Ground", 3.5f},
        {"from inside the dome onto the hull", {0, 3.2f, 0}, "Hull", 2.2f},
        {"from above the dome", {0, 5, 0}, "Dome", 1.0f},
    };
    for (const Probe& p : probes) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(t.TransformPoint(p.local), {0, -1, 0}, hit, 20, visible)) << p.what;
        EXPECT_EQ(hit.collider->Name(), p.hit) << p.what;
        EXPECT_NEAR(hit.distance, p.distance, 1e-3f) << p.what;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(t.TransformPoint({-1, 0.5f, 1}), {0, -1, 0}, hit, 20)) << "the mask shows the part";
    EXPECT_EQ(hit.collider->Name(), "Clash");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    // Every hit along a ray from inside the dome down through the tank: not the dome itself, not the
    // part the mask hides.
    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll(t.TransformPoint({0.6f, 3.2f, 0.3f}), {0, -1, 0}, 20, visible))
        names.push_back(h.collider->Name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Hull", "Track"}));
}

// The world's closest-hit query passes over colliders a ray cannot reach before its nearest hit; it
// must still answer as the library's own test of each collider does, also for rays that pass a box
// or a sphere within a centimetre, which that test counts as hits, and for rays two kilometres long.
TEST_F(PhysicsWorldTest, RaysMeetTurnedBoxesAndSpheresWhereTheLibrarysTestOfEachColliderDoes) {
    auto& tank = SceneObject::Create("Tank");
    tank.GetTransform().SetPosition({0, 3, 0});
    tank.GetTransform().SetRotation(Quaternion::Euler(10, 30, 5));
    PhysicsScene::Body(tank).SetIsKinematic(true);
    std::vector<Collider*> colliders;
    auto part = [&](const char* name, Vector3 local, Vector3 size) {
        auto& o = SceneObject::Create(name);
        o.GetTransform().SetParent(&tank.GetTransform(), false);
        o.GetTransform().SetLocalPosition(local);
        o.GetTransform().SetLocalRotation(Quaternion::Euler(0, 20, 0));
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        colliders.push_back(&box);
    };
    part("Hull", {0, 0, 0}, {3, 2, 4});
    part("Turret", {0, 1.6f, 0.5f}, {1.5f, 1, 2});
    part("Track", {1.5f, -1, 0}, {0.6f, 0.8f, 4.4f});
    auto& dome = SceneObject::Create("Dome");
    dome.GetTransform().SetParent(&tank.GetTransform(), false);
    dome.GetTransform().SetLocalPosition({0, 2.5f, -1});
    auto& domeShape = dome.AddComponent<SphereCollider>();
    domeShape.SetRadius(0.7f);
    colliders.push_back(&domeShape);
    auto& crate = PhysicsScene::Box("Crate", {6, 1, 2}, {2, 2, 2});
    crate.GetTransform().SetRotation(Quaternion::Euler(25, 40, 0));
    colliders.push_back(crate.GetComponent<BoxCollider>());
    auto& ball = SceneObject::Create("Ball");
    ball.GetTransform().SetPosition({-5, 2, 3});
    auto& ballShape = ball.AddComponent<SphereCollider>();
    ballShape.SetRadius(1.2f);
    colliders.push_back(&ballShape);
    RunFrames(1);

    // How far a point lies outside a collider's shape.
    auto outside = [](const Collider& c, Vector3 point) {
        const Vector3 local = c.GetTransform().InverseTransformPoint(point);
        if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
            const Vector3 half = box->Size() * 0.5f;
            return std::max({std::fabs(local.x) - half.x, std::fabs(local.y) - half.y, std::fabs(local.z) - half.z});
        }
        return local.Magnitude() - static_cast<const SphereCollider&>(c).Radius();
    };
    // The query answers with the nearest of the library's hits, or passes over a nearer hit that
    // lies well off its collider (the library reports those for rays running along a face).
    auto check = [&](const Ray& ray, float length, const std::string& what) {
        std::vector<RaycastHit> expected;
        for (Collider* c : colliders) {
            RaycastHit h;
            if (c->Raycast(ray, h, length)) expected.push_back(h);
        }
        std::sort(expected.begin(), expected.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        RaycastHit hit;
        const bool found = Physics::Raycast(ray, hit, length, ~0);
        for (const RaycastHit& e : expected) {
            if (found && hit.collider->Name() == e.collider->Name() &&
                std::fabs(hit.distance - e.distance) <= 1e-4f * (1 + length))
                return;
            ASSERT_GT(outside(*e.collider, e.point), 0.05f)
                << what << ": the query passed over a hit on " << e.collider->Name() << " at " << e.distance;
        }
        EXPECT_FALSE(found) << what << ": " << hit.collider->Name() << " at " << hit.distance;
    };
    // Rays along each face of each box, at a few heights above it: some of them the library counts
    // as touching.
    int grazes = 0;
    for (Collider* c : colliders) {
        auto* box = dynamic_cast<BoxCollider*>(c);
        if (!box) continue;
        const Transform& t = box->GetTransform();
        const Vector3 half = box->Size() * 0.5f;
        for (int axis = 0; axis < 3; ++axis)
            for (float gap : {-0.02f, 0.002f, 0.006f, 0.009f, 0.02f, 0.045f, 0.08f}) {
                Vector3 onFace = Vector3::zero(), along = Vector3::zero();
                onFace[axis] = half[axis] + gap;
                along[(axis + 1) % 3] = 1;
                along[(axis + 2) % 3] = 0.3f;
                for (float reach : {8.0f, 1500.0f}) {
                    const Vector3 start = t.TransformPoint(onFace - along.Normalized() * reach);
                    const Vector3 end = t.TransformPoint(onFace + along.Normalized() * 2);
                    RaycastHit probe;
                    grazes += c->Raycast(Ray(start, end - start), probe, (end - start).Magnitude()) && gap > 0;
                    check(Ray(start, end - start), (end - start).Magnitude() + 1,
                          c->Name() + " axis " + std::to_string(axis) + " gap " + std::to_string(gap) + " reach " +
                              std::to_string(reach));
                }
            }
    }
    // And rays past each sphere, the same heights off its surface.
    for (Collider* c : colliders) {
        auto* sphere = dynamic_cast<SphereCollider*>(c);
        if (!sphere) continue;
        const Vector3 centre = sphere->GetTransform().Position();
        for (float gap : {-0.02f, 0.002f, 0.006f, 0.009f, 0.02f, 0.045f, 0.08f})
            for (float reach : {8.0f, 1500.0f}) {
                const Vector3 side = centre + Vector3{0, 0.6f, 0.8f} * (sphere->Radius() + gap);
                const Vector3 start = side - Vector3{1, 0, 0} * reach, end = side + Vector3{1, 0, 0} * 3;
                RaycastHit probe;
                grazes += c->Raycast(Ray(start, end - start), probe, (end - start).Magnitude()) && gap > 0;
                check(Ray(start, end - start), (end - start).Magnitude() + 1,
                      c->Name() + " gap " + std::to_string(gap) + " reach " + std::to_string(reach));
            }
    }
    EXPECT_GT(grazes, 0) << "some rays pass close enough to count as touching";
    // Rays from all around, near and far, at points in and about the colliders.
    Random::InitState(7);
    for (int i = 0; i < 600; ++i) {
        const float far = i % 3 == 0 ? 1500.0f : 20.0f;
        const Vector3 start = Random::OnUnitSphere() * far + Vector3{0, 3, 0};
        const Vector3 aim{Random::Range(-7.0f, 8.0f), Random::Range(-1.0f, 6.0f), Random::Range(-3.0f, 5.0f)};
        check(Ray(start, aim - start), far + 30, "ray " + std::to_string(i));
    }
}

// Rays cast together (a vehicle's ground probes) each find what the same ray cast alone finds: over
// a slope with crates, a turned body and a trigger, more rays than one walk takes, some of them
// starting inside a box, one from nowhere, and with a mask that sees the trigger.
TEST_F(PhysicsWorldTest, RaysCastTogetherFindWhatEachFindsAlone) {
    PhysicsScene::Terrain(true);
    for (int i = 0; i < 6; ++i) PhysicsScene::Box("Crate" + std::to_string(i), {20.0f + 3 * i, 2.5f + 0.3f * i, 30}, {2, 1, 2});
    auto& tank = PhysicsScene::Box("Hull", {28, 4, 33}, {3, 1, 4});
    tank.GetTransform().SetRotation(Quaternion::Euler(0, 35, 8));
    PhysicsScene::Body(tank).SetIsKinematic(true);
    auto& turret = PhysicsScene::Box("Turret", {0, 0, 0}, {1.5f, 0.8f, 1.5f});
    turret.GetTransform().SetParent(&tank.GetTransform(), false);
    turret.GetTransform().SetLocalPosition({0, 1, 0});
    auto& zone = PhysicsScene::Box("Zone", {24, 3, 31}, {6, 4, 6});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    RunFrames(1);
    std::vector<Vector3> origins;
    for (int i = 0; i < 40; ++i)
        origins.push_back({18.0f + 0.45f * static_cast<float>(i), 6.0f - 0.1f * static_cast<float>(i % 7),
                           29.0f + 0.13f * static_cast<float>(i % 11)});
    origins.push_back({28, 4, 33});  // inside the hull
    origins.push_back({std::nanf(""), 5, 30});
    // Off the map, cast after many that met something: it meets nothing.
    origins.push_back({500, 5, 500});
    const Vector3 down = Vector3{0.05f, -1, 0.02f};
    // Without triggers the rays walk the world together; a mask and a choice that see the trigger
    // take each ray alone.
    for (QueryTriggerInteraction triggers : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide}) {
        std::vector<std::optional<RaycastHit>> together(origins.size());
        Physics::RaycastEach(origins, down, together, 8, ~0, triggers);
        int met = 0;
        for (std::size_t i = 0; i < origins.size(); ++i) {
            RaycastHit alone;
            const bool hit = Physics::Raycast(origins[i], down, alone, 8, ~0, triggers);
            ASSERT_EQ(together[i].has_value(), hit) << "ray " << i;
            if (!hit) continue;
            ++met;
            EXPECT_EQ(together[i]->collider.Get(), alone.collider.Get()) << "ray " << i;
            EXPECT_TRUE(SameBits(together[i]->point, alone.point)) << "ray " << i;
            EXPECT_TRUE(SameBits(together[i]->normal, alone.normal)) << "ray " << i;
        }
        EXPECT_GT(met, 35);
    }
    // A trigger that came in since the last step is met by rays cast together as by one alone.
    auto& late = PhysicsScene::Box("Late", {26, 3.5f, 31}, {8, 1, 8}, 9);
    late.GetComponent<BoxCollider>()->SetIsTrigger(true);
    std::vector<std::optional<RaycastHit>> together(origins.size());
    Physics::RaycastEach(origins, down, together, 8, 1 << 9, QueryTriggerInteraction::Collide);
    int inLate = 0;
    for (const auto& h : together) inLate += h && h->collider->Name() == "Late";
    EXPECT_GT(inLate, 5);
}

TEST_F(PhysicsWorldTest, TriggersFireEnterAndExitOnceAlsoForKinematicAndStaticPairs) {
    auto& zone = PhysicsScene::Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    auto& robot = PhysicsScene::Box("ClashCollider", {-10, 0, 0});
    PhysicsScene::Body(robot).SetIsKinematic(true);
    auto& robotLog = robot.AddComponent<ContactLog>();
    for (int i = 0; i <= 40; ++i) {
        robot.GetTransform().SetPosition({-10.0f + i * 0.5f, 0, 0});
        RunFrames(1, 0.02f);
    }
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"TriggerEnter ClashCollider", "TriggerExit ClashCollider"}));
    EXPECT_EQ(robotLog.events, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
    EXPECT_GT(zoneLog.stays, 5);

    // A kinematic robot's own trigger touching a static wall.
    auto& foot = SceneObject::Create("Foot");
    foot.GetTransform().SetParent(&robot.GetTransform(), false);
    auto& footCol = foot.AddComponent<SphereCollider>();
    footCol.SetIsTrigger(true);
    auto& footLog = foot.AddComponent<ContactLog>();
    PhysicsScene::Box("Wall", {12, 0, 0});
    robot.GetTransform().SetPosition({11, 0, 0});
    RunFrames(2, 0.02f);
    EXPECT_EQ(footLog.events, (std::vector<std::string>{"TriggerEnter Wall"}));
    // Two static colliders never report each other.
    auto& staticZone = PhysicsScene::Box("StaticZone", {12, 0, 0}, {3, 3, 3});
    staticZone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& staticLog = staticZone.AddComponent<ContactLog>();
    RunFrames(2, 0.02f);
    for (auto& e : staticLog.events) EXPECT_NE(e, "TriggerEnter Wall");
}

// Boxes meet within the contact distance: a trigger riding with a body that never moves, placed just
// short of a wall, hears the wall from the first step on, and no more than once.
TEST_F(PhysicsWorldTest, AStillTriggerJustShortOfAWallHearsIt) {
    auto& vehicle = SceneObject::Create("Vehicle");
    PhysicsScene::Body(vehicle).SetIsKinematic(true);
    auto& riding = SceneObject::Create("Riding");
    riding.GetTransform().SetParent(&vehicle.GetTransform(), false);
    auto& sphere = riding.AddComponent<SphereCollider>();
    sphere.SetRadius(1);
    sphere.SetIsTrigger(true);
    auto& log = riding.AddComponent<ContactLog>();
    PhysicsScene::Box("Wall", {2.005f, 0, 0}, {2, 2, 2});
    RunFrames(4, 0.02f);
    EXPECT_EQ(log.events, std::vector<std::string>{"TriggerEnter Wall"});
    EXPECT_GE(log.stays, 2);
}

// A trigger pair is heard through a receiver on the trigger's object, on the object of the body the
// trigger rides with, or on the other side's object. One that starts listening while the pair already
// overlaps is told of the entry first, then of the stay, then of the exit.
TEST_F(PhysicsWorldTest, AReceiverThatStartsListeningDuringAnOverlapHearsItEnterStayAndExit) {
    enum class Where { Trigger, TriggersBody, OtherSide };
    struct Case {
        Where where;
        bool added;  // added while overlapping, else enabled then
        const char* other;
    } cases[] = {
        {Where::Trigger, false, "Wall"},
        {Where::TriggersBody, true, "Wall"},
        {Where::OtherSide, false, "Riding"},
        {Where::OtherSide, true, "Riding"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        const float z = 10.0f * static_cast<float>(i++);
        auto& vehicle = SceneObject::Create("Vehicle");
        vehicle.GetTransform().SetPosition({0, 0, z});
        PhysicsScene::Body(vehicle).SetIsKinematic(true);
        auto& riding = PhysicsScene::Box("Riding", {0, 0, z}, {2, 2, 2});
        riding.GetComponent<BoxCollider>()->SetIsTrigger(true);
        riding.GetTransform().SetParent(&vehicle.GetTransform(), true);
        auto& wall = PhysicsScene::Box("Wall", {0.5f, 0, z});
        SceneObject& listener = c.where == Where::Trigger ? riding : c.where == Where::TriggersBody ? vehicle : wall;
        ExpectALateReceiverHearsEnterStayAndExit(
            listener, c.added, c.other, [] {}, [&] { vehicle.GetTransform().SetPosition({0, 5, z}); });
        Destroy(&vehicle);
        Destroy(&wall);
        RunFrames(1, 0.02f);
    }
}

// The same for a body's part and a trigger: nobody hears them while their boxes meet and then while
// they touch, and a receiver that starts listening then is told of the entry, then of the exit when
// the part moves out of the trigger, its box still meeting the trigger's.
TEST_F(PhysicsWorldTest, AReceiverThatStartsListeningAfterABodysPartEnteredATriggerHearsItEnterAndExit) {
    enum class Where { Trigger, Body, Part };
    struct Case {
        Where where;
        bool added;  // added while touching, else enabled then
        const char* other;
    } cases[] = {
        {Where::Trigger, false, "Hull"},
        {Where::Trigger, true, "Hull"},
        {Where::Body, true, "Zone"},
        {Where::Part, false, "Zone"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        const float z = 10.0f * static_cast<float>(i++);
        auto& zone = SceneObject::Create("Zone");
        zone.GetTransform().SetPosition({0, 0, z});
        auto& ball = zone.AddComponent<SphereCollider>();
        ball.SetRadius(2);
        ball.SetIsTrigger(true);
        // The hull's 1 m box at (2, 2) lies within the ball's box but 0.12 m off the ball.
        auto& vehicle = SceneObject::Create("Vehicle");
        vehicle.GetTransform().SetPosition({2, 2, z});
        PhysicsScene::Body(vehicle).SetIsKinematic(true);
        auto& hull = PhysicsScene::Box("Hull", {2, 2, z});
        hull.GetTransform().SetParent(&vehicle.GetTransform(), true);
        SceneObject& listener = c.where == Where::Trigger ? zone : c.where == Where::Body ? vehicle : hull;
        ExpectALateReceiverHearsEnterStayAndExit(
            listener, c.added, c.other, [&] { vehicle.GetTransform().SetPosition({1, 0, z}); },
            [&] { vehicle.GetTransform().SetPosition({2, 2, z}); });
        Destroy(&vehicle);
        Destroy(&zone);
        RunFrames(1, 0.02f);
    }
}

// A ball 3 m over flat ground, falling onto it.
SceneObject& BallOverFlatTerrain() {
    PhysicsScene::Terrain(false);
    auto& ball = SceneObject::Create("Ball");
    ball.GetTransform().SetPosition({50, 3, 50});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    PhysicsScene::Body(ball);
    return ball;
}

TEST_F(PhysicsWorldTest, CollisionCallbacksCarryTheOtherColliderContactsAndVelocity) {
    auto& ball = BallOverFlatTerrain();
    auto& logc = ball.AddComponent<ContactLog>();
    RunFor(2.0);
    ASSERT_FALSE(logc.collisions.empty());
    EXPECT_EQ(logc.events.front(), "CollisionEnter Terrain");
    const Collision& c = logc.collisions.front();
    ASSERT_GT(c.ContactCount(), 0);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    EXPECT_EQ(c.contacts[0].thisCollider->Name(), "Ball");
    EXPECT_EQ(c.contacts[0].otherCollider->Name(), "Terrain");
    EXPECT_GT(c.relativeVelocity.y, 3.0f);  // the ground's velocity minus the falling ball's
    EXPECT_EQ(c.rigidbody, nullptr);
}

// Each takes one collision message only; the exit counter through a base class of its own.
struct StayCount : Component {
    int count = 0;
    void OnCollisionStay(const Collision&) override { ++count; }
};
struct ExitCountBase : Component {
    int count = 0;
    void OnCollisionExit(const Collision&) override { ++count; }
};
struct ExitCount : ExitCountBase {};
struct NoCollisionMessages : Component {
    void Update() override {}
};

TEST_F(PhysicsWorldTest, EachCollisionMessageReachesEveryComponentThatTakesIt) {
    auto& ball = BallOverFlatTerrain();
    auto& stays = ball.AddComponent<StayCount>();
    auto& exits = ball.AddComponent<ExitCount>();
    auto& enters = ball.AddComponent<ContactLog>();
    EXPECT_FALSE(ball.AddComponent<NoCollisionMessages>().TakesCollisionMessages());
    RunFor(2.0);
    ASSERT_FALSE(enters.events.empty());
    EXPECT_EQ(enters.events.front(), "CollisionEnter Terrain");
    EXPECT_GT(stays.count, 10);
    EXPECT_EQ(exits.count, 0);
    ball.GetTransform().SetPosition({50, 20, 50});
    RunFor(0.2);
    EXPECT_EQ(exits.count, 1);
}

TEST_F(PhysicsWorldTest, CollisionMatrixAndIgnoreCollisionFilterContacts) {
    int wheel = LayerMask::NameToLayer("WheelCollider");
    int ignoreWheel = LayerMask::NameToLayer("IgnoreWheelCollider");
    Physics::IgnoreLayerCollision(wheel, ignoreWheel);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ignoreWheel, wheel));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, wheel));
    PhysicsScene::Box("Floor", {0, 0, 0}, {20, 1, 20}, ignoreWheel);
    auto& through = PhysicsScene::Box("Through", {0, 2, 0}, {1, 1, 1}, wheel);
    PhysicsScene::Body(through);
    auto& stopped = PhysicsScene::Box("Stopped", {3, 2, 0}, {1, 1, 1}, 0);
    PhysicsScene::Body(stopped);
    auto& ghost = PhysicsScene::Box("Ghost", {-3, 2, 0});
    PhysicsScene::Body(ghost);
    Physics::IgnoreCollision(*ghost.GetComponent<Collider>(), *FindObject("Floor")->GetComponent<Collider>());
    RunFor(1.0);
    EXPECT_LT(through.GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(stopped.GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
    Physics::IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(log->ContainsSubstring("IgnoreLayerCollision: layer numbers must be between 0 and 31"));
}

TEST_F(PhysicsWorldTest, ABoxRestingOnAFloorFallsThroughOnceTheyStopColliding) {
    const int ignored = LayerMask::NameToLayer("IgnoreWheelCollider");
    struct Case {
        const char* what;
        std::function<void(SceneObject& floor, SceneObject& box)> stop;
    } cases[] = {
        {"the pair ignored",
         [](SceneObject& floor, SceneObject& box) {
             Physics::IgnoreCollision(*box.GetComponent<Collider>(), *floor.GetComponent<Collider>());
         }},
        {"the box moved to a layer the floor's does not meet",
         [ignored](SceneObject&, SceneObject& box) { box.SetLayer(ignored); }},
        {"the box moved to another layer after its pair with a neighbour was gone",
         [this, ignored](SceneObject&, SceneObject& box) {
             auto& neighbour = PhysicsScene::Box("Neighbour", box.GetTransform().Position() + Vector3{1.05f, 0, 0});
             RunFor(0.5);
             Destroy(&neighbour);
             RunFor(0.1);
             box.SetLayer(ignored);
         }},
    };
    Physics::IgnoreLayerCollision(0, ignored);
    float x = 0;
    for (const Case& c : cases) {
        auto& floor = PhysicsScene::Box(std::string("Floor ") + c.what, {x, 0, 0}, {4, 1, 4}, 0);
        auto& box = PhysicsScene::Box(std::string("Box ") + c.what, {x, 1.5f, 0});
        PhysicsScene::Body(box);
        RunFor(1.0);
        ASSERT_NEAR(box.GetTransform().Position().y, 1.0f, 0.05f) << c.what;
        c.stop(floor, box);
        RunFor(1.0);
        EXPECT_LT(box.GetTransform().Position().y, -1.0f) << c.what;
        x += 10;
    }
}

TEST_F(PhysicsWorldTest, ObjectsTakenOutOfTheWorldLeaveNoPairBehind) {
    auto& floor = PhysicsScene::Box("Floor", {0, 0, 0}, {20, 1, 20}, 0);
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 12; ++i) {
        boxes.push_back(&PhysicsScene::Box("Box " + std::to_string(i), {-9.0f + 1.5f * i, 1.5f, 0}, {1.2f, 1, 1}));
        PhysicsScene::Body(*boxes.back());
    }
    RunFor(1.0);
    const auto& broadphase = *PhysicsWorld::Get().Internal().broadphase;
    ASSERT_GE(broadphase.PairedProxies(), 13u) << "each box rests on the floor";
    for (SceneObject* box : boxes) Destroy(box);
    RunFor(0.1);
    EXPECT_EQ(broadphase.PairedProxies(), 0u);
    (void)floor;
}

TEST_F(PhysicsWorldTest, SphereQueriesFindWhatTheyTouch) {
    PhysicsScene::Terrain(false);
    PhysicsScene::Box("Crate", {50, 0.5f, 55});
    auto& probe = PhysicsScene::Box("Probe", {60, 1, 50});
    probe.GetComponent<BoxCollider>()->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({50, 0.5f, 50}, 0.25f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider->Name(), "Crate");
    EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
    int terrainOnly = LayerMask::GetMask({"Terrain"});
    ASSERT_TRUE(Physics::SphereCast({50, 5, 50}, 0.1f, {0, -1, 0}, hit, 10, terrainOnly));
    EXPECT_EQ(hit.collider->Name(), "Terrain");
    EXPECT_FALSE(Physics::SphereCast({50, 5, 50}, 0.1f, {0, 1, 0}, hit, 10, terrainOnly));

    auto found = Physics::OverlapSphere({50, 0.5f, 54}, 1.0f);
    std::vector<std::string> names;
    for (auto* c : found) names.push_back(c->Name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "Terrain"}));
    EXPECT_TRUE(Physics::CheckSphere({60, 1, 50}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({60, 1, 50}, 0.2f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(Physics::CheckSphere({30, 5, 30}, 1.0f));
    EXPECT_TRUE(Physics::OverlapSphere({30, 5, 30}, -1.0f).empty());
}

// What an explosion pushes: the colliders bodies carry, their own and the triggers riding on them, in
// the order the whole query finds them; the ground and a crate of its own are left out.
TEST_F(PhysicsWorldTest, ASphereQueryOnBodiesFindsWhatTheWholeQueryFindsOnBodies) {
    PhysicsScene::Terrain(false);
    PhysicsScene::Box("Crate", {50, 0.5f, 52});
    auto& tank = PhysicsScene::Box("Hull", {52, 1, 50}, {2, 1, 3});
    PhysicsScene::Body(tank).SetIsKinematic(true);
    auto& turret = PhysicsScene::Box("Turret", {0, 0, 0});
    turret.GetTransform().SetParent(&tank.GetTransform(), false);
    turret.GetTransform().SetLocalPosition({0, 1, 0});
    auto& sensor = PhysicsScene::Box("Sensor", {0, 0, 0}, {4, 2, 4});
    sensor.GetTransform().SetParent(&tank.GetTransform(), false);
    sensor.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& rock = PhysicsScene::Box("Rock", {49, 1, 49});
    PhysicsScene::Body(rock);
    RunFrames(1);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->Name());
        return out;
    };
    std::vector<std::string> carried;
    for (Collider* c : Physics::OverlapSphere({50, 1, 50}, 4))
        if (c->AttachedRigidbody()) carried.push_back(c->Name());
    EXPECT_EQ(names(Physics::OverlapSphereOnBodies({50, 1, 50}, 4)), carried);
    std::vector<std::string> sorted = carried;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Hull", "Rock", "Sensor", "Turret"}));
    EXPECT_EQ(names(Physics::OverlapSphereOnBodies({50, 1, 50}, 4, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>(carried.begin(), std::remove(carried.begin(), carried.end(), "Sensor"))));
}

TEST_F(PhysicsWorldTest, DisabledAndDestroyedCollidersLeaveTheWorld) {
    auto& box = PhysicsScene::Box("Door", {0, 0, 5});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box.GetComponent<BoxCollider>()->SetSize({1, 1, 5});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    Destroy(&box);
    RunFrames(1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(hit.collider);  // a stored hit reads as none once its collider is gone
}

TEST_F(PhysicsWorldTest, MeshCollidersCollideAsTrianglesOrHull) {
    auto& ramp = SceneObject::Create("Ramp");
    auto& mesh = ramp.AddComponent<MeshCollider>();
    mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    mesh.SetMesh({{0, 0, 0}}, {0, 5, 1});
    EXPECT_FALSE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit));
    EXPECT_TRUE(log->ContainsSubstring("out-of-range triangle indices"));
    auto& rock = SceneObject::Create("Rock");
    rock.GetTransform().SetPosition({20, 0, 0});
    auto& hull = rock.AddComponent<MeshCollider>();
    hull.SetConvex(true);
    hull.SetMesh({{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}, {});
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
    auto& capsule = SceneObject::Create("Capsule");
    capsule.GetTransform().SetPosition({40, 0, 0});
    capsule.AddComponent<CapsuleCollider>().SetHeight(4);
    ASSERT_TRUE(Physics::Raycast({40, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, FreshEngineGivesAFreshWorld) {
    Physics::SetGravity({0, -1, 0});
    Physics::IgnoreLayerCollision(3, 4);
    PhysicsScene::Box("Old", {0, 0, 5});
    TearDown();
    SetUp();
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

} // namespace
} // namespace zv::test
