/*
 * Checks the pipe-separated text form of a vehicle's settings record: what Serialize writes, what
 * Deserialize makes of whole, short and malformed text, and when an error is logged. Twelve fields
 * go out; the first nine must be present on the way in, and the last three may be missing. Reading
 * runs left to right and stops at the first bad field. Fields before it keep the values read, and
 * the rest keep those of the start record passed in, or of a new record when none is passed.
 */
#include "vehicles/TankSettings.h"

#include <random>
#include <string>
#include <vector>

#include "CommaNumericLocale.h"
#include "EngineTest.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

class TankSettingsTest : public EngineTest {};

TEST_F(TankSettingsTest, NewRecordIsZeroWithOneShotPerDose) {
    TankSettings s;
    EXPECT_EQ(s.Serialize(), "0|0|0|0|0|0|0.00|0.00|0|False|1|0.00");
}

TEST_F(TankSettingsTest, StartRecordOfTheScoutReadsBackTheSame) {
    const TankSettings& scout = TankManager::Instance().GetStartTankSettingsById(10101);
    std::string text = scout.Serialize();
    EXPECT_EQ(text, "285|7|36|31|8|12|100.00|16.00|320|False|1|0.00");
    TankSettings back = TankSettings::Deserialize(text);
    EXPECT_EQ(back.Serialize(), text);
    EXPECT_EQ(back.HP(), 285);
    EXPECT_EQ(back.Turret360RotationInSecs(), 7);
    EXPECT_EQ(back.ViewRange(), 320);
    EXPECT_EQ(back.ShotsPerMinute(), 100.0f);
    EXPECT_FALSE(log->ContainsSubstring("TankSetsDeser"));
}

TEST_F(TankSettingsTest, RealsTravelWithAPointWhateverTheDeviceCulture) {
    // Both results are declared outside the block so that the expectations below run after the
    // comma locale object is gone; only the writing and reading happen under it.
    std::string text;
    TankSettings back;
    {
        CommaNumericLocale comma;
        // Without an active comma locale the test would pass without proving anything, so it stops
        // here.
        ASSERT_TRUE(comma.Active()) << "no comma locale on this machine: scripts/setup generates de_DE.UTF-8";
        TankSettings s;
        s.ShotsPerMinute(100.5f);
        s.SniperFieldOfView(16.0f);
        s.Turret360RotationInSecs(5);
        text = s.Serialize();
        back = TankSettings::Deserialize("1|5|3|4|5|6|100.5|16|9");
    }
    EXPECT_EQ(text, "0|5|0|0|0|0|100.50|16.00|0|False|1|0.00");
    EXPECT_EQ(back.ShotsPerMinute(), 100.5f);
    EXPECT_EQ(back.SniperFieldOfView(), 16.0f);
    EXPECT_EQ(back.ViewRange(), 9);
}

// Each row gives the input, the record's text after reading, and whether one error is expected. A
// tenth part on its own is not taken: the row ending in True still gives False, without an error.
// In the row starting with 99999999999, which does not fit an int, the valid 7 behind it stays
// unread.
TEST_F(TankSettingsTest, ShortOrBrokenTextsFillWhatTheyCanAndLogOnce) {
    struct Case {
        const char* text;
        const char* expected;
        bool logs;
    } cases[] = {
        {"285|7|36|31|8|12|100|16|320", "285|7|36|31|8|12|100.00|16.00|320|False|1|0.00", false},
        {"285|7|36|31|8|12|100|16|320|True", "285|7|36|31|8|12|100.00|16.00|320|False|1|0.00", false},
        {"285|7|36|31|8|12|100|16|320|true|3|1.5|extra", "285|7|36|31|8|12|100.00|16.00|320|True|3|1.50", false},
        {"285|7|36|31|8", "285|7|36|31|8|0|0.00|0.00|0|False|1|0.00", true},
        {"", "0|0|0|0|0|0|0.00|0.00|0|False|1|0.00", true},
        {"285|7|fast|31", "285|7|0|0|0|0|0.00|0.00|0|False|1|0.00", true},
        {" 285 |+7|36|31|8|12|1e2|16|320", "285|7|36|31|8|12|100.00|16.00|320|False|1|0.00", false},
        {"99999999999|7", "0|0|0|0|0|0|0.00|0.00|0|False|1|0.00", true},
        {"285|7|36|31|8|12|nan|16|320", "285|7|36|31|8|12|0.00|0.00|0|False|1|0.00", true},
        {"285|7|36|31|8|12|100|16|320|maybe|3|1", "285|7|36|31|8|12|100.00|16.00|320|False|1|0.00", true},
        // Reals the two-decimal text cannot carry: 0.004 would go out as "0.00", which a peer refuses.
        {"285|7|36|31|8|12|0.004|16|320", "285|7|36|31|8|12|0.00|0.00|0|False|1|0.00", true},
        {"285|7|36|31|8|12|100|16.125|320", "285|7|36|31|8|12|100.00|0.00|0|False|1|0.00", true},
        {"285|7|36|31|8|12|100|16|320|true|3|0.333", "285|7|36|31|8|12|100.00|16.00|320|True|3|0.00", true},
    };
    for (const Case& c : cases) {
        log->Clear();
        EXPECT_EQ(TankSettings::Deserialize(c.text).Serialize(), c.expected) << c.text;
        // Either message may report the failure, so the two counts are added: exactly one error
        // for a bad text, none for a good one.
        EXPECT_EQ(log->Count(std::string("Input string was not in a correct format. TankSetsDeser: ") + c.text) +
                      log->Count(std::string("Index was outside the bounds of the array. TankSetsDeser: ") + c.text),
                  c.logs ? 1 : 0)
            << c.text;
    }
}

