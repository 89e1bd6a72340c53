/*
 * Checks scene objects through their life: components found and lost, triggers heard, transforms
 * composed, references emptied and templates copied. Much of it concerns answers the engine keeps
 * between calls, so the tests ask once, change something and ask again, to catch an answer that
 * has gone stale. The table-driven tests apply their steps in order to the same objects, so each
 * expectation builds on the steps before it. Destroying is deferred, and a frame must run before
 * an object is really gone.
 */
#include <cstdint>
#include <functional>
#include <vector>

#include "EngineTest.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

using namespace zv::engine;

namespace {
// Stands for a plain component: value shows that a copy carries its data, and awakes counts how
// often it was woken.
class Marker : public Component {
public:
    int value = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
};
// The interface is a second base class, so a TriggerReceiver pointer to a listener may hold
// another address than the Listener pointer.
class Listener : public Component, public TriggerReceiver {};
} // namespace

using SceneObjectTest = zv::test::EngineTest;

// An object hears triggers while one of its trigger receivers is active and enabled and not on its
// way out; every change of that moves the shared count the physics world watches.
TEST_F(SceneObjectTest, AnObjectHearsTriggersOnlyWhileAReceiverOfItIsActiveEnabledAndKept) {
    auto& parent = SceneObject::Create("Parent");
    auto& obj = SceneObject::Create("Zone");
    // The zone hangs under a parent so that the steps can also switch it off from above, without
    // touching its own active flag.
    obj.GetTransform().SetParent(&parent.GetTransform(), false);
    obj.AddComponent<Marker>();
    EXPECT_FALSE(obj.HearsTriggers()) << "a component without trigger messages";
    auto& first = obj.AddComponent<Listener>();
    auto& second = obj.AddComponent<Listener>();
    EXPECT_TRUE(obj.HearsTriggers());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool hears;
    } steps[] = {
        {"one of two disabled", [&] { first.SetEnabled(false); }, true},
        {"both disabled", [&] { second.SetEnabled(false); }, false},
        {"one enabled again", [&] { second.SetEnabled(true); }, true},
        {"parent deactivated", [&] { parent.SetActive(false); }, false},
        {"parent active again", [&] { parent.SetActive(true); }, true},
        {"the enabled one destroyed", [&] { Destroy(&second); }, false},
        {"the other enabled", [&] { first.SetEnabled(true); }, true},
        {"the object destroyed", [&] { Destroy(&obj); }, false},
    };
    // Order matters here. When the second listener is destroyed, the first is still disabled from
    // the opening step, so nothing hears; enabling the first brings hearing back. Moving or
    // removing a row changes what later rows should expect.
    for (const Step& step : steps) {
        const std::uint64_t before = SceneObject::TriggerHearingChanges();
        const bool was = obj.HearsTriggers();
        step.act();
        EXPECT_EQ(obj.HearsTriggers(), step.hears) << step.what;
        // Checked in one direction only: a changed answer must move the count, while a step that
        // leaves the answer alone, such as disabling one of two, may move it or not.
        if (was != step.hears) {
            EXPECT_NE(SceneObject::TriggerHearingChanges(), before) << step.what;
        }
    }
}

// Objects keep the answers to their component questions: every attach and destroy must show in the
// next answer, asked by the type itself, by a base class or by an interface, and up the parents.
TEST_F(SceneObjectTest, ComponentQuestionsAnswerEveryAttachAndDestroyAtOnce) {
    auto& parent = SceneObject::Create("Parent");
    auto& obj = SceneObject::Create("Child");
    obj.GetTransform().SetParent(&parent.GetTransform(), false);
    obj.AddComponent<Marker>();
    // Asks in three ways at once: by the component's own type, by the interface it implements and
    // up through the parents. The answers become untyped pointers so that one list can hold them.
    auto ask = [&] {
        return std::vector<const void*>{obj.GetComponent<Listener>(), obj.GetComponent<TriggerReceiver>(),
                                        obj.GetComponentInParent<Listener>()};
    };
    // Casting to the interface first gives the address GetComponent<TriggerReceiver> returns.
    // Turning the Listener pointer straight into an untyped one would skip that adjustment and
    // could compare unequal for the same object.
    auto asReceiver = [](Listener* l) { return static_cast<const void*>(static_cast<TriggerReceiver*>(l)); };
    // This also makes the object answer "none" before anything is attached, so a kept empty answer
    // would show up in the checks below.
    EXPECT_EQ(ask(), (std::vector<const void*>{nullptr, nullptr, nullptr})) << "asked before any listener";

    auto& above = parent.AddComponent<Listener>();
    // Only the third question looks above the object, so the parent's listener appears there and
    // nowhere else.
    EXPECT_EQ(ask(), (std::vector<const void*>{nullptr, nullptr, &above})) << "a listener on the parent";

    auto& first = obj.AddComponent<Listener>();
    auto& second = obj.AddComponent<Listener>();
    // The listener attached first wins, and the search up the parents starts at the object itself,
    // so its own listener hides the one above.
    EXPECT_EQ(ask(), (std::vector<const void*>{&first, asReceiver(&first), &first})) << "two listeners attached";

    Destroy(&first);
    // No frame has run yet: a component marked for destroying drops out of the answers at once,
    // though it still exists until the frame ends.
    EXPECT_EQ(ask(), (std::vector<const void*>{&second, asReceiver(&second), &second})) << "the first marked for destroying";
    RunFrames(1);
    EXPECT_EQ(ask(), (std::vector<const void*>{&second, asReceiver(&second), &second})) << "the first gone";

    Destroy(&second);
    EXPECT_EQ(ask(), (std::vector<const void*>{nullptr, nullptr, &above})) << "both listeners destroyed";
}

