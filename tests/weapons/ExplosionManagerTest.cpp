/*
 * Checks explosions on a small test map: pooled blasts that push loose bodies, instantiated
 * effects that live as long as their particles, and props that blow up when driven into. The tests
 * call the manager directly or drive a kinematic body through the props, then look for copies of
 * the templates by name. Much of this happens in physics steps or at the end of a frame, so the
 * tests advance time in frames of 0.02 s where the step count matters.
 */
#include "weapons/ExplosionManager.h"

#include <string>

#include "EngineTest.h"
#include "content/TestMapScene.h"
#include "content/VehicleTemplates.h"
#include "content/WeaponContent.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/VehicleController.h"
#include "weapons/Explosion.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class ExplosionManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::BuildTestMapGround();
        content::BuildTestMapProps();
        RunFrames(1);
    }
    static ExplosionManager& Explosions() { return *ExplosionManager::Instance(); }
    static int Copies(const std::string& templateName) {
        int n = 0;
        // An object marked for destruction stays in the list until the frame ends, so it is left
        // out to count only copies that live on.
        for (SceneObject* obj : engine::Engine::Current().Objects(false))
            n += obj->Name() == templateName + "(Clone)" && !obj->IsDestroyMarked();
        return n;
    }
    // A kinematic body pushed through the scene the way a vehicle drives.
    SceneObject& Bulldozer(Vector3 at, const std::string& colliderName = "Hull_2x") {
        SceneObject& root = SceneObject::Create("Bulldozer");
        root.GetTransform().SetPosition(at);
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        // Two boxes, each 1 m deep and centred half a metre to either side, form one hull 2 m
        // deep. Their height of 1.5 m with the centre at 0.75 puts them on the ground. Both can
        // touch the same prop, which makes a doubled explosion possible to catch.
        for (float side : {-0.5f, 0.5f}) {
            SceneObject& part = SceneObject::Create(colliderName);
            part.GetTransform().SetParent(&root.GetTransform(), false);
            part.AddComponent<engine::BoxCollider>().SetSize({2, 1.5f, 1});
            part.GetTransform().SetLocalPosition({0, 0.75f, side});
        }
        return root;
    }
    void Drive(SceneObject& vehicle, Vector3 to, float seconds) {
        auto* body = vehicle.GetComponent<engine::Rigidbody>();
        const Vector3 from = vehicle.GetTransform().Position();
        // One step per physics step of 0.02 s. The division is cut to a whole number, but the last
        // step reaches the target exactly, as i / steps is then 1. A time under 0.02 s gives no
        // steps and moves nothing.
        const int steps = static_cast<int>(seconds / 0.02f);
        for (int i = 1; i <= steps; ++i) {
            body->MovePosition(Vector3::Lerp(from, to, static_cast<float>(i) / steps));
            RunFrames(1, 0.02f);
        }
    }
};

TEST_F(ExplosionManagerTest, PooledBlastPushesTheCrateAndSpinsItOnceThreeStepsLaterOnEveryUse) {
    SceneObject* crate = engine::FindObject("LooseCrate");
    ASSERT_NE(crate, nullptr);
    auto* body = crate->GetComponent<engine::Rigidbody>();
    // The second round reuses the pooled effect, so anything left over from the first use, such as
    // a spent step count, would show.
    for (int use = 0; use < 2; ++use) {
        RunFor(3);
        // The crate is stopped first, so the speed and spin measured below come from this blast
        // alone.
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        engine::RaycastHit hit;
        // Three metres to the side and half a metre lower, so the push must point along positive x
        // and upward, which the velocity checks rely on.
        hit.point = crate->GetTransform().Position() + Vector3(-3, -0.5f, 0);
        hit.normal = Vector3::up();
        Explosions().CreateGroundHitExplosion(hit);
        Explosion* blast = nullptr;
        for (Explosion* e : engine::FindObjectsOfType<Explosion>())
            if (e->GetGameObject().Name() == "GroundHit001_effect(Clone)") blast = e;
        ASSERT_NE(blast, nullptr) << use;
        ASSERT_EQ(blast->bodyListToAddTorque.size(), 1u) << use;
        // The spin at the component's default scale, large enough to tell from the push; the shell hit
        // templates carry a far smaller one.
        blast->explosionTorque = 1000;
        // The push comes first and the spin waits: for two steps the crate moves with hardly any
        // rotation, and the third step applies the torque and empties the list.
        for (int step = 1; step <= 2; ++step) {
            RunFrames(1, 0.02f);
            EXPECT_LT(body->AngularVelocity().Magnitude(), 1) << use << " " << step;
        }
        const Vector3 pushed = body->Velocity();
        EXPECT_GT(pushed.x, 0.5f) << use;
        EXPECT_GT(pushed.y, 0.1f) << use;
        RunFrames(1, 0.02f);
        EXPECT_TRUE(blast->bodyListToAddTorque.empty()) << use;
        EXPECT_GT(body->AngularVelocity().Magnitude(), 2) << use;
        // Once per blast: later steps add no spin.
        const float spun = body->AngularVelocity().Magnitude();
        RunFrames(1, 0.02f);
        EXPECT_LE(body->AngularVelocity().Magnitude(), spun + 0.01f) << use;
    }
}

