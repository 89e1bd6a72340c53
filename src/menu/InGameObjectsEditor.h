#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "menu/SwitchEditor.h"

namespace zv {

// The HUD layout editor on the scene object "ArrangeControls" (one in the main menu, one in the
// match HUD): the joystick and the three fire buttons are dragged to new places, and confirming
// stores their places as the player's layout.
class InGameObjectsEditor : public engine::Component {
public:
    static constexpr const char* ObjectName = "ArrangeControls";
    static constexpr const char* STATE_NAME = "State";
    static constexpr int PLAY = 1;
    static constexpr int STOP = 0;

    // Scene data: the editor's own copies of the four controls, each with its DragInGameObject.
    engine::Ref<engine::SceneObject> Joystick;
    engine::Ref<engine::SceneObject> FireButton;
    engine::Ref<engine::SceneObject> FireLightButton;
    engine::Ref<engine::SceneObject> FireRocketsButton;
    // The game menu window's content, hidden while the editor is open in a match.
    engine::Ref<engine::SceneObject> Options;
    engine::Ref<SwitchEditor> EditorSwitch;
    // What the editor shows on screen while open: its controls and buttons.
    engine::Ref<engine::SceneObject> Screen;
    bool ShowNow = false;
    bool InGame = false;
    std::vector<engine::Ref<engine::SceneObject>> ObjectForCollision;
    engine::Ref<engine::SceneObject> DraggingObject;

    // The live cached instance; otherwise looked up on "ArrangeControls" (none without it).
    static InGameObjectsEditor* Instance();

    void Show();
    void Hide();
    void PlaySideAnimation();
    void OnClickConfirm();
    void OnClickSetDefault();

    // The main menu's side panels hide while a full-screen editor is open and come back after,
    // unless the statistics panel holds the screen; the right one stays with an open menu panel.
    static void PlayMenuSideAnimation(bool editorShown);
    // The main menu's part of opening such a screen: the system message and an open panel go.
    static void CloseMenuOverlays();

private:
    void ResetTouches();
    void SetState(int value);
};

} // namespace zv
