/*
 * Shows one highlight emitter of the panel at a time. Both the delayed first play and the choice
 * by name run StopAll before Play, so two emitters never run together.
 */
#include "garage/BoosterEmitterController.h"

#include "engine/presentation/Animator.h"

namespace zv {

void BoosterEmitterController::LoadPanel() { StartRoutine(StartFirstAnim()); }

engine::Routine BoosterEmitterController::StartFirstAnim() {
    co_await engine::WaitSeconds(TIME_TO_START_FIRST_ANIM);
    StopAll();
    if (engine::SceneObject* first = Emitter1.Get()) Play(*first);
}

// A name that matches no emitter leaves all three stopped and current_emitter_name as it was.
void BoosterEmitterController::SetEmitter(const std::string& name) {
    StopAll();
    for (auto* emitter : {&Emitter1, &Emitter2, &Emitter3})
        if (engine::SceneObject* e = emitter->Get(); e && e->Name() == name) {
            current_emitter_name = name;
            Play(*e);
            return;
        }
}

void BoosterEmitterController::StopAll() {
    for (auto* emitter : {&Emitter1, &Emitter2, &Emitter3}) {
        engine::SceneObject* e = emitter->Get();
        if (!e) continue;
        if (auto* animator = e->GetComponent<engine::Animator>()) animator->SetInteger(STATE_NAME, STOP);
        e->SetActive(false);
    }
}

// The object is switched on before its state is set, and StopAll goes the other way round, so the
// animator is always written while its object is active.
void BoosterEmitterController::Play(engine::SceneObject& emitter) {
    emitter.SetActive(true);
    if (auto* animator = emitter.GetComponent<engine::Animator>()) animator->SetInteger(STATE_NAME, PLAY);
}

} // namespace zv
