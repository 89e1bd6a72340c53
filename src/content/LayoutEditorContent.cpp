/*
 * Builds, out of plain scene objects, the screen for rearranging the touch controls, the screen
 * that shows the gun controller's key mapping, and the controller's start-up scene.
 * BuildLayoutEditor makes the editor first and the mapping screen second, because the second takes
 * its options object and its switch from the first. Button handlers hold Ref handles and check
 * them at each tap, so a controller that no longer resolves is left alone. Both screens and the
 * options object are filled first and then deactivated, so they stay out of sight until other code
 * activates them.
 */
#include "content/LayoutEditorContent.h"

#include <string>

#include "content/SceneBuilding.h"
#include "core/PluginSceneManager.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "menu/BlasterSetControls.h"
#include "menu/DragInGameObject.h"
#include "menu/InGameObjectsEditor.h"
#include "menu/SwitchEditor.h"
#include "profile/UserSettings.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// Takes the RectTransform the object already has and adds one only when there is none, so it works
// whatever Child has put on the object.
RectTransform& Rect(SceneObject& obj, Vector2 size) {
    auto* rect = obj.GetComponent<RectTransform>();
    if (!rect) rect = &obj.AddComponent<RectTransform>();
    rect->SizeDelta(size);
    return *rect;
}

// The tap handler captures a Ref and the member pointer by value, because the parameters are out
// of scope by the time of a tap. When the Ref yields null the tap does nothing.
template <class T>
Button& Tap(SceneObject& parent, const std::string& name, Vector3 at, Vector2 size, T& target, void (T::*action)()) {
    SceneObject& obj = Child(parent, name, at);
    Rect(obj, size);
    obj.AddComponent<Image>();
    auto& button = obj.AddComponent<Button>();
    Ref<T> bound(&target);
    button.onClick.AddListener([bound, action] {
        if (T* t = bound.Get()) (t->*action)();
    });
    return button;
}

Text& Label(SceneObject& parent, const std::string& name, Vector3 at, const std::string& text = "") {
    SceneObject& obj = Child(parent, name, at);
    Rect(obj, {360, 36});
    auto& label = obj.AddComponent<Text>();
    label.SetText(text);
    // Text lets touches through, so a label lying over a button or a panel doesn't take the tap
    // from it.
    label.raycastTarget = false;
    return label;
}

// A control copy at its default place, bounded by an indicator around that place whose picture
// shows while the control is held.
SceneObject& Control(SceneObject& parent, const char* name, Vector2 at, Vector2 size, Vector2 area) {
    // The indicator is a sibling of the control at the same point, not its child or parent, so
    // moving the control leaves its bounds where they are.
    SceneObject& indicator = Child(parent, std::string(name) + "Indicator", {at.x, at.y, 0});
    Rect(indicator, area);
    auto& picture = indicator.AddComponent<Image>();
    picture.raycastTarget = false;
    // Only the picture is switched off. The object stays active and its rectangle keeps the size
    // of the area.
    picture.SetEnabled(false);
    SceneObject& control = Child(parent, name, {at.x, at.y, 0});
    Rect(control, size);
    control.AddComponent<Image>().raycastTarget = false;
    control.AddComponent<DragInGameObject>().Indicator = &indicator;
    return control;
}

SwitchEditor& EditorSwitchAt(SceneObject& parent, Vector3 at) {
    SceneObject& obj = Child(parent, "SwitchEditor", at);
    Rect(obj, {120, 60});
    auto& image = obj.AddComponent<Image>();
    auto& editorSwitch = obj.AddComponent<SwitchEditor>();
    editorSwitch.image = &image;
    editorSwitch.EditorOnSprite = std::make_shared<Sprite>();
    editorSwitch.EditorOnSprite->name = "EditorOn";
    editorSwitch.EditorOffSprite = std::make_shared<Sprite>();
    editorSwitch.EditorOffSprite->name = "EditorOff";
    Ref<SwitchEditor> bound(&editorSwitch);
    obj.AddComponent<Button>().onClick.AddListener([bound] {
        if (SwitchEditor* s = bound.Get()) s->OnClickSwitchEditor();
    });
    // Setup comes last, when the image and both sprites have been assigned.
    editorSwitch.Setup();
    return editorSwitch;
}

void AddStateAnimator(SceneObject& obj, const char* stateName) {
    obj.AddComponent<Animator>().SetInteger(stateName, 0);
}

