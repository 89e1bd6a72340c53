// One physics step of a match-sized scene: 12 wheeled bodies (8 raycast wheels each) driving on a
// hilly terrain, and 100 long rays (as the gun sights cast them) into the same scene. The same
// bodies, wheel rays, tyre model and long rays on bare Bullet give the layer's own cost: the step
// (wheels included) and the long rays are measured apart, each with its ratio to the bare figure.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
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
#include "engine/physics/WheelTyreStep.h"

namespace {

using namespace zv::engine;

// Builds the same scene twice from the constants and helpers below, so a change to them reaches
// both sides and the ratios stay comparable. EngineScene and BareScene offer the same Step, Rays,
// Reset and MeanSpeed, which the templates StepOnly and RaysOnly drive without knowing which one
// they hold. RatioReporter collects the CPU time of each run by benchmark name, and main looks the
// pairs up again by those names. The labels in the templates are literal text: 12 bodies with 2 *
// 4 wheels give the 96 wheel rays.
constexpr int kBodies = 12;
constexpr int kWheelsPerSide = 4;
constexpr int kRays = 100;
constexpr int kRes = 129;
constexpr float kSize = 400.0f;
constexpr float kHeight = 8.0f;
constexpr float kStep = 0.02f;
// 250 steps of 0.02 s are five simulated seconds of driving between two resets.
constexpr long kStepsBetweenResets = 250;

// Stays within 0.25 to 0.75, so at kHeight 8 the ground lies between 2 and 6, below the bodies'
// starting height of 8.
float Height01(int x, int z) { return 0.5f + 0.25f * std::sin(x * 0.15f) * std::cos(z * 0.11f); }

// A grid of four columns and three rows, relying on integer division: body 5 is column 1, row 1,
// at (85, 8, 90).
Vector3 Start(int i) { return {60.0f + 25.0f * (i % 4), 8.0f, 60.0f + 30.0f * (i / 4)}; }

// Where wheel k sits on its body: four a side.
Vector3 WheelLocal(int k) {
    // Wheels 0 to 3 have side 0 and 4 to 7 side 1. Wheel 5 gives along = 1 and z = -2 + 4 / 3,
    // about -0.67; 4.0f comes first in the product, so the division is done in floats.
    int side = k / kWheelsPerSide, along = k % kWheelsPerSide;
    return {side ? 1.1f : -1.1f, -0.4f, -2.0f + 4.0f * along / (kWheelsPerSide - 1)};
}

btVector3 ToBullet(Vector3 v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

// The wheel every body stands on in both scenes.
WheelTyre BenchTyre() {
    // EngineScene copies just the radius and the motor torque to its WheelColliders. Another field
    // set here would change the bare scene alone unless it is passed on there too.
    WheelTyre tyre;
    tyre.radius = 0.4f;
    tyre.motorTorque = 100;
    return tyre;
}

// Origins and directions of the long rays: from above each vehicle towards the others.
void RayOf(int k, Vector3& origin, Vector3& dir) {
    // The target index repeats every 12 rays, so 100 rays run along 12 distinct lines. A ray never
    // targets its own start: k and 7k + 3 are never equal modulo 12. Ray 0 goes from body 0 to
    // body 3.
    Vector3 a = Start(k % kBodies), b = Start((k * 7 + 3) % kBodies);
    // The origin is at height 11 and the offset falls by 7, so the line passes height 4, the
    // middle of the terrain's range, beside the target's start.
    origin = a + Vector3(0, 3, 0);
    dir = (b - a + Vector3(0.5f, -7.0f, 0.25f)).Normalized();  // at the other vehicle's wheels
}

// The scene through the engine's physics layer.
class EngineScene {
public:
    EngineScene() {
        auto data = std::make_shared<TerrainData>();
        std::vector<float> h(kRes * kRes);
        for (int z = 0; z < kRes; ++z)
            for (int x = 0; x < kRes; ++x) h[z * kRes + x] = Height01(x, z);
        data->SetSize({kSize, kHeight, kSize});
        data->SetHeights(kRes, h);
        auto& terrain = SceneObject::Create("Terrain");
        terrain.AddComponent<Terrain>().SetTerrainData(data);
        terrain.AddComponent<TerrainCollider>().SetTerrainData(data);
        for (int i = 0; i < kBodies; ++i) {
            auto& v = SceneObject::Create("Vehicle");
            v.GetTransform().SetPosition(Start(i));
            // Full edge lengths; the bare hull_ gives the same box as half extents, 1.2, 0.5 and
            // 2.5. The mass of 2000 also has to match the one in BareScene.
            v.AddComponent<BoxCollider>().SetSize({2.4f, 1.0f, 5.0f});
            auto& rb = v.AddComponent<Rigidbody>();
            rb.SetMass(2000);
            bodies_.push_back(&rb);
            // A child without a Rigidbody of its own. Its counterpart in BareScene is the second
            // child of the compound shape, at the same 0.9 offset.
            auto& clash = SceneObject::Create("TankClashCollider");
            clash.GetTransform().SetParent(&v.GetTransform(), false);
            clash.GetTransform().SetLocalPosition({0, 0.9f, 0});
            clash.AddComponent<BoxCollider>().SetSize({2, 0.8f, 2});
            for (int k = 0; k < 2 * kWheelsPerSide; ++k) {
                auto& w = SceneObject::Create("WheelCollider");
                w.GetTransform().SetParent(&v.GetTransform(), false);
                w.GetTransform().SetLocalPosition(WheelLocal(k));
                auto& wc = w.AddComponent<WheelCollider>();
                wc.SetRadius(BenchTyre().radius);
                wc.SetMotorTorque(BenchTyre().motorTorque);
                wheels_.push_back(&wc);
            }
        }
        for (int i = 0; i < 50; ++i) Step();  // settle on the terrain
    }

    // Dispatching the callbacks is part of the timed step, so its cost counts towards the engine's
    // figure.
    void Step() {
        PhysicsWorld& world = PhysicsWorld::Get();
        world.Step(kStep);
        world.DispatchCallbacks();
    }
    int Rays() {
        int hits = 0;
        for (int k = 0; k < kRays; ++k) {
            Vector3 o, d;
            RayOf(k, o, d);
            RaycastHit hit;
            hits += Physics::Raycast(o, d, hit, 2000) ? 1 : 0;
        }
        return hits;
    }
    // Back to the start now and then, so the vehicles never drive off the map.
    void Reset() {
        for (int i = 0; i < kBodies; ++i) {
            bodies_[i]->GetTransform().SetPositionAndRotation(Start(i), Quaternion::identity());
            // Moving a body does not stop it, so both velocities are cleared as well; otherwise it
            // would leave the start at its old speed.
            bodies_[i]->SetVelocity(Vector3::zero());
            bodies_[i]->SetAngularVelocity(Vector3::zero());
        }
    }
    float MeanSpeed() const {
        float speed = 0;
        for (auto* rb : bodies_) speed += rb->Velocity().Magnitude() / kBodies;
        return speed;
    }
    int GroundedWheels() const {
        int grounded = 0;
        for (auto* w : wheels_) grounded += w->IsGrounded() ? 1 : 0;
        return grounded;
    }

private:
    // Declared first so that it is constructed before the constructor's body creates scene
    // objects. The vectors below hold plain pointers to components and own nothing.
    Engine engine_;
    std::vector<Rigidbody*> bodies_;
    std::vector<WheelCollider*> wheels_;
};

// The nearest hit along a ray that ignores one body: a wheel's ray never sees its own hull.
struct ClosestNotSelf : btCollisionWorld::ClosestRayResultCallback {
    ClosestNotSelf(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self(self) {}
    // A wheel's ray starts inside its hull: x 1.1 is within the half width 1.2, and y -0.4 within
    // the half height 0.5. The base class check is kept so that Bullet's collision filter groups
    // still apply.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
};

// The same bodies as plain Bullet rigid bodies: wheel rays with a spring, and the same long rays.
class BareScene {
public:
    BareScene() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        heights_.resize(kRes * kRes);
        // Row by row along z, with the heights already scaled to world units, because the shape
        // below is given the range 0 to kHeight.
        for (int z = 0; z < kRes; ++z)
            for (int x = 0; x < kRes; ++x) heights_[z * kRes + x] = Height01(x, z) * kHeight;
        // The shape reads heights_ in place and does not copy it, so the vector must not be
        // resized from here on and must outlive the shape.
        field_ = std::make_unique<btHeightfieldTerrainShape>(kRes, kRes, heights_.data(), 1.0f, 0.0f, kHeight, 1,
                                                              PHY_FLOAT, false);
        // Bullet spaces the samples one unit apart; this stretches the 128 cells to 400 units and
        // leaves the heights alone.
        field_->setLocalScaling(btVector3(kSize / (kRes - 1), 1, kSize / (kRes - 1)));
        // Prepares height bounds for blocks of cells so that rays can skip blocks they pass over.
        // It reads the samples, so they must be filled in first.
        field_->buildAccelerator();
        ground_.setCollisionShape(field_.get());
        // Bullet centres a heightfield on the middle of its grid and of its height range. Moving
        // it by (200, 4, 200) puts its corner at the origin and height 0 at y = 0.
        ground_.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(kSize / 2, kHeight / 2, kSize / 2)));
        world_.addCollisionObject(&ground_);
        for (int i = 0; i < kBodies; ++i) {
            auto shape = std::make_unique<btCompoundShape>();
            shape->addChildShape(btTransform::getIdentity(), &hull_);
            shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0)), &clash_);
            btVector3 inertia;
            shape->calculateLocalInertia(2000, inertia);
            Vector3 s = Start(i);
            btRigidBody::btRigidBodyConstructionInfo info(2000, nullptr, shape.get(), inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z));
            auto body = std::make_unique<btRigidBody>(info);
            // The world keeps this raw pointer. Moving the unique_ptr into bodies_ afterwards
            // leaves the body itself at the same address.
            world_.addRigidBody(body.get());
            shapes_.push_back(std::move(shape));
            bodies_.push_back(std::move(body));
        }
        // Step uses tyre_, states_ and hits_, whose default initialisers have run before this
        // constructor's body. Fifty steps are one simulated second.
        for (int i = 0; i < 50; ++i) Step();
    }
    // Bodies, shapes and ground are declared after world_ and so are destroyed before it; they
    // have to be taken out while they still exist.
    ~BareScene() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        world_.removeCollisionObject(&ground_);
    }

    // The same rays and the same tyre step as the engine's wheels, without the scene around them.
    void Step() {
        constexpr int kWheels = 2 * kWheelsPerSide;
        const float reach = tyre_.suspensionDistance + tyre_.radius;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            btRigidBody& body = *bodies_[i];
            const btTransform& tr = body.getWorldTransform();
            btVector3 up = tr.getBasis() * btVector3(0, 1, 0);
            btVector3 forward = tr.getBasis() * btVector3(0, 0, 1);
            // All of a body's rays are cast before any tyre is stepped, because each tyre needs
            // the final count of grounded wheels.
            TyreContact contacts[kWheels];
            int grounded = 0;
            for (int k = 0; k < kWheels; ++k) {
                btVector3 from = tr * ToBullet(WheelLocal(k));
                btVector3 to = from - up * reach;
                ClosestNotSelf cb(from, to, &body);
                world_.rayTest(from, to, cb);
                TyreContact& c = contacts[k];
                c.origin = FromBullet(from);
                c.up = FromBullet(up);
                c.forward = FromBullet(forward);
                // A missed ray still leaves a contact with its origin and axes filled in, and
                // StepTyre is called for that wheel too.
                if (!cb.hasHit()) continue;
                c.hit = true;
                c.point = FromBullet(cb.m_hitPointWorld);
                c.normal = FromBullet(cb.m_hitNormalWorld.normalized());
                // The hit fraction runs from 0 to 1 along the ray, so 0.5 means half of reach,
                // measured from the wheel's origin.
                c.distance = cb.m_closestHitFraction * reach;
                ++grounded;
            }
            // Each grounded wheel gets an equal share: 1 / 8 = 0.125 with all eight down. With
            // none down the share is 1, which avoids dividing by zero.
            TyreBody tb{body, true, 2000, grounded > 0 ? 1.0f / static_cast<float>(grounded) : 1.0f, {0, -9.81f, 0}};
            bool pushed = false;
            // StepTyre stands left of the ||, so it runs for every wheel even once pushed is true;
            // swapped round, the later wheels would be skipped. Wheel 3 of body 2 uses slot 2 * 8
            // + 3 = 19 in states_ and hits_.
            for (int k = 0; k < kWheels; ++k)
                pushed = StepTyre(tb, tyre_, states_[i * kWheels + k], contacts[k], kStep, hits_[i * kWheels + k]) || pushed;
            // Bullet does not move a sleeping body, so one that a tyre has pushed is woken before
            // the world steps.
            if (pushed) body.activate(true);
        }
        // With zero substeps Bullet advances by exactly the time given, in one step, rather than
        // collecting time towards a fixed step. One call is therefore one physics step, as the
        // timing assumes.
        world_.stepSimulation(kStep, 0, kStep);
    }
    int Rays() {
        int hits = 0;
        for (int k = 0; k < kRays; ++k) {
            Vector3 o, d;
            RayOf(k, o, d);
            // The end point lies 2000 units along the unit direction, the same length EngineScene
            // passes to its raycast.
            btVector3 from(o.x, o.y, o.z), to = from + btVector3(d.x, d.y, d.z) * 2000;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world_.rayTest(from, to, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
        return hits;
    }
    void Reset() {
        for (int i = 0; i < kBodies; ++i) {
            Vector3 s = Start(i);
            bodies_[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z)));
            bodies_[i]->setLinearVelocity(btVector3(0, 0, 0));
            bodies_[i]->setAngularVelocity(btVector3(0, 0, 0));
            // A body that had fallen asleep would otherwise hang at its start position, since
            // setting its transform does not wake it.
            bodies_[i]->activate(true);
        }
    }
    float MeanSpeed() const {
        float speed = 0;
        for (auto& b : bodies_) speed += b->getLinearVelocity().length() / kBodies;
        return speed;
    }

