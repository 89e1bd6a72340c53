#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineTest.h"
#include "engine/Application.h"
#include "engine/Settings.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/ScrollRect.h"

using namespace zv::engine;

namespace {
// A row of a table of changes: what changes, the change, and what a rectangle reads after it.
template <class Expected>
struct Step {
    const char* what;
    std::function<void()> change;
    Expected expected;
};

class RectTransformTest : public zv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1280, 720);
        canvasObject = &SceneObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    RectTransform& Child(const std::string& name, Transform& parent) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetParent(&parent, false);
        return o.AddComponent<RectTransform>();
    }
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};
} // namespace

TEST_F(RectTransformTest, OverlayCanvasWorldCornersAreScreenPixels) {
    RectTransform& r = Child("Button", canvasObject->GetTransform());
    r.AnchorMin({1, 0});
    r.AnchorMax({1, 0});
    r.Pivot({1, 0});
    r.SizeDelta({200, 100});
    r.AnchoredPosition({-20, 30});
    auto c = r.GetWorldCorners();
    EXPECT_EQ(c[0], Vector3(1060, 30, 0));
    EXPECT_EQ(c[2], Vector3(1260, 130, 0));
    EXPECT_EQ(r.AnchoredPosition(), Vector2(-20, 30));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {1100, 50}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {1000, 50}));
    // A scaled canvas keeps the layout and scales the pixels.
    canvas->ScaleFactor(0.5f);
    canvas->RefreshLayout();
    EXPECT_EQ(r.GetWorldCorners()[2], Vector3(1270, 65, 0));
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentAndOffsets) {
    RectTransform& panel = Child("Panel", canvasObject->GetTransform());
    panel.AnchorMin({0, 0});
    panel.AnchorMax({1, 1});
    panel.SizeDelta({-40, -40});
    panel.AnchoredPosition({0, 0});
    EXPECT_EQ(panel.GetRect(), Rect(-620, -340, 1240, 680));
    EXPECT_EQ(panel.OffsetMin(), Vector2(20, 20));
    panel.OffsetMax({-100, -20});
    EXPECT_EQ(panel.GetWorldCorners()[2], Vector3(1180, 700, 0));
    EXPECT_EQ(panel.GetWorldCorners()[0], Vector3(20, 20, 0));
}

TEST_F(RectTransformTest, PointInRectThroughACamera) {
    SceneObject& camObj = SceneObject::Create("UICamera");
    auto& cam = camObj.AddComponent<Camera>();
    camObj.GetTransform().SetPosition({0, 0, -10});
    SceneObject& world = SceneObject::Create("Board");
    auto& r = world.AddComponent<RectTransform>();
    r.SizeDelta({2, 2});
    Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {centre.x, centre.y}, &cam));
    Vector3 outside = cam.WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {outside.x, outside.y}, &cam));
    Vector2 s = RectTransformUtility::WorldToScreenPoint(&cam, {1, 1, 0});
    EXPECT_NEAR(s.x, cam.WorldToScreenPoint({1, 1, 0}).x, 1e-3f);
}

TEST_F(RectTransformTest, ScrollRectNormalisedPositionMovesTheContent) {
    RectTransform& view = Child("Scroll", canvasObject->GetTransform());
    view.SizeDelta({400, 100});
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    RectTransform& content = Child("Content", view.GetTransform());
    content.AnchorMin({0, 0.5f});
    content.AnchorMax({0, 0.5f});
    content.Pivot({0, 0.5f});
    content.SizeDelta({1200, 100});
    content.AnchoredPosition({0, 0});
    scroll.content = Ref<RectTransform>(&content);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.0f, 1e-4f);
    scroll.HorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.AnchoredPosition().x, -400.0f, 1e-3f);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    // No vertical overflow: the set value is kept.
    scroll.VerticalNormalizedPosition(0.3f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.3f);
}

TEST_F(RectTransformTest, BringToFrontDrawsLast) {
    RectTransform& a = Child("A", canvasObject->GetTransform());
    Child("B", canvasObject->GetTransform());
    a.BringToFront();
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
}

