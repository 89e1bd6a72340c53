#pragma once

#include <optional>
#include <string>

#include "profile/Encryptor.h"

namespace zv {

// The encrypted profile store over the shared preferences: keys in plain text, each value the
// Base64 ciphertext of its text form. Every read falls back to the caller's default: a missing
// key gives the default; an undecipherable text gives ""; an unreadable number or flag the default.
class DaoManagerEncrypted {
public:
    // Keyed with the device-bound passphrase.
    DaoManagerEncrypted();
    explicit DaoManagerEncrypted(const std::optional<std::string>& passphrase);

    // The account password: never read through the cipher's own warning, which shows the start of
    // the stored text.
    static constexpr const char* PasswordKey = "psw";
    // An older version kept the password in clear under the same key; it is stored enciphered with
    // the device passphrase the first time the key is read, so no read ever sees the clear form.
    static void MigratePlainPassword();

    bool IsSet(const std::string& key) const;
    std::string ReadString(const std::string& key, const std::string& defaultVal = "") const;
    void WriteString(const std::string& key, const std::string& val);
    int ReadInt(const std::string& key, int defaultVal) const;
    void WriteInt(const std::string& key, int val);
    float ReadFloat(const std::string& key, float defaultVal) const;
    void WriteFloat(const std::string& key, float val);
    bool ReadBool(const std::string& key, bool defaultVal) const;
    void WriteBool(const std::string& key, bool val);
    void DeleteKey(const std::string& key);
    void WritePlainString(const std::string& key, const std::string& val);
    int DecryptInt(const std::string& cryptedInt) const;

    // The text forms values are stored in (invariant: "." as the decimal mark).
    static std::string IntText(int v);
    static std::string FloatText(float v);
    static std::string BoolText(bool v);
    static std::optional<float> ParseStoredFloat(const std::string& text);
    static std::optional<bool> ParseStoredBool(const std::string& text);

    Encryptor encryptor;
};

// The same preferences without encryption.
class DaoManager {
public:
    static bool IsSet(const std::string& key);
    static void DeleteAll();
    static std::string ReadString(const std::string& key, const std::string& defaultVal = "");
    static void WriteString(const std::string& key, const std::string& val);
    static int ReadInt(const std::string& key, int defaultVal = 0);
    static void WriteInt(const std::string& key, int val);
    static float ReadFloat(const std::string& key, float defaultVal = 0.0f);
    static void WriteFloat(const std::string& key, float val);
    // Stored as the integers 1 and 0; any non-zero integer reads as true.
    static bool ReadBool(const std::string& key, bool defaultVal = false);
    static void WriteBool(const std::string& key, bool val);
    static void DeleteKey(const std::string& key);
};

} // namespace zv
