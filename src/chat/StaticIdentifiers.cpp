#include "chat/StaticIdentifiers.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<StaticIdentifiers> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

StaticIdentifiers* StaticIdentifiers::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    StaticIdentifiers* found = object ? object->GetComponent<StaticIdentifiers>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void StaticIdentifiers::Awake() { state.instance = this; }

void StaticIdentifiers::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

bool StaticIdentifiers::StringContains(const std::string& all_string, const std::string& find_string,
                                       const std::string& separator) {
    if (all_string.empty() || find_string.empty() || separator.empty()) return false;
    const std::string sought = StringUtils::Trim(find_string);
    for (const std::string& entry : StringUtils::Split(all_string, separator))
        if (entry == sought) return true;
    return false;
}

std::vector<std::string> StaticIdentifiers::LoadList(const std::string& path, const std::string& separator) {
    std::vector<std::string> list;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        HVDebug::LogWarning("Word list not readable, nothing to filter: " + path);
        return list;
    }
    std::ostringstream text;
    text << file.rdbuf();
    for (const std::string& piece : StringUtils::Split(text.str(), separator)) {
        std::string entry = StringUtils::Trim(piece);
        if (entry.empty() || std::find(list.begin(), list.end(), entry) != list.end()) continue;
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<std::string> StaticIdentifiers::GetWulgarWordList() {
    return LoadList(VulgarWordListPath, VulgarWordSeparator);
}

std::vector<std::string> StaticIdentifiers::GetWulgarWordSentences() {
    return LoadList(VulgarSentenceListPath, VulgarSentenceSeparator);
}

} // namespace zv
