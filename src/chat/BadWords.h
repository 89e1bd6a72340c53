#pragma once

#include <string>

namespace zv {

// The word filter for other players' nicks.
class BadWords {
public:
    // The text with listed words replaced; no pairs are listed yet, so the text comes back as it is.
    static std::string ReplaceBadWordsWithGoodOnes(const std::string& text);
};

} // namespace zv
