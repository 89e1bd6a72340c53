/*
 * Lets the player move the battle controls and stores their places as whole numbers. Show loads
 * the saved layout into the controls, DragInGameObject moves them, and OnClickConfirm writes them
 * back, while Hide alone leaves the saved values untouched. The slots table ties each control to
 * its properties and defaults, so the loops here treat all controls alike. Outside a match the
 * editor also moves the menu's side panels away and back.
 */
#include "menu/InGameObjectsEditor.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "menu/BottomPanelController.h"
#include "menu/DragInGameObject.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/PanelState.h"
#include "menu/RightPanelController.h"
#include "menu/StatisticsController.h"
#include "menu/TopPanelController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
struct State {
    engine::Ref<InGameObjectsEditor> instance;
};
State state;
// Runs at static initialisation; after an engine reset the hook leaves no instance cached from
// before.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

using Getter = int (*)();
using Setter = void (*)(int);
// One row per control. The control is a pointer to member, so one static table serves whichever
// editor instance applies it with this->*. The Getter and Setter types also select the right
// overload, since a property's reader and writer share a name.
struct Slot {
    engine::Ref<engine::SceneObject> InGameObjectsEditor::*control;
    Getter x, y;
    Setter setX, setY;
    int defaultX, defaultY;
};
// In the order the layout is written.
const Slot slots[] = {
    {&InGameObjectsEditor::Joystick, &PropertiesManager::JoystickX, &PropertiesManager::JoystickY,
     &PropertiesManager::JoystickX, &PropertiesManager::JoystickY, UserSettings::JoystickXDefault, UserSettings::JoystickYDefault},
    {&InGameObjectsEditor::FireButton, &PropertiesManager::FireX, &PropertiesManager::FireY, &PropertiesManager::FireX,
     &PropertiesManager::FireY, UserSettings::FireXDefault, UserSettings::FireYDefault},
    {&InGameObjectsEditor::FireLightButton, &PropertiesManager::FireX02, &PropertiesManager::FireY02,
     &PropertiesManager::FireX02, &PropertiesManager::FireY02, UserSettings::FireX02Default, UserSettings::FireY02Default},
    {&InGameObjectsEditor::FireRocketsButton, &PropertiesManager::FireX03, &PropertiesManager::FireY03,
     &PropertiesManager::FireX03, &PropertiesManager::FireY03, UserSettings::FireX03Default, UserSettings::FireY03Default},
};

// Changes local x and y and keeps local z; a missing control is skipped.
void PlaceLocal(engine::SceneObject* control, float x, float y) {
    if (!control) return;
    engine::Vector3 at = control->GetTransform().LocalPosition();
    at.x = x;
    at.y = y;
    control->GetTransform().SetLocalPosition(at);
}

// Saved values are whole canvas units, cut toward zero.
int Whole(float value) {
    // Converting NaN, infinity or an out-of-range float to int is undefined, so non-finite values
    // become 0 first.
    if (!std::isfinite(value)) return 0;
    // 12.7 is saved as 12 and -12.7 as -12.
    return static_cast<int>(std::trunc(value));
}
} // namespace

InGameObjectsEditor* InGameObjectsEditor::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* editor = engine::FindObject(ObjectName);
    InGameObjectsEditor* found = editor ? editor->GetComponent<InGameObjectsEditor>() : nullptr;
    if (found) state.instance = found;
    return found;
}

// Stops each control from heading for its last pointer position. Without this, the next physics
// step would pull a control away from the place just loaded for it.
void InGameObjectsEditor::ResetTouches() {
    for (const Slot& slot : slots)
        if (engine::SceneObject* control = (this->*slot.control).Get())
            if (auto* drag = control->GetComponent<DragInGameObject>()) drag->first_touch = false;
}

// Sets the animator state and shows the screen object for PLAY alone; any other value hides it.
void InGameObjectsEditor::SetState(int value) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger(STATE_NAME, value);
    if (Screen) Screen->SetActive(value == PLAY);
}

// Deals with the menu's system message and current panel before the editor takes over. Show calls
// it outside a match only.
void InGameObjectsEditor::CloseMenuOverlays() {
    MenuManager* menu = MenuManager::Instance();
    if (!menu) return;
    if (menu->WindowSystemMEssageShown)
        if (WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage()) window->HideThis();
    if (PanelState* panel = menu->CurrentPanel) menu->PlayAnimation(panel->PanelName());
}

