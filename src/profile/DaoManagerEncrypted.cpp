/*
 * Stores profile values in the shared preferences, enciphered through DaoManagerEncrypted or as
 * they are through DaoManager. A typed write turns the value into text, which WriteString
 * enciphers; a typed read goes back through ReadString and then parses. The password key takes its
 * own path in ReadString, which first moves a clear value into enciphered form and logs no part of
 * it. Both classes share one key space, so IsSet and DeleteAll see the entries of either, but a
 * value has to be read by the class that wrote it.
 */
#include "profile/DaoManagerEncrypted.h"

#include <cmath>
#include <cstdio>

#include "core/ConvertUtils.h"
#include "core/MathUtils.h"
#include "core/StringUtils.h"
#include "core/SystemUtils.h"
#include "engine/Log.h"
#include "platform/Crypto.h"
#include "platform/Preferences.h"

namespace zv {

using platform::Preferences;

DaoManagerEncrypted::DaoManagerEncrypted() : encryptor(SystemUtils::DeviceStableKey()) {}

DaoManagerEncrypted::DaoManagerEncrypted(const std::optional<std::string>& passphrase) : encryptor(passphrase) {}

bool DaoManagerEncrypted::IsSet(const std::string& key) const { return Preferences::HasKey(key); }

namespace {
// A ciphertext as opposed to a value an older version left in clear: whole cipher blocks in Base64.
// One written under other device facts counts too, so it is never taken for a password in clear.
bool IsCipherText(const std::string& raw) {
    // An eight-letter password that happens to be valid Base64 decodes to 6 bytes, which is no
    // multiple of 16, so it counts as clear. An enciphered empty text still fills one padding
    // block of 16 bytes and counts as ciphertext.
    auto bytes = platform::Crypto::Base64Decode(raw);
    return bytes && !bytes->empty() && bytes->size() % 16 == 0;
}
} // namespace

void DaoManagerEncrypted::MigratePlainPassword() {
    std::string raw = Preferences::GetString(PasswordKey, "");
    if (raw.empty()) return;
    if (IsCipherText(raw)) return;
    // The store built here is keyed to the device, whatever passphrase the caller's own store has.
    // Its write replaces the clear text under the same key, so a second call finds ciphertext and
    // returns early.
    DaoManagerEncrypted().WriteString(PasswordKey, raw);
    engine::Log::Info("DaoManagerEncrypted: stored password moved to the encrypted store");
}

std::string DaoManagerEncrypted::ReadString(const std::string& key, const std::string& defaultVal) const {
    if (key == PasswordKey && Preferences::HasKey(key)) {
        MigratePlainPassword();
        // Read again here because the migration may just have replaced the value.
        if (std::optional<std::string> password = encryptor.TryDecrypt(Preferences::GetString(key, ""))) return *password;
        engine::Log::Warning("DaoManagerEncrypted: the stored value does not decipher; key: " + key);
        return "";
    }
    // For a missing key the default makes a round trip through the cipher in memory; nothing is
    // written, so IsSet stays false.
    std::string stored = Preferences::HasKey(key) ? Preferences::GetString(key, "") : encryptor.Encrypt(defaultVal);
    return encryptor.Decrypt(stored, key);
}

void DaoManagerEncrypted::WriteString(const std::string& key, const std::string& val) {
    Preferences::SetString(key, encryptor.Encrypt(val));
}

int DaoManagerEncrypted::ReadInt(const std::string& key, int defaultVal) const {
    return ConvertUtils::TryParseInt(ReadString(key, IntText(defaultVal))).value_or(defaultVal);
}

void DaoManagerEncrypted::WriteInt(const std::string& key, int val) { WriteString(key, IntText(val)); }

float DaoManagerEncrypted::ReadFloat(const std::string& key, float defaultVal) const {
    return ParseStoredFloat(ReadString(key, FloatText(defaultVal))).value_or(defaultVal);
}

void DaoManagerEncrypted::WriteFloat(const std::string& key, float val) { WriteString(key, FloatText(val)); }

bool DaoManagerEncrypted::ReadBool(const std::string& key, bool defaultVal) const {
    return ParseStoredBool(ReadString(key, BoolText(defaultVal))).value_or(defaultVal);
}

void DaoManagerEncrypted::WriteBool(const std::string& key, bool val) { WriteString(key, BoolText(val)); }

void DaoManagerEncrypted::DeleteKey(const std::string& key) { Preferences::DeleteKey(key); }

void DaoManagerEncrypted::WritePlainString(const std::string& key, const std::string& val) {
    // No cipher is applied, yet ReadString on an ordinary key would still try to decipher the
    // text. So val has to be ciphertext already or be read through DaoManager.
    Preferences::SetString(key, val);
}

int DaoManagerEncrypted::DecryptInt(const std::string& cryptedInt) const {
    // Zero stands for a real 0 as well as for a text that does not decipher or parse.
    return ConvertUtils::TryParseInt(encryptor.Decrypt(cryptedInt)).value_or(0);
}

std::string DaoManagerEncrypted::IntText(int v) { return std::to_string(v); }

std::string DaoManagerEncrypted::FloatText(float v) {
    // The G format would spell these NAN and INF, so they get their own words first.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // General form with at most 7 significant digits: exponent form below 1E-04 and from 1E+07,
    // a signed exponent of at least two digits, no trailing zeros.
    char buf[32];
    // 16777216 becomes 1.677722E+07 and 0.5 stays 0.5. The longest result has 13 characters, well
    // inside the buffer.
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    std::string s = buf;
    if (s == "-0") s = "0";
    return s;
}

std::string DaoManagerEncrypted::BoolText(bool v) { return v ? "True" : "False"; }

std::optional<float> DaoManagerEncrypted::ParseStoredFloat(const std::string& text) {
    if (auto v = ConvertUtils::TryParseFloat(text)) return v;
    // Values written on a device whose culture used a decimal comma.
    return ConvertUtils::TryParseFloat(text, true);
}

std::optional<bool> DaoManagerEncrypted::ParseStoredBool(const std::string& text) {
    std::string t = StringUtils::Trim(text);
    // Adding 32 lowers A to Z only, so the result does not depend on the locale. A text such as 1
    // matches neither word and leaves the choice to the caller's default.
    for (char& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

bool DaoManager::IsSet(const std::string& key) { return Preferences::HasKey(key); }
void DaoManager::DeleteAll() { Preferences::DeleteAll(); }
std::string DaoManager::ReadString(const std::string& key, const std::string& defaultVal) {
    return Preferences::GetString(key, defaultVal);
}
void DaoManager::WriteString(const std::string& key, const std::string& val) { Preferences::SetString(key, val); }
int DaoManager::ReadInt(const std::string& key, int defaultVal) { return Preferences::GetInt(key, defaultVal); }
void DaoManager::WriteInt(const std::string& key, int val) { Preferences::SetInt(key, val); }
float DaoManager::ReadFloat(const std::string& key, float defaultVal) {
    return Preferences::GetFloat(key, defaultVal);
}
void DaoManager::WriteFloat(const std::string& key, float val) { Preferences::SetFloat(key, val); }
bool DaoManager::ReadBool(const std::string& key, bool defaultVal) {
    return MathUtils::ConvertIntToBool(Preferences::GetInt(key, MathUtils::ConvertBoolToInt(defaultVal)));
}
void DaoManager::WriteBool(const std::string& key, bool val) { Preferences::SetInt(key, MathUtils::ConvertBoolToInt(val)); }
void DaoManager::DeleteKey(const std::string& key) { Preferences::DeleteKey(key); }

} // namespace zv