private:
    // The world holds pointers to the four objects above it, so they must be declared before it,
    // to be built earlier and destroyed later.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<float> heights_;
    std::unique_ptr<btHeightfieldTerrainShape> field_;
    btCollisionObject ground_;
    btBoxShape hull_{btVector3(1.2f, 0.5f, 2.5f)};
    btBoxShape clash_{btVector3(1, 0.4f, 1)};
    std::vector<std::unique_ptr<btCompoundShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    WheelTyre tyre_ = BenchTyre();
    std::vector<WheelTyreState> states_ = std::vector<WheelTyreState>(kBodies * 2 * kWheelsPerSide);
    std::vector<WheelHit> hits_ = std::vector<WheelHit>(kBodies * 2 * kWheelsPerSide);
};

template <class Scene>
void StepOnly(benchmark::State& state) {
    // Building and settling the scene happens before the loop and is not timed.
    Scene scene;
    long steps = 0;
    for (auto _ : state) {
        // The count is raised first, so the first reset comes just before step 250. Pausing keeps
        // the reset out of the figure.
        if (++steps % kStepsBetweenResets == 0) {
            state.PauseTiming();
            scene.Reset();
            state.ResumeTiming();
        }
        scene.Step();
    }
    // Comparing this counter between the two step benchmarks shows whether both scenes are driving
    // alike.
    state.counters["meanSpeed"] = scene.MeanSpeed();
    state.SetLabel("12 bodies, 96 wheel rays");
}

