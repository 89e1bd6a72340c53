/*
 * Walks UTF-8 text one character at a time to count or cut it in UTF-16 code units; Length and
 * Truncate both advance by the byte length CharacterAt reports, so their counts agree.
 */
#include "engine/TextUtf16.h"

namespace zv::engine {

int TextUtf16::CharacterAt(std::string_view s, size_t i, int& byteLength) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = 1;
    if (b >= 0xF0 && b <= 0xF4) len = 4;
    else if (b >= 0xE0) len = 3;
    else if (b >= 0xC2 && b < 0xE0) len = 2;
    // Bytes from 0xF5 up also passed the three-byte test above but start no UTF-8 character, so
    // they go back to one.
    if (b >= 0xF5) len = 1;
    if (len > 1) {
        if (i + static_cast<size_t>(len) > s.size()) len = 1;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
    }
    byteLength = len;
    return len == 4 ? 2 : 1;
}

int TextUtf16::Length(std::string_view s) {
    int units = 0;
    for (size_t i = 0; i < s.size();) {
        int bytes = 1;
        units += CharacterAt(s, i, bytes);
        i += static_cast<size_t>(bytes);
    }
    return units;
}

std::string TextUtf16::Truncate(std::string_view s, int maxUnits) {
    if (maxUnits <= 0) return {};
    int units = 0;
    size_t i = 0;
    while (i < s.size()) {
        int bytes = 1;
        int u = CharacterAt(s, i, bytes);
        // For "a" and an emoji with maxUnits 2, 1 + 2 exceeds 2, so only "a" is kept.
        if (units + u > maxUnits) break;
        units += u;
        i += static_cast<size_t>(bytes);
    }
    return std::string(s.substr(0, i));
}

} // namespace zv::engine
