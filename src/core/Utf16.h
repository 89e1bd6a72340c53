#pragma once

#include <string>
#include <string_view>

namespace zv {

// Texts are UTF-8 in memory, but the game counts, cuts, indexes and scrambles them in UTF-16 code
// units, as the phone platform does. These helpers make that explicit.
class Utf16 {
public:
    // Each maximal invalid UTF-8 sequence becomes U+FFFD. A byte-order mark is kept as U+FEFF.
    static std::u16string FromUtf8(std::string_view utf8);
    // A lone surrogate, which UTF-8 cannot carry, becomes U+FFFD.
    static std::string ToUtf8(std::u16string_view utf16);
    // Length in UTF-16 code units.
    static int Length(std::string_view utf8);
    // Code units [start, start + length), clamped to the text; a cut through a surrogate pair
    // leaves a lone half, which reads back as U+FFFD.
    static std::string Substring(std::string_view utf8, int start, int length);
    static std::string Substring(std::string_view utf8, int start);
    // The code unit at `index`, or 0 outside the text.
    static char16_t At(std::string_view utf8, int index);
    // Case mapping of Latin (basic and Latin-1) and Cyrillic letters; other units unchanged.
    static char16_t ToUpper(char16_t c);
    static char16_t ToLower(char16_t c);
    // The whole text lower-cased by the same mapping.
    static std::string ToLower(std::string_view utf8);
};

} // namespace zv
