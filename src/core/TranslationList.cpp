#include "core/TranslationList.h"

#include "core/GroundHooks.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TranslationList> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

const std::string* Entry(const std::vector<std::string>& table, int id) {
    if (id < 0 || id >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<size_t>(id)];
}
} // namespace

TranslationList* TranslationList::Instance() {
    if (!state.instance)
        engine::Log::Warning(
            "TranslationList.instance is null! Either bad TranslationList.Instance call or TranslationList is not in the scene.");
    return state.instance.Get();
}

void TranslationList::Awake() { state.instance = this; }

void TranslationList::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

std::string TranslationList::GetStringByID(int id) const {
    const bool russian = GroundHooks::Get().russianTranslation();
    if (const std::string* text = Entry(russian ? RU : EN, id)) return *text;
    engine::Log::Warning("TranslationList: no text " + std::to_string(id) + " for " + (russian ? "RU" : "EN"));
    if (const std::string* text = Entry(EN, id)) return *text;
    return "";
}

} // namespace zv
