/*
 * Checks the conversions between text, numbers, dates, ticks and bytes, with the stress on what
 * happens to bad input. Parsing does not throw at the caller: it returns zero or a fixed fallback
 * date and leaves a line in the log. Tables of cases therefore pair each input with its value and
 * its expected log output, and the log is cleared before each case so that earlier lines don't
 * count.
 */
#include "core/ConvertUtils.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Log.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::LogType;

class ConvertUtilsTest : public test::EngineTest {};

TEST_F(ConvertUtilsTest, StringToIntForgivesButLogs) {
    // Spaces around the number and a leading sign are accepted, but group separators, decimals and
    // exponents are not. The largest value that fits is 2147483647, and one more gives 0 with the
    // range message instead of the format message. The smallest value is written as a subtraction
    // because 2147483648 itself does not fit an int literal. Empty text counts as 0 and is not an
    // error.
    const struct {
        const char* text;
        int value;
        const char* error;  // nullptr: no log line
    } cases[] = {
        {"", 0, nullptr},
        {" 42 ", 42, nullptr},
        {"-17", -17, nullptr},
        {"+5", 5, nullptr},
        {"2147483647", 2147483647, nullptr},
        {"-2147483648", -2147483647 - 1, nullptr},
        {"1,000", 0, "Input string was not in a correct format. StringToInt s: 1,000"},
        {"4.0", 0, "Input string was not in a correct format. StringToInt s: 4.0"},
        {"2147483648", 0, "Value was either too large or too small for an Int32. StringToInt s: 2147483648"},
        {"x", 0, "Input string was not in a correct format. StringToInt s: x"},
        {"1e3", 0, "Input string was not in a correct format. StringToInt s: 1e3"},
        {"--1", 0, "Input string was not in a correct format. StringToInt s: --1"},
    };
    for (const auto& c : cases) {
        log->Clear();
        EXPECT_EQ(ConvertUtils::StringToInt(std::string(c.text)), c.value) << c.text;
        // Comparing the whole list demands exactly one error line, not just one that matches.
        if (c.error)
            EXPECT_EQ(log->Texts(LogType::Error), std::vector<std::string>{c.error}) << c.text;
        else
            EXPECT_TRUE(log->Entries().empty()) << c.text;
    }
    // A missing text is treated like an empty one.
    EXPECT_EQ(ConvertUtils::StringToInt(std::optional<std::string>()), 0);
}

TEST_F(ConvertUtilsTest, StringToFloatAcceptsTheInvariantForm) {
    // More is accepted than for integers: "1,000.5" gives 1000.5 and "1e3" gives 1000. "1e39" is
    // above the float maximum of about 3.4e38 and yields 0 with an error, not infinity. The words
    // NaN and Infinity are refused in the same way.
    const struct {
        const char* text;
        float value;
        bool logs;
    } cases[] = {
        {"", 0, false},       {" 1.5 ", 1.5f, false}, {"-2.25", -2.25f, false}, {"1,000.5", 1000.5f, false},
        {"1e3", 1000, false}, {".5", 0.5f, false},    {"abc", 0, true},          {"1.2.3", 0, true},
        {"NaN", 0, true},     {"1e39", 0, true},      {"Infinity", 0, true},
    };
    for (const auto& c : cases) {
        log->Clear();
        EXPECT_EQ(ConvertUtils::StringToFloat(std::string(c.text)), c.value) << c.text;
        EXPECT_EQ(log->Texts(LogType::Error).size(), c.logs ? 1u : 0u) << c.text;
    }
    log->Clear();
    ConvertUtils::StringToFloat(std::string("abc"));
    EXPECT_TRUE(log->Contains(LogType::Error, "Input string was not in a correct format. StringToFloat s: abc"));
}

