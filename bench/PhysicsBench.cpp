// One physics step of a match-sized scene: 12 wheeled bodies (8 raycast wheels each) driving on a
// hilly terrain, with 100 gun-sight rays per step. The same bodies and rays on bare Bullet give the
// layer's own cost as a ratio.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WheelCollider.h"

namespace {

using namespace zv::engine;

constexpr int kBodies = 12;
constexpr int kWheelsPerSide = 4;
constexpr int kRays = 100;
constexpr int kRes = 129;
constexpr float kSize = 400.0f;
constexpr float kHeight = 8.0f;
constexpr float kStep = 0.02f;

float Height01(int x, int z) { return 0.5f + 0.25f * std::sin(x * 0.15f) * std::cos(z * 0.11f); }

Vector3 Start(int i) { return {60.0f + 25.0f * (i % 4), 8.0f, 60.0f + 30.0f * (i / 4)}; }

// Origins and directions of the per-step rays: from above each vehicle towards the others.
void RayOf(int k, Vector3& origin, Vector3& dir) {
    Vector3 a = Start(k % kBodies), b = Start((k * 7 + 3) % kBodies);
    origin = a + Vector3(0, 3, 0);
    dir = (b - a + Vector3(0.5f, -7.0f, 0.25f)).Normalized();  // at the other vehicle's wheels
}

void EngineScene(benchmark::State& state) {
    Engine engine;
    auto data = std::make_shared<TerrainData>();
    std::vector<float> h(kRes * kRes);
    for (int z = 0; z < kRes; ++z)
        for (int x = 0; x < kRes; ++x) h[z * kRes + x] = Height01(x, z);
    data->SetSize({kSize, kHeight, kSize});
    data->SetHeights(kRes, h);
    auto& terrain = SceneObject::Create("Terrain");
    terrain.AddComponent<Terrain>().SetTerrainData(data);
    terrain.AddComponent<TerrainCollider>().SetTerrainData(data);
    std::vector<WheelCollider*> wheels;
    for (int i = 0; i < kBodies; ++i) {
        auto& v = SceneObject::Create("Vehicle");
        v.GetTransform().SetPosition(Start(i));
        v.AddComponent<BoxCollider>().SetSize({2.4f, 1.0f, 5.0f});
        auto& rb = v.AddComponent<Rigidbody>();
        rb.SetMass(2000);
        auto& clash = SceneObject::Create("TankClashCollider");
        clash.GetTransform().SetParent(&v.GetTransform(), false);
        clash.GetTransform().SetLocalPosition({0, 0.9f, 0});
        clash.AddComponent<BoxCollider>().SetSize({2, 0.8f, 2});
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < kWheelsPerSide; ++k) {
                auto& w = SceneObject::Create("WheelCollider");
                w.GetTransform().SetParent(&v.GetTransform(), false);
                w.GetTransform().SetLocalPosition({side ? 1.1f : -1.1f, -0.4f, -2.0f + 4.0f * k / (kWheelsPerSide - 1)});
                auto& wc = w.AddComponent<WheelCollider>();
                wc.SetRadius(0.4f);
                wc.SetMotorTorque(100);
                wheels.push_back(&wc);
            }
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    for (int i = 0; i < 50; ++i) world.Step(kStep);  // settle on the terrain
    std::vector<Rigidbody*> rbs;
    for (auto* w : wheels) rbs.push_back(w->AttachedRigidbody());
    int hits = 0;
    long steps = 0;
    for (auto _ : state) {
        // Back to the start now and then, so the vehicles never drive off the map.
        if (++steps % 250 == 0) {
            state.PauseTiming();
            for (int i = 0; i < kBodies; ++i) {
                Rigidbody* rb = rbs[i * 2 * kWheelsPerSide];
                rb->GetTransform().SetPositionAndRotation(Start(i), Quaternion::identity());
                rb->SetVelocity(Vector3::zero());
                rb->SetAngularVelocity(Vector3::zero());
            }
            state.ResumeTiming();
        }
        for (int k = 0; k < kRays; ++k) {
            Vector3 o, d;
            RayOf(k, o, d);
            RaycastHit hit;
            hits += Physics::Raycast(o, d, hit, 2000) ? 1 : 0;
        }
        world.Step(kStep);
        world.DispatchCallbacks();
    }
    benchmark::DoNotOptimize(hits);
    int grounded = 0;
    for (auto* w : wheels) grounded += w->IsGrounded() ? 1 : 0;
    float speed = 0;
    for (int i = 0; i < kBodies; ++i) speed += rbs[i * 2 * kWheelsPerSide]->Velocity().Magnitude() / kBodies;
    state.counters["meanSpeed"] = speed;
    state.counters["groundedWheels"] = grounded;
    state.counters["rayHits"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
    state.SetLabel("12 bodies, 96 wheels, 100 rays");
}
BENCHMARK(EngineScene)->Unit(benchmark::kMicrosecond);

// The same bodies as plain Bullet rigid bodies: wheel rays with a spring and the same 100 rays.
void BareBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<float> h(kRes * kRes);
    for (int z = 0; z < kRes; ++z)
        for (int x = 0; x < kRes; ++x) h[z * kRes + x] = Height01(x, z) * kHeight;
    btHeightfieldTerrainShape field(kRes, kRes, h.data(), 1.0f, 0.0f, kHeight, 1, PHY_FLOAT, false);
    field.setLocalScaling(btVector3(kSize / (kRes - 1), 1, kSize / (kRes - 1)));
    field.buildAccelerator();
    btCollisionObject ground;
    ground.setCollisionShape(&field);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kSize / 2, kHeight / 2, kSize / 2)));
    world.addCollisionObject(&ground);
    btBoxShape hull(btVector3(1.2f, 0.5f, 2.5f)), clash(btVector3(1, 0.4f, 1));
    std::vector<std::unique_ptr<btCompoundShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kBodies; ++i) {
        auto shape = std::make_unique<btCompoundShape>();
        shape->addChildShape(btTransform::getIdentity(), &hull);
        shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0)), &clash);
        btVector3 inertia;
        shape->calculateLocalInertia(2000, inertia);
        Vector3 s = Start(i);
        btRigidBody::btRigidBodyConstructionInfo info(2000, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z));
        auto body = std::make_unique<btRigidBody>(info);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
    }
    auto wheelsStep = [&] {
        for (auto& body : bodies) {
            const btTransform& tr = body->getWorldTransform();
            for (int side = 0; side < 2; ++side)
                for (int k = 0; k < kWheelsPerSide; ++k) {
                    btVector3 local(side ? 1.1f : -1.1f, -0.4f, -2.0f + 4.0f * k / (kWheelsPerSide - 1));
                    btVector3 from = tr * local;
                    btVector3 down = tr.getBasis() * btVector3(0, -1, 0);
                    btVector3 to = from + down * 0.7f;
                    btCollisionWorld::ClosestRayResultCallback cb(from, to);
                    world.rayTest(from, to, cb);
                    if (!cb.hasHit()) continue;
                    // A spring that holds the body at half travel, a damper and the drive force.
                    float compression = 0.7f * (1 - cb.m_closestHitFraction);
                    btVector3 pointVel = body->getVelocityInLocalPoint(from - body->getCenterOfMassPosition());
                    float load = std::max(0.0f, compression * 16000.0f - pointVel.dot(-down) * 4500.0f);
                    btVector3 f = -down * load + tr.getBasis() * btVector3(0, 0, 100 / 0.4f);
                    body->applyForce(f, from - body->getCenterOfMassPosition());
                }
        }
    };
    for (int i = 0; i < 50; ++i) {
        wheelsStep();
        world.stepSimulation(kStep, 0, kStep);
    }
    int hits = 0;
    long steps = 0;
    for (auto _ : state) {
        if (++steps % 250 == 0) {
            state.PauseTiming();
            for (int i = 0; i < kBodies; ++i) {
                Vector3 s = Start(i);
                bodies[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z)));
                bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
                bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
                bodies[i]->activate(true);
            }
            state.ResumeTiming();
        }
        for (int k = 0; k < kRays; ++k) {
            Vector3 o, d;
            RayOf(k, o, d);
            btVector3 from(o.x, o.y, o.z), to = from + btVector3(d.x, d.y, d.z) * 2000;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
        wheelsStep();
        world.stepSimulation(kStep, 0, kStep);
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rayHits"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
    float speed = 0;
    for (auto& b : bodies) speed += b->getLinearVelocity().length() / kBodies;
    state.counters["meanSpeed"] = speed;
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
    state.SetLabel("12 bodies, 96 wheel rays, 100 rays");
}
BENCHMARK(BareBullet)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
