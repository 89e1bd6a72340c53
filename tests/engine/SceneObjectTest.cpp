#include "EngineTest.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

using namespace zv::engine;

namespace {
class Marker : public Component {
public:
    int value = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
};
} // namespace

using SceneObjectTest = zv::test::EngineTest;

TEST_F(SceneObjectTest, RefReadsEmptyOnceTheObjectIsDestroyed) {
    auto& obj = SceneObject::Create("X");
    Ref<SceneObject> ref(&obj);
    Ref<Marker> comp(&obj.AddComponent<Marker>());
    Destroy(&obj);
    EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(SceneObjectTest, DestroyAfterSecondsFollowsGameTime) {
    auto& obj = SceneObject::Create("X");
    Ref<SceneObject> ref(&obj);
    Destroy(&obj, 2.0f);
    RunFor(1.9);
    EXPECT_TRUE(ref);
    RunFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(SceneObjectTest, TransformComposesParentPlacement) {
    auto& parent = SceneObject::Create("P");
    auto& child = SceneObject::Create("C");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns local forward to world right.
    EXPECT_EQ(child.GetTransform().Position(), Vector3(11, 0, 0));
    EXPECT_EQ(parent.GetTransform().InverseTransformPoint({11, 0, 0}), Vector3(0, 0, 1));
    child.GetTransform().SetParent(nullptr, true);
    EXPECT_EQ(child.GetTransform().Position(), Vector3(11, 0, 0));
    EXPECT_NEAR(child.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(SceneObjectTest, FindChildByNameIncludesInactive) {
    auto& root = SceneObject::Create("Root");
    auto& a = SceneObject::Create("a");
    auto& b = SceneObject::Create("b");
    a.GetTransform().SetParent(&root.GetTransform());
    b.GetTransform().SetParent(&a.GetTransform());
    a.SetActive(false);
    EXPECT_EQ(root.GetTransform().Find("a/b"), &b.GetTransform());
    EXPECT_EQ(FindObject("b"), nullptr) << "find by name sees active objects only";
    EXPECT_EQ(root.GetComponentInChildren<Transform>(true), &root.GetTransform());
}

TEST_F(SceneObjectTest, TemplatesAreBuiltAfreshAndWakeOnlyInCopies) {
    Resources::Register("UNITS/Thing", [](SceneObject& root) {
        root.AddComponent<Marker>().value = 7;
        auto& child = SceneObject::Create("joint_turret");
        child.GetTransform().SetParent(&root.GetTransform(), false);
    });
    Ref<SceneObject> tmpl = Resources::Load("UNITS/Thing");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->GetComponent<Marker>()->awakes, 0);
    SceneObject* copy = Instantiate(*tmpl, Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Thing(Clone)");
    EXPECT_EQ(copy->GetComponent<Marker>()->value, 7);
    EXPECT_EQ(copy->GetComponent<Marker>()->awakes, 1);
    EXPECT_NE(copy->GetTransform().Find("joint_turret"), nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_FALSE(Resources::Load("UNITS/Missing"));
    EXPECT_EQ(FindObject("Thing"), nullptr) << "templates are outside every scene";
}
