/*
 * Drags the on-screen controls about in the layout editor and follows their places from the editor
 * to the saved properties and on to the live HUD. The three are separate: a drag changes the
 * editor only, confirming saves the places and moves the HUD, and setting defaults saves at once
 * but leaves the HUD until confirm. The editor switch tells whether the saved layout differs from
 * the defaults. The first fixture uses the match's editor, the second the main menu's, and with
 * the gun controller connected the switch does something else in each.
 */
#include "menu/InGameObjectsEditor.h"

#include <gtest/gtest.h>

#include "MenuSceneTest.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match_hud/DigitalJoyuUI.h"
#include "match_hud/GameNguiController.h"
#include "menu/BlasterSetControls.h"
#include "menu/BottomPanelController.h"
#include "menu/DragInGameObject.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/PanelOptionsuUI.h"
#include "menu/RightPanelController.h"
#include "menu/WindowGameMenu.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "weapons/ShellFixture.h"

namespace zv::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// One physics step per frame, so a press of one frame reaches the controls' step.
constexpr float Step = 0.02f;

// The middle of two opposite corners, in the same pixels the injected pointer uses, so a result
// can be passed straight to a drag.
Vector2 ScreenCentre(const engine::SceneObject& obj) {
    const auto corners = obj.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}
Vector3 Local(const engine::Ref<engine::SceneObject>& obj) { return obj->GetTransform().LocalPosition(); }

// The test map's HUD with its own layout editor, opened from the game menu's switch.
class InGameObjectsEditorTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Own({50, 0, 50});
        editor = InGameObjectsEditor::Instance();
        ASSERT_NE(editor, nullptr);
        // The menu has an editor of the same class with InGame false; the tests below depend on
        // having the match's one.
        ASSERT_TRUE(editor->InGame);
    }
    // The pointer goes down at `from`, moves to `to` and is released there, a step each.
    void Drag(Vector2 from, Vector2 to) {
        // The pointer is placed before the button goes down, because the press decides which
        // control is picked up. Two steps at the target let the control catch up before the
        // release, and the last step runs with the button already up.
        engine::Input::InjectMousePosition({from.x, from.y, 0});
        engine::Input::InjectMouseButton(0, true);
        RunFrames(1, Step);
        engine::Input::InjectMousePosition({to.x, to.y, 0});
        RunFrames(2, Step);
        engine::Input::InjectMouseButton(0, false);
        RunFrames(1, Step);
        RunFrames(1, Step);
    }
    InGameObjectsEditor* editor = nullptr;
};

TEST_F(InGameObjectsEditorTest, PickedUpControlFollowsThePointerWithinItsIndicatorAndConfirmPlacesTheLiveHud) {
    editor->EditorSwitch->OnClickSwitchEditor();
    ASSERT_TRUE(editor->ShowNow);
    EXPECT_FALSE(editor->Options->ActiveSelf()) << "the game menu's content waits behind the editor";
    engine::SceneObject& joystick = *editor->Joystick;
    const Vector3 before = joystick.GetTransform().LocalPosition();
    const Vector2 grab = ScreenCentre(joystick);

    // Pointer pixels and local units match one to one here, so moving by (40, 30) moves the
    // control by the same amount, within half a unit.
    Drag(grab, grab + Vector2{40, 30});
    EXPECT_NEAR(Local(editor->Joystick).x, before.x + 40, 0.5f);
    EXPECT_NEAR(Local(editor->Joystick).y, before.y + 30, 0.5f);
    EXPECT_FALSE(joystick.GetComponent<DragInGameObject>()->touched_me);

    // Far past its indicator: held inside it on the same step.
    const auto* indicator = joystick.GetComponent<DragInGameObject>()->Indicator->GetComponent<engine::RectTransform>();
    // The farthest place that keeps the joystick's right edge inside the indicator. With the
    // indicator centred at -600 and 400 wide and a joystick 200 wide, it is -600 + 200 - 100 =
    // -500.
    const float maxX = indicator->GetTransform().LocalPosition().x + indicator->GetRect().width / 2 -
                       joystick.GetComponent<engine::RectTransform>()->GetRect().width / 2;
    Drag(ScreenCentre(joystick), ScreenCentre(joystick) + Vector2{2000, 0});
    EXPECT_NEAR(Local(editor->Joystick).x, maxX, 1e-3);

    // Saved whole, cut toward zero; the switch turns on; the live joystick takes the new place.
    joystick.GetTransform().SetLocalPosition({-673.9f, -300.2f, before.z});
    // Places are saved as whole numbers by dropping the fraction: -673.9 becomes -673, where
    // rounding would give -674.
    editor->OnClickConfirm();
    EXPECT_FALSE(editor->ShowNow);
    EXPECT_TRUE(editor->Options->ActiveSelf());
    EXPECT_EQ(PropertiesManager::JoystickX(), -673);
    EXPECT_EQ(PropertiesManager::JoystickY(), -300);
    // The fire button was not touched, so saving the whole layout must write its default back
    // unchanged.
    EXPECT_EQ(PropertiesManager::FireX(), UserSettings::FireXDefault);
    EXPECT_TRUE(editor->EditorSwitch->EditorOn);
    GameNguiController& panel = *Gui().gameNguiController;
    // The live place belongs to the joystick's parent object, not to the joystick itself.
    EXPECT_EQ(panel.digitalJoy->GetTransform().Parent()->LocalPosition().x, -673);
}

