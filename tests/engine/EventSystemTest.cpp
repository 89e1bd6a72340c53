/*
 * Feeds touches and mouse positions into Input, runs frames, and checks what the EventSystem made
 * in SetUp passes on to the controls under the canvas: presses, clicks, and pointer enter and
 * exit. Buttons are parented to the fixture's canvas, so they can be made only after SetUp has
 * run. The last two tests use no input and set toggles, a slider, an image and a label directly.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "ImageButton.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"

using namespace zv::engine;

namespace {
class EventSystemTest : public zv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixes the screen size so that the points used below, which go up to x 900 and y 400, lie
        // on it.
        Screen::SetResolution(1000, 500);
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        canvas = &SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A 100x100 image button centred at the point.
    SceneObject& MakeButton(const std::string& name, Vector2 centre) {
        return zv::test::MakeImageButton(*canvas, name, centre).GetGameObject();
    }
    // Injects one phase of finger 0 and runs a frame, so that the event system has handled it
    // before the next phase comes. A whole tap takes two calls, Began and then Ended.
    void Tap(Vector2 p, TouchPhase phase) {
        Touch t;
        t.fingerId = 0;
        t.position = p;
        t.phase = phase;
        Input::InjectTouch(t);
        RunFrames(1);
    }
    SceneObject* canvas = nullptr;
};
} // namespace

TEST_F(EventSystemTest, TapOnButtonPressesReleasesAndClicks) {
    SceneObject& fire = MakeButton("FireButton", {200, 200});
    auto* button = fire.GetComponent<Button>();
    std::vector<std::string> events;
    button->onPress.AddListener([&] { events.push_back("press"); });
    button->onRelease.AddListener([&] { events.push_back("release"); });
    button->onClick.AddListener([&] { events.push_back("click"); });
    // The button covers 150 to 250 on both axes, so this point and the small move to (215, 190)
    // are both inside and the click still counts.
    Tap({210, 190}, TouchPhase::Began);
    EXPECT_TRUE(button->IsPressed());
    Tap({215, 190}, TouchPhase::Moved);
    Tap({215, 190}, TouchPhase::Ended);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));
    // Released elsewhere: no click.
    events.clear();
    Tap({210, 190}, TouchPhase::Began);
    Tap({600, 400}, TouchPhase::Ended);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST_F(EventSystemTest, TopmostGraphicTakesTheHitAndGroupsCanBlockIt) {
    SceneObject& below = MakeButton("Below", {200, 200});
    SceneObject& above = MakeButton("Above", {230, 200});
    int belowClicks = 0, aboveClicks = 0;
    below.GetComponent<Button>()->onClick.AddListener([&] { belowClicks++; });
    above.GetComponent<Button>()->onClick.AddListener([&] { aboveClicks++; });
    // Below covers x 150 to 250 and Above 180 to 280, so x 220 lies in both. Above was made later,
    // so it is on top and takes the hit.
    Tap({220, 200}, TouchPhase::Began);
    Tap({220, 200}, TouchPhase::Ended);
    EXPECT_EQ(aboveClicks, 1);
    auto& group = above.AddComponent<CanvasGroup>();
    // The group now lets the hit through its button, so the same tap lands on Below.
    group.blocksRaycasts = false;
    Tap({220, 200}, TouchPhase::Began);
    Tap({220, 200}, TouchPhase::Ended);
    EXPECT_EQ(belowClicks, 1);
    // Blocking and usability are separate: Above takes the hit again but does not click, so its
    // count stays at 1. A direct Click() is refused too.
    group.blocksRaycasts = true;
    group.interactable = false;
    Tap({220, 200}, TouchPhase::Began);
    Tap({220, 200}, TouchPhase::Ended);
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_FALSE(above.GetComponent<Button>()->Click());
}

TEST_F(EventSystemTest, PointerEnterAndExitReachAnEventTrigger) {
    SceneObject& chat = MakeButton("ChatArea", {500, 250});
    auto& trigger = chat.AddComponent<EventTrigger>();
    std::vector<std::string> events;
    trigger.pointerEnter.AddListener([&](const PointerEventData&) { events.push_back("enter"); });
    trigger.pointerExit.AddListener([&](const PointerEventData&) { events.push_back("exit"); });
    Input::InjectMousePosition({500, 250, 0});
    // The pointer rests on the area for two frames, yet enter must come once. The next position is
    // outside the area's 450 to 550 by 200 to 300.
    RunFrames(2);
    Input::InjectMousePosition({900, 50, 0});
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(EventSystemTest, ToggleGroupKeepsOneOnAndSliderClamps) {
    auto& group = canvas->AddComponent<ToggleGroup>();
    auto& a = MakeButton("A", {100, 100}).AddComponent<Toggle>();
    auto& b = MakeButton("B", {300, 100}).AddComponent<Toggle>();
    // Joining the group settles who is on: b joins last and is the one left on.
    a.Group(&group);
    b.Group(&group);
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    std::vector<bool> changes;
    a.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    a.Click();
    EXPECT_TRUE(a.IsOn());
    EXPECT_FALSE(b.IsOn());
    a.Click();  // the last one on stays on
    EXPECT_TRUE(a.IsOn());
    // The second click changed nothing, so the listener heard a single true.
    EXPECT_EQ(changes, (std::vector<bool>{true}));

    auto& slider = canvas->AddComponent<Slider>();
    slider.MaxValue(10);
    slider.WholeNumbers(true);
    // Whole numbers round 7.6 to 8. The later 42 is held at the maximum of 10, which is 1 when
    // normalized.
    slider.Value(7.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 8.0f);
    slider.Value(42);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
}

TEST_F(EventSystemTest, ImageFillAndRichTextAreKeptAsSet) {
    auto& image = MakeButton("Bar", {0, 0}).GetComponent<Image>()[0];
    image.FillAmount(1.4f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    // NaN fails every comparison, so a plain clamp could let it through; the fill must still read
    // 1.
    image.FillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.sprite = std::make_shared<Sprite>("rank_progress");
    EXPECT_EQ(image.SpriteName(), "rank_progress");
    auto& label = SceneObject::Create("Label").AddComponent<Text>();
    // GetText returns the markup untouched, while PlainText drops the tags. The "<" in "a<b" opens
    // no tag and stays.
    label.SetText("<color=#ff0000>Ace</color> <b>12</b> a<b");
    EXPECT_EQ(label.GetText(), "<color=#ff0000>Ace</color> <b>12</b> a<b");
    EXPECT_EQ(label.PlainText(), "Ace 12 a<b");
}
