/*
 * Checks how a pair of server and local times turns later server times into local ones. SetTimes
 * stores the server time and stamps the local clock beside it, and GetLocalTime then applies the
 * difference between the two. Some tests fill the pair directly, to reach offsets of more than a
 * day or less than a second.
 */
#include "core/ServerTimeComparator.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

class ServerTimeComparatorTest : public test::EngineTest {
protected:
    // The parts must form a real date, because the result of FromParts is dereferenced unchecked.
    static DateTime At(int hour, int minute, int second, int day = 1) {
        return *DateTime::FromParts(2026, 3, day, hour, minute, second);
    }
    // The local clock reads `local` from now on.
    void SetLocalClock(DateTime local) { clock().SetUtcTicks(local.Ticks - clock().LocalOffsetTicks()); }
};

TEST_F(ServerTimeComparatorTest, LaterServerTimesConvertByTheOffsetAtArrival) {
    SetLocalClock(At(14, 30, 10));
    ServerTimeComparator comparator;
    comparator.SetTimes(At(12, 0, 0));
    EXPECT_EQ(comparator.LocalTime, At(14, 30, 10));
    EXPECT_EQ(comparator.GetTime(), -(2 * DateTime::TicksPerHour + 30 * DateTime::TicksPerMinute +
                                      10 * engine::Clock::TicksPerSecond));
    // The offset is server minus local, -2:30:10, and is subtracted: 20:00:00 becomes 22:30:10.
    EXPECT_EQ(comparator.GetLocalTime(At(20, 0, 0)), At(22, 30, 10));

    // The clock moving on afterwards changes nothing: the pair was stamped at arrival.
    RunFor(5.0);
    EXPECT_EQ(comparator.GetLocalTime(At(20, 0, 0)), At(22, 30, 10));
}

TEST_F(ServerTimeComparatorTest, OnlyHoursMinutesAndSecondsOfTheOffsetApply) {
    struct Case {
        const char* what;
        // A tick is 100 nanoseconds, so 8'000'000 is 0.8 seconds.
        std::int64_t offsetTicks;  // server minus local
        DateTime expected;         // for the server time 1 March 20:00:00
    };
    // Whole days and fractions of a second are dropped from the offset. In the first row, 20:00:00
    // less 1:15:05 gives 18:44:55.
    const Case cases[] = {
        {"server ahead by 1 h 15 min 5 s", DateTime::TicksPerHour + 15 * DateTime::TicksPerMinute + 5 * engine::Clock::TicksPerSecond,
         At(18, 44, 55)},
        {"a day and 3 hours apply as 3 hours", DateTime::TicksPerDay + 3 * DateTime::TicksPerHour, At(17, 0, 0)},
        {"a day behind and 3 hours behind", -(DateTime::TicksPerDay + 3 * DateTime::TicksPerHour), At(23, 0, 0)},
        {"0.8 seconds change nothing", 8'000'000, At(20, 0, 0)},
        {"minus 0.8 seconds change nothing", -8'000'000, At(20, 0, 0)},
    };
    for (const auto& c : cases) {
        ServerTimeComparator comparator;
        comparator.LocalTime = At(10, 0, 0, 10);
        comparator.ServerTime.Ticks = comparator.LocalTime.Ticks + c.offsetTicks;
        EXPECT_EQ(comparator.GetLocalTime(At(20, 0, 0)), c.expected) << c.what;
    }
}

TEST_F(ServerTimeComparatorTest, AnEmptyPairConvertsNothing) {
    ServerTimeComparator comparator;
    // Both times start equal, so the offset is zero.
    EXPECT_EQ(comparator.GetTime(), 0);
    EXPECT_EQ(comparator.GetLocalTime(At(8, 1, 2)), At(8, 1, 2));
}

} // namespace
} // namespace zv
