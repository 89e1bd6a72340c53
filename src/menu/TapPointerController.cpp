/*
 * Chooses which hint to show, creates and removes its hand, and records finished hints as cleared
 * bits in one profile integer. ShowTapPointer searches the chains for the first bit still set and
 * activates that control. A tap then comes back from the chain through SaveTapPointer, AddPrice
 * and DestroyPointer, before the chain asks for a hand on its next control. pointer_Type links the
 * two halves: it must keep naming the active chain, because SaveTapPointer works out the bit from
 * it.
 */
#include "menu/TapPointerController.h"

#include <algorithm>

#include "backend/BackEndManager.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/ParticleSystem.h"
#include "menu/MenuManager.h"
#include "menu/TapPointer.h"
#include "menu/TapPointerCashIndicator.h"
#include "menu/TapPointerIndicator.h"
#include "menu/TopPanelController.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TapPointerController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// The profile value holds one bit per hint; a hint numbered outside it has no bit to show or clear.
constexpr int kHintBits = 31;
// Callers test the bit before shifting, so 1u << b gets 0 to 30 and the sign bit of the profile's
// int is left alone.
bool InRange(long long bit) { return bit >= 0 && bit < kHintBits; }

// Keeps empty parts, so "3;;2" gives three entries and each count stays at the position of its
// scene level. An empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}
} // namespace

TapPointerController* TapPointerController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    TapPointerController* found = object ? object->GetComponent<TapPointerController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void TapPointerController::Awake() { state.instance = this; }

void TapPointerController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

int TapPointerController::SceneOffset() const {
    const std::vector<std::string> counts = Split(PropertiesManager::TapPointersInScene(), ';');
    long long offset = 0;
    // Zero or less for the first level, so the loop adds nothing. With counts "5;3;4" and
    // SceneLevel 3, the first two entries count and the offset is 8.
    const int below = std::min(SceneLevel - 1, static_cast<int>(counts.size()));
    // A malformed entry counts 0; the conversion writes its own log line.
    for (int i = 0; i < below; ++i) offset += ConvertUtils::StringToInt(StringUtils::Trim(counts[static_cast<std::size_t>(i)]));
    // Summing in long long and clamping keeps the result within int. A sum of 40 becomes 31, which
    // puts every hint of this level outside the bit range, so they count as done.
    return static_cast<int>(std::clamp<long long>(offset, -kHintBits, kHintBits));
}

bool TapPointerController::CheckPointerPositions(int g) {
    const long long b = static_cast<long long>(g) + SceneOffset();
    if (!InRange(b)) return true;
    const int helpHand = PropertiesManager::HelpHand();
    // A set bit means the hint is still to be shown. With a value of 6 and offset 0, hint 0 is
    // done and hint 1 is open.
    if ((static_cast<unsigned>(helpHand) & (1u << b)) == 0) return true;
    HVDebug::Log("SHOW TAP POINTER \u010D." + std::to_string(b) + " HEHA: " + std::to_string(helpHand));
    return false;
}

void TapPointerController::DestroyAll() {
    for (auto& pointer : Pointers)
        if (TapPointer* p = pointer.Get()) p->is_active = false;
    // The chains are only marked inactive; their Iterator stays until the next Activate sets it.
    if (engine::SceneObject* hand = PointerInstance.Get()) engine::Destroy(hand);
    if (TapPointerCashIndicator* cash = cash_indicator_script.Get()) engine::Destroy(&cash->GetGameObject());
    if (engine::SceneObject* copy = CashPointer.Get()) engine::Destroy(copy);
    PointerInstance = {};
    cash_indicator_script = {};
    CashPointer = {};
}

void TapPointerController::ShowTapPointer() {
    // Runs before the random draw, so an earlier hand disappears even when no new one is shown.
    DestroyAll();
    VisibleProbabilityInPercent = std::clamp(VisibleProbabilityInPercent, 0, 100);
    if (Pointers.empty()) return;
    const int r = engine::Random::Range(0, 100);
    if (r > VisibleProbabilityInPercent) return;
    pointer_Type = 0;
    // Numbers the hints across all chains: after a first chain of 2 controls, the second one
    // starts at g = 2. An empty chain reference counts as 0 controls, as it does in
    // SaveTapPointer, so both arrive at the same bit.
    int g = 0;
    for (auto& pointer : Pointers) {
        TapPointer* chain = pointer.Get();
        const int count = chain ? chain->Count() : 0;
        for (int i = 0; i < count; ++i, ++g) {
            if (!CheckPointerPositions(g)) {
                chain->Activate(i);
                return;
            }
        }
        ++pointer_Type;
    }
}

void TapPointerController::CheckBackPointer() {
    // After a search that found no open hint, pointer_Type equals the number of chains and names
    // none.
    if (pointer_Type < 0 || pointer_Type >= static_cast<int>(Pointers.size())) return;
    if (TapPointer* chain = Pointers[static_cast<std::size_t>(pointer_Type)].Get()) chain->CheckBackTapPointer();
}

void TapPointerController::AddPrice() {
    // With the default Price, a balance of 1000 becomes 1250.
    PropertiesManager::Coins(PropertiesManager::Coins() + Price);
    if (TopPanelController* top = TopPanelController::Instance()) top->RefreshTopMenu();
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioCashRegen();
}

