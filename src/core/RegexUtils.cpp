#include "core/RegexUtils.h"

#include <optional>
#include <unordered_map>

#include "core/HVDebug.h"
#include "core/Utf16.h"
#include "platform/Regex.h"

namespace zv {

namespace {

// The patterns were written for an engine that works on UTF-16 code units; translated here so they
// accept exactly the same texts:
//  - a word character is a letter, a decimal digit or connector punctuation, never a combining
//    mark, and never a character outside the basic plane (there it would be two surrogate units);
//  - white space is the Unicode space separators plus tab, line feed, vertical tab, form feed,
//    carriage return and next line;
//  - "$" matches only at the very end of the text.
#define ZV_BMP "(?![\\x{10000}-\\x{10FFFF}])"
#define ZV_W "(?:" ZV_BMP "[\\p{L}\\p{Nd}\\p{Pc}])"
#define ZV_D "(?:" ZV_BMP "\\p{Nd})"
#define ZV_S "\\t\\n\\x{0B}\\f\\r\\x{85}\\p{Z}"

const char* const kNick = "^" ZV_W "{1,12}$";
const char* const kCapitalNick = "^[a-zA-Z0-9]{3,12}$";
const char* const kPassword = "^" ZV_W "{5,20}$";
const char* const kClanName = "^[a-zA-Z0-9" ZV_S "]{1,20}$";
const char* const kClanTag = "^[a-zA-Z0-9]{1,3}$";
// The empty bound after the first word class means zero or more.
const char* const kClanNick = "^" ZV_W "*\\[" ZV_W "{1,3}\\]$";
// The hyphen after the white-space class is a plain character.
const char* const kChatMessage =
    "^[a-zA-Z0-9\\x{430}-\\x{44F}\\x{410}-\\x{42F}" ZV_S "\\-!#$%&'*+/=?^`{}|~@.,]+$";
// Conditionals are written as look-aheads; the case-insensitive [a-z] is spelled out as
// [a-zA-Z], so that no other letters fold into it.
const char* const kEmail =
    "^(?(?=\")(\".+?(?<!\\\\)\"@)|(([0-9a-zA-Z]((\\.(?!\\.))|(?:[-!#$%&'*+/=?^`{}|~]|" ZV_W
    "))*)(?<=[0-9a-zA-Z])@))"
    "(?(?=\\[)(\\[(" ZV_D "{1,3}\\.){3}" ZV_D "{1,3}\\])|(([0-9a-zA-Z](?:-|" ZV_W
    ")*[0-9a-zA-Z]*\\.)+[a-zA-Z0-9][-a-zA-Z0-9]{0,22}[a-zA-Z0-9]))$";

// Each pattern compiled once per thread rather than on every check: the local backend checks a
// clan's name and tag on every founding request.
const std::optional<platform::Regex>& Compiled(const char* pattern, std::string& error) {
    thread_local std::unordered_map<const char*, std::optional<platform::Regex>> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end()) it = compiled.emplace(pattern, platform::Regex::Compile(pattern, &error)).first;
    else if (!it->second) error = std::string("the pattern does not compile: ") + pattern;
    return it->second;
}

bool Matches(const char* pattern, const std::string& strIn) {
    if (strIn.empty()) return false;
    std::string error;
    const std::optional<platform::Regex>& regex = Compiled(pattern, error);
    if (!regex) {
        HVDebug::LogError(error);
        return false;
    }
    // Texts from outside may carry broken UTF-8; they are judged as the replacement characters they read as.
    auto result = regex->Search(Utf16::ToUtf8(Utf16::FromUtf8(strIn)), &error);
    if (!result) {
        HVDebug::LogError(error);
        return false;
    }
    return *result;
}

} // namespace

bool RegexUtils::IsValidEmail(const std::string& strIn) { return Matches(kEmail, strIn); }
bool RegexUtils::IsValidNick(const std::string& strIn) { return Matches(kNick, strIn); }
bool RegexUtils::IsValidCapitalNick(const std::string& strIn) { return Matches(kCapitalNick, strIn); }
bool RegexUtils::IsValidPassword(const std::string& strIn) { return Matches(kPassword, strIn); }
bool RegexUtils::IsValidClanName(const std::string& strIn) { return Matches(kClanName, strIn); }
bool RegexUtils::IsValidClanTag(const std::string& strIn) { return Matches(kClanTag, strIn); }
bool RegexUtils::IsClanNick(const std::string& strIn) { return Matches(kClanNick, strIn); }
bool RegexUtils::IsValidChatMessage(const std::string& strIn) { return Matches(kChatMessage, strIn); }

} // namespace zv
