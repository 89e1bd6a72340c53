#include <gtest/gtest.h>

#include <cmath>

#include "EngineTest.h"
#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/physics/WheelCollider.h"

namespace zv::test {
namespace {

using namespace engine;

class WheelColliderTest : public EngineTest {
protected:
    // A 1000 kg car with four wheels at its corners on flat terrain, front wheels first.
    Rigidbody* MakeCar(Vector3 at) {
        auto& car = SceneObject::Create("Car");
        car.GetTransform().SetPosition(at);
        car.AddComponent<BoxCollider>().SetSize({1.6f, 0.5f, 3.6f});
        auto& rb = car.AddComponent<Rigidbody>();
        rb.SetMass(1000);
        rb.SetCenterOfMass({0, -0.3f, 0});
        const Vector3 corners[] = {{-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
        for (auto c : corners) {
            auto& w = SceneObject::Create("WheelCollider");
            w.GetTransform().SetParent(&car.GetTransform(), false);
            w.GetTransform().SetLocalPosition(c);
            auto& wc = w.AddComponent<WheelCollider>();
            wc.SetRadius(0.35f);
            wc.SetSuspensionDistance(0.3f);
            wheels.push_back(&wc);
        }
        return &rb;
    }
    void Drive(float motor, float brake, float steer) {
        for (size_t i = 0; i < wheels.size(); ++i) {
            wheels[i]->SetMotorTorque(i >= 2 ? motor : 0);
            wheels[i]->SetBrakeTorque(brake);
            wheels[i]->SetSteerAngle(i < 2 ? steer : 0);
        }
    }
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, CarRestsOnItsSuspensionAndReportsGroundHits) {
    PhysicsScene::Terrain(false);
    Rigidbody* car = MakeCar({50, 1.2f, 50});
    RunFor(3.0);
    for (auto* w : wheels) {
        EXPECT_TRUE(w->IsGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->Name(), "Terrain");
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 400.0f);
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, 0.35f, 0.05f);  // the wheel stands on the ground
    }
    EXPECT_LT(car->Velocity().Magnitude(), 0.1f);
    // Resting at the spring's target position: half of the 0.3 travel compressed.
    float wheelTop = wheels[0]->GetTransform().Position().y;
    EXPECT_NEAR(wheelTop, 0.35f + 0.15f, 0.05f);
}

TEST_F(WheelColliderTest, MotorTorqueAcceleratesAndBrakesStopTheCar) {
    PhysicsScene::Terrain(false);
    Rigidbody* car = MakeCar({50, 1.0f, 20});
    RunFor(1.0);
    Drive(400, 0, 0);
    RunFor(3.0);
    float speed = car->Velocity().z;
    EXPECT_GT(speed, 3.0f);
    EXPECT_LT(std::fabs(car->Velocity().x), 0.2f);
    EXPECT_GT(wheels[2]->Rpm(), 50.0f);
    Drive(0, 3000, 0);
    RunFor(4.0);
    EXPECT_LT(car->Velocity().Magnitude(), 0.05f);
    EXPECT_NEAR(wheels[0]->Rpm(), 0.0f, 1e-3f);
    // An infinite brake torque holds like a very strong one, and a negative one is no brake.
    Drive(0, Mathf::Infinity, 0);
    RunFor(0.5);
    EXPECT_LT(car->Velocity().Magnitude(), 0.05f);
    EXPECT_TRUE(std::isfinite(car->GetTransform().Position().y));
    Drive(400, -1000, 0);
    RunFor(1.0);
    EXPECT_GT(car->Velocity().z, 0.5f);
}

TEST_F(WheelColliderTest, SteeredCarTurns) {
    PhysicsScene::Terrain(false);
    Rigidbody* car = MakeCar({30, 1.0f, 20});
    RunFor(1.0);
    Drive(400, 0, 25);
    RunFor(4.0);
    Vector3 fwd = car->GetTransform().Forward();
    EXPECT_GT(fwd.x, 0.3f);  // a positive steer angle turns to the right (+x)
    EXPECT_GT(car->GetTransform().EulerAngles().y, 15.0f);
}

TEST_F(WheelColliderTest, WheelOffTheGroundIsNotGrounded) {
    PhysicsScene::Terrain(false);
    Rigidbody* car = MakeCar({50, 30, 50});
    car->SetIsKinematic(true);
    RunFrames(3, 0.02f);
    for (auto* w : wheels) {
        EXPECT_FALSE(w->IsGrounded());
        WheelHit hit;
        EXPECT_FALSE(w->GetGroundHit(hit));
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, w->GetTransform().Position().y - 0.3f, 1e-4f);  // fully extended
    }
    // A wheel ignores layers its own layer does not collide with.
    int wheelLayer = 11, ignoreLayer = 12;
    Physics::IgnoreLayerCollision(wheelLayer, ignoreLayer);
    PhysicsScene::Box("Bush", {50, 29.5f, 51.4f}, {4, 0.4f, 1}, ignoreLayer);
    RunFrames(2, 0.02f);
    EXPECT_TRUE(wheels[0]->IsGrounded());
    wheels[0]->GetGameObject().SetLayer(wheelLayer);
    RunFrames(2, 0.02f);
    EXPECT_FALSE(wheels[0]->IsGrounded());
}

// Each wheel of one body probes the ground along its own axis, as far as its own travel and tyre
// reach, against the layers its own layer meets: a car held with its wheels' centres half a metre
// over flat ground, one wheel turned 60 degrees, one with 5 cm of travel and one on a layer that
// ignores the ground's.
TEST_F(WheelColliderTest, EachWheelProbesAlongItsOwnAxisAsFarAsItsOwnReach) {
    PhysicsScene::Terrain(false, 10);
    Rigidbody* car = MakeCar({50, 0.7f, 50});
    car->SetIsKinematic(true);
    wheels[1]->GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 60));
    wheels[2]->SetSuspensionDistance(0.05f);
    const int aloof = 13;
    Physics::IgnoreLayerCollision(aloof, 10);
    wheels[3]->GetGameObject().SetLayer(aloof);
    RunFrames(3, 0.02f);
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_FALSE(wheels[1]->IsGrounded());  // 1 m along its axis to the ground, 0.65 m of reach
    EXPECT_FALSE(wheels[2]->IsGrounded());  // 0.4 m of reach
    EXPECT_FALSE(wheels[3]->IsGrounded());
    // Turned back, given its travel and its layer again, each finds the ground.
    wheels[1]->GetTransform().SetLocalRotation(Quaternion::identity());
    wheels[2]->SetSuspensionDistance(0.3f);
    wheels[3]->GetGameObject().SetLayer(0);
    RunFrames(2, 0.02f);
    for (auto* w : wheels) EXPECT_TRUE(w->IsGrounded());
}