bool TapPointerController::SaveTapPointer(int iterator) {
    // The bit is the scene offset plus the lengths of the earlier chains plus the index in this
    // one. With offset 8, a first chain of 4, pointer_Type 1 and index 2 it is 14.
    long long b = SceneOffset();
    for (int i = 0; i < pointer_Type && i < static_cast<int>(Pointers.size()); ++i)
        if (TapPointer* chain = Pointers[static_cast<std::size_t>(i)].Get()) b += chain->Count();
    int inChain = iterator;
    if (pointer_Type >= 0 && pointer_Type < static_cast<int>(Pointers.size()))
        if (TapPointer* chain = Pointers[static_cast<std::size_t>(pointer_Type)].Get())
            inChain = std::min(iterator, chain->Count());
    b += inChain;
    const int helpHand = PropertiesManager::HelpHand();
    HVDebug::Log("SAVE TAP POINTER \u010D." + std::to_string(b) + "---------------- HELPHAND: " + std::to_string(helpHand));
    if (!InRange(b)) {
        HVDebug::LogWarning("Tap pointer bit outside the help value: " + std::to_string(b));
        return false;
    }
    const unsigned mask = 1u << b;
    // Read before the bit is cleared, since the caller pays on this result. A second save of the
    // same hint returns false.
    const bool wasSet = (static_cast<unsigned>(helpHand) & mask) != 0;
    PropertiesManager::HelpHand(static_cast<int>(static_cast<unsigned>(helpHand) & ~mask));
    if (BackEndManager* backend = BackEndManager::Instance()) backend->SaveTapPointer();
    return wasSet;
}

void TapPointerController::CreatePointer(TapPointerIndicator& position) {
    engine::SceneObject* prefab = TapPointerPrefab.Get();
    if (!prefab) return;
    // The hand becomes a child of the control, so the zero local position below places it on that
    // control.
    engine::SceneObject* hand = engine::Instantiate(*prefab, &position.GetGameObject().GetTransform());
    if (!hand) return;
    hand->GetTransform().SetLocalPosition(engine::Vector3::zero());
    hand->GetTransform().SetLocalScale(engine::Vector3::one());
    hand->SetActive(true);
    PointerInstance = hand;
    cash_indicator_script = hand->GetComponent<TapPointerCashIndicator>();
    // A new hand counts as showing its effects, so the first HideEmitter call is not skipped.
    EmitterShown = true;
}

void TapPointerController::DestroyPointer(bool paid) {
    TapPointerCashIndicator* cash = cash_indicator_script.Get();
    engine::SceneObject* hand = PointerInstance.Get();
    if (!cash || !hand) return;
    // Only one burst copy is kept at a time.
    if (engine::SceneObject* previous = CashPointer.Get()) engine::Destroy(previous);
    // Taken now because the hand that carries this component is destroyed before the routine
    // starts.
    const float hideDelay = cash->HideDelay;
    engine::Transform* parent = hand->GetTransform().Parent();
    engine::SceneObject* copy = engine::Instantiate(*hand, parent);
    CashPointer = copy;
    if (copy) {
        copy->GetTransform().SetLocalPosition(engine::Vector3::zero());
        copy->GetTransform().SetLocalScale(engine::Vector3::one());
        if (engine::SceneObject* target = CashPointerParent.Get()) copy->GetTransform().SetParent(&target->GetTransform(), true);
    }
    engine::Destroy(hand);
    // Cleared so that the chain's next Activate starts without a current hand.
    PointerInstance = {};
    cash_indicator_script = {};
    if (copy)
        if (auto* copyCash = copy->GetComponent<TapPointerCashIndicator>()) copyCash->ShowCashEmitter();
    EmitterShown = false;
    if (!copy) return;
    // A paid tap leaves the copy with its coin burst on screen for hideDelay seconds; an unpaid
    // one removes it straight away.
    if (paid)
        StartRoutine(PostDestroyPointer(copy, hideDelay));
    else
        engine::Destroy(copy);
}

// Holds a Ref rather than a pointer, because DestroyAll or the next DestroyPointer may destroy the
// copy during the wait.
engine::Routine TapPointerController::PostDestroyPointer(engine::Ref<engine::SceneObject> copy, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (engine::SceneObject* c = copy.Get()) engine::Destroy(c);
}

void TapPointerController::ShowEmitter() {
    engine::SceneObject* hand = PointerInstance.Get();
    if (!hand || EmitterShown) return;
    SetEmitterActiveOnChild(*hand, true);
    EmitterShown = true;
}

void TapPointerController::HideEmitter() {
    engine::SceneObject* hand = PointerInstance.Get();
    if (!hand || !EmitterShown) return;
    SetEmitterActiveOnChild(*hand, false);
    EmitterShown = false;
}

void TapPointerController::SetEmitterActiveOnChild(engine::SceneObject& object, bool on) {
    // The coin burst is recognised by its trimmed object name and left out, so that showing the
    // idle effects does not start it. Without a burst object the name stays empty and no child is
    // skipped.
    std::string cashName;
    if (TapPointerCashIndicator* cash = cash_indicator_script.Get())
        if (engine::SceneObject* emitter = cash->CashEmitter.Get()) cashName = StringUtils::Trim(emitter->Name());
    engine::Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::SceneObject& child = t.GetChild(i)->GetGameObject();
        // Goes down before the name check, so particle systems below the burst object are still
        // switched.
        if (child.GetTransform().ChildCount() > 0) SetEmitterActiveOnChild(child, on);
        if (!cashName.empty() && StringUtils::Trim(child.Name()) == cashName) continue;
        if (auto* particles = child.GetComponent<engine::ParticleSystem>()) {
            if (on)
                particles->Play(false);
            else
                particles->Stop(false);
        }
    }
}

} // namespace zv
