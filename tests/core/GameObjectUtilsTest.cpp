/*
 * Checks the static scene-graph helpers of GameObjectUtils against one small tree that SetUp
 * rebuilds for each test. Branch A is left inactive, so the searches must reach inactive objects,
 * and an object's own active flag can be told apart from the state it gets from its ancestors.
 * Failed lookups are seen twice, as a null result and as a warning in the captured log. Later
 * tests put their own tags, layers, positions and components on top of the tree.
 */
#include "core/GameObjectUtils.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Renderer.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::LogType;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// root
//   A (inactive)
//     Target          <- first "Target" in subtree order
//   B
//     Target
//   Water (tag Water)
class GameObjectUtilsTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        root = &SceneObject::Create("root");
        a = Child(*root, "A");
        // This object and the later one under B share a name, so a search from root has to choose
        // between them.
        deep = Child(*a, "Target");
        b = Child(*root, "B");
        late = Child(*b, "Target");
        water = Child(*root, "Water");
        water->SetTag("Water");
        // This clears the flag of A alone. Target below it keeps its own flag on and is inactive
        // just through its parent.
        a->SetActive(false);
        // Drops whatever building the tree has logged, so that tests can compare the complete list
        // of warnings.
        log->Clear();
    }
    static SceneObject* Child(SceneObject& parent, const std::string& name) {
        SceneObject& c = SceneObject::Create(name);
        c.GetTransform().SetParent(&parent.GetTransform(), false);
        return &c;
    }
    Transform* T(SceneObject* o) { return &o->GetTransform(); }

    SceneObject *root, *a, *deep, *b, *late, *water;
};