TEST_F(WheelColliderTest, WheelMadeAtRunTimeCopiesAnotherWheelsSettings) {
    auto& a = SceneObject::Create("Template").AddComponent<WheelCollider>();
    a.SetRadius(0.6f);
    a.SetMass(3);
    a.SetSuspensionDistance(0.2f);
    a.SetSuspensionSpring({2, 0.01f, 0.4f});
    WheelFrictionCurve f;
    f.stiffness = 0.15f;
    a.SetForwardFriction(f);
    auto& b = SceneObject::Create("Copy").AddComponent<WheelCollider>();
    b.CopySettingsFrom(a);
    EXPECT_EQ(b.Radius(), 0.6f);
    EXPECT_EQ(b.Mass(), 3.0f);
    EXPECT_EQ(b.SuspensionDistance(), 0.2f);
    EXPECT_EQ(b.SuspensionSpring().targetPosition, 0.4f);
    EXPECT_EQ(b.ForwardFriction().stiffness, 0.15f);
    // The friction curve: rising to the extremum, settling at the asymptote.
    WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.4f), 2.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(-0.4f), 2.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(5.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(std::nanf("")), 0.0f);
}

} // namespace
} // namespace zv::test

namespace zv::test {
namespace {

TEST_F(WheelColliderTest, KinematicBodyPlacedFarFromWhereItWasMadeGivesItsWheelsNoSpin) {
    PhysicsScene::Terrain(false);
    Resources::Register("Test/KinematicCar", [](SceneObject& car) {
        car.AddComponent<Rigidbody>().SetIsKinematic(true);
        auto& w = SceneObject::Create("WheelCollider");
        w.GetTransform().SetParent(&car.GetTransform(), false);
        w.GetTransform().SetLocalPosition({0, -0.2f, 0});
        w.AddComponent<WheelCollider>().SetRadius(0.35f);
    });
    Ref<SceneObject> prefab = Resources::Load("Test/KinematicCar");
    ASSERT_TRUE(prefab);
    SceneObject* car = Instantiate(*prefab, {50, 0.5f, 80}, Quaternion::identity());
    WheelCollider* wheel = car->GetComponentInChildren<WheelCollider>();
    for (int i = 0; i < 10; ++i) {
        RunFrames(1, Time::FixedDeltaTime());
        EXPECT_LT(std::fabs(wheel->Rpm()), 1.0f) << "step " << i;
    }
    EXPECT_TRUE(wheel->IsGrounded());
}

} // namespace
} // namespace zv::test
