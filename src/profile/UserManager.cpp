/*
 * Changes the coin balance and experience in UserSettings and turns raw nicks into ones of limited
 * length. The adding and subtracting methods go through the Coins and XP setters, so the profile
 * cache is dropped after each write. Nicks are trimmed by code point, because blanks outside ASCII
 * take several bytes in UTF-8.
 */
#include "profile/UserManager.h"

#include <cstdint>

#include "backend/BackEndManager.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "match/PlayerStats.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserName.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
bool IsBlank(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point at `i` of UTF-8 text and its length in bytes; a broken byte counts as itself.
char32_t DecodeAt(const std::string& s, std::size_t i, std::size_t& len) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the number of bytes that follow: 0xC3 >> 5 is 6, so one.
    // A lone continuation byte matches no pattern and yields -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
        len = 1;
        return c;
    }
    // The mask strips the length bits from the lead byte. For 0xC3 0xA5 it leaves 3, and the loop
    // makes (3 << 6) | 0x25 = 0xE5.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    len = static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::string TrimBlanks(const std::string& s) {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool any = false;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len = 1;
        char32_t cp = DecodeAt(s, i, len);
        if (!IsBlank(cp)) {
            if (!any) begin = i;
            any = true;
            // The end moves only past non-blank characters, so inner blanks survive: " a b " gives
            // begin 1, end 4 and "a b".
            end = i + len;
        }
        i += len;
    }
    return any ? s.substr(begin, end - begin) : "";
}

void ChangedPastTheCache() { PropertiesManager::ResetCache(); }
} // namespace

int UserManager::Coins() { return UserSettings::Coins(); }

void UserManager::Coins(int coins) {
    UserSettings::Coins(coins);
    ChangedPastTheCache();
}

int UserManager::XP() { return UserSettings::XP(); }

void UserManager::XP(int xp) {
    UserSettings::XP(xp);
    ChangedPastTheCache();
}

void UserManager::AddCoins(int coins) { Coins(engine::Mathf::SaturatingAdd(UserSettings::Coins(), coins)); }

void UserManager::SubCoins(int coins) {
    // A negative amount would become a credit here, so it is ignored like zero. Taking 50 from a
    // balance of 30 leaves -20.
    if (coins > 0) Coins(engine::Mathf::SaturatingAdd(UserSettings::Coins(), -static_cast<std::int64_t>(coins)));
}

void UserManager::AddGameResults(const PlayerStats& playerStats) {
    // A match's experience and coins are kept together or not at all.
    UserSettings::ChangeProfile([&] {
        XP(engine::Mathf::SaturatingAdd(UserSettings::XP(), playerStats.XP()));
        Coins(engine::Mathf::SaturatingAdd(UserSettings::Coins(), playerStats.TotalCoins()));
    });
    // A profile that never signed in (a bot host) has no account to credit: its post would go out
    // under an empty nick.
    if (platform::Preferences::GetString("pnkn", "").empty()) {
        engine::Log::Info("UserManager: no account, the match's coins stay on this device");
        return;
    }
    // Sends the whole balance, not the match's earnings: 100 coins plus 40 earned uploads 140. It
    // must therefore follow the profile change above.
    if (BackEndManager* backend = BackEndManager::Instance()) backend->SaveCoins(UserSettings::Coins());
}

std::string UserManager::MakeMyNickNameValid(const std::optional<std::string>& nick) {
    // A generated nick passes through the same trimming and cut as a typed one.
    if (!nick || nick->empty()) return MakeNickNameValid(UserName().CreateNickName());
    return MakeNickNameValid(*nick);
}

std::string UserManager::MakeNickNameValid(const std::string& nick) {
    std::string trimmed = TrimBlanks(nick);
    // The clan check sees the trimmed text, so outer blanks neither affect the match nor use up
    // the limit. A 15-character clan nick stays whole, while any other of that length is cut to
    // 12.
    return StringUtils::FirstNchars(trimmed, RegexUtils::IsClanNick(trimmed) ? MaxClanNickNameLength : MaxNickNameLength);
}

} // namespace zv