TEST_F(GameObjectUtilsTest, ChildByNameWalksSubtreeInOrderIncludingInactiveAndRoot) {
    // The starting transform takes part in the search, so root can be found from itself.
    EXPECT_EQ(GameObjectUtils::GetChildByName(T(root), "root"), root);
    EXPECT_EQ(GameObjectUtils::GetChildByName(T(root), "Target"), deep);
    // Starting at B leaves the branch of A out, and the same name now gives the other object.
    EXPECT_EQ(GameObjectUtils::GetChildByName(T(b), "Target"), late);
    EXPECT_EQ(GameObjectUtils::GetChildTransformByName(T(root), "B"), T(b));
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(GameObjectUtilsTest, MissingChildWarnsAndReturnsNone) {
    EXPECT_EQ(GameObjectUtils::GetChildByName(T(root), "target"), nullptr);  // case-sensitive
    EXPECT_EQ(GameObjectUtils::GetChildTransformByName(T(root), "Nope"), nullptr);
    EXPECT_FALSE(GameObjectUtils::IsActiveChildByName(T(root), "Nope"));
    // Three failed lookups leave three warnings. The transform and active-state variants report
    // under the name GetChildByName too, so the text does not tell which of them was called.
    EXPECT_EQ(log->Texts(LogType::Warning),
              (std::vector<std::string>{"Failed GetChildByName: target", "Failed GetChildByName: Nope",
                                        "Failed GetChildByName: Nope"}));
}

TEST_F(GameObjectUtilsTest, ActivateTestsOnlyTheOwnFlag) {
    EXPECT_FALSE(GameObjectUtils::IsActiveChildByName(T(root), "A"));
    EXPECT_TRUE(GameObjectUtils::IsActiveChildByName(T(root), "Target"));  // own flag on, parent off
    GameObjectUtils::DeactivateChildByName(T(root), "B");
    EXPECT_FALSE(b->ActiveSelf());
    // The own flag of deep is already on, so this changes nothing, and A still keeps it out of the
    // active hierarchy.
    GameObjectUtils::Activate(deep);
    EXPECT_TRUE(deep->ActiveSelf());
    EXPECT_FALSE(deep->ActiveInHierarchy());
    // Switching A on is enough for deep, because its own flag never went off and root is active.
    GameObjectUtils::ActivateChildByName(T(root), "A");
    EXPECT_TRUE(deep->ActiveInHierarchy());
    // Null is accepted by both calls and costs one warning each. The successful calls above log no
    // warning, hence exactly two entries.
    GameObjectUtils::Activate(nullptr);
    GameObjectUtils::DeActivate(nullptr);
    EXPECT_EQ(log->Texts(LogType::Warning),
              (std::vector<std::string>{"GameObject is null.", "GameObject is null."}));
}

TEST_F(GameObjectUtilsTest, SubtreeAndTagSearches) {
    auto all = GameObjectUtils::GetAllChildrenIncludeInactive(T(root));
    // The order is depth first: a parent comes before its children, siblings follow in creation
    // order, and the start itself is the first entry.
    std::vector<Transform*> expected{T(root), T(a), T(deep), T(b), T(late), T(water)};
    EXPECT_EQ(all, expected);
    // Both objects get the tag, so the subtree search returns the two of them, although deep sits
    // below the inactive A.
    deep->SetTag("Tank");
    late->SetTag("Tank");
    EXPECT_EQ(GameObjectUtils::GetChildrenByTag(T(root), "Tank"), (std::vector<SceneObject*>{deep, late}));
    // Only active objects count as tanks of the scene.
    EXPECT_EQ(GameObjectUtils::GetAllTanksInTheScene(), (std::vector<SceneObject*>{late}));
    EXPECT_TRUE(GameObjectUtils::IsWater(*water));
    EXPECT_FALSE(GameObjectUtils::IsWater(*b));
    // Despite the word Layer in the name of the check, setting the tag of b is enough to make it
    // true.
    b->SetTag("IgnoreProjectile");
    EXPECT_TRUE(GameObjectUtils::IsIgnoreProjectileLayer(*b));
}

TEST_F(GameObjectUtilsTest, DestroyChildrenKeepsTheParent) {
    GameObjectUtils::DestroyChildren(T(late));  // no children: nothing destroyed
    GameObjectUtils::DestroyChildren(T(root));
    // A frame runs before the children are counted, so the result also holds when destruction is
    // put off to the end of the frame.
    RunFrames(1);
    engine::Ref<SceneObject> r(root);
    EXPECT_TRUE(r);
    EXPECT_EQ(T(root)->ChildCount(), 0);
}

TEST_F(GameObjectUtilsTest, MovesAndSwaps) {
    T(a)->SetPosition({1, 2, 3});
    T(b)->SetPosition({4, 5, 6});
    // A and B are siblings, so moving one does not carry the other along and the two world
    // positions can simply be exchanged.
    GameObjectUtils::SwitchPositions(*T(a), *T(b));
    EXPECT_EQ(T(a)->Position(), Vector3(4, 5, 6));
    EXPECT_EQ(T(b)->Position(), Vector3(1, 2, 3));

    T(b)->SetPosition({10, 0, 0});
    T(water)->SetLocalPosition({0, 1, 0});
    // The local position survives the move, not the world one: local (0, 1, 0) under B at (10, 0,
    // 0) gives world (10, 1, 0).
    GameObjectUtils::MoveToParent(*water, T(b));
    EXPECT_EQ(T(water)->Parent(), T(b));
    EXPECT_EQ(T(water)->LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(T(water)->Position(), Vector3(10, 1, 0));
}

TEST_F(GameObjectUtilsTest, InstantiateUnderParentAtWorldOrigin) {
    engine::Resources::Register("Test/Thing", [](SceneObject& r) {
        SceneObject& c = SceneObject::Create("Part");
        c.GetTransform().SetParent(&r.GetTransform(), false);
    });
    T(b)->SetPosition({5, 0, 0});
    auto prefab = engine::Resources::Load("Test/Thing");
    ASSERT_TRUE(prefab);
    // The returned transform is the root of the copy, which hangs directly under B, and not its
    // child Part.
    Transform* t = GameObjectUtils::InstantiateUnderParent(T(b), *prefab);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Parent(), T(b));
    EXPECT_EQ(t->Position(), Vector3(0, 0, 0));
    // The copy stays at the world origin while B is at x = 5, so its local x has to be 0 - 5 = -5.
    EXPECT_EQ(t->LocalPosition(), Vector3(-5, 0, 0));
}

TEST_F(GameObjectUtilsTest, RenderersTerrainAndMainCamera) {
    auto& r1 = deep->AddComponent<engine::MeshRenderer>();
    auto& r2 = root->AddComponent<engine::Renderer>();
    // The switch covers the start object, the inactive branch and plain Renderer components as
    // well as MeshRenderer.
    GameObjectUtils::DisableChildrenMeshRenderes(*root);
    EXPECT_FALSE(r1.Enabled());
    EXPECT_FALSE(r2.Enabled());
    // This call starts at A, so the renderer on root lies outside the subtree and stays off.
    GameObjectUtils::SetStatusForChildrenMeshRenderes(*a, true);
    EXPECT_TRUE(r1.Enabled());
    EXPECT_FALSE(r2.Enabled());

    // Terrain is recognised by layer, whereas water above is recognised by tag.
    b->SetLayer(engine::LayerMask::NameToLayer("Terrain"));
    EXPECT_TRUE(GameObjectUtils::IsTerrain(*b));
    EXPECT_FALSE(GameObjectUtils::IsTerrain(*root));

    EXPECT_EQ(GameObjectUtils::GetMainCamera(), nullptr);
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    EXPECT_EQ(GameObjectUtils::GetMainCamera(), &camera);
}

} // namespace
} // namespace zv
