#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv::platform {

using Bytes = std::vector<std::uint8_t>;

// The cipher primitives the game stands on, over OpenSSL's libcrypto. Nothing here logs: callers
// decide what a failure means and what may appear in their log lines.
class Crypto {
public:
    // AES-256-CBC with PKCS7 padding. The key must be 32 bytes and the IV 16; anything else fails.
    static std::optional<Bytes> Aes256CbcEncrypt(const Bytes& plain, const Bytes& key, const Bytes& iv);
    // Fails (with a short reason in `error`) on a length that is not a whole number of blocks or on bad padding.
    static std::optional<Bytes> Aes256CbcDecrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv,
                                                 std::string* error = nullptr);

    // Standard alphabet, "=" padding, no line breaks.
    static std::string Base64Encode(const Bytes& data);
    // Strict: only the standard alphabet with correct padding; blanks and line breaks are rejected.
    static std::optional<Bytes> Base64Decode(const std::string& text, std::string* error = nullptr);

    // Bytes from the operating system's cryptographic generator; never from a seedable game generator.
    static Bytes RandomBytes(std::size_t count);
};

} // namespace zv::platform
