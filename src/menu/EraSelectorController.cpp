/*
 * Shows the era choice, or applies the default era when the choice is off, and hands control back
 * to the menu. Setup finds the animator and the back button, ShowEraPanel runs it if the animator
 * is still missing, and HidePanel reveals the button Setup found. The instance and the ready flag
 * live in file-level state that an engine reset clears.
 */
#include "menu/EraSelectorController.h"

#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "menu/MenuManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<EraSelectorController> instance;
    bool isReady = false;
};
State state;
// The comma expression exists to register the hook during static initialisation. Without the hook,
// isReady would stay true across an engine reset.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

EraSelectorController* EraSelectorController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* canvas = engine::FindObject(PANEL_NAME);
    EraSelectorController* found = canvas ? canvas->GetComponent<EraSelectorController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

bool EraSelectorController::IsReady() { return state.isReady; }

void EraSelectorController::Awake() { state.instance = this; }

void EraSelectorController::OnDestroy() {
    // Another component may have become the cached instance, so only the current holder clears it.
    if (state.instance.Get() == this) state.instance = {};
}

void EraSelectorController::Setup() {
    if (engine::SceneObject* canvas = engine::FindObject(PANEL_NAME)) eraAnimator = canvas->GetComponent<engine::Animator>();
    // The back button waits hidden in the scene, so the lookup takes inactive objects too.
    btnBackEra = nullptr;
    // Passing true includes inactive objects. The first name match wins.
    for (engine::SceneObject* obj : engine::Engine::Current().Objects(true))
        if (obj->Name() == BTN_NAME) {
            btnBackEra = obj;
            break;
        }
    if (engine::SceneObject* button = btnBackEra.Get()) button->SetActive(false);
    btn_visible = false;
    // Set even when the animator or the button was not found, so users of either still have to
    // check for null.
    state.isReady = true;
}

void EraSelectorController::HideStartUpBgd() {
    HVDebug::Log("Hide StartUp picture");
    if (engine::SceneObject* picture = BackgroundPicStartingUp.Get()) picture->SetActive(false);
}

void EraSelectorController::ShowEraPanel() {
    // This path picks the era without touching the animator or calling Setup.
    if (!AppConstant::UserEraSelector) {
        AppManager::era(AppConstant::DefaultEra);
        if (MenuManager* menu = MenuManager::Instance()) menu->HideSelectedEraPanel();
        HidePanel();
        return;
    }
    is_show = true;
    // The object is activated before its animation is played.
    GetGameObject().SetActive(true);
    if (!eraAnimator) Setup();
    if (engine::Animator* animator = eraAnimator.Get()) animator->Play("SelectedEraAnim");
}

void EraSelectorController::HidePanel() {
    // The start-up picture must not outlive the panel, or it would go on covering the menu.
    if (engine::SceneObject* picture = BackgroundPicStartingUp.Get(); picture && picture->ActiveSelf()) HideStartUpBgd();
    is_show = false;
    if (engine::Animator* animator = eraAnimator.Get()) animator->Play("New State");
    GetGameObject().SetActive(false);
    // Does nothing if Setup has not found a button yet; btn_visible then stays false, so a later
    // call can still show it.
    ShowBackButton();
}

void EraSelectorController::ShowBackButton() {
    if (btn_visible) return;
    engine::SceneObject* button = btnBackEra.Get();
    if (!button) return;
    button->SetActive(true);
    btn_visible = true;
}

// The era is set before the menu is told to close the panel, so the menu already sees the new
// choice.
void EraSelectorController::OnClickWW2() {
    AppManager::era(EnumEra::ww2);
    if (MenuManager* menu = MenuManager::Instance()) menu->HideSelectedEraPanel();
}

void EraSelectorController::OnClickModern() {
    AppManager::era(EnumEra::modernEra);
    if (MenuManager* menu = MenuManager::Instance()) menu->HideSelectedEraPanel();
}

} // namespace zv