TEST_F(InGameObjectsEditorTest, PressStartingOutsideEveryControlMovesNothing) {
    // A control is picked up only by a press that starts on it; sliding over it with the button
    // held must not catch it. The exact comparisons below allow no drift at all.
    editor->Show();
    const Vector3 joystick = Local(editor->Joystick);
    const Vector3 fire = Local(editor->FireButton);
    // From the middle of the screen across the joystick's place.
    Drag({engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f}, ScreenCentre(*editor->Joystick));
    EXPECT_EQ(Local(editor->Joystick), joystick);
    EXPECT_EQ(Local(editor->FireButton), fire);
}

TEST_F(InGameObjectsEditorTest, DefaultsTurnTheSwitchOffAtOnceAndTheLiveHudWaitsForConfirm) {
    PropertiesManager::FireX(500);
    // Brings the live HUD to the saved 500, so that it differs from the default the editor is
    // about to set.
    Gui().gameNguiController->SetupDigitalJoy();
    editor->Show();
    // On without any confirm, because the saved fire button place is already off its default.
    ASSERT_TRUE(editor->EditorSwitch->EditorOn);
    EXPECT_EQ(Local(editor->FireButton).x, 500);

    editor->OnClickSetDefault();
    EXPECT_TRUE(editor->ShowNow);
    EXPECT_FALSE(editor->EditorSwitch->EditorOn);
    EXPECT_EQ(PropertiesManager::FireX(), UserSettings::FireXDefault);
    EXPECT_EQ(Local(editor->FireButton).x, UserSettings::FireXDefault);
    EXPECT_EQ(Gui().gameNguiController->fireButton->GetTransform().LocalPosition().x, 500) << "until confirm";

    editor->OnClickConfirm();
    EXPECT_FALSE(editor->EditorSwitch->EditorOn) << "confirming the defaults leaves the switch off";
    EXPECT_EQ(Gui().gameNguiController->fireButton->GetTransform().LocalPosition().x, UserSettings::FireXDefault);
}

TEST_F(InGameObjectsEditorTest, ClosingWithoutConfirmRestoresTheSavedPlacesAtTheNextOpening) {
    editor->Show();
    Drag(ScreenCentre(*editor->FireButton), ScreenCentre(*editor->FireButton) + Vector2{-30, 20});
    // Confirms that the drag did move the button; without this the restored place would prove
    // nothing.
    ASSERT_NE(Local(editor->FireButton).x, UserSettings::FireXDefault);
    editor->Hide();
    EXPECT_EQ(PropertiesManager::FireX(), UserSettings::FireXDefault) << "nothing saved";
    // Opening reads the saved places again, which is what discards the unconfirmed drag.
    editor->Show();
    EXPECT_EQ(Local(editor->FireButton).x, UserSettings::FireXDefault);
    EXPECT_EQ(Local(editor->FireButton).y, UserSettings::FireYDefault);
}