// Nothing reads the rectangles here: each frame's update alone keeps a nested layout in step with
// a parent resized between frames, down every level, and again the next frame.
TEST_F(RectTransformTest, NestedRectanglesFollowAResizedParentEachFrame) {
    RectTransform& panel = Child("Panel", canvasObject->GetTransform());
    panel.SizeDelta({400, 200});
    panel.AnchoredPosition({0, 0});
    RectTransform& button = Child("Button", panel.GetTransform());
    button.AnchorMin({1, 1});
    button.AnchorMax({1, 1});
    button.SizeDelta({40, 20});
    button.AnchoredPosition({-10, -10});
    RectTransform& icon = Child("Icon", button.GetTransform());
    icon.AnchorMin({0, 0});
    icon.AnchorMax({0, 0});
    icon.AnchoredPosition({2, 2});
    RunFrames(1);
    const Vector3 before = icon.GetTransform().Position();

    panel.SizeDelta({600, 300});
    RunFrames(1);
    EXPECT_EQ(icon.GetTransform().Position(), before + Vector3(100, 50, 0));

    panel.SizeDelta({400, 200});
    button.SizeDelta({80, 40});
    RunFrames(1);
    EXPECT_EQ(icon.GetTransform().Position(), before + Vector3(-20, -10, 0));
}

TEST_F(RectTransformTest, ChildSizesByTheParentRectangleItHasNow) {
    SceneObject& holder = SceneObject::Create("Holder");
    holder.GetTransform().SetParent(&canvasObject->GetTransform(), false);
    RectTransform& child = Child("Child", holder.GetTransform());
    child.AnchorMin({0, 0});
    child.AnchorMax({1, 1});
    child.SizeDelta({0, 0});
    // No rectangle on the parent: the screen is the reference.
    EXPECT_EQ(child.GetRect().size(), Vector2(1280, 720));

    RectTransform& first = holder.AddComponent<RectTransform>();
    EXPECT_EQ(child.GetRect().size(), first.GetRect().size());
    first.SizeDelta({300, 100});
    EXPECT_EQ(child.GetRect().size(), Vector2(300, 100));

    // Gone at once, before the frame's end takes it off the object.
    Destroy(&first);
    EXPECT_EQ(child.GetRect().size(), Vector2(1280, 720));
    RunFrames(1);
    EXPECT_EQ(child.GetRect().size(), Vector2(1280, 720));

    RectTransform& second = holder.AddComponent<RectTransform>();
    second.SizeDelta({50, 40});
    EXPECT_EQ(child.GetRect().size(), Vector2(50, 40));
}

// A rectangle reads what lies above it afresh after any change there, made between two reads in
// one frame: a child stretched over its parent covers it exactly after each, whatever its parent,
// and a grandchild stretched over the child, a little inset, stays centred in it.
TEST_F(RectTransformTest, AStretchedChildCoversItsParentAfterEveryChangeAboveIt) {
    // Under an object with no rectangle, the screen is the outer rectangle's parent.
    SceneObject& holder = SceneObject::Create("Holder");
    RectTransform& outer = Child("Outer", holder.GetTransform());
    outer.AnchorMin({0, 0});
    outer.AnchorMax({1, 1});
    outer.SizeDelta({-80, -20});
    RectTransform& other = Child("Other", canvasObject->GetTransform());
    other.SizeDelta({50, 40});
    RectTransform& child = Child("Child", outer.GetTransform());
    child.AnchorMin({0, 0});
    child.AnchorMax({1, 1});
    child.SizeDelta({0, 0});
    RectTransform& grandchild = Child("Grandchild", child.GetTransform());
    grandchild.AnchorMin({0, 0});
    grandchild.AnchorMax({1, 1});
    grandchild.SizeDelta({-10, -10});
    const std::vector<Step<Vector2>> steps = {
        {"first read", [] {}, {1200, 700}},
        {"the screen", [] { Screen::SetResolution(1000, 600); }, {920, 580}},
        {"the parent's size", [&] { outer.SizeDelta({-100, -40}); }, {900, 560}},
        {"the parent's upper anchor", [&] { outer.AnchorMax({0.5f, 1}); }, {400, 560}},
        {"the parent's lower anchor", [&] { outer.AnchorMin({0, 0.5f}); }, {400, 260}},
        {"the parent's pivot", [&] { outer.Pivot({0, 1}); }, {400, 260}},
        {"the parent's width", [&] { outer.SetSizeWithCurrentAnchors(true, 300); }, {300, 260}},
        {"the parent's upper offset", [&] { outer.OffsetMax(outer.OffsetMax() + Vector2(10, 20)); }, {310, 280}},
        {"the parent's lower offset", [&] { outer.OffsetMin(outer.OffsetMin() - Vector2(5, 5)); }, {315, 285}},
        {"a new parent", [&] { child.GetTransform().SetParent(&other.GetTransform(), false); }, {50, 40}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(child.GetRect().size(), s.expected);
        const RectTransform& parent = *child.ParentRect();
        const Rect own = parent.GetRect();
        EXPECT_EQ(own.x, -parent.Pivot().x * own.width);
        EXPECT_EQ(own.y, -parent.Pivot().y * own.height);
        const auto inner = child.GetWorldCorners(), around = parent.GetWorldCorners();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(inner[i].x, around[i].x, 1e-3f);
            EXPECT_NEAR(inner[i].y, around[i].y, 1e-3f);
        }
        EXPECT_EQ(grandchild.GetRect().size(), s.expected - Vector2(10, 10));
        const auto innermost = grandchild.GetWorldCorners();
        const Vector3 centre = (inner[0] + inner[2]) * 0.5f, innerCentre = (innermost[0] + innermost[2]) * 0.5f;
        EXPECT_NEAR(innerCentre.x, centre.x, 1e-3f);
        EXPECT_NEAR(innerCentre.y, centre.y, 1e-3f);
    }
}

