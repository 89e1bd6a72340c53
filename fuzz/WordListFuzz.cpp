// The vulgar word and phrase list files: any file text gives trimmed, non-empty entries without
// repeats, and a filter holding them answers any sentence, counting at most one strike for it.
#include "FuzzHarness.h"

#include <algorithm>

#include "chat/ChatBanController.h"
#include "chat/StaticIdentifiers.h"
#include "chat/VulgarWordList.h"
#include "core/StringUtils.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"

using namespace zv;

namespace {

void CheckList(const std::vector<std::string>& list, const std::string& shown) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        fuzz::Check(!list[i].empty() && list[i] == StringUtils::Trim(list[i]), "an entry is trimmed and not empty", shown);
        fuzz::Check(std::find(list.begin(), list.begin() + static_cast<long>(i), list[i]) == list.begin() + static_cast<long>(i),
                    "an entry is listed once", shown);
    }
}
} // namespace

ZV_FUZZ_ENGINE_FOR_RUN()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(text);
    // The first line stands for a typed sentence, the rest for a list file.
    const std::size_t cut = text.find('\n');
    const std::string sentence = cut == std::string::npos ? text : text.substr(0, cut);
    const std::string file = cut == std::string::npos ? "" : text.substr(cut + 1);
    const std::vector<std::string> words = StaticIdentifiers::ReadList(file, StaticIdentifiers::VulgarWordSeparator);
    const std::vector<std::string> phrases = StaticIdentifiers::ReadList(file, StaticIdentifiers::VulgarSentenceSeparator);
    CheckList(words, shown);
    CheckList(phrases, shown);

    engine::SceneObject& manager = engine::SceneObject::Create("Manager");
    manager.AddComponent<ChatBanController>();
    auto& filter = manager.AddComponent<VulgarWordList>();
    filter.VulgarWords = words;
    filter.VulgarSentences = phrases;
    const bool clean = filter.GetCheckedSentence(sentence);
    const std::string strikes = platform::Preferences::GetString(UserSettings::ActualVulgarWordsCount, "0");
    fuzz::Check(strikes == (clean ? "0" : "1"), "a rejected sentence counts one strike, a clean one none", shown);
    engine::Engine::Current().DestroyImmediate(manager);
    engineForRun->EndInput();
    return 0;
}
