/*
 * Converts between numbers, dates, bytes and the texts they travel in. Number parsing has two
 * layers: the TryParse methods report failure as nullopt, and StringToInt and StringToFloat turn
 * that into 0 plus an error line. Dates are tick counts: FromParts checks the fields and builds
 * the count, and Year, Month and Day take it apart again through CivilFromTicks.
 * StrDateAndTimeToDateTime and TryParseStoredDateTime both hand their fields to FromParts, so an
 * impossible day is refused in one place.
 */
#include "core/ConvertUtils.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>

#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace zv {

namespace {

constexpr const char* kFormatError = "Input string was not in a correct format.";
constexpr const char* kInt32Overflow = "Value was either too large or too small for an Int32.";
constexpr const char* kSingleOverflow = "Value was either too large or too small for a Single.";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text and must not outlive it; a text of blanks only gives
// an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// days since 0001-01-01 of a proleptic Gregorian date
std::int64_t DaysFromCivil(int y, int m, int d) {
    static const int cumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    std::int64_t yy = y - 1;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The years before y count 365 days each plus their leap days. For 2000-03-01, yy is 1999:
    // 729635 + 499 - 19 + 4 gives 730119, then 59 + 1 for January and February, and d - 1 adds 0,
    // so the result is 730179.
    return yy * 365 + yy / 4 - yy / 100 + yy / 400 + cumulative[m - 1] + (leap && m > 2 ? 1 : 0) + d - 1;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Dividing by 366 can guess too early a year but never too late a one, so the loop only has to
// step forward. For day 730179 the guess is 1995 + 1 = 1996, and four steps reach 2000.
void CivilFromTicks(std::int64_t ticks, int& year, int& month, int& day) {
    std::int64_t days = ticks / DateTime::TicksPerDay;
    // Estimate the year, then correct.
    int y = static_cast<int>(days / 366) + 1;
    while (DaysFromCivil(y + 1, 1, 1) <= days) ++y;
    int m = 1;
    while (m < 12 && DaysFromCivil(y, m + 1, 1) <= days) ++m;
    year = y;
    month = m;
    day = static_cast<int>(days - DaysFromCivil(y, m, 1)) + 1;
}

std::string TwoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Reads exactly count digits, with no sign or blank. The length test comes first so that a short
// text is not indexed past its end. On failure out may hold part of the number.
bool ReadDigits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > s.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (!IsDigit(s[i])) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// The exact decimal quotient a / b, at most 28 decimals, trailing zeros dropped.
std::string DecimalQuotient(std::int64_t a, std::int64_t b) {
    // The sign is kept apart because a quotient such as -0.5 has the integer part 0, which cannot
    // carry it.
    bool negative = (a < 0) != (b < 0) && a != 0;
    unsigned long long ua = a < 0 ? 0ULL - static_cast<unsigned long long>(a) : static_cast<unsigned long long>(a);
    unsigned long long ub = static_cast<unsigned long long>(b < 0 ? -b : b);
    std::string out = (negative ? "-" : "") + std::to_string(ua / ub);
    unsigned long long rem = ua % ub;
    if (rem == 0) return out;
    // Significant digits a decimal number can hold, counted from the integer part.
    int intDigits = ua / ub == 0 ? 0 : static_cast<int>(std::to_string(ua / ub).size());
    int places = std::min(28, 28 - intDigits);
    std::string frac;
    // Long division, one decimal per turn, ending early when nothing remains. For 90 minutes over
    // an hour, 54e9 / 36e9 leaves 18e9; times ten is 180e9, which gives the digit 5 and remainder
    // 0, so the text is "1.5".
    for (int i = 0; i < places && rem != 0; ++i) {
        rem *= 10;  // ub < 2^63 / 10 for the tick divisors used here
        frac += static_cast<char>('0' + rem / ub);
        rem %= ub;
    }
    if (rem * 2 >= ub && !frac.empty()) {
        // Round the last place half away from zero.
        int i = static_cast<int>(frac.size()) - 1;
        while (i >= 0 && frac[static_cast<std::size_t>(i)] == '9') frac[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) ++frac[static_cast<std::size_t>(i)];
    }
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    return frac.empty() ? out : out + "." + frac;
}

// Integer division truncates toward zero, which already is the ceiling for negative values, so
// only a positive remainder adds one: 90 minutes give 2 hours, exactly 60 give 1, and -90 give -1.
int CeilQuotient(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && a > 0) ++q;
    return engine::Mathf::TruncateToInt(static_cast<double>(q));
}

} // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before the day because DaysInMonth indexes its table with it; || stops
    // at the first failure.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return DateTime{DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                    second * 10'000'000LL};
}

