#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// Refuses a chat sentence that repeats one word too many times in a row. A component of the menu
// scene object "Manager"; the public chat asks it before a line goes out.
class WordDuplicateFilter : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "Manager";

    // The cached instance, else the component on "Manager" (cached from then on); none without it.
    static WordDuplicateFilter* Instance();
    void Awake() override;
    void OnDestroy() override;

    // Equal neighbouring words that make a sentence a repeat.
    int CheckedDuplicateWordsCount = 3;

    // False as soon as CheckedDuplicateWordsCount equal words (trimmed, case aside) stand in a row
    // between single blanks; an empty word between two blanks breaks the run.
    bool CheckDuplicate(const std::string& sentence) const;
};

} // namespace zv
