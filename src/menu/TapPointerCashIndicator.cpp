/*
 * Switches between idle effects and a coin burst, with cash_show recording which of the two is on,
 * so a repeated show or hide changes nothing.
 */
#include "menu/TapPointerCashIndicator.h"

#include "engine/presentation/ParticleSystem.h"

namespace zv {

// Has an effect only if cash_show is already true here, because the hide returns early otherwise.
void TapPointerCashIndicator::Awake() { HideCashEmitterNow(); }

void TapPointerCashIndicator::ShowCashEmitter() {
    if (cash_show) return;
    if (engine::SceneObject* cash = CashEmitter.Get()) {
        cash->SetActive(true);
        if (auto* particles = cash->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    for (auto& other : OtherEmitters)
        if (engine::SceneObject* o = other.Get()) o->SetActive(false);
    cash_show = true;
}

void TapPointerCashIndicator::HideCashEmitterNow() {
    if (!cash_show) return;
    if (engine::SceneObject* cash = CashEmitter.Get()) {
        if (auto* particles = cash->GetComponent<engine::ParticleSystem>()) particles->Stop();
        cash->SetActive(false);
    }
    for (auto& other : OtherEmitters)
        if (engine::SceneObject* o = other.Get()) o->SetActive(true);
    cash_show = false;
}

// The delayed hide makes the same cash_show check, so a burst hidden during the wait is left
// alone.
void TapPointerCashIndicator::HideCashEmitter() { StartRoutine(HideAfter(HideDelay)); }

engine::Routine TapPointerCashIndicator::HideAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    HideCashEmitterNow();
}

} // namespace zv
