/*
 * Checks three pieces of map scenery: a component that writes light and sky into the global render
 * settings, water whose textures scroll with the clock, and a river trigger that marks vehicles.
 * Each test builds its objects by hand and fills in their fields, then reads back global state,
 * material offsets or the log; the water and river tests step the engine in between. The river
 * test places two vehicles and registers them with the game manager before it moves either one
 * into the water.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/GameObjectUtils.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Mesh.h"
#include "engine/presentation/RenderSettings.h"
#include "engine/presentation/Renderer.h"
#include "match/CameraRenderSettings.h"
#include "match/RiverTankDetector.h"
#include "match/WaterAnimator.h"
#include "vehicles/RobotFixture.h"

namespace zv::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class MapEnvironmentTest : public RobotFixture {};

TEST_F(MapEnvironmentTest, TheMapsLightAndSkyApplyWhenTheObjectIsMadeAndFogGoesOff) {
    // Fog starts on, so the last check shows that the component switched it off rather than found
    // it off.
    engine::RenderSettings::Fog(true);
    auto sky = std::make_shared<engine::Material>("Sky", "Skybox/6 Sided");
    engine::SceneObject& obj = engine::SceneObject::Create("Look");
    // The object stays inactive while its fields are filled in, so the component cannot wake with
    // its default light and sky.
    obj.SetActive(false);
    auto& look = obj.AddComponent<CameraRenderSettings>();
    look.ambientLight = engine::Color(0.1f, 0.2f, 0.3f, 1);
    look.skybox = sky;
    obj.SetActive(true);
    EXPECT_EQ(engine::RenderSettings::AmbientLight(), engine::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(engine::RenderSettings::Skybox(), sky);
    EXPECT_FALSE(engine::RenderSettings::Fog());
}

TEST_F(MapEnvironmentTest, WaterScrollsBothTexturesWithTheClockModuloOne) {
    engine::SceneObject& water = engine::SceneObject::Create("Water");
    water.AddComponent<engine::MeshFilter>();
    auto material = std::make_shared<engine::Material>("Water", "Water", std::initializer_list<std::string>{"_MainTex", "_BumpMap"});
    water.AddComponent<engine::MeshRenderer>().SharedMaterial(material);
    water.AddComponent<WaterAnimator>();
    const double start = engine::Time::TimeSinceStartDouble();
    // The run goes up to an absolute clock time, since the offset follows time since start. At 0.1
    // a second, 25 seconds give 2.5 turns, which modulo one is 0.5.
    RunFor(25 - start);
    const Vector2 at25 = water.GetComponent<engine::MeshRenderer>()->Material()->GetTextureOffset("_MainTex");
    const Vector2 bump25 = water.GetComponent<engine::MeshRenderer>()->Material()->GetTextureOffset("_BumpMap");
    // The offset of the frame that ran at 25 seconds, within one frame's scroll.
    EXPECT_NEAR(at25.x, 0.5f, 0.1f / 60 + 1e-4f);
    EXPECT_NEAR(at25.y, 0.5f, 0.1f / 60 + 1e-4f);
    EXPECT_EQ(at25, bump25);
    RunFor(30 - engine::Time::TimeSinceStartDouble());
    const Vector2 at30 = water.GetComponent<engine::MeshRenderer>()->Material()->GetTextureOffset("_MainTex");
    // Three whole turns: back at 0 (or just below 1, within one frame's scroll) rather than 3.
    EXPECT_LT(std::min(at30.x, 1 - at30.x), 0.1f / 60 + 1e-4f);
    // An offset left at 3 would pass the check above, as min(3, -2) is -2; this bound is what
    // rejects it.
    EXPECT_LT(at30.x, 1.0f);
}

TEST_F(MapEnvironmentTest, TheRiverTellsEveryVehicleWhoseWaterColliderEntersOrLeaves) {
    // The centre lies 1 above the ground and the box is 6 high, so it reaches from 2 below the
    // ground to 4 above. It spans 53 to 67 in x and z, which leaves the vehicles at 90 and 100
    // outside.
    const Vector3 riverAt{60, GroundAt({60, 0, 60}) + 1, 60};
    engine::SceneObject& river = engine::SceneObject::Create("River");
    river.GetTransform().SetPosition(riverAt);
    auto& volume = river.AddComponent<engine::BoxCollider>();
    volume.SetSize({14, 6, 14});
    volume.SetIsTrigger(true);
    auto& detector = river.AddComponent<RiverTankDetector>();
    VehicleController& own = SetUpVehicle(Place(WalkerPath(), {90, GroundAt({90, 0, 90}), 90}), true);
    VehicleController& remote = SetUpVehicle(Place(WalkerPath(), {100, GroundAt({100, 0, 100}), 100}), false);
    GameManager::Instance()->OnTankJoinedTheGame(&own);
    GameManager::Instance()->OnTankJoinedTheGame(&remote);
    // The spray that the mark drives is only shown at the higher graphics qualities.
    own.ApplyGraphicsQuality(false);
    RunFrames(2);
    ASSERT_FALSE(own.isInWater);

    // One below the river's centre is ground level. The wait is a poll because setting the
    // position does not itself report a contact.
    own.GetTransform().SetPosition(riverAt - Vector3(0, 1, 0));
    ASSERT_TRUE(RunUntil([&] { return own.isInWater; }, 5));
    EXPECT_TRUE(log->ContainsSubstring("Tank entered the river " + own.Name()));
    own.GetTransform().SetPosition({90, GroundAt({90, 0, 90}), 90});
    ASSERT_TRUE(RunUntil([&] { return !own.isInWater; }, 5));
    EXPECT_TRUE(log->ContainsSubstring("Tank left the river " + own.Name()));

    // A remote vehicle is reported too; its own client decides about its spray.
    remote.GetTransform().SetPosition(riverAt - Vector3(0, 1, 0));
    ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("Tank entered the river " + remote.Name()); }, 5));
    EXPECT_FALSE(remote.isInWater);

    // Only the water collider counts: the body's own volumes are ignored.
    log->Clear();
    // The handler is called directly, so these colliders are sure to reach it. The vehicle is out
    // of the water by now, so a mark could only come from these calls.
    for (const char* name : {"ClashCollider", "CtfCollider"}) {
        engine::Transform* child = GameObjectUtils::GetChildTransformByName(own.GetTransform(), name);
        ASSERT_NE(child, nullptr) << name;
        detector.OnTriggerEnter(*child->GetGameObject().GetComponent<engine::Collider>());
    }
    EXPECT_FALSE(own.isInWater);
    EXPECT_FALSE(log->ContainsSubstring("Tank entered the river"));
}

} // namespace
} // namespace zv::test