TEST_F(SceneObjectTest, RefReadsEmptyOnceTheObjectIsDestroyed) {
    auto& obj = SceneObject::Create("X");
    Ref<SceneObject> ref(&obj);
    // The component gets a reference of its own, to show that it goes together with its object.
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
    // 1.9 + 0.2 = 2.1 seconds, just past the delay of 2.
    RunFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(SceneObjectTest, TransformComposesParentPlacement) {
    auto& parent = SceneObject::Create("P");
    auto& child = SceneObject::Create("C");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // With false the child keeps its local numbers and takes its world place from the parent.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns local forward to world right.
    EXPECT_EQ(child.GetTransform().Position(), Vector3(11, 0, 0));
    EXPECT_EQ(parent.GetTransform().InverseTransformPoint({11, 0, 0}), Vector3(0, 0, 1));
    // With true the world place is kept instead, so the child stays at (11, 0, 0) and takes over
    // the parent's yaw of 90 as its own.
    child.GetTransform().SetParent(nullptr, true);
    EXPECT_EQ(child.GetTransform().Position(), Vector3(11, 0, 0));
    EXPECT_NEAR(child.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

// The world pose is kept between reads; every way of moving a transform or one above it must show in the
// grandchild's next read, also after the grandchild was read in between.
TEST_F(SceneObjectTest, WorldPoseFollowsEveryMoveAboveAfterItWasRead) {
    auto& root = SceneObject::Create("R");
    auto& mid = SceneObject::Create("M");
    auto& leaf = SceneObject::Create("L");
    mid.GetTransform().SetParent(&root.GetTransform(), false);
    leaf.GetTransform().SetParent(&mid.GetTransform(), false);
    leaf.GetTransform().SetLocalPosition({0, 0, 1});
    Transform& t = leaf.GetTransform();
    struct Move {
        const char* what;
        std::function<void()> apply;
        Vector3 position;
        float yaw;  // the leaf's world turn about up, degrees
    };
    // Positions add up from row to row. With the root at x = 5 and turned by 90, the leaf's
    // forward 1 points to world right: (6, 2, 0). Mid's turn of -90 cancels that, giving (5, 2,
    // 1). Mid's z scale of 3 then makes the leaf's 1 into 3, and its 2 into 6. Without the root,
    // mid keeps its local (0, 2, 0) and yaw of -90, so 6 forward becomes (-6, 2, 0).
    const std::vector<Move> moves = {
        {"root moved", [&] { root.GetTransform().SetPosition({5, 0, 0}); }, {5, 0, 1}, 0},
        {"mid moved locally", [&] { mid.GetTransform().SetLocalPosition({0, 2, 0}); }, {5, 2, 1}, 0},
        {"root turned", [&] { root.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0)); }, {6, 2, 0}, 90},
        {"mid turned in place", [&] { mid.GetTransform().Rotate({0, -90, 0}); }, {5, 2, 1}, 0},
        {"mid scaled", [&] { mid.GetTransform().SetLocalScale({1, 1, 3}); }, {5, 2, 3}, 0},
        {"leaf moved", [&] { t.SetLocalPosition({0, 0, 2}); }, {5, 2, 6}, 0},
        {"mid left the root", [&] { mid.GetTransform().SetParent(nullptr, false); }, {-6, 2, 0}, -90},
    };
    // Position and rotation are read before each move so that a kept pose exists. Without these
    // reads a missed refresh could go unseen, as the pose would be worked out for the first time
    // after the move.
    for (const Move& m : moves) {
        (void)t.Position();
        (void)t.Rotation();
        m.apply();
        Vector3 p = t.Position();
        EXPECT_NEAR(p.x, m.position.x, 1e-4f) << m.what;
        EXPECT_NEAR(p.y, m.position.y, 1e-4f) << m.what;
        EXPECT_NEAR(p.z, m.position.z, 1e-4f) << m.what;
        EXPECT_EQ(t.Rotation(), Quaternion::Euler(0, m.yaw, 0)) << m.what;
    }
    Destroy(&mid);
    RunFrames(1);
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
}

// What caches a world placement asks whether it still holds: a move of the transform or of any
// transform above it says no, a move beside or below it does not.
TEST_F(SceneObjectTest, ChangeClockTellsAMoveAboveFromAMoveBesideOrBelow) {
    auto& root = SceneObject::Create("R");
    auto& mid = SceneObject::Create("M");
    auto& leaf = SceneObject::Create("L");
    auto& below = SceneObject::Create("B");
    auto& beside = SceneObject::Create("S");
    mid.GetTransform().SetParent(&root.GetTransform(), false);
    leaf.GetTransform().SetParent(&mid.GetTransform(), false);
    below.GetTransform().SetParent(&leaf.GetTransform(), false);
    beside.GetTransform().SetParent(&root.GetTransform(), false);
    const Transform& t = leaf.GetTransform();
    struct Move {
        const char* what;
        std::function<void()> apply;
        bool changesLeaf;
    };
    // Reading the leaf must not count as a move. Putting mid back under the root counts as one,
    // even though passing true asks for its world place to be kept.
    const std::vector<Move> moves = {
        {"root moved", [&] { root.GetTransform().SetPosition({5, 0, 0}); }, true},
        {"mid moved locally", [&] { mid.GetTransform().SetLocalPosition({0, 2, 0}); }, true},
        {"root turned", [&] { root.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0)); }, true},
        {"mid turned in place", [&] { mid.GetTransform().Rotate({0, -90, 0}); }, true},
        {"mid turned about an axis", [&] { mid.GetTransform().Rotate({0, 1, 0}, 10.0f); }, true},
        {"mid's local angles set", [&] { mid.GetTransform().SetLocalEulerAngles({0, 5, 0}); }, true},
        {"mid's local rotation set", [&] { mid.GetTransform().SetLocalRotation(Quaternion::Euler(0, 7, 0)); }, true},
        {"mid scaled", [&] { mid.GetTransform().SetLocalScale({1, 1, 3}); }, true},
        {"leaf moved", [&] { leaf.GetTransform().SetLocalPosition({0, 0, 2}); }, true},
        {"beside moved", [&] { beside.GetTransform().SetPosition({1, 1, 1}); }, false},
        {"below moved", [&] { below.GetTransform().SetLocalPosition({0, 3, 0}); }, false},
        {"leaf read", [&] { (void)t.Position(); }, false},
        {"mid left the root", [&] { mid.GetTransform().SetParent(nullptr, false); }, true},
        {"mid back under the root", [&] { mid.GetTransform().SetParent(&root.GetTransform(), true); }, true},
    };
    for (const Move& m : moves) {
        const std::uint64_t mark = Transform::ChangeClock();
        // The mark is taken after the previous row's move, so a change exactly as old as the mark
        // must count as already seen.
        EXPECT_FALSE(t.ChangedSince(mark)) << m.what;
        m.apply();
        EXPECT_EQ(t.ChangedSince(mark), m.changesLeaf) << m.what;
    }
    const std::uint64_t mark = Transform::ChangeClock();
    Destroy(&mid);
    RunFrames(1);
    // The object is gone; its leaving the parent still ticks the clock.
    EXPECT_GT(Transform::ChangeClock(), mark) << "a destroyed object leaves its parent";
}

