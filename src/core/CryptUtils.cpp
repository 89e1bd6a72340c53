/*
 * Turns text into a scrambled or Base64 form and back, working on UTF-16 code units for the
 * scramble and on bytes for Base64.
 */
#include "core/CryptUtils.h"

#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Crypto.h"

namespace zv {

std::string CryptUtils::XorCrypt(const std::string& text, const std::string& key) {
    std::u16string k = Utf16::FromUtf8(key);
    // Must come before the loop, where i % k.size() would divide by zero.
    if (k.empty()) return text;
    std::u16string t = Utf16::FromUtf8(text);
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<char16_t>(t[i] ^ k[i % k.size()]);
    return Utf16::ToUtf8(t);
}

std::string CryptUtils::EncodeToBase64(const std::string& plainText) {
    return platform::Crypto::Base64Encode(StringUtils::ToBytes(plainText));
}

std::string CryptUtils::DecodeFromBase64(const std::string& base64Text) {
    std::string error;
    auto bytes = platform::Crypto::Base64Decode(base64Text, &error);
    // The caller gets only the empty text; the reason stays in the log.
    if (!bytes) {
        engine::Log::Warning("DecodeFromBase64: " + error);
        return "";
    }
    return StringUtils::FromBytes(*bytes);
}

std::string CryptUtils::ScrambleKey() { return engine::Settings::Get("scramble-key"); }

} // namespace zv
