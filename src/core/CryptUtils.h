#pragma once

#include <string>

namespace zv {

// Text scrambling and Base64 moves. The XOR scramble hides account ids from a glance; it is not a cipher.
class CryptUtils {
public:
    // Code unit i of `text` XOR code unit (i mod key length) of `key`; an empty key changes nothing.
    static std::string XorCrypt(const std::string& text, const std::string& key);
    static std::string EncodeToBase64(const std::string& plainText);
    // "" after a warning when the input is not Base64.
    static std::string DecodeFromBase64(const std::string& base64Text);
    // The fixed 7-character scramble key of the account ids, from its one setting.
    static std::string ScrambleKey();
};

} // namespace zv
