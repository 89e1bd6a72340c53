/*
 * Checks how renderers hand out materials, and how materials and global shader values are found by
 * name. A renderer can give the shared material or a copy of its own, so the first test writes
 * through one and reads both. The others set a material list back and look up names, using the
 * fixture's log to see a failed lookup reported.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Renderer.h"

using namespace zv::engine;

using RendererTest = zv::test::EngineTest;

TEST_F(RendererTest, WritingAMaterialLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Track", "Bumped", std::initializer_list<std::string>{"_MainTex", "_BumpMap"});
    auto& left = SceneObject::Create("LeftTrack").AddComponent<MeshRenderer>();
    auto& right = SceneObject::Create("RightTrack").AddComponent<MeshRenderer>();
    left.SharedMaterial(shared);
    right.SharedMaterial(shared);
    // Material() gives the left renderer its own copy, marked by the suffix in its name, so the
    // offset lands there and the shared one stays at (0, 0).
    left.Material()->SetTextureOffset("_MainTex", {0, 0.25f});
    EXPECT_EQ(left.Material()->name, "Track (Instance)");
    EXPECT_EQ(left.Material()->GetTextureOffset("_MainTex"), Vector2(0, 0.25f));
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0, 0));
    EXPECT_EQ(right.SharedMaterial(), shared);
    EXPECT_TRUE(shared->HasProperty("_BumpMap"));
    EXPECT_FALSE(shared->HasProperty("_Color"));
}

TEST_F(RendererTest, MaterialListCanGrowAndShrink) {
    auto& r = SceneObject::Create("Hull").AddComponent<MeshRenderer>();
    r.SharedMaterials({std::make_shared<Material>("Body")});
    auto list = r.Materials();
    list.push_back(std::make_shared<Material>("Outline"));
    // The list is a local copy: growing or shrinking it reaches the renderer only when it is set
    // back.
    r.Materials(list);
    ASSERT_EQ(r.SharedMaterials().size(), 2u);
    EXPECT_EQ(r.SharedMaterials()[1]->name, "Outline");
    list.pop_back();
    r.Materials(list);
    EXPECT_EQ(r.SharedMaterials().size(), 1u);
    r.sortingOrder = 3;
    EXPECT_EQ(r.sortingOrder, 3);
}

TEST_F(RendererTest, MaterialsAndGlobalsByName) {
    Resources::RegisterAsset("Materials/Outline", std::make_shared<Material>("", "Outlined"));
    auto m = Material::Load("Materials/Outline");
    ASSERT_NE(m, nullptr);
    // The expected name is the last part of the asset path.
    EXPECT_EQ(m->name, "Outline");
    EXPECT_EQ(Material::Load("Materials/Missing"), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Material not found: Materials/Missing"));
    Shader::SetGlobalColor("_Wind", Color(0.1f, 0.2f, 0.3f, 0.4f));
    Shader::SetGlobalFloat("_ShadowStrength", 0.8f);
    EXPECT_EQ(Shader::GetGlobalColor("_Wind"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowStrength"), 0.8f);
}
