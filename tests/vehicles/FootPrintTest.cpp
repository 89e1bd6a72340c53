/*
 * Checks how footprints are written into the trail meshes, how a group of particle systems keeps
 * its state, and how the footprint manager is found. Print hands a foot position to the manager,
 * which passes it to the trails of the same shape; the tests then read the trail's vertices and
 * counter. Trails added by a test go into the manager's own list, since that is where it looks for
 * them.
 */
#include "vehicles/FootPrintManager.h"

#include "VehicleFixture.h"
#include "engine/physics/LayerMask.h"
#include "engine/presentation/Mesh.h"
#include "engine/presentation/ParticleSystem.h"
#include "profile/PropertiesManager.h"
#include "vehicles/ParticlesController.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

class FootPrintTest : public VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        // Low quality suppresses footprints, and the setting is reached through static calls, so
        // each test sets it anew.
        PropertiesManager::IsGameGraphicsLowQuality(false);
    }
    FootTrail& AddTrail(FootPrintEnum shape) {
        SceneObject& holder = SceneObject::Create("extra");
        auto& trail = holder.AddComponent<FootTrail>();
        trail.footPrintType = shape;
        trail.terrainLayer = engine::LayerMask::GetMask({"Terrain"});
        FootPrintManager::Instance()->footTrails.emplace_back(&trail);
        return trail;
    }
    FootTrail& TrailOf(FootPrintEnum shape) {
        // Returns the first match, so a trail appended by AddTrail is hidden behind an earlier one
        // of the same shape. With no match it falls back to the first trail, which needs a list
        // that is not empty.
        for (auto& t : FootPrintManager::Instance()->footTrails)
            if (t->footPrintType == shape) return *t;
        return *FootPrintManager::Instance()->footTrails.front();
    }
    void Print(Vector3 at, FootPrintEnum shape) {
        // Facing +z with a size of 1 by 2, a foot at (40, 40) covers x from 39.5 to 40.5 and z
        // from 39 to 41.
        FootPrintManager::Instance()->AddFootprint(at, Vector3::forward(), Vector3::right(), Vector2(1, 2), shape);
    }
};

TEST_F(FootPrintTest, FootprintReachesOnlyTheMeshesOfItsShapeAndLiesOnTheGround) {
    ASSERT_NE(FootPrintManager::Instance(), nullptr);
    FootTrail& second = AddTrail(FootPrintEnum::FourFingers);
    // A foot 50 above the ground still prints on the ground below it.
    Print({40, 50, 40}, FootPrintEnum::FourFingers);
    FootTrail& four = TrailOf(FootPrintEnum::FourFingers);
    EXPECT_EQ(four.footprintCount, 1);
    EXPECT_EQ(second.footprintCount, 1);
    EXPECT_EQ(TrailOf(FootPrintEnum::ThreeFingers).footprintCount, 0);
    // Front-left, front-right, back-left, back-right, lifted along the ground normal.
    EXPECT_EQ(four.vertices[0], Vector3(39.5f, 0.05f, 41));
    EXPECT_EQ(four.vertices[1], Vector3(40.5f, 0.05f, 41));
    EXPECT_EQ(four.vertices[2], Vector3(39.5f, 0.05f, 39));
    EXPECT_EQ(four.vertices[3], Vector3(40.5f, 0.05f, 39));
    EXPECT_EQ(four.normals[0], Vector3::up());
    // Two triangles share the diagonal between corners 1 and 2.
    EXPECT_EQ(std::vector<int>(four.triangles.begin(), four.triangles.begin() + 6), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(four.uvs[0], Vector2(1, 1));
    EXPECT_EQ(four.uvs[3], Vector2(0, 0));
    EXPECT_EQ(four.mesh->name, "Footprints_Mesh");
    // Room for 256 footprints of four corners is there after the very first print.
    EXPECT_EQ(four.mesh->VertexCount(), 4 * 256);
    EXPECT_TRUE(four.mesh->IsDynamic());
}

TEST_F(FootPrintTest, LowGraphicsQualityWritesNoFootprint) {
    PropertiesManager::IsGameGraphicsLowQuality(true);
    Print({40, 0, 40}, FootPrintEnum::ThreeFingers);
    EXPECT_EQ(TrailOf(FootPrintEnum::ThreeFingers).footprintCount, 0);
}

TEST_F(FootPrintTest, RingOverwritesTheOldestAndCornersOffTheGroundKeepTheirSlot) {
    FootTrail& three = TrailOf(FootPrintEnum::ThreeFingers);
    // The counter is the next slot to write, not a total: after 256 prints it is back at 0.
    for (int i = 0; i < 256; ++i) Print({40, 0, 40}, FootPrintEnum::ThreeFingers);
    EXPECT_EQ(three.footprintCount, 0);
    // Off the terrain no ray hits: slot 0 keeps the corners it had.
    Print({-500, 0, -500}, FootPrintEnum::ThreeFingers);
    // The slot is used up even though nothing was written into it.
    EXPECT_EQ(three.footprintCount, 1);
    EXPECT_EQ(three.vertices[0], Vector3(39.5f, 0.05f, 41));
}

TEST_F(FootPrintTest, ParticleGroupStartsOnceAndRestoresItsState) {
    SceneObject& root = SceneObject::Create("spray");
    auto& a = root.AddComponent<engine::ParticleSystem>();
    SceneObject& child = SceneObject::Create("child");
    child.GetTransform().SetParent(&root.GetTransform(), false);
    // An inactive child still has to be collected and played with the group.
    child.SetActive(false);
    auto& b = child.AddComponent<engine::ParticleSystem>();
    // Baselines, because only the plays caused by the group are to be counted.
    const int aPlays = a.PlayCount(), bPlays = b.PlayCount();

    ParticlesController group(&root);
    EXPECT_EQ(group.GetState(), "NA");
    EXPECT_EQ(group.particles.size(), 2u);
    group.Play();
    group.Play();
    EXPECT_EQ(a.PlayCount(), aPlays + 1);
    EXPECT_EQ(b.PlayCount(), bPlays + 1);
    EXPECT_EQ(group.GetState(), "Started");

    // State belongs to the group, not to the particle systems: a new group over the same, already
    // playing root begins at "NA", and restoring that stops them.
    ParticlesController fresh(&root);
    fresh.RestoreState();
    EXPECT_EQ(fresh.GetState(), "Stopped");
    EXPECT_TRUE(a.IsStopped());

    ParticlesController none(nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Undefined emitorParent"));
    // With no parent there is nothing to play, but the state still moves on.
    none.Play();
    EXPECT_EQ(none.GetState(), "Started");
    group.Clear();
    EXPECT_TRUE(group.particles.empty());
    EXPECT_EQ(group.GetState(), "Started");
}

class FootPrintManagerLookupTest : public EngineTest {};

TEST_F(FootPrintManagerLookupTest, ManagerThatNeverRegisteredIsFoundOnTheManagersObjectOnce) {
    SceneObject& managers = SceneObject::Create("Managers");
    SceneObject& holder = SceneObject::Create("FootPrintManager");
    // The lookup goes by these object names, so both the names and the nesting matter.
    holder.GetTransform().SetParent(&managers.GetTransform(), false);
    // Made while its object is inactive, the component has not registered itself.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<FootPrintManager>();
    EXPECT_EQ(FootPrintManager::Instance(), &manager);
    // Looked up once and kept, even when the object is renamed afterwards.
    holder.SetName("renamed");
    // A new search by name would now fail, so getting the same manager shows that the first result
    // was kept.
    EXPECT_EQ(FootPrintManager::Instance(), &manager);
}

} // namespace
} // namespace zv::test
