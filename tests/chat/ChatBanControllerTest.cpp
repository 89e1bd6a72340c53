/*
 * Drives the chat ban through its stored state: vulgar texts raise a count until a ban is written,
 * and the ban is lifted by a later check once enough time has passed. The filter, the ban
 * controller and the tests share the preferences and the ban record, so a test can prepare a state
 * directly instead of typing its way there. Time comes from the fixture's clock, which must be
 * moved before the check that depends on it. The last test covers the word replacement table,
 * which needs none of this.
 */
#include "chat/ChatBanController.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "chat/BadWords.h"
#include "chat/VulgarWordList.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv {
namespace {

using platform::Preferences;

class ChatBanControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject& manager = engine::SceneObject::Create("Manager");
        bans = &manager.AddComponent<ChatBanController>();
        words = &manager.AddComponent<VulgarWordList>();
        words->VulgarWords = {"rude"};
        words->VulgarSentences = {"go away"};
        // Local time two hours ahead of UTC: the record is the device's local minute.
        clock().SetLocalOffsetTicks(2 * DateTime::TicksPerHour);
        SetLocal(2026, 3, 7, 9, 5, 0);
    }
    void SetLocal(int y, int mo, int d, int h, int mi, int s) {
        // The parts are local time, while the clock takes UTC, so the two-hour offset is
        // subtracted: 09:05 local is set as 07:05 UTC.
        clock().SetUtcTicks(DateTime::FromParts(y, mo, d, h, mi, s)->Ticks - 2 * DateTime::TicksPerHour);
    }
    // A missing flag reads as 1, so a player for whom nothing was stored counts as free.
    static bool Banned() { return Preferences::GetInt(UserSettings::CanUseChat, 1) == 0; }
    ChatBanController* bans = nullptr;
    VulgarWordList* words = nullptr;
};

TEST_F(ChatBanControllerTest, TheTenthRejectedTextBansAndEveryLaterOneBansAgain) {
    // Any caller of the filter counts: chat lines, nicks, clan names.
    const char* rejected[] = {"rude", "so rude", "GO AWAY now", "rude!", "you rude", "rude", "rude", "rude", "rude"};
    // Nine texts take the count to 9, one short of a ban. They also show that a word is found
    // inside a longer line and that a sentence matches whatever its case.
    for (const char* text : rejected) EXPECT_FALSE(words->GetCheckedSentence(text)) << text;
    EXPECT_TRUE(words->GetCheckedSentence("kind words"));
    EXPECT_EQ(Preferences::GetString(UserSettings::ActualVulgarWordsCount), "9");
    EXPECT_FALSE(Banned());
    EXPECT_FALSE(words->GetCheckedSentence("rude"));
    EXPECT_TRUE(Banned());
    // The record holds year, month, day, hour and minute, without padding or seconds.
    EXPECT_EQ(PropertiesManager::ChatUsedBeforeTrolling(), "2026;*;3;*;7;*;9;*;5");
    EXPECT_EQ(UserSettings::ChatUsedBeforeTrolling(), "2026;*;3;*;7;*;9;*;5");
    EXPECT_TRUE(log->ContainsSubstring("Vulgar words <color=#00ff00>10</color>"));

    SetLocal(2026, 3, 10, 9, 5, 0);
    bans->UnbanMe();
    ASSERT_FALSE(Banned());
    SetLocal(2026, 3, 11, 12, 30, 0);
    // One text is enough here, because lifting a ban leaves the vulgar count above the limit; the
    // new ban overwrites the record with its own minute.
    EXPECT_FALSE(words->GetCheckedSentence("rude"));
    EXPECT_TRUE(Banned());
    EXPECT_EQ(PropertiesManager::ChatUsedBeforeTrolling(), "2026;*;3;*;11;*;12;*;30");
}

