/*
 * Derives an on/off state from the stored control layout: Setup compares the saved positions with
 * their defaults and calls one of two setters, which keep the flag and the picture's sprite in
 * step.
 */
#include "match_hud/SwitchEditor.h"

#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv {

void SwitchEditor::Setup() {
    // The comparison is exact and covers all eight coordinates, so moving a single one, say only
    // FireX03, makes this false and turns the editor state on.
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
    if (engine::Image* picture = image.Get()) picture->sprite = EditorOnSprite;
}

void SwitchEditor::SetEditorOff() {
    EditorOn = false;
    if (engine::Image* picture = image.Get()) picture->sprite = EditorOffSprite;
}

} // namespace zv
