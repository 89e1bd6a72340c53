/*
 * Finds the identifiers component, tests texts against the separators and reads word lists from
 * disk. LoadList takes in a whole file and passes its text to ReadList, while the two Wulgar
 * getters supply the path and the separator. The text and list functions are static and keep no
 * state, so they work without an instance. The one shared value is the cached reference, set by
 * Awake or by a successful lookup and emptied by the reset hook.
 */
#include "chat/StaticIdentifiers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Settings.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<StaticIdentifiers> instance;
};
State state;
// The comma operator drops the call's result and yields true, so the hook is registered as a side
// effect of initializing this constant.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

StaticIdentifiers* StaticIdentifiers::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    StaticIdentifiers* found = object ? object->GetComponent<StaticIdentifiers>() : nullptr;
    // A failed lookup is not remembered, so a later call can still find a component created in the
    // meantime.
    if (found) state.instance = found;
    return found;
}

void StaticIdentifiers::Awake() { state.instance = this; }

void StaticIdentifiers::OnDestroy() {
    // If another component has registered since, destroying this one must leave that newer
    // reference in place.
    if (state.instance.Get() == this) state.instance = {};
}

bool StaticIdentifiers::StringContains(const std::string& all_string, const std::string& find_string,
                                       const std::string& separator) {
    if (all_string.empty() || find_string.empty() || separator.empty()) return false;
    // Trimming applies to the sought text alone: in "a; b" split at ";" a search for "b" fails,
    // because the entry is " b".
    const std::string sought = StringUtils::Trim(find_string);
    for (const std::string& entry : StringUtils::Split(all_string, separator))
        if (entry == sought) return true;
    return false;
}

bool StaticIdentifiers::HoldsSeparator(const std::string& text) {
    // The array is written out by hand, so a separator added to the header is not tested until it
    // is listed here too.
    static const char* const kSeparators[] = {LOGIN_CONTENT_SEPARATOR, PLATOON_SEPARATOR,  PRIVATE_SEPARATOR,
                                              CLAN_SEPARATOR,          CLAN_USER_SEPARATOR, CLAN_FINDER_SEPARATOR,
                                              NOTIFICATION_SEPARATOR,  BAN_TIME_SEPARATOR,  MESSAGE_SEPARATOR,
                                              BLACKLIST_SEPARATOR,     FRIENDLIST_SEPARATOR};
    for (const char* separator : kSeparators)
        if (text.find(separator) != std::string::npos) return true;
    return false;
}

std::optional<std::vector<std::string>> StaticIdentifiers::LoadList(const std::string& path, const std::string& separator) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    // An empty file is not a failure: inserting no characters sets the fail bit on the output
    // stream, not on the file, so the caller gets an empty list instead of nullopt.
    if (!file || file.bad()) {
        HVDebug::LogWarning("Word list not readable, the filter keeps what it had: " + path);
        return std::nullopt;
    }
    return ReadList(text.str(), separator);
}

std::vector<std::string> StaticIdentifiers::ReadList(const std::string& text, const std::string& separator) {
    std::vector<std::string> list;
    for (const std::string& piece : StringUtils::Split(text, separator)) {
        std::string entry = StringUtils::Trim(piece);
        // "a, b,,a" split at "," becomes a, b. The repeat test is case-sensitive, so "A" and "a"
        // both stay.
        if (entry.empty() || std::find(list.begin(), list.end(), entry) != list.end()) continue;
        list.push_back(std::move(entry));
    }
    return list;
}

namespace {
std::string UnderResources(const std::string& path) {
    const std::string folder = engine::Settings::Get("resource-folder");
    return folder.empty() ? path : (std::filesystem::path(folder) / path).string();
}
} // namespace

std::optional<std::vector<std::string>> StaticIdentifiers::GetWulgarWordList() {
    return LoadList(UnderResources(VulgarWordListPath), VulgarWordSeparator);
}

std::optional<std::vector<std::string>> StaticIdentifiers::GetWulgarWordSentences() {
    return LoadList(UnderResources(VulgarSentenceListPath), VulgarSentenceSeparator);
}

} // namespace zv
