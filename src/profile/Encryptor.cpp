/*
 * Turns text into Base64 ciphertext and back under a key fixed when the object is built. The
 * constructor loads the default key and the IV from settings, then overwrites the key with bytes
 * taken from the passphrase if there is one. Encrypt and Open do the cipher work, while Decrypt
 * and TryDecrypt differ only in how they report a failure of Open. A text has to be opened with
 * the same key and IV it was written with.
 */
#include "profile/Encryptor.h"

#include <algorithm>
#include <vector>

#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Crypto.h"

namespace zv {

namespace {

// Reads two digits per byte in either case, so 1F gives 1 * 16 + 15 = 31. An odd length or any
// other character rejects the whole text instead of giving part of a key.
std::optional<std::vector<std::uint8_t>> FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

// The built-in cipher constants, each read from its one setting. A malformed override falls back
// to the built-in value, since any other key would make every stored value unreadable.
template <std::size_t N>
std::array<std::uint8_t, N> FixedBytes(const char* setting) {
    std::array<std::uint8_t, N> out{};
    auto bytes = FromHex(engine::Settings::Get(setting));
    if (!bytes || bytes->size() != N) {
        engine::Log::Error(std::string("Setting ") + setting + " must be " + std::to_string(N) +
                           " bytes in hex; using the built-in value");
        for (const auto& def : engine::Settings::Table())
            if (def.name == setting) bytes = FromHex(def.defaultValue);
    }
    if (bytes && bytes->size() == N) std::copy(bytes->begin(), bytes->end(), out.begin());
    return out;
}

// Enough of the input to recognise it in a log, too little to give a stored secret away.
std::string LogPrefix(const std::string& text) {
    // Capped at half the length as well as at 4: ten characters show 4, three show only 1.
    int len = Utf16::Length(text);
    return Utf16::Substring(text, 0, std::min(4, len / 2)) + "...";
}

std::string Context(const std::string& context) { return context.empty() ? "" : " key: " + context; }

} // namespace

Encryptor::Encryptor(const std::optional<std::string>& passphrase) {
    // Loaded first, so that the early return below leaves a complete key and IV in place.
    providerKey = FixedBytes<32>("cipher-default-key");
    providerIV = FixedBytes<16>("cipher-iv");
    if (!passphrase || passphrase->empty()) {
        engine::Log::Error("failed: key is null.");
        return;
    }
    // Doubling lengthens abc to 6, 12 and then 24 characters, of which abcabcabcabcabca is used.
    // An empty passphrase has to be turned away above, since doubling it would never end.
    // Passphrases that agree in their first 16 characters give the same key.
    std::u16string pass = Utf16::FromUtf8(*passphrase);
    while (pass.size() <= 15) pass += pass;
    // The UTF-16LE bytes of the first 16 characters of the lengthened passphrase.
    for (std::size_t i = 0; i < 16; ++i) {
        // Low byte first: U+0416 gives 0x16 and then 0x04. Sixteen units fill all 32 bytes, so
        // nothing of the default key remains.
        providerKey[2 * i] = static_cast<std::uint8_t>(pass[i] & 0xFF);
        providerKey[2 * i + 1] = static_cast<std::uint8_t>(pass[i] >> 8);
    }
}

std::string Encryptor::Encrypt(const std::string& plainText) const {
    std::vector<std::uint8_t> plain = StringUtils::ToBytes(plainText);
    platform::Bytes key(providerKey.begin(), providerKey.end());
    platform::Bytes iv(providerIV.begin(), providerIV.end());
    auto cipher = platform::Crypto::Aes256CbcEncrypt(plain, key, iv);
    return cipher ? platform::Crypto::Base64Encode(*cipher) : "";
}

std::string Encryptor::Decrypt(const std::string& encryptedText, const std::string& context) const {
    bool notBase64 = false;
    std::string error;
    std::optional<std::string> plain = Open(encryptedText, notBase64, error);
    // An empty plaintext is a success and passes without a warning, though the caller sees the
    // same result as after a failure.
    if (plain) return *plain;
    HVDebug::LogWarning(std::string(notBase64 ? " Error Base64 decoding '" : " Error decrypting '") +
                        LogPrefix(encryptedText) + "' error: " + error + Context(context));
    return "";
}

std::optional<std::string> Encryptor::TryDecrypt(const std::string& encryptedText) const {
    bool notBase64 = false;
    std::string error;
    return Open(encryptedText, notBase64, error);
}

std::optional<std::string> Encryptor::Open(const std::string& encryptedText, bool& notBase64, std::string& error) const {
    auto decoded = platform::Crypto::Base64Decode(encryptedText, &error);
    if (!decoded) {
        notBase64 = true;
        return std::nullopt;
    }
    // No bytes means no cipher block to open; this counts as an empty text, not as a failure.
    if (decoded->empty()) return "";
    platform::Bytes key(providerKey.begin(), providerKey.end());
    platform::Bytes iv(providerIV.begin(), providerIV.end());
    auto plain = platform::Crypto::Aes256CbcDecrypt(*decoded, key, iv, &error);
    if (!plain) return std::nullopt;
    // The stored form carries no byte-order mark; one in front is a reader's marker, not text.
    std::size_t skip = plain->size() >= 3 && (*plain)[0] == 0xEF && (*plain)[1] == 0xBB && (*plain)[2] == 0xBF ? 3 : 0;
    return StringUtils::FromBytes(std::vector<std::uint8_t>(plain->begin() + static_cast<std::ptrdiff_t>(skip),
                                                            plain->end()));
}

} // namespace zv
