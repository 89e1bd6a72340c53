/*
 * Checks texts against a word list and a phrase list and reports each refusal to the ban keeper.
 * Awake fills both lists, and AddVulgarWord extends the words while the game runs.
 * GetCheckedSentence tries the words on each space-separated piece first, then the phrases on the
 * whole text. The first match ends the check, so one text costs at most one strike.
 */
#include "chat/VulgarWordList.h"

#include <algorithm>

#include "chat/ChatBanController.h"
#include "chat/StaticIdentifiers.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<VulgarWordList> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Both sides of every comparison in the check pass through here, so list entries may be stored in
// any case.
std::string Folded(const std::string& text) { return Utf16::ToLower(StringUtils::Trim(text)); }

void Strike(const std::string& text) {
    // Without a ban keeper the text is still refused; just the strike is lost.
    if (ChatBanController* bans = ChatBanController::Instance())
        bans->BanMe(text);
    else
        HVDebug::LogWarning("Vulgar text refused, but no ban keeper counts the strike");
}
} // namespace

VulgarWordList* VulgarWordList::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    VulgarWordList* found = object ? object->GetComponent<VulgarWordList>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void VulgarWordList::Awake() {
    state.instance = this;
    // An unreadable file keeps what the scene preset: the loader has said why.
    if (auto words = StaticIdentifiers::GetWulgarWordList()) VulgarWords = std::move(*words);
    // Each list is replaced on its own, so one can come from its file while the other keeps its
    // preset. A readable but empty file also replaces, which turns the check off.
    if (auto sentences = StaticIdentifiers::GetWulgarWordSentences()) VulgarSentences = std::move(*sentences);
}

void VulgarWordList::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

bool VulgarWordList::GetCheckedSentence(const std::string& sentence) {
    if (VulgarWords.empty() || VulgarSentences.empty()) return true;
    for (const std::string& piece : StringUtils::Split(sentence, " ")) {
        const std::string typed = Folded(piece);
        if (typed.empty()) continue;
        const bool longTyped = Utf16::Length(typed) >= MinCheckedCharCount;
        for (const std::string& listed : VulgarWords) {
            const std::string word = Folded(listed);
            if (word.empty()) continue;
            // Both lengths must reach the minimum. With 4, the listed "darn" refuses "darned",
            // while a listed "arn" refuses just "arn" itself, which keeps short entries from
            // hitting longer words by chance.
            const bool inside = longTyped && Utf16::Length(word) >= MinCheckedCharCount && typed.find(word) != std::string::npos;
            if (typed == word || inside) {
                Strike(sentence);
                return false;
            }
        }
    }
    const std::string whole = Folded(sentence);
    for (const std::string& listed : VulgarSentences) {
        const std::string phrase = Folded(listed);
        // An empty phrase would be found at the start of any text, so without the first test one
        // blank entry would refuse everything. Phrases have no minimum length and also match
        // inside words.
        if (!phrase.empty() && whole.find(phrase) != std::string::npos) {
            Strike(sentence);
            return false;
        }
    }
    return true;
}

bool VulgarWordList::AddVulgarWord(const std::string& word) {
    // The comparison is exact, so "Darn" is added beside "darn"; the check folds both to the same
    // word.
    if (word.empty() || std::find(VulgarWords.begin(), VulgarWords.end(), word) != VulgarWords.end()) return false;
    VulgarWords.push_back(word);
    return true;
}

} // namespace zv
