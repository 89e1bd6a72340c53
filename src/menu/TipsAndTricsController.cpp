/*
 * Waits VisibilityDelay, then switches all tip cards off and shows one drawn at random. The drawn
 * index is kept in Iterator, which is how a later HideTipsAndTrics finds the same card.
 */
#include "menu/TipsAndTricsController.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "menu/TipsAndTricsVisibilityCtrl.h"

namespace zv {

namespace {
// An index out of range, an empty reference or an object without the component all give null, so
// callers need just one check.
TipsAndTricsVisibilityCtrl* TipAt(const std::vector<engine::Ref<engine::SceneObject>>& tips, int index) {
    if (index < 0 || index >= static_cast<int>(tips.size())) return nullptr;
    engine::SceneObject* tip = tips[static_cast<std::size_t>(index)].Get();
    return tip ? tip->GetComponent<TipsAndTricsVisibilityCtrl>() : nullptr;
}
} // namespace

void TipsAndTricsController::Start() { StartRoutine(PostVisibleTipsAndTrics()); }

engine::Routine TipsAndTricsController::PostVisibleTipsAndTrics() {
    co_await engine::WaitSeconds(VisibilityDelay);
    if (TipsAndTrics.empty()) {
        engine::Log::Warning("TipsAndTricsController: no tips to show");
        co_return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(TipsAndTrics.size()));
    // Clears cards the scene left active, so that the drawn one stands alone.
    DeactivateAll();
    if (TipsAndTricsVisibilityCtrl* tip = TipAt(TipsAndTrics, index)) tip->ShowTipsAndTrics();
    Iterator = index;
}

void TipsAndTricsController::DeactivateAll() {
    for (auto& tip : TipsAndTrics)
        if (engine::SceneObject* obj = tip.Get()) obj->SetActive(false);
}

void TipsAndTricsController::HideTipsAndTrics() {
    if (TipsAndTricsVisibilityCtrl* tip = TipAt(TipsAndTrics, Iterator)) tip->HideTipsAndTrics();
}

} // namespace zv