// Rectangles whose layout stands still are not synced each frame, so each change of what one hangs
// from must reach it: checked on the transform itself, which the rectangle's own reads would sync.
TEST_F(RectTransformTest, ARectangleAtRestFollowsEveryChangeOfWhatItHangsFrom) {
    SceneObject& holder = SceneObject::Create("Holder");
    RectTransform& other = Child("Other", canvasObject->GetTransform());
    other.SizeDelta({50, 40});
    RectTransform& corner = Child("Corner", holder.GetTransform());
    corner.AnchorMin({1, 1});
    corner.AnchorMax({1, 1});
    corner.Pivot({1, 1});
    corner.AnchoredPosition({-10, -10});
    RunFrames(3);
    ASSERT_EQ(corner.GetTransform().LocalPosition(), Vector3(1270, 710, 0));
    RectTransform* holderRect = nullptr;
    const std::vector<Step<Vector3>> steps = {
        {"the screen", [] { Screen::SetResolution(1000, 600); }, {990, 590, 0}},
        {"a rectangle on its parent object", [&] { holderRect = &holder.AddComponent<RectTransform>(); }, {40, 40, 0}},
        {"its parent's size", [&] { holderRect->SizeDelta({300, 200}); }, {140, 90, 0}},
        {"its parent's rectangle gone", [&] { Destroy(holderRect); }, {990, 590, 0}},
        {"a new parent", [&] { corner.GetTransform().SetParent(&other.GetTransform(), false); }, {15, 10, 0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        RunFrames(3);
        s.change();
        RunFrames(1);
        EXPECT_EQ(corner.GetTransform().LocalPosition(), s.expected);
    }
}

// Rectangles wake one by one as their own values change, and all at once as the screen does: none
// may be lost between the two.
TEST_F(RectTransformTest, RectanglesWokenOneByOneAllFollowTheNextScreenChange) {
    std::vector<RectTransform*> corners;
    for (const char* name : {"A", "B", "C", "D"}) {
        RectTransform& r = SceneObject::Create(name).AddComponent<RectTransform>();
        r.AnchorMin({1, 0});
        r.AnchorMax({1, 0});
        r.AnchoredPosition({-10, 0});
        corners.push_back(&r);
    }
    RunFrames(3);
    // A size changes nothing of where a rectangle anchored at a corner stands, but wakes it.
    corners[0]->SizeDelta({120, 100});
    corners[2]->SizeDelta({140, 100});
    RunFrames(2);
    corners[1]->SizeDelta({130, 100});
    RunFrames(1);
    corners[3]->SizeDelta({150, 100});
    RunFrames(1);
    Screen::SetResolution(1000, 600);
    RunFrames(1);
    for (RectTransform* r : corners) EXPECT_EQ(r->GetTransform().LocalPosition().x, 990) << r->GetGameObject().Name();
}

namespace {
// No virtual screen set: the configured size holds.
class RectTransformScreenTest : public zv::test::EngineTest {};
} // namespace

TEST_F(RectTransformScreenTest, ARectangleAtRestFollowsTheConfiguredScreenSize) {
    SceneObject& root = SceneObject::Create("Root");
    RectTransform& corner = root.AddComponent<RectTransform>();
    corner.AnchorMin({1, 0});
    corner.AnchorMax({1, 0});
    corner.AnchoredPosition({-10, 0});
    RunFrames(3);
    const float width = static_cast<float>(Screen::Width());
    ASSERT_EQ(corner.GetTransform().LocalPosition().x, width - 10);
    Settings::Set("screen-width", std::to_string(static_cast<int>(width) + 200));
    RunFrames(1);
    EXPECT_EQ(corner.GetTransform().LocalPosition().x, width + 190);
    Settings::ResetAll();
    RunFrames(1);
    EXPECT_EQ(corner.GetTransform().LocalPosition().x, width - 10);
}
