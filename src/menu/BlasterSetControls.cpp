/*
 * Lets the player assign a controller button to each of eight actions, one press at a time. Update
 * passes pressed buttons to SetBlasterControls, where the instruction text on screen doubles as
 * the current step. One table ties each action to its setting, default and label, and the code
 * here reads and writes the mapping through it. Bindings go to UserSettings as they are made, so
 * there is no draft to discard: Hide and OnClickConfirm fill gaps with defaults before they
 * upload.
 */
#include "menu/BlasterSetControls.h"

#include <cmath>

#include "backend/BackEndManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "match/GameManager.h"
#include "menu/InGameObjectsEditor.h"
#include "menu/MenuManager.h"
#include "menu/SwitchEditor.h"
#include "menu/TopPanelController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BlasterSetControls> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// get and set point to overloads of the same name; the member types pick which one is meant. value
// names the label to fill on the instance.
struct Binding {
    BlasterKeyEnum (*get)();
    void (*set)(BlasterKeyEnum);
    BlasterKeyEnum defaultKey;
    engine::Ref<engine::Text> BlasterSetControls::*value;
};
// The order must match the steps array in SetBlasterControls, which uses its step number as the
// index here: step 2, fire, writes row 2, counting from 0.
const Binding bindings[] = {
    {&UserSettings::PlayButton, &UserSettings::PlayButton, UserSettings::blasterPlayButtonDefault, &BlasterSetControls::playValue},
    {&UserSettings::MenuButton, &UserSettings::MenuButton, UserSettings::blasterMenuButtonDefault, &BlasterSetControls::menuValue},
    {&UserSettings::FireButton, &UserSettings::FireButton, UserSettings::blasterFireButtonDefault, &BlasterSetControls::fireValue},
    {&UserSettings::SniperButton, &UserSettings::SniperButton, UserSettings::blasterSniperButtonDefault,
     &BlasterSetControls::sniperValue},
    {&UserSettings::MoveForwardButton, &UserSettings::MoveForwardButton, UserSettings::blasterMoveForwardButtonDefault,
     &BlasterSetControls::moveForwardValue},
    {&UserSettings::MoveBackwardButton, &UserSettings::MoveBackwardButton, UserSettings::blasterMoveBackwardButtonDefault,
     &BlasterSetControls::moveBackwardValue},
    {&UserSettings::MoveLeftButton, &UserSettings::MoveLeftButton, UserSettings::blasterMoveLeftButtonDefault,
     &BlasterSetControls::moveLeftValue},
    {&UserSettings::MoveRightButton, &UserSettings::MoveRightButton, UserSettings::blasterMoveRightButtonDefault,
     &BlasterSetControls::moveRightValue},
};

// Several bindings change together: one preferences transaction.
template <class F>
void ChangeBindings(F change) {
    UserSettings::ChangeProfile([&] {
        for (const Binding& binding : bindings) change(binding);
    });
}

void UploadMapping() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->UploadSetupBlaster();
}
} // namespace

BlasterSetControls* BlasterSetControls::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* screen = engine::FindObject(ObjectName);
    BlasterSetControls* found = screen ? screen->GetComponent<BlasterSetControls>() : nullptr;
    if (found) state.instance = found;
    return found;
}

bool BlasterSetControls::InGame() { return GameManager::IsReady(); }

// The names follow the numeric order of BlasterKeyEnum, so 9 gives THUMB1, while 14 or a negative
// value gives NONE. A new key needs its entry at the matching place.
const char* BlasterSetControls::KeyName(BlasterKeyEnum key) {
    static constexpr const char* names[] = {"NONE", "A", "B", "C", "D", "E", "F", "X", "Y",
                                            "THUMB1", "THUMB2", "FIRE", "BACKWARD", "FORWARD"};
    const int i = static_cast<int>(key);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "NONE";
}

void BlasterSetControls::Awake() {
    vertical_drag_distance = static_cast<float>(engine::Screen::Height()) * 0.05f;
    horizontal_drag_distance = static_cast<float>(engine::Screen::Width()) * 0.05f;
    instruction_ = setAnyKeyToSetup;
}

std::string BlasterSetControls::Instruction() const { return instruction_; }

// The text is kept apart from the label because SetBlasterControls compares it to find the step;
// this works even when no label is set.
void BlasterSetControls::Instruction(const std::string& text) {
    instruction_ = text;
    if (textInstruction) textInstruction->SetText(text);
}

void BlasterSetControls::SetState(int value) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger(STATE_NAME, value);
    if (Screen) Screen->SetActive(value == PLAY);
}

void BlasterSetControls::Show() {
    Instruction(setAnyKeyToSetup);
    isSetupComplete = false;
    pomKey = lastPomKey = BlasterKeyEnum::NONE;
    ViewSettingValue();
    SetState(PLAY);
    InGameObjectsEditor::CloseMenuOverlays();
    // PlaySideAnimation reads ShowNow, so the flag is changed first, here and in Hide.
    ShowNow = true;
    if (InGame())
        if (SwitchEditor* editorSwitch = EditorSwitch.Get()) editorSwitch->Setup();
    PlaySideAnimation();
}

void BlasterSetControls::Hide() {
    if (!ShowNow) return;
    // Gaps exist when a setup was begun but not finished. The former mapping was cleared at the
    // first press, so the open actions get defaults, not their old buttons.
    if (IsAnyUnbound()) {
        ControlIfSetAll();
        ViewSettingValue();
        UploadMapping();
    }
    SetState(STOP);
    if (InGame()) {
        if (Options) Options->SetActive(true);
    } else if (TopPanelController* top = TopPanelController::Instance()) {
        top->ShowCollider();
    }
    ShowNow = false;
    PlaySideAnimation();
}

