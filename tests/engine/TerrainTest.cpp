#include <gtest/gtest.h>

#include "EngineTest.h"
#include "PhysicsTestScene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace zv::test {
namespace {

using namespace engine;

class TerrainTest : public EngineTest {};

TEST_F(TerrainTest, SampleHeightFollowsTheHeightfieldRelativeToTheTerrainsOwnHeight) {
    auto& t = PhysicsScene::Terrain(true);
    t.GetTransform().SetPosition({-50, 7, 0});
    Terrain* terrain = Terrain::ActiveTerrain();
    ASSERT_NE(terrain, nullptr);
    EXPECT_NEAR(terrain->SampleHeight({-50, 0, 10}), 0.0f, 1e-4f);
    EXPECT_NEAR(terrain->SampleHeight({0, 100, 10}), 5.0f, 1e-4f);
    EXPECT_NEAR(terrain->SampleHeight({50, 0, 10}), 10.0f, 1e-4f);
    EXPECT_NEAR(terrain->SampleHeight({500, 0, 10}), 10.0f, 1e-4f);  // clamped at the edge
    EXPECT_EQ(terrain->GetTerrainData()->Size(), Vector3(100, 10, 100));
    // The collider matches the sampled surface.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-20, 100, 33}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 7 + terrain->SampleHeight({-20, 0, 33}), 1e-3f);
    EXPECT_EQ(hit.collider->GetGameObject().Layer(), LayerMask::NameToLayer("Terrain"));
}

TEST_F(TerrainTest, BumpyCellsSampleOnTheColliderTriangles) {
    auto data = std::make_shared<TerrainData>();
    data->SetSize({2, 4, 2});
    ASSERT_TRUE(data->SetHeights(3, {0, 1, 0, 0.5f, 0, 0.25f, 1, 0, 1}));
    auto& o = SceneObject::Create("Bumps");
    o.AddComponent<Terrain>().SetTerrainData(data);
    o.AddComponent<TerrainCollider>().SetTerrainData(data);
    const float points[][2] = {{0.3f, 0.2f}, {0.8f, 0.9f}, {1.4f, 0.3f}, {1.7f, 1.8f}, {0.5f, 1.5f}, {1.0f, 1.0f}};
    for (auto& p : points) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p[0], 10, p[1]}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, o.GetComponent<Terrain>()->SampleHeight({p[0], 0, p[1]}), 1e-3f)
            << p[0] << "," << p[1];
    }
}

TEST_F(TerrainTest, BadHeightsAreRefusedAndKeepTheOldField) {
    TerrainData data;
    ASSERT_TRUE(data.SetHeights(2, {0, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(data.SetHeights(3, {0, 0, 0}));
    EXPECT_FALSE(data.SetHeights(2, {0, 0, 2, 0}));
    EXPECT_FALSE(data.SetHeights(2, {0, 0, std::nanf(""), 0}));
    EXPECT_TRUE(log->ContainsSubstring("TerrainData: refused heights"));
    EXPECT_EQ(data.HeightmapResolution(), 2);
    EXPECT_FLOAT_EQ(data.GetHeight01(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(data.GetHeight01(5, 1), 0.0f);
    data.SetSize({0, 1, 1});
    EXPECT_EQ(data.Size(), Vector3(1, 1, 1));
}

TEST_F(TerrainTest, NoTerrainMeansNoActiveTerrain) {
    EXPECT_EQ(Terrain::ActiveTerrain(), nullptr);
    auto& t = PhysicsScene::Terrain(false);
    EXPECT_NE(Terrain::ActiveTerrain(), nullptr);
    t.SetActive(false);
    EXPECT_EQ(Terrain::ActiveTerrain(), nullptr);
}

} // namespace
} // namespace zv::test
