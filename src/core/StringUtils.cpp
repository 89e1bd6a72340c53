/*
 * Splits, joins, cuts, replaces and formats text, and makes random strings. Separators and
 * placeholders are matched on UTF-8 bytes, while code that counts or changes characters converts
 * through Utf16 and back. Split carries the line and comma readers, and ReplaceAll carries the
 * placeholder functions and ToUpgrade. Amounts and upgrades follow the device's culture, whereas
 * GroupedNumber has fixed separators.
 */
#include "core/StringUtils.h"

#include <algorithm>
#include <cmath>

#include "core/ConvertUtils.h"
#include "core/CryptUtils.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/TextForms.h"
#include "core/Utf16.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "platform/Crypto.h"
#include "platform/Regex.h"

namespace zv {

namespace {

// Searches the source and not the output, so a replacement containing `from` is not replaced
// again: "aa" with "a" to "ab" gives "abab". An empty `from` would match without moving `start`
// and loop forever, hence the early return.
std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    std::string out;
    std::size_t start = 0;
    for (std::size_t at; (at = s.find(from, start)) != std::string::npos; start = at + from.size())
        out += s.substr(start, at - start) + to;
    return out + s.substr(start);
}

// Separators of the device's culture for displayed numbers.
struct Culture {
    // Strings rather than single chars, because U+00A0 takes two bytes in UTF-8.
    std::string group;
    std::string decimal;
};
// Any setting other than "ru-RU", an unset one included, gets the comma and the point.
Culture DeviceCulture() {
    if (engine::Settings::Get("device-number-culture") == "ru-RU") return {"\u00A0", ","};
    return {",", "."};
}

// The sign is added after the padding, so -5 becomes "-05".
std::string TwoDigits(int v) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (s.size() < 2) s = "0" + s;
    return v < 0 ? "-" + s : s;
}

} // namespace

std::vector<std::string> StringUtils::Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // find matches an empty separator on the spot, so without this exit `start` would never
    // advance.
    if (separator.empty()) return {text};
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest is pushed even when empty, so "a," gives "a" and "", and the result has at least
    // one piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string StringUtils::JoinByNewLine(const std::vector<std::string>& lst) {
    std::string out;
    for (std::size_t i = 0; i < lst.size(); ++i) {
        if (i) out += '\n';
        out += lst[i];
    }
    return out;
}

std::vector<std::string> StringUtils::ToArrayByNewLine(const std::optional<std::string>& s) {
    return s ? Split(*s, '\n') : std::vector<std::string>{};
}

std::vector<std::string> StringUtils::ToListByNewLine(const std::optional<std::string>& s) {
    return ConvertUtils::ToList(ToArrayByNewLine(s));
}

std::optional<std::string> StringUtils::GetFirstLine(const std::optional<std::string>& s) {
    if (!s) return std::nullopt;
    // front() needs a non-empty vector, which Split provides even for an empty text.
    return ToArrayByNewLine(s).front();
}

std::string StringUtils::JoinByComma(const std::vector<int>& ints) {
    std::string out;
    for (std::size_t i = 0; i < ints.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(ints[i]);
    }
    return out;
}

// "4,7" with outputLen 3 gives 4, 7, 0. A negative length counts as 0, and a null text leaves all
// entries at 0.
std::vector<int> StringUtils::ToIntArrayByComma(const std::optional<std::string>& s, int outputLen) {
    std::vector<int> out(static_cast<std::size_t>(std::max(0, outputLen)), 0);
    if (!s) return out;
    std::vector<std::string> pieces = Split(*s, ',');
    for (std::size_t i = 0; i < out.size() && i < pieces.size(); ++i) out[i] = ConvertUtils::StringToInt(pieces[i]);
    return out;
}

// The length follows the text: a null gives no entries, but an empty text still gives one,
// converted from its single empty piece.
std::vector<int> StringUtils::ToIntArrayByComma(const std::optional<std::string>& s) {
    std::vector<int> out;
    if (!s) return out;
    for (const std::string& piece : Split(*s, ',')) out.push_back(ConvertUtils::StringToInt(piece));
    return out;
}

std::optional<std::string> StringUtils::FirstNchars(const std::optional<std::string>& str, int n) {
    if (!str) return std::nullopt;
    return FirstNchars(*str, n);
}