TEST_F(SceneObjectTest, FindChildByNameIncludesInactive) {
    auto& root = SceneObject::Create("Root");
    auto& a = SceneObject::Create("a");
    auto& b = SceneObject::Create("b");
    a.GetTransform().SetParent(&root.GetTransform());
    b.GetTransform().SetParent(&a.GetTransform());
    // Switches b off as well, through its parent, though b's own flag is never touched.
    a.SetActive(false);
    // The path names one child per step, and inactive objects on the way do not stop it.
    EXPECT_EQ(root.GetTransform().Find("a/b"), &b.GetTransform());
    EXPECT_EQ(FindObject("b"), nullptr) << "find by name sees active objects only";
    // The search begins with the object itself, so the root's own transform comes back before
    // those of its children.
    EXPECT_EQ(root.GetComponentInChildren<Transform>(true), &root.GetTransform());
}

TEST_F(SceneObjectTest, TemplatesAreBuiltAfreshAndWakeOnlyInCopies) {
    // The builder fills the root it is given. What it creates besides must be hung under that root
    // to belong to the template, as the joint is here, or a copy would lack it.
    Resources::Register("UNITS/Thing", [](SceneObject& root) {
        root.AddComponent<Marker>().value = 7;
        auto& child = SceneObject::Create("joint_turret");
        child.GetTransform().SetParent(&root.GetTransform(), false);
    });
    Ref<SceneObject> tmpl = Resources::Load("UNITS/Thing");
    ASSERT_TRUE(tmpl);
    // The template holds its component and data but has not been woken; the count of 1 on the copy
    // below comes from Instantiate alone.
    EXPECT_EQ(tmpl->GetComponent<Marker>()->awakes, 0);
    SceneObject* copy = Instantiate(*tmpl, Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    // The name is the last part of the registered path with a suffix for the copy.
    EXPECT_EQ(copy->Name(), "Thing(Clone)");
    EXPECT_EQ(copy->GetComponent<Marker>()->value, 7);
    EXPECT_EQ(copy->GetComponent<Marker>()->awakes, 1);
    EXPECT_NE(copy->GetTransform().Find("joint_turret"), nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_FALSE(Resources::Load("UNITS/Missing"));
    EXPECT_EQ(FindObject("Thing"), nullptr) << "templates are outside every scene";
}
