/*
 * Checks that the controls switch reads on once a saved control position differs from its default,
 * and that showing the editor brings its switch up to date.
 */
#include "menu/SwitchEditor.h"

#include "../support/EngineTest.h"
#include "engine/SceneObject.h"
#include "menu/InGameObjectsEditor.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

class SwitchEditorTest : public EngineTest {};

// Any one of the eight saved positions off its default turns the switch on.
TEST_F(SwitchEditorTest, OnWhenAnyControlLeftItsDefaultPlace) {
    using Setter = void (*)(int);
    // The Setter type picks the overload that takes an int, so each position can be written
    // through one pointer.
    const std::pair<const char*, Setter> moves[] = {
        {"joystick x", &PropertiesManager::JoystickX}, {"joystick y", &PropertiesManager::JoystickY},
        {"fire x", &PropertiesManager::FireX},         {"fire y", &PropertiesManager::FireY},
        {"light x", &PropertiesManager::FireX02},      {"light y", &PropertiesManager::FireY02},
        {"rocket x", &PropertiesManager::FireX03},     {"rocket y", &PropertiesManager::FireY03}};
    for (auto [name, move] : moves) {
        SCOPED_TRACE(name);
        // Restarts the fixture for each case. A position moved by an earlier case would otherwise
        // keep the switch on and hide a setter that has no effect.
        TearDown();
        SetUp();
        auto& editorSwitch = engine::SceneObject::Create("Switch").AddComponent<SwitchEditor>();
        EXPECT_FALSE(editorSwitch.EditorOn);
        move(1);
        // Setup has to run again after the move, as it is what reads the saved positions into
        // EditorOn.
        editorSwitch.Setup();
        EXPECT_TRUE(editorSwitch.EditorOn);
    }
}

TEST_F(SwitchEditorTest, EditorIsFoundOnArrangeControlsAndSetsItsSwitchUpWhenShown) {
    EXPECT_EQ(InGameObjectsEditor::Instance(), nullptr);
    engine::SceneObject& arrange = engine::SceneObject::Create("ArrangeControls");
    auto& editor = arrange.AddComponent<InGameObjectsEditor>();
    editor.EditorSwitch = &arrange.AddComponent<SwitchEditor>();
    ASSERT_EQ(InGameObjectsEditor::Instance(), &editor);
    // Zero counts as moved too: it is not the default of this position.
    PropertiesManager::FireX(0);
    editor.Show();
    EXPECT_TRUE(editor.ShowNow);
    EXPECT_TRUE(editor.EditorSwitch->EditorOn);
    editor.Hide();
    EXPECT_FALSE(editor.ShowNow);
}

} // namespace
} // namespace zv::test
