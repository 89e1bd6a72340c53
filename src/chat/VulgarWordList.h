#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zv {

// The vulgar word filter: single words and phrases, read from the two list files when the
// component is created. Every text it rejects counts one strike against the player
// (ChatBanController). A component of the menu scene object "Manager".
class VulgarWordList : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "Manager";

    // The cached instance, else the component on "Manager" (cached from then on); none without it.
    static VulgarWordList* Instance();
    void Awake() override;
    void OnDestroy() override;

    // Presets the scene may give; a readable list file replaces them.
    std::vector<std::string> VulgarWords;
    std::vector<std::string> VulgarSentences;
    // Shortest typed word, and shortest list word, for which a match inside a longer word counts.
    int MinCheckedCharCount = 4;

    // True when the text is clean. A false answer has counted one strike. With either list empty
    // the check is off and every text passes.
    bool GetCheckedSentence(const std::string& sentence);
    // A word a moderator spread: appended unless empty or listed exactly so already; false then.
    bool AddVulgarWord(const std::string& word);
};

} // namespace zv
