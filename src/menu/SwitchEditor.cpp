/*
 * Keeps the options switch in step with the saved control layout and handles the tap on it. Setup
 * compares the stored positions with the defaults and sets flag and picture through SetEditorOn or
 * SetEditorOff. The tap handler changes neither of them itself; it opens a screen chosen by
 * whether a gun controller is connected and whether a MenuManager exists.
 */
#include "menu/SwitchEditor.h"

#include "engine/SceneObject.h"
#include "menu/BlasterSetControls.h"
#include "menu/InGameObjectsEditor.h"
#include "menu/MenuManager.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv {

void SwitchEditor::Setup() {
    // All eight coordinates must match exactly; a single moved one, say FireY03, turns the switch
    // on.
    const bool atDefaults = PropertiesManager::JoystickX() == UserSettings::JoystickXDefault &&
                            PropertiesManager::JoystickY() == UserSettings::JoystickYDefault &&
                            PropertiesManager::FireX() == UserSettings::FireXDefault &&
                            PropertiesManager::FireY() == UserSettings::FireYDefault &&
                            PropertiesManager::FireX02() == UserSettings::FireX02Default &&
                            PropertiesManager::FireY02() == UserSettings::FireY02Default &&
                            PropertiesManager::FireX03() == UserSettings::FireX03Default &&
                            PropertiesManager::FireY03() == UserSettings::FireY03Default;
    if (atDefaults)
        SetEditorOff();
    else
        SetEditorOn();
}

void SwitchEditor::SetEditorOn() {
    EditorOn = true;
    // The flag is set even without an image, so EditorOn stays right when there is no picture to
    // change.
    if (engine::Image* picture = image.Get()) picture->sprite = EditorOnSprite;
}

void SwitchEditor::SetEditorOff() {
    EditorOn = false;
    if (engine::Image* picture = image.Get()) picture->sprite = EditorOffSprite;
}

void SwitchEditor::OnClickSwitchEditor() {
    const bool inMenu = MenuManager::Instance() != nullptr;
    // Checked first: with the controller connected, the layout editor further down is not reached.
    if (platform::ArkadeBlasterStandIn::IsConnected()) {
        if (inMenu) {
            if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetLabelSetupBlaster();
            return;
        }
        BlasterSetControls* mapping = BlasterSetControls::Instance();
        if (!mapping) return;
        mapping->Show();
        // The options are hidden only after the mapping screen is up, so a missing screen leaves
        // them in place.
        if (mapping->InGame() && mapping->Options) mapping->Options->SetActive(false);
        return;
    }
    InGameObjectsEditor* editor = InGameObjectsEditor::Instance();
    if (!editor) return;
    editor->Show();
    if (!inMenu && editor->InGame && editor->Options) editor->Options->SetActive(false);
}

} // namespace zv
