/*
 * Splits a sentence at blanks and compares each word with its right neighbour, counting the equal
 * pairs that stand in a row. The component is reached through a cached reference that Awake fills,
 * OnDestroy clears and a lookup by object name refills.
 */
#include "match_hud/WordDuplicateFilter.h"

#include <vector>

#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<WordDuplicateFilter> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

std::vector<std::string> SplitAtBlanks(const std::string& sentence) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t at; (at = sentence.find(' ', start)) != std::string::npos; start = at + 1)
        words.push_back(sentence.substr(start, at - start));
    words.push_back(sentence.substr(start));
    return words;
}
} // namespace

WordDuplicateFilter* WordDuplicateFilter::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    WordDuplicateFilter* found = object ? object->GetComponent<WordDuplicateFilter>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void WordDuplicateFilter::Awake() { state.instance = this; }

void WordDuplicateFilter::OnDestroy() {
    // A later instance may have taken the slot in its own Awake; the older one must then leave it
    // alone.
    if (state.instance.Get() == this) state.instance = {};
}

bool WordDuplicateFilter::CheckDuplicate(const std::string& sentence) const {
    const std::vector<std::string> words = SplitAtBlanks(sentence);
    int run = 0;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const bool same = Utf16::ToLower(StringUtils::Trim(words[i])) == Utf16::ToLower(StringUtils::Trim(words[i + 1]));
        // The run counts pairs, not words: with a limit of 3, "go Go go" gives 1, then 2, and 2 +
        // 1 reaches the limit.
        run = same ? run + 1 : 0;
        if (run + 1 >= CheckedDuplicateWordsCount) return false;
    }
    return true;
}

} // namespace zv
