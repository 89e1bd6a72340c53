#pragma once

#include <string>
#include <string_view>

namespace zv::engine {

// Text is UTF-8, but the phone platform counts characters in UTF-16 code units: a Cyrillic letter is
// one unit, a character outside the basic plane (most emoji) two. Malformed bytes count one unit each,
// so a bad string never makes a count or a cut go out of bounds.
struct TextUtf16 {
    static int Length(std::string_view utf8);
    // The longest prefix of at most maxUnits code units. A surrogate pair is never split: when the
    // cut would fall inside one, the whole character is dropped.
    static std::string Truncate(std::string_view utf8, int maxUnits);
    // The code units one character starting at byte offset takes, and its byte length (at least 1).
    static int CharacterAt(std::string_view utf8, size_t offset, int& byteLength);
};

} // namespace zv::engine
