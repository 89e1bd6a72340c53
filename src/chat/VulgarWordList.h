#pragma once

#include <string>

namespace zv {

// The chat's word filter.
class VulgarWordList {
public:
    // False when the text holds a listed word or phrase. The lists come with the chat's filter;
    // until then every text passes.
    static bool GetCheckedSentence(const std::string& text);
};

} // namespace zv
