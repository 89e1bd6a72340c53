#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zv {

// A local date-time in 100 ns ticks since 0001-01-01 00:00, the engine clock's unit.
struct DateTime {
    std::int64_t Ticks = 0;

    static constexpr std::int64_t TicksPerMinute = 600'000'000LL;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000LL;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000LL;

    // Nullopt for a day that does not exist (31.02) or fields out of range.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    // The engine clock's local date-time.
    static DateTime Now();
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(Ticks / TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(Ticks / TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(Ticks / 10'000'000LL % 60); }
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;
};

// Forgiving conversions: texts from storage, the backend and other players parse without ever
// failing outward; an empty text gives 0, a malformed one gives 0 after an error line.
class ConvertUtils {
public:
    template <class E>
        requires std::is_enum_v<E>
    static int EnumToInt(E enumValue) {
        return static_cast<int>(enumValue);
    }
    static bool IntToBool(int i) { return i != 0; }
    static int BoolToInt(bool b) { return b ? 1 : 0; }

    // Two-decimal fixed point of the vehicle state stream: f * 100 in single precision, clamped,
    // truncated toward zero.
    static std::int16_t FloatToInt16Dec2(float f);
    static float In16Dec2ToFloat(std::int16_t i16);

    static int StringToInt(const std::string& str);
    static int StringToInt(const std::optional<std::string>& str);
    static float StringToFloat(const std::string& str);
    static float StringToFloat(const std::optional<std::string>& str);

    // Strict invariant parses without logging, for callers that decide what a failure means.
    // Blanks around the number and one leading sign are allowed; nothing else.
    static std::optional<int> TryParseInt(std::string_view text);
    // Digits with "." (or, with decimalComma, "," instead) as the decimal mark and an optional
    // exponent; with allowGroups, "," separates digit groups of the integer part.
    static std::optional<float> TryParseFloat(std::string_view text, bool decimalComma = false,
                                              bool allowGroups = false, bool allowNonFinite = true);

    // UTF-16 code units, low byte first.
    static std::vector<std::uint8_t> StringToBytes(const std::string& str);
    static std::string Bytes2String(const std::vector<std::uint8_t>& bytes);

    static std::string ToStringDate(DateTime date);
    static std::string ToStringTime(DateTime date);
    // "yyyy-MM-dd HH:mm:ss": the profile's stored form, and the form the backend reads war and ban times in.
    static std::string ToStringDateTime(DateTime date);
    template <class T>
    static std::vector<T> ToList(const std::vector<T>& arr) {
        return arr;
    }
    // "dd.MM.yyyy" and "HH:mm"; the fallback 1 January 2000 00:00 for the null date of old
    // records and, after an information line, for anything unreadable.
    static DateTime StrDateAndTimeToDateTime(const std::string& date, const std::string& time);
    static DateTime FallbackDateTime();
    // The profile's stored date-time "yyyy-MM-dd HH:mm", seconds optional; nullopt for anything else.
    static std::optional<DateTime> TryParseStoredDateTime(const std::string& text);

    static std::string EncodeUrlParam(const std::string& p);

    // Ceiling of a tick count in whole hours and days.
    static int TimeToHours(std::int64_t time);
    static int TimeToDays(std::int64_t time);
};

} // namespace zv
