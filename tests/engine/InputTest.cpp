/*
 * Checks Input and the InputScript that plays into it. Script text is parsed into entries tied to
 * frames, Install() sets them to play as frames run, and recorders or buttons in the scene note
 * the frame in which a touch, key or click arrives. Parsing takes the whole script or none of it
 * and logs each bad line. A scripted tap on a named control goes through the event system and can
 * wait for that control, which delays the entries after it. Other tests inject keys, axes and
 * mouse buttons without a script.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "EngineTest.h"
#include "ImageButton.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/InputScript.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"

using namespace zv::engine;

namespace {
// Records every touch it sees, with the frame it saw it in.
class TouchRecorder : public Component {
public:
    // One touch as seen in one frame: a finger held for three frames leaves three of these.
    struct Seen {
        std::int64_t frame;
        Touch touch;
    };
    std::vector<Seen> seen;
    std::vector<std::int64_t> backFrames;
    // Reads Input as any game component would, during the frame, so the frame number noted is the
    // one in which the input was visible.
    void Update() override {
        for (const Touch& t : Input::Touches()) seen.push_back({Time::FrameCount(), t});
        if (Input::BackKeyDown()) backFrames.push_back(Time::FrameCount());
    }
};

using InputTest = zv::test::EngineTest;
} // namespace

TEST_F(InputTest, ScriptedDragArrivesAsBeganMovedEndedInConsecutiveFrames) {
    auto& rec = SceneObject::Create("Joystick").AddComponent<TouchRecorder>();
    auto script = InputScript::Parse(
        "# drag the stick to the right\n"
        "3 touch 1 began 100 200\n"
        "4 touch 1 moved 130 210   # halfway\n"
        "5 touch 1 ended 160 220\n");
    ASSERT_TRUE(script.has_value());
    script->Install();
    // Runs past the last entry at frame 5, so that a touch that failed to end would show up as a
    // fourth record.
    RunFrames(8);
    ASSERT_EQ(rec.seen.size(), 3u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    // Each delta is measured from the touch's previous position: (100, 200) to (130, 210) gives
    // (30, 10), and so does the step to (160, 220). Began has nothing before it and gives zero.
    const Vector2 deltas[] = {{0, 0}, {30, 10}, {30, 10}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rec.seen[i].frame, static_cast<std::int64_t>(3 + i));
        EXPECT_EQ(rec.seen[i].touch.phase, phases[i]);
        EXPECT_EQ(rec.seen[i].touch.fingerId, 1);
        EXPECT_EQ(rec.seen[i].touch.deltaPosition, deltas[i]);
    }
    EXPECT_EQ(rec.seen[2].touch.position, Vector2(160, 220));
}

TEST_F(InputTest, ScriptKeysHoldTapsLastOneFrameAndRangesRepeat) {
    auto& rec = SceneObject::Create("Menu").AddComponent<TouchRecorder>();
    // A "#" starts a comment after other commands, but the text command takes the rest of its line
    // as it stands, "#" included.
    auto script = InputScript::Parse(
        "1 key RightArrow down\n"
        "2 back\n"
        "4 key RightArrow up\n"
        "6-8 touch 0 stationary 5 5\n"
        "7 axis \"Mouse X\" 0.5\n"
        "9 text Привет # not a comment\n");
    ASSERT_TRUE(script.has_value());
    script->Install();
    RunFrames(1);
    // The first frame run is number 0, so the last one run is now frame 1, where the key goes
    // down.
    RunFrames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    // The arrow key also drives the Horizontal axis, and the raw reading jumps straight to 1.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    RunFrames(3);
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    // The back key is seen in frame 2 alone, although the script never releases it.
    EXPECT_EQ(rec.backFrames, (std::vector<std::int64_t>{2}));
    RunFrames(3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.5f);
    RunFrames(2);
    EXPECT_EQ(Input::InputString(), "Привет # not a comment");
    // The range 6-8 plays its touch once in each of its three frames.
    EXPECT_EQ(rec.seen.size(), 3u);
}

TEST_F(InputTest, BadScriptIsRefusedWholeWithALineForEachProblem) {
    auto script = InputScript::Parse(
        "1 touch 0 began 10 10\n"
        "2 tuch 0 moved 10 10\n"
        "x key A down\n"
        "3 key Hyper down\n"
        "4 axis \"Mouse X 1\n"
        "5-2 back\n",
        "drag.txt");
    EXPECT_FALSE(script.has_value());
    EXPECT_TRUE(log->Contains(LogType::Error, "Input script drag.txt line 2: unknown command 'tuch'"));
    EXPECT_TRUE(log->Contains(LogType::Error, "Input script drag.txt line 3: bad frame 'x'"));
    EXPECT_TRUE(log->Contains(LogType::Error, "Input script drag.txt line 4: expected: key <KeyName> <down|up>"));
    EXPECT_TRUE(log->Contains(LogType::Error, "Input script drag.txt line 5: unclosed quote"));
    EXPECT_TRUE(log->Contains(LogType::Error, "Input script drag.txt line 6: frame out of range '5-2'"));
    // The total counts the five bad lines, after each has had its own message, so an author sees
    // all problems in one go.
    EXPECT_TRUE(log->Contains(LogType::Error, "Input script drag.txt refused: 5 bad line(s)"));
    // The sound first line must not have been played by parsing either.
    RunFrames(3);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ScriptOfMoreEntriesThanItsBoundIsRefusedWhole) {
    // A range costs one entry for each frame: 0-999998 makes 999999, and the second line brings it
    // to exactly 1000000, which is still accepted. The third line below goes past it.
    EXPECT_TRUE(InputScript::Parse("0-999998 back\n999999 back\n", "long.txt").has_value());
    EXPECT_FALSE(InputScript::Parse("0-999998 back\n999999 back\n5 tap A\n", "long.txt").has_value());
    EXPECT_TRUE(log->Contains(LogType::Error, "Input script long.txt line 3: more than 1000000 entries in the script"));
    EXPECT_TRUE(log->Contains(LogType::Error, "Input script long.txt refused: 1 bad line(s)"));
}

// Each entry keeps its own copy of its text, so a short line over a long range is bounded by its
// characters once expanded, 16 million in all, where it would otherwise take gigabytes.
TEST_F(InputTest, ScriptOfMoreTextThanItsBoundOnceExpandedIsRefusedWhole) {
    const std::string text(200, 'a');
    // Each range expands to 40000 copies of 200 characters, 8 million, so the two together meet
    // the bound of 16 million exactly.
    EXPECT_TRUE(InputScript::Parse("0-39999 text " + text + "\n40000-79999 text " + text + "\n", "typed.txt").has_value());
    EXPECT_FALSE(InputScript::Parse("0-79999 text " + text + "\n80000 text a\n", "typed.txt").has_value());
    EXPECT_TRUE(log->Contains(LogType::Error,
                              "Input script typed.txt line 2: more than 16000000 characters of text and names in the script"));
}

TEST_F(InputTest, ScriptLoadsFromAFile) {
    // The test's name in the path keeps other tests from using the same file.
    std::string path = ::testing::TempDir() + "zv_input_script_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // loaded. The Windows line ending checks that the carriage return does not become part of
    // "down".
    std::ofstream(path) << "0 key Space down\r\n";
    auto script = InputScript::LoadFile(path);
    // Removed before the first assertion, so a failure leaves no file behind. Its absence then
    // serves the check of an unreadable path below.
    std::remove(path.c_str());
    ASSERT_TRUE(script.has_value());
    script->Install();
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(InputScript::LoadFile(path).has_value());
    EXPECT_TRUE(log->Contains(LogType::Error, "Input script " + path + " could not be read"));
}

TEST_F(InputTest, KeyboardAxesEaseInAndSnapThroughZero) {
    Input::InjectKey(KeyCode::D, true);
    // One frame of 0.1 s brings the axis to 0.3, a rate of 3 per second. Five more frames would
    // add 1.5, but the axis stops at 1.
    RunFrames(1, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    RunFrames(5, 0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // On changing direction the axis drops to zero first and then eases the other way. From 1 it
    // reads -0.3 after one frame, where easing alone would read 0.7.
    Input::InjectKey(KeyCode::D, false);
    Input::InjectKey(KeyCode::LeftArrow, true);
    RunFrames(1, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    // An injected axis wins over the keys.
    Input::InjectAxis("Horizontal", 0.25f);
    RunFrames(1, 0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);
}

TEST_F(InputTest, KeyAndMouseEdgesLastOneFrame) {
    Input::InjectKey(KeyCode::W, true);
    Input::InjectMouseButton(0, true);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A named axis can be read as a button as well, and W is one of the keys behind Vertical.
    EXPECT_TRUE(Input::GetButtonDown("Vertical"));
    // Nothing is injected for this frame: the edge is gone, but the key counts as held until its
    // release is injected.
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    Input::InjectKey(KeyCode::W, false);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetButtonUp("Vertical"));
    KeyCode k;
    // A key's name must survive the way to a code and back, since scripts name keys by text.
    ASSERT_TRUE(ParseKeyCode("JoystickButton2", k));
    EXPECT_EQ(KeyCodeName(k), "JoystickButton2");
}

namespace {
// Records the Space taps it sees, with their frames.
class SpaceRecorder : public Component {
public:
    std::vector<std::int64_t> frames;
    // Looks for the edge rather than the held state, so a tap is noted once.
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Space)) frames.push_back(Time::FrameCount());
    }
};

// A menu of image buttons on an overlay canvas, tapped through the event system as a finger would.
class InputControlTest : public zv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        canvas = &SceneObject::Create("Menu");
        canvas->AddComponent<Canvas>();
    }
    Button& MakeButton(const std::string& name, Vector2 centre) {
        Button& button = zv::test::MakeImageButton(*canvas, name, centre);
        // Notes a click as name@frame, such as "btnPlay@26". The name is captured by copy because
        // the parameter may refer to a temporary string that is gone by the time of the click.
        button.onClick.AddListener([this, name] { clicks.push_back(name + "@" + std::to_string(Time::FrameCount())); });
        return button;
    }
    SceneObject* canvas = nullptr;
    std::vector<std::string> clicks;
};
} // namespace

TEST_F(InputControlTest, ControlTapWaitsUntilItsControlCanBeTappedAndLaterEntriesWaitAsLong) {
    // The second tap names a key and the other two name controls; "Menu/btnShop" gives the path
    // through the parent.
    auto script = InputScript::Parse("2 tap btnPlay\n4 tap Space\n5 tap Menu/btnShop\n");
    ASSERT_TRUE(script.has_value());
    auto& recorder = SceneObject::Create("Recorder").AddComponent<SpaceRecorder>();
    script->Install();
    // Frame 2 passes with no btnPlay in the scene, so the script starts to wait. Space at frame 4
    // must wait with it.
    RunFrames(10);
    // The button comes at frame 10: hidden first, then unusable, then under a window's blocker.
    Button& play = MakeButton("btnPlay", {300, 300});
    MakeButton("btnShop", {600, 300});
    play.GetGameObject().SetActive(false);
    RunFrames(5);
    play.GetGameObject().SetActive(true);
    play.Interactable(false);
    RunFrames(5);
    play.Interactable(true);
    SceneObject& blocker = SceneObject::Create("Blocker");
    // Added to the canvas after the buttons, so it lies over them.
    blocker.GetTransform().SetParent(&canvas->GetTransform(), false);
    blocker.AddComponent<Image>().raycastTarget = true;
    // Anchors from corner to corner stretch the blocker with its parent, so it covers the middle
    // of the button.
    blocker.GetComponent<RectTransform>()->AnchorMin({0, 0});
    blocker.GetComponent<RectTransform>()->AnchorMax({1, 1});
    RunFrames(5);
    // Hidden, unusable and covered must each hold the tap back, and the Space entry too, though
    // its own frame is long past.
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(recorder.frames.empty());
    blocker.SetActive(false);
    // The last frame run. The press written for frame 2 comes at freed + 1, so every later entry
    // moves by freed - 1: Space from 4 to freed + 3, and the second press from 5 to freed + 4,
    // with its click a frame later.
    const std::int64_t freed = Time::FrameCount();
    RunFrames(10);
    // Pressed in the next frame, released in the one after; Space keeps its two frames' distance
    // from the press, and the path names the second button.
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], "btnPlay@" + std::to_string(freed + 2));
    ASSERT_EQ(recorder.frames.size(), 1u);
    EXPECT_EQ(recorder.frames[0], freed + 3);
    EXPECT_EQ(clicks[1], "btnShop@" + std::to_string(freed + 5));
    EXPECT_TRUE(log->Contains(LogType::Log, "Input script: tapped btnPlay"));
}

// The error says why the control could not be tapped, so that a script's author can mend the
// control or the script.
TEST_F(InputControlTest, ControlThatNeverComesStopsTheScriptWithAnErrorThatSaysWhy) {
    // The state picks how the control is spoiled below, and why is the reason expected in the
    // error.
    struct Case {
        const char* state;
        const char* why;
    };
    // The covered case has to stay last, because its blocker is left in the scene and would cover
    // the button of a case after it.
    for (const Case c : {Case{"absent", "it is not shown"}, Case{"unusable", "it is not usable"},
                         Case{"covered", "'Blocker' lies over its middle"}}) {
        SCOPED_TRACE(c.state);
        const std::string name = std::string("btn_") + c.state;
        Button& button = MakeButton(name, {300, 300});
        if (std::string(c.state) == "absent") button.GetGameObject().SetActive(false);
        if (std::string(c.state) == "unusable") button.Interactable(false);
        if (std::string(c.state) == "covered") {
            SceneObject& blocker = SceneObject::Create("Blocker");
            blocker.GetTransform().SetParent(&canvas->GetTransform(), false);
            blocker.AddComponent<Image>().raycastTarget = true;
            blocker.GetComponent<RectTransform>()->AnchorMin({0, 0});
            blocker.GetComponent<RectTransform>()->AnchorMax({1, 1});
        }
        // The frame count runs on from one case to the next, so each script is written for the
        // frame about to come.
        const std::string next = std::to_string(Time::FrameCount() + 1);
        // The key entry shares the tap's frame but stands after it, so it must be dropped along
        // with the rest when the tap gives up.
        auto script = InputScript::Parse(next + " tap Menu/" + name + "\n" + next + " key Space down\n");
        ASSERT_TRUE(script.has_value());
        const int pump = script->Install();
        // At 60 frames a second this is a little more than the 60 s the tap may wait.
        RunFrames(60 * 60 + 10);
        EXPECT_TRUE(log->Contains(LogType::Error, "Input script: no control 'Menu/" + name + "' to tap within 60 s (" +
                                                      c.why + "); the rest of the script is dropped"))
            << ::testing::PrintToString(log->Texts(LogType::Error));
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
        EXPECT_TRUE(clicks.empty());
        // Takes this case's script out of the engine, so that it plays no part in the next case.
        Engine::Current().RemovePump(pump);
        // The next case puts its button at the same point.
        button.GetGameObject().SetActive(false);
    }
}