InGameObjectsEditor& BuildEditor(SceneObject& root, bool inGame) {
    auto& editor = root.AddComponent<InGameObjectsEditor>();
    AddStateAnimator(root, InGameObjectsEditor::STATE_NAME);
    editor.InGame = inGame;
    SceneObject& screen = Child(root, "Screen");
    editor.Screen = &screen;
    const float x = static_cast<float>(UserSettings::JoystickXDefault);
    // The joystick is 240 by 240 in an area of 700 by 360 around the same point, which leaves 230
    // units of room on each side and 60 above and below. The fire buttons, 120 square in 560 by
    // 420, have 220 and 150.
    editor.Joystick = &Control(screen, "Joystick", {x, static_cast<float>(UserSettings::JoystickYDefault)}, {240, 240}, {700, 360});
    editor.FireButton = &Control(screen, "FireButton", {static_cast<float>(UserSettings::FireXDefault), static_cast<float>(UserSettings::FireYDefault)},
                                 {120, 120}, {560, 420});
    editor.FireLightButton = &Control(screen, "FireLightButton",
                                      {static_cast<float>(UserSettings::FireX02Default), static_cast<float>(UserSettings::FireY02Default)},
                                      {120, 120}, {560, 420});
    editor.FireRocketsButton = &Control(screen, "FireRocketsButton",
                                        {static_cast<float>(UserSettings::FireX03Default), static_cast<float>(UserSettings::FireY03Default)},
                                        {120, 120}, {560, 420});
    Tap(screen, "ButtonConfirm", {-120, -300, 0}, {200, 80}, editor, &InGameObjectsEditor::OnClickConfirm);
    Tap(screen, "ButtonDefault", {120, -300, 0}, {200, 80}, editor, &InGameObjectsEditor::OnClickSetDefault);
    // Only this child is deactivated. The editor component sits on the root, which stays active
    // and holds the reference needed to show the screen again.
    screen.SetActive(false);
    // The options content the switch sits in waits hidden until its options show it.
    SceneObject& options = Child(root, "Options");
    editor.Options = &options;
    editor.EditorSwitch = &EditorSwitchAt(options, {0, 120, 0});
    options.SetActive(false);
    return editor;
}

// Call it after BuildEditor has filled the editor: Options and EditorSwitch are taken from there,
// so both screens refer to the same objects.
BlasterSetControls& BuildBlasterScreen(SceneObject& root, InGameObjectsEditor& editor) {
    auto& screen = root.AddComponent<BlasterSetControls>();
    AddStateAnimator(root, BlasterSetControls::STATE_NAME);
    SceneObject& shown = Child(root, "Screen");
    screen.Screen = &shown;
    screen.textInstruction = &Label(shown, "TextInstruction", {0, 250, 0}, screen.setAnyKeyToSetup);
    // Each row pairs an object name with the member that will refer to its label, so one more
    // value needs one more row and no change to the loop.
    const struct { const char* name; Ref<Text> BlasterSetControls::*value; } values[] = {
        {"PlayValue", &BlasterSetControls::playValue},           {"MenuValue", &BlasterSetControls::menuValue},
        {"FireValue", &BlasterSetControls::fireValue},           {"SniperValue", &BlasterSetControls::sniperValue},
        {"MoveForwardValue", &BlasterSetControls::moveForwardValue}, {"MoveBackwardValue", &BlasterSetControls::moveBackwardValue},
        {"MoveLeftValue", &BlasterSetControls::moveLeftValue},   {"MoveRightValue", &BlasterSetControls::moveRightValue},
    };
    // Rows go down by 44 from 180: the second is at 136 and the eighth at 180 - 7 * 44 = -128.
    // Labels are 36 high, so 8 units stay free between rows.
    float y = 180;
    for (const auto& v : values) {
        screen.*v.value = &Label(shown, v.name, {120, y, 0});
        y -= 44;
    }
    Tap(shown, "ButtonConfirm", {-120, -300, 0}, {200, 80}, screen, &BlasterSetControls::OnClickConfirm);
    Tap(shown, "ButtonDefault", {120, -300, 0}, {200, 80}, screen, &BlasterSetControls::OnClickSetDefault);
    shown.SetActive(false);
    screen.Options = editor.Options;
    screen.EditorSwitch = editor.EditorSwitch;
    return screen;
}

void BuildPluginStartup(Scene&) {
    SceneObject& root = SceneObject::Create("PluginSceneManager");
    auto& manager = root.AddComponent<PluginSceneManager>();
    SceneObject& panel = Child(root, "Panel");
    panel.AddComponent<Canvas>();
    // The image takes the touches on the panel that miss its button.
    panel.AddComponent<Image>().raycastTarget = true;
    manager.panel = &panel;
    Label(panel, "Text", {0, 100, 0}, "Connect your Arkade Blaster");
    Tap(panel, "ButtonPlayWithoutBlaster", {0, -120, 0}, {360, 90}, manager, &PluginSceneManager::PlayWithoutBlaster);
    SceneObject& camera = Child(root, "Camera");
    camera.AddComponent<Camera>();
    manager.cameraObject = &camera;
    SceneObject& events = Child(root, "EventSystem");
    events.AddComponent<EventSystem>();
    // The event system starts inactive. The manager gets a reference to it, through which it can
    // be switched on.
    events.SetActive(false);
    manager.eventSystemObject = &events;
}

} // namespace

SwitchEditor& AddEditorSwitch(SceneObject& parent, Vector3 at) { return EditorSwitchAt(parent, at); }

// Only stores the builder under the scene's name; no object is made by this call.
void RegisterPluginStartupScene() { SceneRegistry::Register(PluginSceneManager::SceneName, &BuildPluginStartup); }

void BuildLayoutEditor(SceneObject* hud) {
    SceneObject* canvas = hud;
    if (!canvas) {
        canvas = &SceneObject::Create("ArrangeControlsCanvas");
        // In the main menu, 400 puts this canvas below the system message canvas at 500 and the
        // ban blocker at 1000, so both still cover the editor.
        canvas->AddComponent<Canvas>().SortingOrder(400);
    }
    SceneObject& arrange = Child(*canvas, InGameObjectsEditor::ObjectName);
    // The flag has to come from hud: canvas is never null at this point, as a missing HUD has been
    // replaced above.
    InGameObjectsEditor& editor = BuildEditor(arrange, hud != nullptr);
    SceneObject& mapping = Child(*canvas, BlasterSetControls::ObjectName);
    BuildBlasterScreen(mapping, editor);
}

} // namespace zv::content