std::string StringUtils::FirstNchars(const std::string& str, int n) {
    if (static_cast<int>(str.size()) <= n) return str;  // never more units than bytes
    return Utf16::Substring(str, 0, std::max(0, n));
}

std::optional<std::string> StringUtils::First100Chars(const std::optional<std::string>& str) {
    return FirstNchars(str, 100);
}

// A tail that is negative or at least as long as the text returns it whole. For 10 units and a
// tail of 4, the cut starts at unit 6.
std::string StringUtils::GetLast(const std::string& source, int tailLength) {
    int len = Utf16::Length(source);
    if (tailLength >= len || tailLength < 0) return source;
    return Utf16::Substring(source, len - tailLength);
}

// Goes through UTF-16 so that a first letter of several UTF-8 bytes, such as a Cyrillic one, is
// changed as one unit.
std::string StringUtils::FirstCharToUpper(const std::string& str) {
    if (str.empty()) return str;
    std::u16string u = Utf16::FromUtf8(str);
    u[0] = Utf16::ToUpper(u[0]);
    return Utf16::ToUtf8(u);
}

// Only spaces part words. Repeated spaces give empty pieces of length 0, which cannot raise the
// maximum.
int StringUtils::GetMaxLengthWordInString(const std::string& a) {
    int best = 0;
    for (const std::string& word : Split(a, ' ')) best = std::max(best, Utf16::Length(word));
    return best;
}

// Case matters. Broken bytes are compared as what they decode to, so texts with different bytes
// can be equal.
bool StringUtils::AreEqual(const std::string& s1, const std::string& s2) {
    return Utf16::FromUtf8(s1) == Utf16::FromUtf8(s2);
}

std::string StringUtils::ReplacePlaceHolder(const std::string& s, const std::string& placeHolder,
                                            const std::string& value) {
    return ReplaceAll(s, placeHolder, value);
}

// A tier for which ToRoman gives no numeral, such as 0, makes the placeholder vanish from the
// text.
std::string StringUtils::ReplacePlaceHolders(const std::string& s, int tier, int coins, int blitzes) {
    std::string out = ReplaceAll(s, PlaceholderTier, ToRoman(tier));
    out = ReplaceAll(out, PlaceholderCoins, std::to_string(coins));
    return ReplaceAll(out, PlaceholderBlitzes, std::to_string(blitzes));
}

// strToken is a pattern, not literal text: "[tier]" would match any single t, i, e or r. Literal
// tokens belong in ReplacePlaceHolder.
std::string StringUtils::iReplace(const std::string& str, const std::string& strToken,
                                  const std::string& strReplaceWith) {
    if (str.empty()) return str;
    std::string error;
    platform::Regex::Options options;
    options.caseless = true;
    // Lets "$" also match before a line feed that ends the text.
    options.dollarEndOnly = false;
    std::optional<std::string> result;
    if (auto regex = platform::Regex::Compile(strToken, options, &error))
        result = regex->ReplaceAll(Utf16::ToUtf8(Utf16::FromUtf8(str)), strReplaceWith, &error);
    if (result) return *result;
    // Reached when compiling fails and also when the replacement itself fails.
    HVDebug::LogError(error + " str: " + str + " tok: " + strToken + " rep: " + strReplaceWith);
    return str;
}

