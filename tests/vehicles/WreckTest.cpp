/*
 * Destroys a placed tank and checks the change to its wreck: which model is shown, where the
 * turret points, which effects appear and how long they last. SetUp builds the ground and the
 * explosion manager first, and PlaceTank then returns a tank that has run its first frames.
 * Effects are counted by the name of their copies across the scene, so a count of 1 also shows
 * that nothing was created twice. The other tests cover graphics quality and tanks with parts
 * missing, where the logged errors are counted.
 */
#include "vehicles/TankController.h"

#include <string>

#include "EngineTest.h"
#include "content/TestMapScene.h"
#include "content/VehicleTemplates.h"
#include "content/WreckTemplates.h"
#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/GameManager.h"

namespace zv::test {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// Effects by their copy's name; each effect template has a particle system on its root.
int CountEffects(const std::string& templateName) {
    int n = 0;
    // The argument true includes inactive objects. Objects already marked for destruction are left
    // out, because they can still be found until the destruction is carried out.
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>(true))
        if (ps->GetGameObject().Name() == templateName + "(Clone)" && !ps->GetGameObject().IsDestroyMarked()) ++n;
    return n;
}

// Passes a null root through as null, so a missing model shows up as a failed check and not as a
// crash. The path is relative to the root, with child names separated by slashes.
Transform* Descendant(SceneObject* root, const std::string& path) {
    return root ? root->GetTransform().Find(path) : nullptr;
}

class WreckTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::BuildTestMapGround();
        content::BuildExplosionManager();
        // The managers need a frame to start; without it the readiness check would come too early.
        RunFrames(1);
        ASSERT_TRUE(GameManager::IsReady());
    }

    TankController& PlaceTank() {
        SceneObject* obj = content::PlaceVehicle(content::WreckedTankPrefabPath, {60, 0, 60});
        EXPECT_NE(obj, nullptr);
        auto* tank = obj->GetComponent<TankController>();
        EXPECT_NE(tank, nullptr);
        // Set-up finishes during these frames; the first test relies on isSetupReady being true
        // afterwards.
        RunFrames(2);
        return *tank;
    }
};

TEST_F(WreckTest, DestroyedTankSwapsToItsWreckWithDebrisSmokeAndDeathExplosionOnce) {
    TankController& tank = PlaceTank();
    ASSERT_TRUE(tank.isSetupReady);
    ASSERT_TRUE(tank.lod0_tank->ActiveSelf());
    ASSERT_FALSE(tank.lod0_wreck->ActiveSelf());
    // Taken before the destruction, because jointTurret is pointed at the wreck's turret
    // afterwards and the live one could no longer be reached through it.
    Transform* liveTurret = tank.jointTurret.Get();
    ASSERT_EQ(liveTurret, Descendant(tank.lod0_tank.Get(), "joint_turret"));

    // The turret and gun point somewhere when the vehicle dies.
    const Quaternion heading = Quaternion::Euler(0, 73, 0);
    // Two different rotations, neither of them the identity, so a wreck that kept its default pose
    // or mixed up turret and gun would fail.
    const Quaternion elevation = Quaternion::Euler(-6, 0, 0);
    liveTurret->SetLocalRotation(heading);
    tank.jointGunMantlet->SetLocalRotation(elevation);

    tank.DestroyTank();

    EXPECT_EQ(tank.typeDestroyed(), DestroyType::wreck);
    EXPECT_EQ(tank.CurrentHP(), 0);
    EXPECT_FALSE(tank.lod0_tank->ActiveSelf());
    EXPECT_TRUE(tank.lod0_wreck->ActiveSelf());
    Transform* wreckTurret = Descendant(tank.lod0_wreck.Get(), "joint_turret");
    ASSERT_NE(wreckTurret, nullptr);
    EXPECT_TRUE(wreckTurret->LocalRotation() == heading);
    EXPECT_TRUE(Descendant(tank.lod0_wreck.Get(), "joint_turret/joint_gunmantlet")->LocalRotation() == elevation);
    // The turret colliders now turn with the wreck's turret.
    EXPECT_EQ(tank.jointTurret.Get(), wreckTurret);
    EXPECT_EQ(tank.turret_colliders->GetTransform().Parent(), wreckTurret);

    EXPECT_EQ(CountEffects("WreckExploParts"), 1);
    EXPECT_EQ(CountEffects("TankDeathExplo"), 1);
    ASSERT_EQ(CountEffects("WreckSmokeEffect"), 1);
    Transform* smoke = nullptr;
    // Only direct children of the wreck are searched, so finding the smoke here proves that it is
    // attached to the wreck itself.
    for (Transform* child : tank.lod0_wreck->GetTransform().Children())
        if (child->GetGameObject().Name() == "WreckSmokeEffect(Clone)") smoke = child;
    ASSERT_NE(smoke, nullptr) << "the smoke moves with the wreck";
    EXPECT_TRUE(smoke->Position() == tank.jointWreckSmokeEffect->Position());

    // A second report of the same destruction makes no second wreck change.
    tank.DestroyTank();
    EXPECT_EQ(CountEffects("WreckExploParts"), 1);
    EXPECT_EQ(CountEffects("TankDeathExplo"), 1);
    EXPECT_EQ(CountEffects("WreckSmokeEffect"), 1);
    // The wreck's turret must be the same object as before, not a replacement.
    EXPECT_EQ(tank.lod0_wreck->GetTransform().Find("joint_turret"), wreckTurret);

    // Debris lives the match's temporary-object time, the smoke its particle time plus 10 seconds;
    // the wreck stays.
    RunFor(GameManager::Instance()->defaultTimeToDestroyTempObject + 0.1);
    EXPECT_EQ(CountEffects("WreckExploParts"), 0);
    EXPECT_EQ(CountEffects("WreckSmokeEffect"), 1);
    // The debris time cancels out: with the wait above, the total is the smoke duration plus 10.1
    // seconds, just past the end of the smoke.
    RunFor(content::WreckSmokeDuration + 10 - GameManager::Instance()->defaultTimeToDestroyTempObject);
    EXPECT_EQ(CountEffects("WreckSmokeEffect"), 0);
    EXPECT_TRUE(tank.lod0_wreck->ActiveSelf());
}

