#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zv {

// Symmetric text cipher: AES-256-CBC with PKCS7 padding, the ciphertext carried as Base64. The key
// comes from a passphrase, the IV is fixed, so the same text under the same passphrase always gives
// the same ciphertext. That keeps stores and cross-device backups readable, and it also means this
// is obfuscation against casual reading, not protection against someone who has the program.
class Encryptor {
public:
    // A missing or empty passphrase leaves the default key in force (and says so in the log).
    explicit Encryptor(const std::optional<std::string>& passphrase);
    explicit Encryptor(const char* passphrase) : Encryptor(std::optional<std::string>(passphrase)) {}

    std::string Encrypt(const std::string& plainText) const;
    // The plaintext, or "" when the input is not Base64 or does not decrypt. The warning shows
    // only a short prefix of the input, never a whole value; `context` (a key name) is appended.
    std::string Decrypt(const std::string& encryptedText, const std::string& context = "") const;
    // The plaintext, or nothing when the input is not Base64 or does not decrypt; logs nothing, for
    // values of which not even a prefix may reach the log.
    std::optional<std::string> TryDecrypt(const std::string& encryptedText) const;

    const std::array<std::uint8_t, 32>& ProviderKey() const { return providerKey; }
    const std::array<std::uint8_t, 16>& ProviderIV() const { return providerIV; }

private:
    // The plaintext; on failure nothing, with the reason and whether the Base64 form was at fault.
    std::optional<std::string> Open(const std::string& encryptedText, bool& notBase64, std::string& error) const;

    std::array<std::uint8_t, 32> providerKey{};
    std::array<std::uint8_t, 16> providerIV{};
};

} // namespace zv
