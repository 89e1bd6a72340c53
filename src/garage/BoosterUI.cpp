/*
 * Switches a panel entry's highlight and lock overlay on and off; a missing highlight animator is
 * skipped.
 */
#include "garage/BoosterUI.h"

#include "core/ObjectFactory.h"

namespace zv {

void BoosterUI::PlayEmitter() {
    engine::Animator* emitter = BoosterEmitter.Get();
    if (!emitter) return;
    emitter->GetGameObject().SetActive(true);
    emitter->SetInteger(STATE_NAME, SHOW);
}

void BoosterUI::HideEmitter() {
    engine::Animator* emitter = BoosterEmitter.Get();
    if (!emitter) return;
    // The state is set while the object is still active, the reverse order of PlayEmitter.
    emitter->SetInteger(STATE_NAME, HIDE);
    emitter->GetGameObject().SetActive(false);
}

void BoosterUI::Lock(const engine::SceneObject& lockTemplate) {
    // The overlay is created once; UnLock only hides it, so later locks reuse it.
    if (!locked) locked = ObjectFactory::Instance().CreateGameObjectUnderParent(GetTransform(), lockTemplate);
    if (engine::SceneObject* overlay = locked.Get()) overlay->SetActive(true);
}

void BoosterUI::UnLock() {
    if (engine::SceneObject* overlay = locked.Get()) overlay->SetActive(false);
}

} // namespace zv