void BlasterSetControls::OnClickConfirm() {
    // Filling the gaps first makes the upload carry a complete mapping and leaves Hide nothing to
    // fill or upload again, as long as no default is NONE.
    ControlIfSetAll();
    UploadMapping();
    Hide();
}

void BlasterSetControls::OnClickSetDefault() {
    ChangeBindings([](const Binding& binding) { binding.set(binding.defaultKey); });
    ViewSettingValue();
    // Resetting the text and both latches restarts the sequence, so the next press begins a new
    // setup.
    Instruction(setAnyKeyToSetup);
    isSetupComplete = false;
    pomKey = lastPomKey = BlasterKeyEnum::NONE;
    UploadMapping();
}

bool BlasterSetControls::IsKeyUsed(BlasterKeyEnum keyEnum) const {
    // NONE would match each unbound action, so it is never reported as used.
    if (keyEnum == BlasterKeyEnum::NONE) return false;
    for (const Binding& binding : bindings)
        if (binding.get() == keyEnum) return true;
    return false;
}

bool BlasterSetControls::IsAnyUnbound() {
    for (const Binding& binding : bindings)
        if (binding.get() == BlasterKeyEnum::NONE) return true;
    return false;
}

void BlasterSetControls::ResetAllControls() {
    ChangeBindings([](const Binding& binding) { binding.set(BlasterKeyEnum::NONE); });
}

void BlasterSetControls::ControlIfSetAll() {
    ChangeBindings([](const Binding& binding) {
        if (binding.get() == BlasterKeyEnum::NONE) binding.set(binding.defaultKey);
    });
}

void BlasterSetControls::ViewSettingValue() {
    for (const Binding& binding : bindings)
        if (engine::Text* text = (this->*binding.value).Get()) text->SetText(KeyName(binding.get()));
}

void BlasterSetControls::PlaySideAnimation() {
    if (InGame()) return;
    InGameObjectsEditor::PlayMenuSideAnimation(ShowNow);
}

void BlasterSetControls::SetBlasterControls(BlasterKeyEnum keyEnum) {
    // pomKey holds the button that started the setup. While it is down nothing is bound, so that
    // press cannot also become the play button; the call that finds it released just clears it and
    // binds nothing.
    if (pomKey != BlasterKeyEnum::NONE) {
        if (!UserSettings::GetBlasterKey(pomKey)) pomKey = BlasterKeyEnum::NONE;
        return;
    }
    if (lastPomKey != BlasterKeyEnum::NONE) {
        if (!UserSettings::GetBlasterKey(lastPomKey)) lastPomKey = BlasterKeyEnum::NONE;
        return;
    }
    if (Instruction() == setAnyKeyToSetup) {
        pomKey = keyEnum;
        ResetAllControls();
        ViewSettingValue();
        Instruction(setPlayText);
        return;
    }
    // Each step binds only a button no other action holds, so one press fills one step.
    const std::string* steps[] = {&setPlayText,   &setMenuText,         &setFireText,       &setSniperText,
                                  &setMoveForwardText, &setMoveBackwardText, &setMoveLeftText, &setMoveRightText};
    for (size_t i = 0; i < std::size(steps); ++i) {
        // The step is found by its text, so the instruction strings must all differ; with two
        // alike, the earlier step would match.
        if (Instruction() != *steps[i]) continue;
        if (IsKeyUsed(keyEnum)) return;
        bindings[i].set(keyEnum);
        ViewSettingValue();
        if (i + 1 < std::size(steps)) {
            Instruction(*steps[i + 1]);
        } else {
            Instruction(setAnyKeyToSetup);
            // This button may still be down on the next frame, when the text again asks for any
            // button. Without the latch it would start a new setup and clear the mapping just
            // made.
            lastPomKey = keyEnum;
        }
        return;
    }
}

void BlasterSetControls::Swipe() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Moved) {
            touchPositions.push_back(touch.position);
        } else if (touch.phase == engine::TouchPhase::Ended) {
            if (touchPositions.empty()) return;
            touch_down = touchPositions.front();
            touch_up = touchPositions.back();
            const float dy = std::fabs(touch_up.y - touch_down.y);
            const float dx = std::fabs(touch_up.x - touch_down.x);
            // Closes on a drag toward smaller y that is longer than 5% of the screen height and no
            // shorter than its sideways part. On a height of 1000, going from y 400 to 320 with 30
            // sideways passes, since 80 > 50 and 30 <= 80.
            if (dy > vertical_drag_distance && touch_up.y < touch_down.y && dx <= dy) Hide();
            touchPositions.clear();
        }
    }
}

void BlasterSetControls::Update() {
    if (!ShowNow) return;
    Swipe();
    // Swipe may have closed the screen; without this second check a button held now would still
    // change the bindings.
    if (!ShowNow) return;
    // THUMB1 lets the later buttons of the same frame through.
    static constexpr BlasterKeyEnum order[] = {BlasterKeyEnum::A,      BlasterKeyEnum::B,      BlasterKeyEnum::C,
                                               BlasterKeyEnum::D,      BlasterKeyEnum::E,      BlasterKeyEnum::F,
                                               BlasterKeyEnum::X,      BlasterKeyEnum::Y,      BlasterKeyEnum::FIRE,
                                               BlasterKeyEnum::THUMB1, BlasterKeyEnum::THUMB2, BlasterKeyEnum::BACKWARD,
                                               BlasterKeyEnum::FORWARD};
    // With A and X both down, A comes first and ends the frame, so X is not seen until A is up.
    for (BlasterKeyEnum key : order) {
        if (!UserSettings::GetBlasterKey(key)) continue;
        SetBlasterControls(key);
        if (key != BlasterKeyEnum::THUMB1) return;
    }
}

} // namespace zv