TEST_F(WreckTest, WreckWithoutTurretJointLogsOnceAndStillShowsTheWreck) {
    TankController& tank = PlaceTank();
    // Renaming the joint makes the lookup by name fail while the rest of the wreck stays whole.
    // The log is cleared afterwards, so the error count covers only the destruction.
    Descendant(tank.lod0_wreck.Get(), "joint_turret")->GetGameObject().SetName("broken_joint");
    log->Clear();

    tank.DestroyTank();

    EXPECT_EQ(log->Texts(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "not find joint turret:joint_turretlod0_wreck"));
    EXPECT_FALSE(tank.lod0_tank->ActiveSelf());
    EXPECT_TRUE(tank.lod0_wreck->ActiveSelf());
    EXPECT_EQ(CountEffects("TankDeathExplo"), 1);
    // The frames after it neither log again nor undo the wreck.
    RunFrames(5);
    EXPECT_EQ(log->Texts(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(tank.lod0_wreck->ActiveSelf());
    EXPECT_EQ(tank.typeDestroyed(), DestroyType::wreck);
}

TEST_F(WreckTest, LowQualityEndsTheWaterStateAndHidesTheExhaust) {
    TankController& tank = PlaceTank();
    ASSERT_TRUE(tank.exhaust_emitors);
    // Set by hand, since the tank stands on dry ground; switching to low quality has to clear it.
    tank.isInWater = true;

    tank.ApplyGraphicsQuality(true);
    EXPECT_TRUE(tank.isGfxLowQuality);
    EXPECT_FALSE(tank.isInWater);
    EXPECT_FALSE(tank.exhaust_emitors->ActiveSelf());

    // The exhaust comes back with high quality, so it was only deactivated, not destroyed.
    tank.ApplyGraphicsQuality(false);
    EXPECT_FALSE(tank.isGfxLowQuality);
    EXPECT_TRUE(tank.exhaust_emitors->ActiveSelf());
}

TEST_F(WreckTest, VehicleWithoutGunJointsOrExhaustLogsEachAndCarriesOn) {
    SceneObject& bare = SceneObject::Create("bare");
    log->Clear();
    // The errors are checked before a frame has run, so the parts are looked up while the
    // component is being added.
    auto& tank = bare.AddComponent<TankController>();
    for (const char* line : {"Failed to find jointGunBarrel", "Failed to find jointGunMantlet", "Failed to find exhaust emitors"})
        EXPECT_TRUE(log->Contains(engine::LogType::Error, line)) << line;
    EXPECT_FALSE(tank.jointGunBarrel);
    EXPECT_FALSE(tank.exhaust_emitors);
    // The count so far is the baseline: changing the quality and running frames with the parts
    // missing must add no further error.
    const std::size_t errors = log->Texts(engine::LogType::Error).size();
    tank.ApplyGraphicsQuality(true);
    EXPECT_TRUE(tank.isGfxLowQuality);
    RunFrames(2);
    EXPECT_EQ(log->Texts(engine::LogType::Error).size(), errors);
}

} // namespace
} // namespace zv::test
