/*
 * Feeds RestoreFromString texts of key:value pairs joined by & and checks what ends up in
 * Preferences, in the enabled regions and in the log. Good pairs are stored as integers, while the
 * region keys also build a bit mask of enabled regions that falls back to Europe when none is on.
 * Stored keys carry over from one text to the next, so tests that need a clean start wipe
 * Preferences and clear the log first.
 */
#include "backend/GamePropertiesManager.h"

#include "EngineTest.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/UserSettings.h"

using namespace zv;
using platform::Preferences;

class GamePropertiesManagerTest : public test::EngineTest {};

TEST_F(GamePropertiesManagerTest, PairsAreStoredAsPlainIntegers) {
    GamePropertiesManager::RestoreFromString("  photonEU:1&photonUS:1&proinbat:120&frcoins:1\n");
    // The remembered text has lost its outer spaces and line break.
    EXPECT_EQ(GamePropertiesManager::lastJson(), "photonEU:1&photonUS:1&proinbat:120&frcoins:1");
    EXPECT_EQ(Preferences::GetInt("photonEU", -5), 1);
    EXPECT_EQ(Preferences::GetInt("photonUS", -5), 1);
    EXPECT_EQ(Preferences::GetInt("proinbat", -5), 120);
    EXPECT_EQ(Preferences::GetInt("frcoins", -5), 1);
    // Europe counts 1 and the US 2, so both together give 3.
    EXPECT_EQ(GamePropertiesManager::EnabledRegions(), 3);

    // Later texts overwrite only what they send; a later pair wins over an earlier one.
    GamePropertiesManager::RestoreFromString("proinbat:80&proinbat:90& devlog :1&shfbrs:x");
    EXPECT_EQ(Preferences::GetInt("proinbat", -5), 90);
    // Only the ends of the whole text are trimmed. Spaces around a key inside it belong to the
    // key, so " devlog " and "devlog" are two different keys.
    EXPECT_EQ(Preferences::GetInt(" devlog ", -5), 1);
    EXPECT_FALSE(Preferences::HasKey("devlog"));
    // A value that is no number is logged but still stored, as 0; a skipped pair would give the
    // default -5 here.
    EXPECT_EQ(Preferences::GetInt("shfbrs", -5), 0);
    EXPECT_TRUE(log->Contains("Input string was not in a correct format. StringToInt s: x"));
    EXPECT_EQ(Preferences::GetInt("frcoins", -5), 1);
}

