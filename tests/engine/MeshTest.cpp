/*
 * Checks a mesh's data rules: what counts as an upload, how bounds and normals follow from the
 * vertices, which triangle lists are refused, and how a renderer places the mesh's bounds in the
 * world.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Mesh.h"
#include "engine/presentation/Renderer.h"

using namespace zv::engine;

using MeshTest = zv::test::EngineTest;

TEST_F(MeshTest, ChannelsUploadAndBoundsFollowVertices) {
    Mesh m("trail");
    m.MarkDynamic();
    m.Vertices({{0, 0, 0}, {2, 0, 0}, {0, 1, 4}});
    m.Colors32({Color32(255, 255, 255, 128), Color32(), Color32()});
    m.Triangles({0, 1, 2});
    // Vertices, colours and triangles count as one upload each.
    EXPECT_EQ(m.UploadCount(), 3);
    m.RecalculateBounds();
    EXPECT_EQ(m.GetBounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(m.GetBounds().max(), Vector3(2, 1, 4));
    m.RecalculateNormals();
    // The edges (2, 0, 0) and (0, 1, 4) have the cross product (0, -8, 2), which gives the normal
    // once normalized.
    EXPECT_EQ(m.Normals()[0], Vector3(0, -8, 2).Normalized());
    m.Clear(false);
    EXPECT_EQ(m.VertexCount(), 0);
    EXPECT_TRUE(m.Triangles().empty());
}

TEST_F(MeshTest, TrianglesPastTheVerticesAreRefused) {
    Mesh m;
    m.Vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow indices 0 to 2, so 3 is out of bounds and the whole list is dropped.
    m.Triangles({0, 1, 3});
    EXPECT_TRUE(m.Triangles().empty());
    EXPECT_TRUE(log->Contains(LogType::Error,
                              "Failed setting triangles. Some indices are referencing out of bounds vertices. "
                              "IndexCount: 3, VertexCount: 3"));
    // Two indices make no triangle, so this list is refused as well.
    m.Triangles({0, 1});
    EXPECT_TRUE(m.Triangles().empty());
}

TEST_F(MeshTest, RendererBoundsAreTheMeshInWorldSpace) {
    SceneObject& o = SceneObject::Create("Patch");
    o.GetTransform().SetPosition({10, 0, 0});
    auto mesh = o.AddComponent<MeshFilter>().GetMesh();
    mesh->Vertices({{-1, 0, -1}, {1, 2, 1}});
    // The local box is 2 wide each way around (0, 1, 0). The object's position moves its centre to
    // (10, 1, 0) and leaves the size alone.
    mesh->RecalculateBounds();
    auto& r = o.AddComponent<MeshRenderer>();
    EXPECT_EQ(r.GetBounds().center, Vector3(10, 1, 0));
    EXPECT_EQ(r.GetBounds().size(), Vector3(2, 2, 2));
}