std::string StringUtils::Trim(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    // A non-blank exists here, so the second search cannot fail. For "  ab " it spans index 2 to
    // 3, a length of 2.
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string StringUtils::NeutralizeMarkup(const std::string& nick) {
    std::string out;
    out.reserve(nick.size());
    // Going byte by byte works because UTF-8 never uses the codes of "<" and ">" inside a longer
    // character.
    for (char c : nick) {
        if (c == '<')
            out += "\xE2\x80\xB9";  // U+2039
        else if (c == '>')
            out += "\xE2\x80\xBA";  // U+203A
        else
            out += c;
    }
    return out;
}

// Removes each backslash wherever it stands, not just at the ends.
std::string StringUtils::TrimBackslashes(const std::string& s) {
    std::string out = s;
    out.erase(std::remove(out.begin(), out.end(), '\\'), out.end());
    return out;
}

std::string StringUtils::RemoveBadChar(const std::string& s) {
    std::u16string u = Utf16::FromUtf8(s);
    // "é" (U+00E9) stays and Cyrillic goes. Both halves of a surrogate pair exceed 255, so neither
    // is left alone.
    u.erase(std::remove_if(u.begin(), u.end(), [](char16_t c) { return c > 255; }), u.end());
    return Utf16::ToUtf8(u);
}

std::string StringUtils::RemoveClanTagFromNick(const std::string& nick) {
    if (!RegexUtils::IsClanNick(nick)) return nick;
    // The check above ensures a closing tag, so rfind finds its bracket: "Max[ABC]" gives "Max",
    // and "[ABC]" alone gives an empty text.
    std::size_t last = nick.rfind('[');
    return nick.substr(0, last);
}

std::string StringUtils::ToRoman(int number) {
    if (number < 0 || number > 3999) {
        // The player sees no numeral rather than the caller failing.
        engine::Log::Error("insert value betwheen 1 and 3999");
        return "";
    }
    // Must run from large to small with the subtractive pairs in place, since the loop takes the
    // largest fitting row first: 1994 becomes M, CM, XC, IV.
    static const std::pair<int, const char*> rows[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                                       {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                                       {5, "V"},    {4, "IV"},   {1, "I"}};
    std::string out;
    for (auto [value, symbol] : rows)
        while (number >= value) {
            out += symbol;
            number -= value;
        }
    return out;
}

std::string StringUtils::ToMoney(long long price) {
    if (price < 1) return "0.-";
    std::string digits = std::to_string(price);
    const std::string group = DeviceCulture().group;
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: for 1234567, before
        // indexes 1 and 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
        out += digits[i];
    }
    return out + ".-";
}

std::string StringUtils::GroupedNumber(long long value) {
    // Negated as unsigned, because the smallest long long has no positive counterpart and negating
    // it directly would overflow.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "\u2212" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += "\u00A0";
        out += digits[i];
    }
    return out;
}

// One decimal below 100 and none from 100 up, chosen on the value before rounding.
std::string StringUtils::ToUpgrade(float upgrade) {
    std::string text = TextForms::Fixed(upgrade, upgrade < 100.0f ? 1 : 0);
    return ReplaceAll(text, ".", DeviceCulture().decimal);
}

std::string StringUtils::RandomString(int length) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string out;
    // The 52 letters have indexes 0 to 51; index 52 is the terminating zero, so the bound must
    // stay exclusive.
    for (int i = 0; i < length; ++i) out += kLetters[engine::Random::Range(0, 52)];
    return out;
}

std::string StringUtils::RandomPassword(int length) {
    // These limits equal those of the password pattern in RegexUtils. A length outside them could
    // never pass the final check, and the outer loop would not end.
    if (length < 5 || length > 20) {
        engine::Log::Error("RandomPassword: length " + std::to_string(length) + " is outside 5 to 20");
        return "";
    }
    static constexpr char kAlphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNOPQRSTUVWXYZ1234567890";
    static_assert(sizeof kAlphabet - 1 == 60);
    for (;;) {
        std::string out;
        // Each round draws twice the bytes needed, to cover rejected ones; another round follows
        // if too few were accepted.
        while (static_cast<int>(out.size()) < length) {
            // 240 is the largest multiple of 60 below 256: rejecting the rest keeps every letter equally likely.
            for (std::uint8_t b : platform::Crypto::RandomBytes(static_cast<std::size_t>(length) * 2))
                if (b < 240 && static_cast<int>(out.size()) < length) out += kAlphabet[b % 60];
        }
        if (RegexUtils::IsValidPassword(out)) return out;
    }
}

std::vector<std::uint8_t> StringUtils::ToBytes(const std::string& s) {
    std::string normal = Utf16::ToUtf8(Utf16::FromUtf8(s));
    return std::vector<std::uint8_t>(normal.begin(), normal.end());
}

std::string StringUtils::FromBytes(const std::vector<std::uint8_t>& b) {
    return Utf16::ToUtf8(Utf16::FromUtf8(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
}

std::string StringUtils::StringXorCrypt(const std::string& plainString) {
    // Base64 comes last, because XOR can produce bytes that are not valid text.
    return CryptUtils::EncodeToBase64(CryptUtils::XorCrypt(plainString, CryptUtils::ScrambleKey()));
}

// The fraction is cut off, not rounded: 125.9 gives "02:05", and 3725 gives "62:05".
std::string DateTimeFormatter::ConvertTimeToMMSS(float timeInSeconds) {
    int s = engine::Mathf::TruncateToInt(timeInSeconds);
    return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

} // namespace zv
