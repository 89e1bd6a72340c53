#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv {

// The game's text toolbox. Lengths, cuts and indexes count UTF-16 code units; "newline" is the
// line feed alone (a carriage return is never removed). Stateless; main thread.
class StringUtils {
public:
    static inline const std::string PlaceholderTier = "[tier]";
    static inline const std::string PlaceholderCoins = "[coins]";
    static inline const std::string PlaceholderBlitzes = "[blitzes]";

    // Every piece between separators, empty ones included: n separators give n + 1 pieces, and an
    // empty separator gives the whole text as its one piece.
    static std::vector<std::string> Split(const std::string& text, const std::string& separator);
    static std::vector<std::string> Split(const std::string& text, char separator) {
        return Split(text, std::string(1, separator));
    }
    static std::string JoinByNewLine(const std::vector<std::string>& lst);
    // Empty pieces are kept; a null text gives no pieces, the empty text one empty piece.
    static std::vector<std::string> ToArrayByNewLine(const std::optional<std::string>& s);
    static std::vector<std::string> ToListByNewLine(const std::optional<std::string>& s);
    static std::optional<std::string> GetFirstLine(const std::optional<std::string>& s);
    static std::string JoinByComma(const std::vector<int>& ints);
    // Exactly `outputLen` entries; pieces beyond are ignored, missing ones stay 0.
    static std::vector<int> ToIntArrayByComma(const std::optional<std::string>& s, int outputLen);
    static std::vector<int> ToIntArrayByComma(const std::optional<std::string>& s);

    static std::optional<std::string> FirstNchars(const std::optional<std::string>& str, int n);
    static std::string FirstNchars(const std::string& str, int n);
    static std::string FirstNchars(const char* str, int n) { return FirstNchars(std::string(str), n); }
    static std::optional<std::string> First100Chars(const std::optional<std::string>& str);
    static std::string GetLast(const std::string& source, int tailLength);
    static std::string FirstCharToUpper(const std::string& str);
    static int GetMaxLengthWordInString(const std::string& a);
    static bool AreEqual(const std::string& s1, const std::string& s2);
    static bool IsEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }
    static bool IsNotEmpty(const std::optional<std::string>& s) { return !IsEmpty(s); }
    static bool IsEmpty(const std::string& s) { return s.empty(); }
    static bool IsNotEmpty(const std::string& s) { return !s.empty(); }
    static bool IsEmpty(const char* s) { return !s || !*s; }
    static bool IsNotEmpty(const char* s) { return !IsEmpty(s); }
    static std::string ReplacePlaceHolder(const std::string& s, const std::string& placeHolder,
                                          const std::string& value);
    static std::string ReplacePlaceHolders(const std::string& s, int tier, int coins, int blitzes);
    // Case-insensitive regular-expression replace; a malformed expression leaves `str` unchanged.
    static std::string iReplace(const std::string& str, const std::string& strToken,
                                const std::string& strReplaceWith);
    static std::string TrimBackslashes(const std::string& s);
    // Without the blanks (spaces, tabs, line breaks) at both ends.
    static std::string Trim(const std::string& s);
    // Drops every code unit above 255.
    static std::string RemoveBadChar(const std::string& s);
    static std::string RemoveClanTagFromNick(const std::string& nick);
    // A peer's nickname as plain text in a label that reads markup: "<" and ">" become "‹" and "›",
    // so no tag a peer types can restyle, resize or hide what the label shows. Every nickname goes
    // through it before a label shows it.
    static std::string NeutralizeMarkup(const std::string& nick);

    // 1 to 3999; "" for 0 and, after an error line, outside the range.
    static std::string ToRoman(int number);
    static std::string ToMoney(long long price);
    // A whole number with its digits in groups of three, as the Swedish culture writes them:
    // U+00A0 between the groups, U+2212 before a negative number.
    static std::string GroupedNumber(long long value);
    static std::string ToUpgrade(float upgrade);

    // Letters from the engine's generator: room names, nothing secret.
    static std::string RandomString(int length);
    // From the system's cryptographic generator: new account passwords. 5 to 20 characters;
    // "" after an error line outside that range.
    static std::string RandomPassword(int length);

    // UTF-8 bytes, no byte-order mark added; broken sequences become U+FFFD.
    static std::vector<std::uint8_t> ToBytes(const std::string& s);
    // The text of the whole of `b` as UTF-8 (a byte-order mark at the start is kept as U+FEFF).
    static std::string FromBytes(const std::vector<std::uint8_t>& b);
    static std::string StringXorCrypt(const std::string& plainString);
};

class NumberFormatter {
public:
    static std::string Coins(long long coins) { return std::to_string(coins) + ".-"; }
};

class DateTimeFormatter {
public:
    // "mm:ss" with at least two digits each; minutes are not wrapped into hours.
    static std::string ConvertTimeToMMSS(float timeInSeconds);
};

} // namespace zv
