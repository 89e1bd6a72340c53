#include "community/BrigadeStatistics.h"

#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/presentation/Animator.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BrigadeStatistics> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void BrigadeStats::SetStatistics(const std::string& statistics) {
    static const std::string separator = "*#%#*";
    constexpr std::size_t kFields = 7;
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (fields.size() < kFields) {
        std::size_t at = statistics.find(separator, start);
        fields.push_back(statistics.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    if (fields.size() < kFields) {
        HVDebug::LogWarning("Clan statistics without their seven fields: " + statistics);
        return;
    }
    Shown = std::move(fields);
}

BrigadeStatistics* BrigadeStatistics::Instatce() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    BrigadeStatistics* found = object ? object->GetComponent<BrigadeStatistics>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void BrigadeStatistics::SetShown(bool shown) {
    ShowNow = shown;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", shown ? 1 : 0);
}

void BrigadeStatistics::PlayAnimation() { SetShown(!ShowNow); }

void BrigadeStatistics::HidePanel() { SetShown(false); }
} // namespace zv