TEST_F(ChatBanControllerTest, ABanLiftsAtSeventyTwoHoursAndNotASecondBefore) {
    Preferences::SetString(UserSettings::SpamCount, "1");
    Preferences::SetString(UserSettings::ActualVulgarWordsCount, "12");
    bans->ReallyBanMe("flood");
    ASSERT_TRUE(Banned());
    // 71 hours, 59 minutes and 59 seconds after the ban.
    SetLocal(2026, 3, 10, 9, 4, 59);
    bans->UnbanMe();
    EXPECT_TRUE(Banned());
    SetLocal(2026, 3, 10, 9, 5, 0);
    bans->UnbanMe();
    EXPECT_FALSE(Banned());
    // Lifting clears the spam count and the record but not the vulgar count, which stays at 12.
    EXPECT_EQ(Preferences::GetString(UserSettings::SpamCount), "0");
    EXPECT_EQ(Preferences::GetString(UserSettings::ActualVulgarWordsCount), "12");
    EXPECT_EQ(PropertiesManager::ChatUsedBeforeTrolling(), "");
    EXPECT_TRUE(log->ContainsSubstring("BAN TIME: 2026-03-07 09:05:00"));
}

TEST_F(ChatBanControllerTest, AnUnreadableRecordKeepsTheBan) {
    // In turn: four fields, six fields, 30 February, a field with a letter, a negative month, and
    // a year too large for 32 bits.
    const char* records[] = {"2026;*;3;*;7;*;9", "2026;*;3;*;7;*;9;*;5;*;1", "2026;*;2;*;30;*;9;*;5",
                             "2026;*;3;*;7;*;9;*;x5", "2026;*;-3;*;7;*;9;*;5", "99999999999;*;3;*;7;*;9;*;5"};
    // Years past the 72 hours, so only the unreadable record can be what holds the ban.
    SetLocal(2030, 1, 1, 0, 0, 0);
    for (const char* record : records) {
        Preferences::SetInt(UserSettings::CanUseChat, 0);
        PropertiesManager::ChatUsedBeforeTrolling(record);
        bans->UnbanMe();
        EXPECT_TRUE(Banned()) << record;
        EXPECT_EQ(PropertiesManager::ChatUsedBeforeTrolling(), record);
    }
    EXPECT_TRUE(log->ContainsSubstring("Chat ban record unreadable, the ban stays: 2026;*;3;*;7;*;9"));
}

TEST_F(ChatBanControllerTest, ABanWithoutARecordEndsSeventyTwoHoursAfterTheCheckThatFoundIt) {
    Preferences::SetInt(UserSettings::CanUseChat, 0);
    // This check finds the flag without a record and writes one for the current minute; the 72
    // hours count from there.
    bans->UnbanMe();
    EXPECT_EQ(PropertiesManager::ChatUsedBeforeTrolling(), "2026;*;3;*;7;*;9;*;5");
    EXPECT_TRUE(log->ContainsSubstring("Chat ban without a record, dated from now"));
    SetLocal(2026, 3, 10, 9, 4, 0);
    bans->UnbanMe();
    EXPECT_TRUE(Banned());
    SetLocal(2026, 3, 10, 9, 5, 0);
    bans->UnbanMe();
    EXPECT_FALSE(Banned());
    // A free player with no record gets none.
    bans->UnbanMe();
    EXPECT_EQ(PropertiesManager::ChatUsedBeforeTrolling(), "");
}

class BadWordsTest : public test::EngineTest {};

TEST_F(BadWordsTest, NicksPassUnchangedWhateverTheTableHolds) {
    ASSERT_EQ(BadWords::badGoodPairs().size(), 40u);
    for (const std::string& pair : BadWords::badGoodPairs()) {
        const std::string word = pair.substr(0, pair.find(BadWords::badGoodDelim));
        EXPECT_EQ(BadWords::ReplaceBadWordsWithGoodOnes(word), word);
    }
    // Both entries are counted, the empty one too, so 40 becomes 42.
    BadWords::AddNewPairs({"", "rude/r**e"});
    EXPECT_EQ(BadWords::badGoodPairs().size(), 42u);
    EXPECT_EQ(BadWords::ReplaceBadWordsWithGoodOnes("rude <b>Rex</b>"), "rude <b>Rex</b>");
}

} // namespace
} // namespace zv
