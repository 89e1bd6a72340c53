/*
 * Tests the player's battle record: match results go in through setters that add to the counts,
 * the record is written as one line of ten comma-separated values, and that line is read back with
 * a fallback for each value that cannot be parsed. Instance() hands out one shared record loaded
 * from the stored text, while tests of parsing and counting build their own.
 */
#include "profile/UserStats.h"

#include "EngineTest.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

using namespace zv;

class UserStatsTest : public test::EngineTest {
protected:
    // The result is dereferenced unchecked, so the parts must form a real calendar date.
    static DateTime At(int y, int mo, int d, int h, int mi) { return *DateTime::FromParts(y, mo, d, h, mi); }
    // What the results screen does once per finished match.
    static void RecordMatch(UserStats& s, bool victory, DateTime end, int kills, int damage, int cap, int decap) {
        if (victory) s.Wins(1);
        // On a record without battles this sets the first date as well, so one match leaves the
        // same date and time in both places.
        s.LastBattle(end);
        s.Battles(1);
        s.Kills(kills);
        s.Damage(damage);
        s.CapturedPoints(cap);
        s.DecapturedPoints(decap);
        s.SaveUserStats();
    }
};

TEST_F(UserStatsTest, FirstMatchOnAnEmptyProfileWritesTheSameDateTwice) {
    UserStats& s = UserStats::Instance();
    EXPECT_EQ(s.ToDaoString(), "01.01.0001,00:00,01.01.0001,00:00,0,0,0,0,0,0");
    RecordMatch(s, true, At(2018, 3, 5, 14, 7), 3, 1250, 0, 0);
    EXPECT_EQ(PropertiesManager::UserStat(), "05.03.2018,14:07,05.03.2018,14:07,1,1,3,1250,0,0");
    EXPECT_EQ(UserSettings::UserStat(), "05.03.2018,14:07,05.03.2018,14:07,1,1,3,1250,0,0");

    // Counts add up over both matches: 3 + 5 kills make 8, and 1250 + 100 damage make 1350. The
    // loss leaves wins at 1.
    RecordMatch(s, false, At(2018, 3, 6, 9, 30), 5, 100, 2, 1);
    EXPECT_EQ(PropertiesManager::UserStat(), "05.03.2018,14:07,06.03.2018,09:30,2,1,8,1350,2,1");
}

TEST_F(UserStatsTest, StoredTextsParseWithTheirFallbacks) {
    // A missing date or time leaves 01.01.0001, while a pair that is present but unreadable, such
    // as 31.02.2018, becomes 01.01.2000. Missing or unreadable numbers count as 0, a negative one
    // is kept, and values after the tenth are ignored.
    struct Case {
        const char* text;
        const char* readBack;
    } cases[] = {
        {"", "01.01.0001,00:00,01.01.0001,00:00,0,0,0,0,0,0"},
        {"05.03.2018", "01.01.0001,00:00,01.01.0001,00:00,0,0,0,0,0,0"},
        {"05.03.2018,14:07", "05.03.2018,14:07,01.01.0001,00:00,0,0,0,0,0,0"},
        {"05.03.2018,14:07,06.03.2018", "05.03.2018,14:07,01.01.0001,00:00,0,0,0,0,0,0"},
        {"05.03.2018,14:07,06.03.2018,10:00", "05.03.2018,14:07,06.03.2018,10:00,0,0,0,0,0,0"},
        {"05.03.2018,14:07,06.03.2018,10:00,7,3", "05.03.2018,14:07,06.03.2018,10:00,7,3,0,0,0,0"},
        {"30.11.-0001,00:00,30.11.-0001,00:00,4,2,1,9,0,0", "01.01.2000,00:00,01.01.2000,00:00,4,2,1,9,0,0"},
        {"31.02.2018,14:07,xx,10:00,1,2,3,4,5,6,99,100", "01.01.2000,00:00,01.01.2000,00:00,1,2,3,4,5,6"},
        {"05.03.2018,14:07,06.03.2018,10:00,,abc,99999999999,-4,5,6", "05.03.2018,14:07,06.03.2018,10:00,0,0,0,-4,5,6"},
    };
    for (auto& c : cases) {
        UserStats s;
        s.RestoreFromDaoString(c.text);
        EXPECT_EQ(s.ToDaoString(), c.readBack) << c.text;
    }
    EXPECT_TRUE(log->Contains("Input string was not in a correct format. StringToInt s: abc"));
    EXPECT_TRUE(log->Contains("Value was either too large or too small for an Int32. StringToInt s: 99999999999"));
    EXPECT_TRUE(log->ContainsSubstring(" StrDateAndTime date: xx time: 10:00"));
}

TEST_F(UserStatsTest, AWrittenRecordReadsBackTheSameTenValues) {
    UserStats a;
    a.FirstBattle(At(2016, 12, 31, 23, 59));
    a.LastBattle(At(2019, 1, 2, 0, 1));
    a.Battles(1200);
    a.Wins(640);
    a.Kills(2100);
    a.Damage(1999999);
    a.CapturedPoints(17);
    a.DecapturedPoints(4);
    UserStats b;
    b.RestoreFromDaoString(a.ToDaoString());
    EXPECT_EQ(b.FirstBattle(), a.FirstBattle());
    EXPECT_EQ(b.LastBattle(), a.LastBattle());
    EXPECT_EQ(b.ToDaoString(), "31.12.2016,23:59,02.01.2019,00:01,1200,640,2100,1999999,17,4");
}

TEST_F(UserStatsTest, CountsAddOnEveryWriteAndStopAtTheIntegerLimit) {
    UserStats s;
    s.Kills(5);
    s.Kills(5);
    EXPECT_EQ(s.Kills(), 10);
    s.Damage(2147483000);
    // 2147483000 + 2000 would pass the 32-bit maximum, so the sum is held there instead of
    // wrapping.
    s.Damage(2000);
    EXPECT_EQ(s.Damage(), 2147483647);
}

TEST_F(UserStatsTest, TheLegacyNullDateIsNotReplacedByALaterBattle) {
    UserStats s;
    s.RestoreFromDaoString("30.11.-0001,00:00,30.11.-0001,00:00,1,0,0,0,0,0");
    // The legacy text was read as 01.01.2000, which is not the 01.01.0001 of an empty record, so
    // only the last date moves.
    s.LastBattle(At(2018, 5, 1, 12, 0));
    EXPECT_EQ(s.FirstBattle(), At(2000, 1, 1, 0, 0));
    EXPECT_EQ(s.LastBattle(), At(2018, 5, 1, 12, 0));
}

TEST_F(UserStatsTest, TheSharedRecordIsLoadedOnceAndReloadedOnRequest) {
    PropertiesManager::UserStat("05.03.2018,14:07,05.03.2018,14:07,3,1,3,1250,0,0");
    UserStats& s = UserStats::Instance();
    EXPECT_EQ(s.Battles(), 3);
    PropertiesManager::UserStat("05.03.2018,14:07,07.03.2018,14:07,9,1,3,1250,0,0");
    // Changing the stored text does not touch the loaded record, which says 3 until Reload() reads
    // the text again.
    EXPECT_EQ(UserStats::Instance().Battles(), 3);
    UserStats::Reload();
    EXPECT_EQ(s.Battles(), 9);
    // Reload() refills the same object, so references taken earlier stay valid.
    EXPECT_EQ(&s, &UserStats::Instance());
}
