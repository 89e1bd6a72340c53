#include "garage/TankStats.h"

#include "EngineTest.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

class TankStatsTest : public EngineTest {};

DateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    return *DateTime::FromParts(year, month, day, hour, minute, second);
}

TEST_F(TankStatsTest, AVehicleThatNeverFoughtHasTheEmptyRecordAndItsFirstMatchSetsBothDates) {
    TankStats stats(10101);
    EXPECT_EQ(stats.Battles(), 0);
    EXPECT_EQ(stats.Wins(), 0);
    EXPECT_EQ(stats.Kills(), 0);
    EXPECT_EQ(stats.Damage(), 0);
    EXPECT_EQ(stats.FirstBattle(), DateTime{});
    EXPECT_EQ(stats.LastBattle(), DateTime{});
    EXPECT_EQ(stats.ToDaoString(), "01.01.0001,00:00,01.01.0001,00:00,0,0,0,0");

    // What the results screen records for one match.
    stats.Wins(1);
    stats.LastBattle(At(2026, 3, 9, 14, 5));
    stats.Battles(1);
    stats.Kills(3);
    stats.Damage(450);
    stats.SaveTankStats();
    EXPECT_EQ(UserSettings::ReadTankStats(10101), "09.03.2026,14:05,09.03.2026,14:05,1,1,3,450");

    TankStats next(10101);
    next.LastBattle(At(2026, 3, 10, 8, 0));
    next.Battles(1);
    next.Battles(1);
    next.Damage(-50);
    EXPECT_EQ(next.FirstBattle(), At(2026, 3, 9, 14, 5));
    EXPECT_EQ(next.Battles(), 3);
    EXPECT_EQ(next.GetDaoString(), "09.03.2026,14:05,10.03.2026,08:00,3,1,3,400");
}

TEST_F(TankStatsTest, RecordTextRoundTripsWithoutSeconds) {
    TankStats stats(10102);
    stats.FirstBattle(At(1999, 12, 31, 23, 59, 58));
    stats.LastBattle(At(2026, 1, 2, 3, 4, 5));
    stats.Battles(7);
    stats.SaveTankStats();
    TankStats read(10102);
    EXPECT_EQ(read.FirstBattle(), At(1999, 12, 31, 23, 59));
    EXPECT_EQ(read.LastBattle(), At(2026, 1, 2, 3, 4));
    EXPECT_EQ(read.Battles(), 7);
    // The zero date reads back as the zero date, so a saved empty record still takes its first battle.
    TankStats(10103).SaveTankStats();
    TankStats empty(10103);
    empty.LastBattle(At(2026, 5, 5, 5, 5));
    EXPECT_EQ(empty.FirstBattle(), At(2026, 5, 5, 5, 5));
}

TEST_F(TankStatsTest, ShortAndBadRecordsRestoreWhatTheyHold) {
    struct Case {
        const char* record;
        DateTime first, last;
        int battles, wins, kills, damage;
        const char* logLine;  // "" = none
    } cases[] = {
        {"", {}, {}, 0, 0, 0, 0, ""},
        {"05.06.2020", {}, {}, 0, 0, 0, 0, ""},
        {"05.06.2020,10:30", At(2020, 6, 5, 10, 30), {}, 0, 0, 0, 0, ""},
        {"05.06.2020,10:30,06.06.2020", At(2020, 6, 5, 10, 30), {}, 0, 0, 0, 0, ""},
        {"05.06.2020,10:30,06.06.2020,11:00,4,2", At(2020, 6, 5, 10, 30), At(2020, 6, 6, 11, 0), 4, 2, 0, 0, ""},
        {"31.02.2020,10:30,06.06.2020,11:00,4,2,1,9", At(2000, 1, 1, 0, 0), At(2020, 6, 6, 11, 0), 4, 2, 1, 9,
         "was not recognized as a valid DateTime"},
        {"30.11.-0001,00:00,06.06.2020,11:00,4,x2,1,9", At(2000, 1, 1, 0, 0), At(2020, 6, 6, 11, 0), 4, 0, 1, 9,
         "StringToInt s: x2"},
        {"05.06.2020,10:30,06.06.2020,11:00,4,2,1,99999999999", At(2020, 6, 5, 10, 30), At(2020, 6, 6, 11, 0), 4, 2,
         1, 0, "StringToInt s: 99999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        log->Clear();
        UserSettings::SaveTankStats(10104, c.record);
        TankStats stats(10104);
        EXPECT_EQ(stats.FirstBattle(), c.first);
        EXPECT_EQ(stats.LastBattle(), c.last);
        EXPECT_EQ(stats.Battles(), c.battles);
        EXPECT_EQ(stats.Wins(), c.wins);
        EXPECT_EQ(stats.Kills(), c.kills);
        EXPECT_EQ(stats.Damage(), c.damage);
        if (*c.logLine) {
            EXPECT_TRUE(log->ContainsSubstring(c.logLine));
        }
    }
}

TEST_F(TankStatsTest, TotalsStayWithinTheIntRange) {
    UserSettings::SaveTankStats(10101, "01.01.2020,10:00,01.01.2020,10:00,2147483000,0,0,-2147483000");
    TankStats stats(10101);
    stats.Battles(1000);
    stats.Damage(-1000);
    EXPECT_EQ(stats.Battles(), 2147483647);
    EXPECT_EQ(stats.Damage(), -2147483647 - 1);
}

} // namespace
} // namespace zv::test
