/*
 * Shows a hint animation until a stored preference says it has been tapped. PlayAnimation either
 * hides the animated object or starts two routines in a row: the first waits and starts the
 * animation, the second waits out its length and hides the object again. The instance is cached in
 * Awake or on the first successful lookup.
 */
#include "menu/TapHereIndicator.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "menu/EraSelectorController.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TapHereIndicator> instance;
};
State state;
// The comma expression adds the hook during static initialisation; an engine reset then empties
// the cached instance.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

engine::SceneObject* AnimatedObject(const engine::Ref<engine::Animator>& anim) {
    engine::Animator* animator = anim.Get();
    return animator ? &animator->GetGameObject() : nullptr;
}
} // namespace

TapHereIndicator* TapHereIndicator::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(PANEL_NAME);
    TapHereIndicator* found = object ? object->GetComponent<TapHereIndicator>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void TapHereIndicator::Awake() { state.instance = this; }

void TapHereIndicator::OnDestroy() {
    // Another instance may have taken the slot in its own Awake, so only the registered one clears
    // it.
    if (state.instance.Get() == this) state.instance = {};
}

bool TapHereIndicator::getTaped() { return platform::Preferences::GetString(TapStateKey, "false") == "true"; }

void TapHereIndicator::SetAsTapped() { platform::Preferences::SetString(TapStateKey, "true"); }

void TapHereIndicator::PlayAnimation() {
    if (getTaped()) {
        if (engine::SceneObject* object = AnimatedObject(anim)) object->SetActive(false);
    } else {
        StartRoutine(PostSetAnimation());
    }
    if (EraSelectorController* era = EraSelectorController::Instance()) era->FirstShow = false;
}

engine::Routine TapHereIndicator::PostSetAnimation() {
    co_await engine::WaitSeconds(StartAnimationDelay);
    // With the default delay of 2 s the object shows from 2 s to about 9.067 s after
    // PlayAnimation.
    if (engine::SceneObject* object = AnimatedObject(anim)) object->SetActive(true);
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(StateName, PLAY);
    StartRoutine(PostStopAnimation());
}

engine::Routine TapHereIndicator::PostStopAnimation() {
    co_await engine::WaitSeconds(AnimationLenght);
    if (engine::SceneObject* object = AnimatedObject(anim)) object->SetActive(false);
}

} // namespace zv