TEST_F(GamePropertiesManagerTest, RegionKeysSetTheEnabledRegions) {
    struct Case {
        const char* text;
        // The sum of the region flags: US 2 and Korea 256 make 258, and all seven make 1 + 2 + 4 +
        // 8 + 16 + 256 + 512 = 799. A text without an enabled region gives 1, Europe.
        int regions;
        const char* finalLog;
    } cases[] = {
        {"photonUS:1&photonKR:1", 258, "Cloud Region Flag = us, kr"},
        {"photonEU:2", 1, "Cloud Region Flag = eu"},
        {"photonAsia:1&photonAUS:1&photonJapan:1&photonUS:1&photonEU:1&photonIN:1&photonKR:1", 799,
         "Cloud Region Flag = eu, us, asia, jp, au, kr, in"},
        {"photonIN:1&photonAsia:0", 512, "Cloud Region Flag = in"},
        {"frcoins:1", 1, "Cloud Region Flag = eu"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        Preferences::DeleteAll();
        // A cached region must exist before the restore, or the check below that it was cleared
        // would prove nothing.
        GamePropertiesManager::CachedBestRegion("jp");
        log->Clear();
        GamePropertiesManager::RestoreFromString(c.text);
        EXPECT_EQ(GamePropertiesManager::EnabledRegions(), c.regions);
        EXPECT_EQ(GamePropertiesManager::CachedBestRegion(), "");
        auto texts = log->Texts();
        ASSERT_FALSE(texts.empty());
        // Each restore first resets the mask, which is logged as -1, so the last line shows the
        // finished mask.
        EXPECT_EQ(texts.front(), "Cloud Region Flag = -1");
        EXPECT_EQ(texts.back(), c.finalLog);
    }
}

TEST_F(GamePropertiesManagerTest, RegionsAreAddedInKeyOrderAndLoggedAfterEachChange) {
    GamePropertiesManager::RestoreFromString("photonKR:1&photonAsia:1&photonEU:1");
    // The keys are taken in sorted order, Asia before EU before KR, whatever their order in the
    // text. Within one line the names follow the flag values instead, which is why eu moves ahead
    // of asia.
    EXPECT_EQ(log->Texts(), (std::vector<std::string>{"Cloud Region Flag = -1", "Cloud Region Flag = asia",
                                                      "Cloud Region Flag = eu, asia",
                                                      "Cloud Region Flag = eu, asia, kr"}));
}

TEST_F(GamePropertiesManagerTest, EveryMalformedPieceIsLoggedAndSkipped) {
    // A trailing &, a doubled && and a blank text each yield an empty piece, logged with nothing
    // after the colon. A piece with two colons is logged whole.
    struct Case {
        const char* text;
        std::vector<std::string> errors;
    } cases[] = {
        {"frcoins:1&", {"Incorrect GameProperties:"}},
        {"a:1:2&rateus:1", {"Incorrect GameProperties:a:1:2"}},
        {"", {"Incorrect GameProperties:"}},
        {"   ", {"Incorrect GameProperties:"}},
        {"novalue&&x:1", {"Incorrect GameProperties:novalue", "Incorrect GameProperties:"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        Preferences::DeleteAll();
        log->Clear();
        GamePropertiesManager::RestoreFromString(c.text);
        EXPECT_EQ(log->Texts(engine::LogType::Error), c.errors);
        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_EQ(GamePropertiesManager::EnabledRegions(), GamePropertiesManager::RegionEurope);
    }
    // Looks at what the last case left behind: x:1 was stored although two bad pieces came before
    // it. A case added after it would wipe this key.
    EXPECT_EQ(Preferences::GetInt("x", -5), 1);
}

TEST_F(GamePropertiesManagerTest, AnEmptyTextKeepsRegionsStoredEarlier) {
    GamePropertiesManager::RestoreFromString("photonJapan:1");
    // After a wipe the same empty text gives Europe, as the cases above show; here Japan is
    // already stored and stays.
    GamePropertiesManager::RestoreFromString("");
    EXPECT_EQ(GamePropertiesManager::EnabledRegions(), GamePropertiesManager::RegionJapan);
}

TEST_F(GamePropertiesManagerTest, RestorePreviousAppliesTheLastTextAfterAWipe) {
    GamePropertiesManager::RestoreFromString("photonUS:1&Christmas:1");
    Preferences::DeleteAll();
    // Works the regions out again from the wiped settings, so the 2 expected below can only come
    // from the reapplied text.
    GamePropertiesManager::SetOverrideBestCloudServer();
    EXPECT_EQ(GamePropertiesManager::EnabledRegions(), 1);
    // The last text has to outlive the wipe of Preferences for this to work.
    GamePropertiesManager::RestorePrevious();
    EXPECT_EQ(Preferences::GetInt("Christmas", 0), 1);
    EXPECT_EQ(GamePropertiesManager::EnabledRegions(), 2);
}

TEST_F(GamePropertiesManagerTest, PropertiesCannotOverwriteTheProfile) {
    DaoManager::WriteString("pnkn", "Tanker");
    UserSettings::Coins(700);
    UserSettings::PlayerName("Tanker");
    GamePropertiesManager::RestoreFromString(
        "pnkn:1&psw:1&mail:2&SocialId:3&unsi:999999&pnk:5&stat:1&AppStartKey:9&10101uiP:1&10101u0:7&tstat10101:1&"
        "tbs10101:1&trollKey:1&isActiveClan:0");
    EXPECT_EQ(DaoManager::ReadString("pnkn"), "Tanker");
    EXPECT_EQ(UserSettings::Coins(), 700);
    EXPECT_EQ(UserSettings::PlayerName(), "Tanker");
    for (const char* key : {"psw", "mail", "SocialId", "stat", "AppStartKey", "10101uiP", "10101u0", "tstat10101",
                            "tbs10101", "trollKey"}) {
        // The test sets none of these keys itself, so one that exists now would have come from the
        // text.
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
        EXPECT_TRUE(log->Contains(engine::LogType::Error, std::string("GameProperties may not overwrite profile key:") + key))
            << key;
    }
    // The clan-tag switch is a game property that the profile only reads.
    EXPECT_EQ(Preferences::GetInt("isActiveClan", -5), 0);
}