DateTime DateTime::Now() { return DateTime{engine::Engine::Current().GetClock().LocalTicks()}; }

int DateTime::Year() const {
    int y, m, d;
    CivilFromTicks(Ticks, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromTicks(Ticks, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromTicks(Ticks, y, m, d);
    return d;
}

std::int16_t ConvertUtils::FloatToInt16Dec2(float f) {
    float product = f * 100.0f;
    // NaN has to be caught here: it fails every ordering comparison, so the clamp below would turn
    // it into -32768.
    if (std::isnan(product)) return 0;
    // Clamping comes before the cast because 400.0 gives 40000, which does not fit in 16 bits; it
    // is stored as 32767 and reads back as 327.67.
    product = std::min(32767.0f, std::max(-32768.0f, product));
    return static_cast<std::int16_t>(engine::Mathf::TruncateToInt(product));
}

float ConvertUtils::In16Dec2ToFloat(std::int16_t i16) { return static_cast<float>(i16) / 100.0f; }

std::optional<int> ConvertUtils::TryParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    long long v = 0;
    for (char c : s) {
        if (!IsDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
        // Tested after each digit, so v cannot overflow however long the text is. The limit is one
        // above the int maximum to let "-2147483648" through; the same digits without a minus fail
        // after the sign is applied.
        if (v > 2147483648LL) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return std::nullopt;
    return static_cast<int>(v);
}

// Checks the grammar by hand while copying the number into a plain form, since from_chars takes no
// leading plus sign and no comma.
std::optional<float> ConvertUtils::TryParseFloat(std::string_view text, bool decimalComma, bool allowGroups,
                                                 bool allowNonFinite) {
    std::string_view s = Trim(text);
    std::string normal;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') normal += '-';
        ++i;
    }
    std::string_view rest = s.substr(i);
    if (allowNonFinite) {
        if (rest == "NaN") return std::numeric_limits<float>::quiet_NaN();
        // At this point normal holds "-" or nothing, so it tells the sign of the infinity.
        if (rest == "Infinity" || rest == "∞")
            return normal.empty() ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    const char mark = decimalComma ? ',' : '.';
    bool digits = false;
    // Group commas are dropped wherever they follow a digit, with no check of the group size:
    // "1,234.5" becomes 1234.5 and "1,5" becomes 15.
    for (; i < s.size() && (IsDigit(s[i]) || (allowGroups && s[i] == ',' && digits)); ++i) {
        if (s[i] != ',') {
            normal += s[i];
            digits = true;
        }
    }
    if (i < s.size() && s[i] == mark) {
        normal += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            normal += s[i];
            digits = true;
        }
    }
    // One digit on either side of the mark is enough, so "5." and ".5" pass while "." and "-" do
    // not.
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal += s[i++];
        bool expDigits = false;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            normal += s[i];
            expDigits = true;
        }
        if (!expDigits) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    double d = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), d);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow does not fit.
        if (std::fabs(d) < 1.0) return 0.0f;
        return std::nullopt;
    }
    if (ec != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
    // The range is tested as a double before narrowing: 1e39 fits a double but not a float.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

// Empty text is silently 0, but a text of blanks only counts as a format error and is logged.
int ConvertUtils::StringToInt(const std::string& str) {
    if (str.empty()) return 0;
    if (auto v = TryParseInt(str)) return *v;
    // A run of digits that only failed by its size is an overflow, everything else a format error.
    std::string_view t = Trim(str);
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    bool allDigits = !t.empty();
    for (char c : t) allDigits = allDigits && IsDigit(c);
    engine::Log::Error(std::string(allDigits ? kInt32Overflow : kFormatError) + " StringToInt s: " + str);
    return 0;
}

int ConvertUtils::StringToInt(const std::optional<std::string>& str) { return str ? StringToInt(*str) : 0; }

float ConvertUtils::StringToFloat(const std::string& str) {
    if (str.empty()) return 0.0f;
    // Numbers from outside must never turn into NaN or infinity here.
    if (auto v = TryParseFloat(str, false, true, false)) return *v;
    std::string_view t = Trim(str);
    bool looksNumeric = !t.empty();
    for (char c : t) looksNumeric = looksNumeric && (IsDigit(c) || c == '.' || c == ',' || c == 'e' || c == 'E' ||
                                                     c == '+' || c == '-');
    engine::Log::Error(std::string(looksNumeric && t.find_first_of("eE") != std::string_view::npos ? kSingleOverflow
                                                                                                    : kFormatError) +
                       " StringToFloat s: " + str);
    return 0.0f;
}

float ConvertUtils::StringToFloat(const std::optional<std::string>& str) { return str ? StringToFloat(*str) : 0.0f; }

std::vector<std::uint8_t> ConvertUtils::StringToBytes(const std::string& str) {
    std::u16string u = Utf16::FromUtf8(str);
    std::vector<std::uint8_t> out;
    out.reserve(u.size() * 2);
    // Shift and mask fix the byte order whatever the machine's own order is: "A" becomes the bytes
    // 41 00 in hex.
    for (char16_t c : u) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

std::string ConvertUtils::Bytes2String(const std::vector<std::uint8_t>& bytes) {
    std::u16string u;
    u.reserve(bytes.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        u += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (bytes.size() % 2 != 0) u += u'\uFFFD';  // a dangling half unit cannot be a character
    return Utf16::ToUtf8(u);
}

std::string ConvertUtils::ToStringDate(DateTime date) {
    std::string year = std::to_string(date.Year());
    while (year.size() < 4) year = "0" + year;
    return TwoDigits(date.Day()) + "." + TwoDigits(date.Month()) + "." + year;
}

std::string ConvertUtils::ToStringTime(DateTime date) { return TwoDigits(date.Hour()) + ":" + TwoDigits(date.Minute()); }

std::string ConvertUtils::ToStringDateTime(DateTime date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.Year(), date.Month(), date.Day(), date.Hour(),
                  date.Minute(), date.Second());
    return text;
}

DateTime ConvertUtils::FallbackDateTime() { return *DateTime::FromParts(2000, 1, 1); }

DateTime ConvertUtils::StrDateAndTimeToDateTime(const std::string& date, const std::string& time) {
    // With a five-character time the joined text would be 17 characters long and fail the check
    // below, giving the same fallback but also a log line.
    if (date == "30.11.-0001") return FallbackDateTime();
    const std::string text = date + "-" + time;
    int d, mo, y, h, mi;
    std::optional<DateTime> parsed;
    // The joined text must look like "05.03.2021-14:30": 16 characters with separators at 2, 5, 10
    // and 13. The length test goes first, so the indexes are in range, and the fields are used
    // only once every ReadDigits has succeeded.
    if (text.size() == 16 && text[2] == '.' && text[5] == '.' && text[10] == '-' && text[13] == ':' &&
        ReadDigits(text, 0, 2, d) && ReadDigits(text, 3, 2, mo) && ReadDigits(text, 6, 4, y) &&
        ReadDigits(text, 11, 2, h) && ReadDigits(text, 14, 2, mi))
        parsed = DateTime::FromParts(y, mo, d, h, mi);
    if (parsed) return *parsed;
    engine::Log::Info("String '" + text + "' was not recognized as a valid DateTime. StrDateAndTime date: " + date +
                      " time: " + time);
    return FallbackDateTime();
}

std::string ConvertUtils::EncodeUrlParam(const std::string& p) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so "é" in UTF-8 becomes "%C3%A9", and a literal "+" becomes "%2B". The
    // unsigned type keeps c >> 4 within 0 to 15 for bytes above 127.
    for (unsigned char c : p) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(static_cast<char>(c)) || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            // Blanks first become "+", and every "+" then becomes "%20".
            out += "%20";
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

int ConvertUtils::TimeToHours(std::int64_t time) {
    int hours = CeilQuotient(time, DateTime::TicksPerHour);
    engine::Log::Info("HOURS :" + DecimalQuotient(time, DateTime::TicksPerHour) + "  " + std::to_string(hours));
    return hours;
}

std::optional<DateTime> ConvertUtils::TryParseStoredDateTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The final %c catches a character right after the seconds: it raises the count to 7, which is
    // refused. With a count of 5 no seconds were read, and second keeps its 0.
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail);
    if (n != 5 && n != 6) return std::nullopt;
    return DateTime::FromParts(year, month, day, hour, minute, second);
}

int ConvertUtils::TimeToDays(std::int64_t time) { return CeilQuotient(time, DateTime::TicksPerDay); }

} // namespace zv
