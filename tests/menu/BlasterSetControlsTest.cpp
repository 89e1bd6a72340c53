#include "menu/BlasterSetControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/BackendFixture.h"
#include "backend/BackEndManager.h"
#include "content/SceneBuilding.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/presentation/Graphic.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/UserSettings.h"
#include "weapons/ShellFixture.h"

namespace zv::test {
namespace {

using Key = BlasterKeyEnum;

engine::Touch Finger(engine::Vector2 at, engine::TouchPhase phase) {
    engine::Touch touch;
    touch.position = at;
    touch.phase = phase;
    return touch;
}

// The match HUD's mapping screen, opened with the gun controller connected, and a backend that
// takes the mapping uploads.
class BlasterSetControlsTest : public ShellFixture {
protected:
    // Upload reply and connected controller are in place before Show, so every test begins with
    // the screen open and idle. The ASSERT on the instance guards the calls after it.
    void SetUp() override {
        ShellFixture::SetUp();
        content::EnsureBackEndManager();
        backend.UseAsBackend();
        backend.Script("UploadSetupBlaster.php", FixtureReply::Ok("OK"));
        platform::ArkadeBlasterStandIn::SetConnected(true);
        screen = BlasterSetControls::Instance();
        ASSERT_NE(screen, nullptr);
        screen->Show();
        ASSERT_TRUE(screen->ShowNow);
    }
    // Holds the button for the given frames, then lets it go for one.
    void Press(Key key, int frames = 2) {
        // The frames matter: the press must be seen while held, and the last frame lets the screen
        // notice the release before the next press. Two frames are enough to bind a step.
        platform::ArkadeBlasterStandIn::SetButtonHeld(static_cast<int>(key), true);
        RunFrames(frames);
        platform::ArkadeBlasterStandIn::SetButtonHeld(static_cast<int>(key), false);
        RunFrames(1);
    }
    // The order is that of the mapping steps, and Defaults() follows it too. Index 0 is play and
    // index 1 is menu, which the tests use to patch single entries.
    static std::vector<Key> Bindings() {
        return {UserSettings::PlayButton(),        UserSettings::MenuButton(),         UserSettings::FireButton(),
                UserSettings::SniperButton(),      UserSettings::MoveForwardButton(),  UserSettings::MoveBackwardButton(),
                UserSettings::MoveLeftButton(),    UserSettings::MoveRightButton()};
    }
    static std::vector<Key> Defaults() {
        return {Key::THUMB1, Key::THUMB2, Key::FIRE, Key::X, Key::FORWARD, Key::BACKWARD, Key::Y, Key::F};
    }
    std::vector<RecordedRequest> UploadRequests() const {
        std::vector<RecordedRequest> out;
        for (const RecordedRequest& r : backend.Requests())
            if (r.endpoint == "UploadSetupBlaster.php") out.push_back(r);
        return out;
    }
    // True once at least n uploads have arrived. A test that wants exactly n has to run on and
    // count again.
    bool AwaitUploads(size_t n) {
        return RunUntil([&] { return UploadRequests().size() >= n; });
    }
    std::string Instruction() const { return screen->textInstruction->GetText(); }
    // A finger from one point to another, lifted at the end. The swipe is measured between its
    // moves, so the first move comes a tenth of the way along.
    void Swipe(float x0, float y0, float x1, float y1) {
        // One touch phase per frame. Because the first move already covers a tenth, only nine
        // tenths of the distance count: a swipe of 8% of the height measures 7.2%.
        engine::Input::InjectTouch(Finger({x0, y0}, engine::TouchPhase::Began));
        RunFrames(1);
        engine::Input::InjectTouch(Finger({x0 + (x1 - x0) / 10, y0 + (y1 - y0) / 10}, engine::TouchPhase::Moved));
        RunFrames(1);
        engine::Input::InjectTouch(Finger({x1, y1}, engine::TouchPhase::Moved));
        RunFrames(1);
        engine::Input::InjectTouch(Finger({x1, y1}, engine::TouchPhase::Ended));
        RunFrames(1);
    }
    BackendFixture backend;
    BlasterSetControls* screen = nullptr;
};

TEST_F(BlasterSetControlsTest, FirstButtonClearsTheBindingsThenOnePressBindsEachStepInOrder) {
    Press(Key::A);
    EXPECT_EQ(Bindings(), std::vector<Key>(8, Key::NONE)) << "A itself is not bound";
    EXPECT_EQ(screen->playValue->GetText(), "NONE");
    EXPECT_EQ(Instruction(), "PRESS \"PLAY\" BUTTON");

    // Each pair holds the button to press and the instruction shown after it, so B binds play and
    // brings up the prompt for menu. The last press returns to the idle text.
    const std::vector<std::pair<Key, std::string>> steps = {
        {Key::B, "PRESS \"MENU\" BUTTON"},          {Key::C, "PRESS \"FIRE\" BUTTON"},
        {Key::D, "PREESS \"SNIPER\" BUTTON"},       {Key::E, "PRESS \"MOVE FORWARD\" BUTTON"},
        {Key::F, "PRESS \"MOVE BACKWARD\" BUTTON"}, {Key::X, "PRESS \"MOVE LEFT\" BUTTON"},
        {Key::Y, "PRESS \"MOVE RIGHT\" BUTTON"},    {Key::FIRE, "PRESS ANY BUTTON TO SETUP"}};
    for (const auto& [key, next] : steps) {
        // Held for four frames, longer than a binding needs, to show that one long press does not
        // run on into the next step.
        Press(key, 4);
        EXPECT_EQ(Instruction(), next);
    }
    EXPECT_EQ(Bindings(), (std::vector<Key>{Key::B, Key::C, Key::D, Key::E, Key::F, Key::X, Key::Y, Key::FIRE}));
    EXPECT_EQ(screen->moveRightValue->GetText(), "FIRE");
}

// The same button held for two frames does bind, so the length of the press decides and not the
// key.
TEST_F(BlasterSetControlsTest, SingleFramePressRightAfterTheStartBindsNothing) {
    Press(Key::A, 1);
    Press(Key::B, 1);
    EXPECT_EQ(Instruction(), "PRESS \"PLAY\" BUTTON");
    EXPECT_EQ(UserSettings::PlayButton(), Key::NONE);
    Press(Key::B, 2);
    EXPECT_EQ(UserSettings::PlayButton(), Key::B);
}

// Play and menu keep B and C, and the six actions not reached get their defaults.
TEST_F(BlasterSetControlsTest, ConfirmFillsTheUnboundActionsAndUploadsOnce) {
    Press(Key::A);
    Press(Key::B);
    Press(Key::C);
    ASSERT_EQ(UserSettings::MenuButton(), Key::C);
    screen->OnClickConfirm();
    EXPECT_FALSE(screen->ShowNow);
    std::vector<Key> expected = Defaults();
    expected[0] = Key::B;
    expected[1] = Key::C;
    EXPECT_EQ(Bindings(), expected);
    ASSERT_TRUE(AwaitUploads(1));
    // Closing the screen uploads as well, so the extra half second gives a second request time to
    // show up before the count.
    RunFor(0.5);
    const auto uploads = UploadRequests();
    ASSERT_EQ(uploads.size(), 1u);
    // Eight bindings travel in eight fields, and the numbering goes from blaster7 to blaster9.
    for (const char* field : {"nick", "nickcr", "ver", "blaster1", "blaster2", "blaster3", "blaster4", "blaster5",
                              "blaster6", "blaster7", "blaster9"})
        EXPECT_TRUE(uploads[0].HasField(field)) << field;
    EXPECT_EQ(uploads[0].Field("ver"), "233");
    EXPECT_NE(uploads[0].Field("blaster2"), "2") << "each binding goes enciphered";
}

TEST_F(BlasterSetControlsTest, LeavingAHalfDoneMappingByAnyRoadLeavesNothingUnbound) {
    const struct { const char* road; bool swipe; } roads[] = {{"back action", false}, {"downward swipe", true}};
    // Recorded requests pile up over both passes, so the second pass waits for two.
    size_t uploads = 0;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        screen->Show();
        Press(Key::A);
        Press(Key::B);
        if (road.swipe)
            Swipe(400, 500, 400, 500 - engine::Screen::Height() * 0.08f);
        else
            screen->Hide();
        EXPECT_FALSE(screen->ShowNow);
        std::vector<Key> expected = Defaults();
        expected[0] = Key::B;
        EXPECT_EQ(Bindings(), expected);
        ASSERT_TRUE(AwaitUploads(++uploads));
    }
}

// Down means a falling y. The short swipe measures 3.6% of the height and the last one 7.2%, on
// either side of the 5% limit; the sideways one is long enough but 0.3 across beats 0.2 down.
TEST_F(BlasterSetControlsTest, OnlyADownwardSwipeOfMoreThanFivePercentOfTheHeightClosesIt) {
    const float h = engine::Screen::Height() * 1.0f;
    const struct { const char* name; float dx, dy; bool closes; } swipes[] = {
        {"upward", 0, h * 0.2f, false},
        {"too short", 0, -h * 0.04f, false},
        {"more sideways than down", h * 0.3f, -h * 0.2f, false},
        {"down", h * 0.02f, -h * 0.08f, true},
    };
    for (const auto& c : swipes) {
        SCOPED_TRACE(c.name);
        // Opened again for each case, so that none depends on how the one before ended.
        screen->Show();
        Swipe(400, 400, 400 + c.dx, 400 + c.dy);
        EXPECT_EQ(screen->ShowNow, !c.closes);
    }
}

// Resetting in the middle of a mapping also ends the sequence, so the idle instruction is back and
// the next press would start anew.
TEST_F(BlasterSetControlsTest, DefaultControlResetsAndUploadsWithTheScreenOpen) {
    Press(Key::A);
    Press(Key::B);
    screen->OnClickSetDefault();
    EXPECT_TRUE(screen->ShowNow);
    EXPECT_EQ(Bindings(), Defaults());
    EXPECT_EQ(Instruction(), "PRESS ANY BUTTON TO SETUP");
    EXPECT_EQ(screen->sniperValue->GetText(), "X");
    ASSERT_TRUE(AwaitUploads(1));
}

TEST_F(BlasterSetControlsTest, StoredBindingOutsideTheButtonsReadsAsUnbound) {
    // Written straight to the store, past the setter, as the range check under test sits on the
    // reading side.
    DaoManagerEncrypted().WriteInt("blaster1", 99);
    EXPECT_EQ(UserSettings::FireButton(), Key::NONE);
    EXPECT_FALSE(UserSettings::GetBlasterKey(UserSettings::FireButton()));
    screen->ViewSettingValue();
    EXPECT_EQ(screen->fireValue->GetText(), "NONE");
}

} // namespace
} // namespace zv::test