// The long rays alone, into the settled scene.
template <class Scene>
void RaysOnly(benchmark::State& state) {
    Scene scene;
    int hits = 0;
    for (auto _ : state) hits += scene.Rays();
    benchmark::DoNotOptimize(hits);
    // Divides the total by the iterations, giving hits per round of 100 rays; similar values mean
    // both scenes' rays meet similar geometry.
    state.counters["rayHits"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
    state.SetLabel("100 rays of 2000");
}

void EngineStep(benchmark::State& state) {
    StepOnly<EngineScene>(state);
}
void BareBulletStep(benchmark::State& state) { StepOnly<BareScene>(state); }
void EngineRays(benchmark::State& state) { RaysOnly<EngineScene>(state); }
void BareBulletRays(benchmark::State& state) { RaysOnly<BareScene>(state); }
// The unit matters beyond the console: the adjusted CPU times that main prints as "us" are scaled
// by it.
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBulletStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineRays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBulletRays)->Unit(benchmark::kMicrosecond);

// The console report, then the ratio of each engine figure to its bare one (CPU time per iteration).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Skips aggregate rows such as means, and runs without iterations. If a benchmark is repeated,
    // its last repetition stays in the map.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    std::map<std::string, double> cpu;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so whatever is left over is an error and
    // nothing is run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Prints nothing when either figure is absent, for instance when a filter left that benchmark
    // out. 230 us against 200 us prints as 1.15. The goal is only shown; missing it does not
    // change the exit code.
    auto ratio = [&](const char* engine, const char* bare, const char* what, double goal) {
        auto e = reporter.cpu.find(engine), b = reporter.cpu.find(bare);
        if (e == reporter.cpu.end() || b == reporter.cpu.end() || b->second <= 0) return;
        std::printf("%s: engine %.1f us, bare Bullet %.1f us, ratio %.2f (goal at most %.2f)\n", what, e->second,
                    b->second, e->second / b->second, goal);
    };
    // The names must match the registered function names exactly, as they are the keys of the
    // reporter's map.
    ratio("EngineStep", "BareBulletStep", "step without the long rays", 1.15);
    ratio("EngineRays", "BareBulletRays", "long rays", 1.05);
    return 0;
}
