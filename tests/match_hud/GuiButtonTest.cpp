/*
 * Plays scripted touches frame by frame against a bare button on its own canvas and against the
 * sniper button of the test map. The first case follows the list of holding fingers and the press
 * and release calls it leads to; the second checks what a release does in a match.
 */
#include "match_hud/GuiButton.h"

#include <string>
#include <vector>

#include "TestMapHudFixture.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Canvas.h"
#include "match_hud/SniperButton.h"

namespace zv::test {
namespace {

using engine::Vector2;

// Logs the calls in order. OnPress reads the last entry of the touch list, so the finger must
// already be in the list when the call comes.
struct RecordingButton : GuiButton {
    std::vector<std::string> events;
    void OnPress() override { events.push_back("press " + std::to_string(buttonTouchList.back())); }
    void OnRelease() override { events.push_back("release"); }
};

class GuiButtonTest : public EngineTest {};

TEST_F(GuiButtonTest, FingersThatCameDownOnTheButtonReleaseItWhenLiftedOnIt) {
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& obj = engine::SceneObject::Create("Button");
    obj.GetTransform().SetParent(&canvas.GetTransform(), false);
    obj.AddComponent<engine::RectTransform>().SizeDelta({100, 100});
    auto& button = obj.AddComponent<RecordingButton>();
    const Vector2 on{960, 540}, off{960, 800};
    // Finger 0 slides off and lifts there, so it leaves the list without a release. Finger 1 came
    // down outside, so lifting on the button counts for nothing. Finger 2 stays on and gives the
    // only release, in frame 4.
    Script({Touch(0, 0, "began", on), Touch(0, 1, "began", off), Touch(1, 2, "began", on), Touch(2, 0, "moved", off),
            Touch(3, 0, "ended", off), Touch(3, 1, "ended", on), Touch(3, 2, "stationary", on), Touch(4, 2, "ended", on),
            Touch(5, 3, "began", on)});
    RunFrames(4);
    EXPECT_EQ(button.events, (std::vector<std::string>{"press 0", "press 2"}));
    EXPECT_EQ(button.buttonTouchList, std::vector<int>{2});
    RunFrames(1);
    EXPECT_EQ(button.events.back(), "release");
    RunFrames(1);
    EXPECT_TRUE(button.IsPressed());
    // A frame without touches forgets every finger.
    RunFrames(1);
    // Finger 3 has no "ended" entry in the script; its touch just stops appearing after frame 5.
    EXPECT_FALSE(button.IsPressed());
}

class SniperButtonTest : public TestMapHudFixture {};

TEST_F(SniperButtonTest, ReleaseTogglesTheSniperViewOnlyWhileTheControlsAreEnabled) {
    const Vector2 at = CentreOf(*engine::FindObject("SniperButton"));
    auto tap = [&] {
        Script({Touch(0, 5, "began", at), Touch(1, 5, "stationary", at), Touch(2, 5, "ended", at)});
        RunFrames(3);
    };
    tap();
    EXPECT_TRUE(Gm().IsActiveSniper());
    tap();
    EXPECT_FALSE(Gm().IsActiveSniper());
    // The view is already off after the second tap, so a third tap that still worked would switch
    // it on and fail the check.
    Gm().DeactivateMyTankControll();
    tap();
    EXPECT_FALSE(Gm().IsActiveSniper());
}

} // namespace
} // namespace zv::test