TEST_F(ExplosionManagerTest, InstantiatedExplosionsLiveForTheirParticlesAtTheirTemplatesOffset) {
    SceneObject* smoke = Explosions().CreateSmokeEffect(engine::Resources::Load(content::SmokeEffectPath).Get(),
                                                        {10, 0, 10});
    ASSERT_NE(smoke, nullptr);
    // Asked for at height 0 and found at 0.5: the template's own offset is added to the position.
    EXPECT_LT(Vector3::Distance(smoke->GetTransform().Position(), {10, 0.5f, 10}), 1e-4f);
    RunFor(content::SmokeEffectDuration - 0.1);
    EXPECT_EQ(Copies("FenceBrokenSmoke"), 1);
    RunFor(0.2);
    EXPECT_EQ(Copies("FenceBrokenSmoke"), 0);

    // A template without particles has no duration to wait for, so its copy is still returned but
    // is gone after the next frame.
    engine::Resources::Register("Effects/Bare", [](SceneObject&) {});
    EXPECT_NE(Explosions().CreateExplosion(engine::Resources::Load("Effects/Bare").Get(), {5, 0, 5}), nullptr);
    RunFrames(1);
    EXPECT_EQ(Copies("Bare"), 0);

    EXPECT_EQ(Explosions().CreateExplosion(nullptr, {5, 0, 5}), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "CreateExplosion: exploPrefab is not defined."));
    EXPECT_EQ(Explosions().CreateSmokeEffect(nullptr, {5, 0, 5}), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "CreateSmokeEffect: exploPrefab is not defined."));

    // With effects switched off even a valid template gives null, and the pooled hit effects stay
    // away as well.
    Explosions().UseEffects = false;
    EXPECT_EQ(Explosions().CreateSmokeEffect(engine::Resources::Load(content::SmokeEffectPath).Get(), {1, 0, 1}),
              nullptr);
    Explosions().CreateWaterHitExplosion(engine::RaycastHit{});
    EXPECT_EQ(Copies("FenceBrokenSmoke"), 0);
    for (Explosion* e : engine::FindObjectsOfType<Explosion>()) EXPECT_NE(e->GetGameObject().Name(), "WaterHit_effect(Clone)");
}

TEST_F(ExplosionManagerTest, DeathExplosionGoesAwayWithItsParticles) {
    SceneObject* vehicle = content::PlaceVehicle(content::StrafingVehicleRows()[0].prefabPath, {50, 0, 50});
    ASSERT_NE(vehicle, nullptr);
    RunFrames(1);
    Explosions().CreateTankDeathExplosion(vehicle->GetComponent<VehicleController>());
    EXPECT_EQ(Copies("TankDeathExplo"), 1);
    // The particles last about three seconds: the copy is still there at 2.9 and gone at 3.1.
    RunFor(2.9);
    EXPECT_EQ(Copies("TankDeathExplo"), 1);
    RunFor(0.2);
    EXPECT_EQ(Copies("TankDeathExplo"), 0);
}

TEST_F(ExplosionManagerTest, DrivingIntoEachPropBlowsItUp) {
    struct Row {
        const char* prop;
        const char* explosion;
        const char* line;
    };
    // Each row gives the prop's name, the explosion template it must leave behind and the line it
    // must log. The names are matched exactly, including Sandbox for the sandbags.
    const Row rows[] = {{"Barrel", "BarrelExplo", "CreateBarrelHitExplosion"},
                        {"Box", "BoxExplo", "CreateBoxHitExplosion"},
                        {"Fence", "FenceExplo", "CreateFenceHitExplosion"},
                        {"Haystack", "HaystackExplo", "CreateHaystackHitExplosion"},
                        {"Plank", "PlankExplo", "CreatePlankHitExplosion"},
                        {"SandbagsGroup", "SandbagsExplo", "CreateSandboxHitExplosion"}};
    const float z = content::TestMapProps::row;
    // The body starts 5 m before the first prop and 5 m beside the row, then moves into line where
    // no prop stands, so the props can be checked as intact before the run.
    Drive(Bulldozer({content::TestMapProps::firstX - 5, 0, z + 5}), {content::TestMapProps::firstX - 5, 0, z}, 0.2f);
    SceneObject& dozer = *engine::FindObject("Bulldozer");
    for (const Row& row : rows) EXPECT_NE(engine::FindObject(row.prop), nullptr) << row.prop;
    // The props stand at multiples 0 to 5 of the spacing from the first, so ending at multiple 6
    // carries the body through all six.
    Drive(dozer, {content::TestMapProps::firstX + 6 * content::TestMapProps::spacing, 0, z}, 2);
    RunFrames(1);
    for (const Row& row : rows) {
        EXPECT_EQ(engine::FindObject(row.prop), nullptr) << row.prop;
        EXPECT_EQ(Copies(row.explosion), 1) << row.prop;
        // Counting exactly one matters because both hull boxes, over several steps, can touch the
        // same prop.
        EXPECT_EQ(log->Count(row.line), 1) << row.prop;
    }
}

TEST_F(ExplosionManagerTest, DetectionColliderLeavesTheFenceStanding) {
    const float fenceX = content::TestMapProps::firstX + 2 * content::TestMapProps::spacing;
    // The same body as in the test above with only the collider name changed, so the name alone is
    // what spares the fence.
    SceneObject& probe = Bulldozer({fenceX, 0, content::TestMapProps::row + 4}, "DetectionCollider");
    // The drive ends right on the fence, so the boxes surely overlap it and an intact fence is not
    // just a miss.
    Drive(probe, {fenceX, 0, content::TestMapProps::row}, 0.5f);
    EXPECT_NE(engine::FindObject("Fence"), nullptr);
    EXPECT_EQ(Copies("FenceExplo"), 0);
}

} // namespace
} // namespace zv::test