TEST_F(InGameObjectsEditorTest, WithTheGunControllerConnectedTheSwitchOpensItsMapping) {
    // The connection decides what the switch opens. On-screen controls give way to the
    // controller's button mapping, and the layout editor stays closed.
    platform::ArkadeBlasterStandIn::SetConnected(true);
    editor->Options->SetActive(true);
    editor->EditorSwitch->OnClickSwitchEditor();
    EXPECT_FALSE(editor->ShowNow);
    BlasterSetControls* mapping = BlasterSetControls::Instance();
    ASSERT_NE(mapping, nullptr);
    EXPECT_TRUE(mapping->ShowNow);
    EXPECT_FALSE(mapping->Options->ActiveSelf());
}

// The game menu carries a switch of its own, refreshed whenever the menu shows: a layout saved
// while the menu was closed is what it tells next time, and it opens this match's editor.
TEST_F(InGameObjectsEditorTest, GameMenuSwitchTellsTheSavedLayoutEachTimeTheMenuShowsAndOpensTheEditor) {
    WindowManager::ShowWindowGameMenu();
    auto* menu = engine::FindObjectOfType<WindowGameMenu>();
    ASSERT_NE(menu, nullptr);
    auto* options = menu->GetComponent<PanelOptionsuUI>();
    ASSERT_TRUE(options && options->ArrCtrl);
    EXPECT_FALSE(options->ArrCtrl->EditorOn);
    // The menu is closed before the property changes, so the switch can learn of it only when the
    // menu shows again.
    menu->GetGameObject().SetActive(false);

    // One coordinate 40 off its default is enough to turn the switch on, and putting it back turns
    // it off: the state comes from comparing places, not from a remembered flag.
    PropertiesManager::FireY02(UserSettings::FireY02Default + 40);
    WindowManager::ShowWindowGameMenu();
    EXPECT_TRUE(options->ArrCtrl->EditorOn);
    menu->GetGameObject().SetActive(false);
    PropertiesManager::FireY02(UserSettings::FireY02Default);
    WindowManager::ShowWindowGameMenu();
    EXPECT_FALSE(options->ArrCtrl->EditorOn);

    options->ArrCtrl->OnClickSwitchEditor();
    EXPECT_TRUE(editor->ShowNow);
}

// The main menu's own editor, opened from its options.
class MenuLayoutEditorTest : public MenuSceneTest {};

TEST_F(MenuLayoutEditorTest, SidePanelsHideWithTheEditorAndTheSwitchGoesThroughTheSystemMessage) {
    InGameObjectsEditor* editor = InGameObjectsEditor::Instance();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->InGame);
    BottomPanelController& bottom = *BottomPanelController::Instance();
    LeftPanelController& left = *LeftPanelController::Instance();
    // Both panels are shown first, so the editor has something to hide and, on closing, something
    // to bring back.
    bottom.ShowPanel();
    left.ShowPanel();
    editor->Show();
    EXPECT_FALSE(bottom.ShowNow);
    EXPECT_FALSE(left.ShowNow);

    // Dragged in the menu too: its canvas draws in screen pixels.
    const Vector3 before = Local(editor->FireRocketsButton);
    const Vector2 grab = ScreenCentre(*editor->FireRocketsButton);
    // The same press, move and release as in the match fixture's drag, written out because this
    // fixture does not have that helper.
    engine::Input::InjectMousePosition({grab.x, grab.y, 0});
    engine::Input::InjectMouseButton(0, true);
    RunFrames(1, Step);
    engine::Input::InjectMousePosition({grab.x - 25, grab.y, 0});
    RunFrames(2, Step);
    engine::Input::InjectMouseButton(0, false);
    RunFrames(2, Step);
    EXPECT_NEAR(Local(editor->FireRocketsButton).x, before.x - 25, 0.5f);

    editor->Hide();
    EXPECT_TRUE(bottom.ShowNow);
    EXPECT_TRUE(left.ShowNow);

    // In the main menu the connected controller sends the switch to a system message instead of
    // the mapping or the editor.
    platform::ArkadeBlasterStandIn::SetConnected(true);
    editor->EditorSwitch->OnClickSwitchEditor();
    EXPECT_FALSE(editor->ShowNow);
    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(MenuManager::Instance()->WindowSystemMEssageShown);
}

} // namespace
} // namespace zv::test