// Reloads the saved layout on every opening, so moves that were not confirmed last time are
// discarded.
void InGameObjectsEditor::Show() {
    ResetTouches();
    SetState(PLAY);
    if (!InGame) CloseMenuOverlays();
    ShowNow = true;
    // Only x and y come from the layout: each control keeps its depth.
    for (const Slot& slot : slots)
        if (engine::SceneObject* control = (this->*slot.control).Get()) {
            // PlaceLocal keeps local depth, but under a tilted parent a local x or y move can
            // still change world depth. The old world z is therefore noted here and put back
            // afterwards.
            const engine::Vector3 world = control->GetTransform().Position();
            PlaceLocal(control, static_cast<float>(slot.x()), static_cast<float>(slot.y()));
            engine::Vector3 at = control->GetTransform().Position();
            at.z = world.z;
            control->GetTransform().SetPosition(at);
        }
    if (SwitchEditor* editorSwitch = EditorSwitch.Get()) editorSwitch->Setup();
    PlaySideAnimation();
}

void InGameObjectsEditor::Hide() {
    ResetTouches();
    SetState(STOP);
    // In a match the editor returns to the options object; in the menu it gives the top panel its
    // collider back.
    if (InGame) {
        if (Options) Options->SetActive(true);
    } else if (TopPanelController* top = TopPanelController::Instance()) {
        top->ShowCollider();
    }
    // Must change before PlaySideAnimation, which reads it to choose between hiding and showing
    // the panels.
    ShowNow = false;
    PlaySideAnimation();
}

void InGameObjectsEditor::PlaySideAnimation() {
    if (InGame) return;
    PlayMenuSideAnimation(ShowNow);
}

// Hides the bottom, right and left panels while the editor is open and shows them again
// afterwards. It uses no editor members, taking the state as an argument.
void InGameObjectsEditor::PlayMenuSideAnimation(bool editorShown) {
    BottomPanelController* bottom = BottomPanelController::Instance();
    RightPanelController* right = RightPanelController::Instance();
    LeftPanelController* left = LeftPanelController::Instance();
    MenuPanelController* menuPanel = MenuPanelController::Instance();
    // While the menu panel is open, the right panel is left as it is in both directions.
    const bool menuPanelOpen = menuPanel && menuPanel->ShowNow;
    if (editorShown) {
        if (bottom) bottom->HidePanel();
        if (right && !menuPanelOpen) right->HidePanel();
        if (left) left->HidePanel();
        return;
    }
    // Open statistics keep the side panels hidden, even though the editor is closing.
    if (StatisticsController* statistics = StatisticsController::Instatce(); statistics && statistics->ShowNow()) return;
    if (bottom) bottom->ShowPanel();
    if (right && !menuPanelOpen) right->ShowPanel();
    if (left) left->ShowPanel();
}

// Saves the local positions, the same coordinates Show loads. A missing control is skipped and
// keeps its stored values.
void InGameObjectsEditor::OnClickConfirm() {
    for (const Slot& slot : slots)
        if (engine::SceneObject* control = (this->*slot.control).Get()) {
            const engine::Vector3 at = control->GetTransform().LocalPosition();
            slot.setX(Whole(at.x));
            slot.setY(Whole(at.y));
        }
    // Marks the layout as edited after the values are stored and before the switch is set up again
    // below.
    if (SwitchEditor* editorSwitch = EditorSwitch.Get()) editorSwitch->SetAsEdited();
    // In a match the HUD is set up again at once, after the new positions have been stored. In the
    // menu there is no HUD to refresh.
    if (InGame)
        if (GameGuiManager* gui = GameGuiManager::Instance())
            if (GameNguiController* panel = gui->gameNguiController.Get()) panel->SetupDigitalJoy();
    if (SwitchEditor* editorSwitch = EditorSwitch.Get()) editorSwitch->Setup();
    // Closing comes last; the positions are already saved when Hide resets the touches.
    Hide();
}

// Stores the defaults immediately, without waiting for OnClickConfirm, and leaves the editor open.
// Closing it afterwards does not bring the former layout back.
void InGameObjectsEditor::OnClickSetDefault() {
    for (const Slot& slot : slots) {
        slot.setX(slot.defaultX);
        slot.setY(slot.defaultY);
    }
    // A control dragged earlier still has first_touch set and would otherwise move from its
    // default place back to the last pointer position.
    ResetTouches();
    if (SwitchEditor* editorSwitch = EditorSwitch.Get()) editorSwitch->SetAsDefault();
    // Storing the values moves nothing on screen, so the controls are placed here as well.
    for (const Slot& slot : slots)
        PlaceLocal((this->*slot.control).Get(), static_cast<float>(slot.defaultX), static_cast<float>(slot.defaultY));
}

} // namespace zv