TEST_F(ConvertUtilsTest, FixedPointWithTwoDecimals) {
    // The value is multiplied by 100 and cut toward zero, then held within the 16-bit range. 1.239
    // becomes 123 and -1.239 becomes -123. 0.53f is stored slightly below 0.53, so it gives 52.
    // 400 would be 40000 and is held at 32767, and NaN becomes 0.
    const std::pair<float, std::int16_t> cases[] = {
        {1.239f, 123}, {-1.239f, -123}, {0.53f, 52}, {400.0f, 32767}, {-400.0f, -32768},
        {-0.009f, 0},  {0.0f, 0},       {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [f, i] : cases) EXPECT_EQ(ConvertUtils::FloatToInt16Dec2(f), i) << f;
    EXPECT_EQ(ConvertUtils::In16Dec2ToFloat(ConvertUtils::FloatToInt16Dec2(1.25f)), 1.25f);
    EXPECT_EQ(ConvertUtils::In16Dec2ToFloat(-32768), -327.68f);
}

TEST_F(ConvertUtilsTest, DateAndTimeTextsWithTheirFallback) {
    DateTime d = *DateTime::FromParts(2017, 3, 9, 7, 5, 42);
    EXPECT_EQ(ConvertUtils::ToStringDate(d), "09.03.2017");
    EXPECT_EQ(ConvertUtils::ToStringTime(d), "07:05");
    EXPECT_EQ(ConvertUtils::ToStringDateTime(d), "2017-03-09 07:05:42");
    // This form includes the seconds, so the round trip gives the same moment back.
    EXPECT_EQ(ConvertUtils::TryParseStoredDateTime(ConvertUtils::ToStringDateTime(d)), d);
    // Kept to the minute; the seconds are lost.
    EXPECT_EQ(ConvertUtils::StrDateAndTimeToDateTime("09.03.2017", "07:05"), *DateTime::FromParts(2017, 3, 9, 7, 5));

    const DateTime fallback = *DateTime::FromParts(2000, 1, 1);
    // This one date text leads to the fallback without a log line, and the time beside it is not
    // examined. Any other unreadable date in this test is logged.
    EXPECT_EQ(ConvertUtils::StrDateAndTimeToDateTime("30.11.-0001", "anything"), fallback);
    EXPECT_TRUE(log->Entries().empty());

    // In order: a day February lacks, single-digit parts, month 13, hour 24, minute 60, empty
    // texts, and a time with seconds. Parts must have their full width, and one bad half spoils
    // the whole.
    const std::pair<const char*, const char*> bad[] = {
        {"31.02.2017", "10:00"}, {"1.3.2017", "10:00"}, {"01.13.2017", "10:00"}, {"01.03.2017", "24:00"},
        {"01.03.2017", "10:60"}, {"", ""},              {"01.03.2017", "10:00:00"}};
    for (auto [date, time] : bad) {
        log->Clear();
        EXPECT_EQ(ConvertUtils::StrDateAndTimeToDateTime(date, time), fallback) << date << " " << time;
        // Reported as an ordinary log line, not as an error or warning.
        ASSERT_EQ(log->Texts(LogType::Log).size(), 1u);
        EXPECT_NE(log->Texts(LogType::Log)[0].find(std::string(" StrDateAndTime date: ") + date + " time: " + time),
                  std::string::npos);
    }
    DateTime leap = ConvertUtils::StrDateAndTimeToDateTime("29.02.2016", "23:59");
    EXPECT_EQ(leap.Year(), 2016);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 23);
    EXPECT_EQ(leap.Minute(), 59);
}

TEST_F(ConvertUtilsTest, DateTimeMatchesTheEngineClock) {
    // The manual clock starts at 2026-01-01 00:00 UTC.
    DateTime now = DateTime::Now();
    EXPECT_EQ(ConvertUtils::ToStringDate(now), "01.01.2026");
    EXPECT_EQ(ConvertUtils::ToStringTime(now), "00:00");
}

TEST_F(ConvertUtilsTest, TicksToWholeHoursAndDays) {
    // One hour in ticks of 100 ns: 3600 s times 10,000,000.
    const std::int64_t hour = 36'000'000'000LL;
    // Both results round up: a single tick is already one hour and one day, and 25 hours make two
    // days. Rounding up takes -0.5 hours to 0. The log line shows the hours before and after
    // rounding.
    const struct {
        std::int64_t ticks;
        int hours, days;
        const char* log;
    } cases[] = {
        {1, 1, 1, "HOURS :0.0000000000277777777777777778  1"},
        {24 * hour, 24, 1, "HOURS :24  24"},
        {0, 0, 0, "HOURS :0  0"},
        {-hour / 2, 0, 0, "HOURS :-0.5  0"},
        {hour * 3 / 2, 2, 1, "HOURS :1.5  2"},
        {25 * hour, 25, 2, "HOURS :25  25"},
    };
    for (const auto& c : cases) {
        log->Clear();
        EXPECT_EQ(ConvertUtils::TimeToHours(c.ticks), c.hours) << c.ticks;
        // Checked before TimeToDays is called, so that the log holds only what TimeToHours wrote.
        EXPECT_EQ(log->Texts(), std::vector<std::string>{c.log});
        EXPECT_EQ(ConvertUtils::TimeToDays(c.ticks), c.days) << c.ticks;
    }
}

TEST_F(ConvertUtilsTest, Utf16BytesAndUrlEscaping) {
    auto bytes = ConvertUtils::StringToBytes("aЖ");
    // Two bytes per UTF-16 unit, low byte first: U+0416 becomes 16 04.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x61, 0x00, 0x16, 0x04}));
    EXPECT_EQ(ConvertUtils::Bytes2String(bytes), "aЖ");
    // This character lies beyond U+FFFF and takes a surrogate pair, so four bytes have to be
    // joined again.
    EXPECT_EQ(ConvertUtils::Bytes2String(ConvertUtils::StringToBytes("🎮")), "🎮");
    // Escaping works on the UTF-8 bytes, hence two escapes for the last letter. A space becomes
    // %20 and not a plus sign.
    EXPECT_EQ(ConvertUtils::EncodeUrlParam("a b+c/ж"), "a%20b%2Bc%2F%D0%B6");
    EXPECT_EQ(ConvertUtils::BoolToInt(true), 1);
    EXPECT_FALSE(ConvertUtils::IntToBool(0));
    enum class E { A = 3 };
    EXPECT_EQ(ConvertUtils::EnumToInt(E::A), 3);
}

} // namespace
} // namespace zv