bool SameValues(const TankSettings& a, const TankSettings& b) {
    return a.HP() == b.HP() && a.Turret360RotationInSecs() == b.Turret360RotationInSecs() &&
           a.MaxSpeed() == b.MaxSpeed() && a.MaxReverseSpeed() == b.MaxReverseSpeed() &&
           a.ShellDamageMin() == b.ShellDamageMin() && a.ShellDamageMax() == b.ShellDamageMax() &&
           a.ShotsPerMinute() == b.ShotsPerMinute() && a.SniperFieldOfView() == b.SniperFieldOfView() &&
           a.ViewRange() == b.ViewRange() && a.IsDoseShots() == b.IsDoseShots() &&
           a.NumbersShotsInDose() == b.NumbersShotsInDose() && a.TimeUnderShots() == b.TimeUnderShots();
}

TEST_F(TankSettingsTest, EveryRecordReadWithoutErrorReadsBackTheSameFromItsOwnText) {
    // The fixed seed gives the same records on every run, so a failure can be repeated.
    std::mt19937 rng(57);
    auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    const std::vector<std::string> ints = {"0", "7", "-3", "+12", " 5 ", "2147483647", "-2147483648", "99999999999", "x", ""};
    // Mixes reals that two decimals carry exactly, such as 16.25, with ones they don't, such as
    // 0.125, and with 1e39, which is beyond the range of a float.
    const std::vector<std::string> reals = {"0.004", "0.005", "0.01", "0.1", "100", "1e2", "1e-3", "16.25", "0.125", "-0.5",
                                            "3.14159", "1e30", "1e39", "12345678.5", "nan", "inf", "0", ".5", "5.", "-0"};
    const std::vector<std::string> flags = {"True", "false", "maybe"};
    // Half the time places a point anywhere in a random number, ends included: 12345 can become
    // .12345, 12.345 or 12345. with nothing after the point.
    auto real = [&] {
        if (rng() % 2) return pick(reals);
        std::string digits = std::to_string(rng() % 100000);
        std::size_t point = rng() % (digits.size() + 1);
        return (rng() % 5 == 0 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
    };
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Gives 9 to 13 parts: from the shortest complete record to one part more than is read.
        const int parts = 9 + static_cast<int>(rng() % 5);
        for (int p = 0; p < parts; ++p) {
            std::string part = p == 9 ? pick(flags) : (p == 6 || p == 7 || p == 11) ? real() : pick(ints);
            if (p == 1 && rng() % 3) part = "7";  // a positive turn time lets most records read on
            text += (p ? "|" : "") + part;
        }
        log->Clear();
        TankSettings first = TankSettings::Deserialize(text);
        // Only records read without an error promise to survive the round trip. Skipping here also
        // means the log is still empty when the second reading is checked.
        if (!log->Texts(engine::LogType::Error).empty()) continue;
        ++accepted;
        const std::string sent = first.Serialize();
        TankSettings back = TankSettings::Deserialize(sent);
        EXPECT_TRUE(log->Texts(engine::LogType::Error).empty()) << text << " went out as " << sent;
        EXPECT_TRUE(SameValues(first, back)) << text << " went out as " << sent;
    }
    // Guards against an empty success: if nearly all the random texts were rejected, the loop
    // would have compared almost nothing.
    EXPECT_GT(accepted, 200);
}

TEST_F(TankSettingsTest, ShortRecordKeepsTheCatalogueStartValuesForTheMissingFields) {
    const TankSettings& scout = TankManager::Instance().GetStartTankSettingsById(10101);
    // The three fields given replace the scout's, and the other nine come from the scout. The
    // short text is still logged as an error.
    TankSettings s = TankSettings::Deserialize("300|6|38", scout);
    EXPECT_EQ(s.Serialize(), "300|6|38|31|8|12|100.00|16.00|320|False|1|0.00");
    EXPECT_TRUE(log->Contains("Index was outside the bounds of the array. TankSetsDeser: 300|6|38"));
}

TEST_F(TankSettingsTest, RateOfFireOrTurnTimeOfZeroNeverReachesTheRecord) {
    const TankSettings& scout = TankManager::Instance().GetStartTankSettingsById(10101);
    for (const char* text : {"285|7|36|31|8|12|0|16|320", "285|7|36|31|8|12|-5|16|320", "285|0|36|31|8|12|100|16|320"}) {
        TankSettings s = TankSettings::Deserialize(text, scout);
        // A zero or negative rate, or a zero turn time, counts as a bad field, so the scout's
        // value stays in its place.
        EXPECT_GT(s.ShotsPerMinute(), 0.0f) << text;
        EXPECT_GT(s.Turret360RotationInSecs(), 0) << text;
        EXPECT_EQ(s.ViewRange(), 320) << text;
    }
    TankSettings zero;
    // Turret speed is 360 degrees over the turn time, so 8 seconds give 45. A new record has a
    // turn time of 0 and must yield 0, not the infinity of a float division.
    EXPECT_EQ(zero.TurretSpeed(), 0.0f);
    EXPECT_EQ(TankSettings::CalcTurretSpeed(8), 45.0f);
}

TEST_F(TankSettingsTest, ShellDamageIsTheMeanCutTowardZeroAndCopiesAreIndependent) {
    TankSettings s;
    s.ShellDamageMin(7);
    s.ShellDamageMax(10);
    // (7 + 10) / 2 is 8.5, which is cut to 8.
    EXPECT_EQ(s.ShellDamage(), 8);
    TankSettings copy = s.ShallowCopy();
    copy.ShellDamageMin(100);
    EXPECT_EQ(s.ShellDamageMin(), 7);
}

} // namespace
} // namespace zv::test
