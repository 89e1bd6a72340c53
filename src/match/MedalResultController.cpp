/*
 * Collects the medals a match earned and plays them one after another on the results screen.
 * AddMedal picks the scene object for a type, Setup spreads the collected ones in a row and
 * rewinds Iterator, and ShowMedals either starts a step or hands control to the rank panel. Each
 * step waits, shows one medal and calls ShowMedals again, so the chain drives itself. Setup
 * belongs after the last award, since it places just what the list then holds.
 */
#include "match/MedalResultController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/presentation/Audio.h"
#include "menu/PanelUserRankinguUI.h"

namespace zv {

namespace {
struct State {
    engine::Ref<MedalResultController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

constexpr float EmitterDelay = 0.2f;
} // namespace

// ---- one medal

void MedalResultItem::ShowMedal() {
    engine::Log::Info(std::string("Medal: ") + ToString(_MedalType));
    GetGameObject().SetActive(true);
    StartRoutine(PlayEmitterAfter(EmitterDelay));
    PlayAudio();
}

engine::Routine MedalResultItem::PlayEmitterAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    engine::Log::Info(std::string("Emitter play: ") + ToString(_MedalType));
    if (engine::ParticleSystem* emitter = Emitter.Get()) emitter->Play();
}

void MedalResultItem::PlayAudio() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

// ---- the show

MedalResultController* MedalResultController::Instance() {
    // A failed search is not remembered, so the next call looks for the object again.
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    MedalResultController* found = object ? object->GetComponent<MedalResultController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void MedalResultController::AddMedal(MedalType medalType) {
    if (!Medals) Medals.emplace();
    for (auto& candidate : AllMedals) {
        engine::SceneObject* medal = candidate.Get();
        MedalResultItem* item = medal ? medal->GetComponent<MedalResultItem>() : nullptr;
        // The first object of the type wins; a type without an object in AllMedals adds nothing.
        if (item && item->_MedalType == medalType) {
            Medals->emplace_back(medal);
            return;
        }
    }
}

void MedalResultController::Setup() {
    Iterator = 0;
    const int n = static_cast<int>(MedalCount());
    if (n < 1) return;
    // With Offset 250, three medals start at -250 and stand at -250, 0 and 250. Four start at -500
    // and need the half step below, giving -375, -125, 125 and 375.
    float x = Offset * static_cast<float>(-(n / 2));
    if (n % 2 == 0) x += Offset / 2.0f;
    for (auto& entry : *Medals) {
        if (engine::SceneObject* medal = entry.Get()) medal->GetTransform().SetLocalPosition(engine::Vector3(x, 0, 0));
        x += Offset;
    }
}

void MedalResultController::ShowMedals() {
    PanelUserRankinguUI* panel = panelUserRanking.Get();
    const int n = static_cast<int>(MedalCount());
    if (n == 0) {
        if (panel) panel->GotToResult(ResultDelayWithoutMedal);
    } else if (Iterator <= n - 1) {
        ShowOne();
    } else if (panel) {
        panel->GotToResult(ResultDelayWithMedal);
    }
}

void MedalResultController::ShowOne() { StartRoutine(ShowStep()); }

engine::Routine MedalResultController::ShowStep() {
    co_await engine::WaitSeconds(MedalShowDelay);
    if (Iterator >= 0 && Iterator < static_cast<int>(MedalCount())) {
        engine::SceneObject* medal = (*Medals)[static_cast<std::size_t>(Iterator)].Get();
        if (MedalResultItem* item = medal ? medal->GetComponent<MedalResultItem>() : nullptr) item->ShowMedal();
    }
    // Advances even when the medal's object is gone, otherwise the show would wait on the same
    // entry forever.
    ++Iterator;
    ShowMedals();
}

} // namespace zv
