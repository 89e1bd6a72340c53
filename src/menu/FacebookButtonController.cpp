/*
 * Shows or hides the like button at once or after a delay, and opens the social page on a click.
 * Requests go through ShowButton and HideButton, which either act directly or start a routine that
 * waits first. The liked flag in PropertiesManager decides whether the button may be shown and
 * whether a click still counts.
 */
#include "menu/FacebookButtonController.h"

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "engine/presentation/Animator.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<FacebookButtonController> instance;
};
State state;
// Drops the cached instance on an engine reset, so the next Instance call searches the scene
// again.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

FacebookButtonController* FacebookButtonController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    FacebookButtonController* found = object ? object->GetComponent<FacebookButtonController>() : nullptr;
    if (!found) {
        HVDebug::LogError("Not Find FacebookButtonController");
        return nullptr;
    }
    state.instance = found;
    return found;
}

void FacebookButtonController::Start() { Setup(); }

void FacebookButtonController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

// Hides the button for a user who has liked the page; otherwise the scene's state is left as it
// is.
void FacebookButtonController::Setup() {
    if (PropertiesManager::IsFacebookLiked()) HideButton(0);
}

// The child is activated before the animator is switched to 1; HideNow works in the reverse order.
void FacebookButtonController::ShowNow() {
    engine::Transform& t = GetGameObject().GetTransform();
    if (t.ChildCount() > 0) t.GetChild(0)->GetGameObject().SetActive(true);
    if (engine::Animator* animator = anim.Get()) animator->SetInteger("State", 1);
}

void FacebookButtonController::HideNow() {
    if (engine::Animator* animator = anim.Get()) animator->SetInteger("State", 0);
    engine::Transform& t = GetGameObject().GetTransform();
    if (t.ChildCount() > 0) t.GetChild(0)->GetGameObject().SetActive(false);
}

// A delay of 0 takes effect before the call returns. Any other value leaves the button as it is
// until the routine resumes.
void FacebookButtonController::HideButton(float delay) {
    if (delay != 0)
        StartRoutine(PostHideButton(delay));
    else
        HideNow();
}

void FacebookButtonController::ShowButton(float delay) {
    // A liked page turns a show request into an immediate hide, whatever the delay.
    if (PropertiesManager::IsFacebookLiked()) {
        HideButton(0);
        return;
    }
    if (delay != 0)
        StartRoutine(PostShowButton(delay));
    else
        ShowNow();
}

void FacebookButtonController::OnClickLikeUs() {
    if (PropertiesManager::IsFacebookLiked()) return;
    engine::Application::OpenURL(engine::Settings::Get("social-page-url"));
    // Stored as soon as the page is opened, without waiting for any answer, so a second click
    // returns at the top and reports nothing more.
    PropertiesManager::IsFacebookLiked(true);
    if (BackEndManager* backend = BackEndManager::Instance()) backend->SendFacebook();
    HideButton(0);
}

engine::Routine FacebookButtonController::PostShowButton(float delay) {
    co_await engine::WaitSeconds(delay);
    ShowNow();
}

engine::Routine FacebookButtonController::PostHideButton(float delay) {
    co_await engine::WaitSeconds(delay);
    HideNow();
}

} // namespace zv
