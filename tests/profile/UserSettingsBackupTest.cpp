/*
 * Tests the profile backup that is exported as JSON text and restored from it. Export gathers the
 * backup keys that are set, including the per-vehicle ones, into a dictionary and turns that into
 * text. Restore checks the whole text first and only then replaces the profile, so a refused
 * backup must leave the store as it was. After a restore, the properties cache and the loaded
 * statistics must show the new values as well, since both keep their own copies. The tests compare
 * whole backup texts, which catches any key that was missed or added.
 */
#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "garage/TankUpgrades.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "profile/UserStats.h"
#include "vehicles/TankManager.h"

using namespace zv;
using platform::Preferences;

class UserSettingsBackupTest : public test::EngineTest {
protected:
    // A small profile: nick, coins, a camera float, a flag, the plain moderation text and one
    // bought vehicle with an upgrade (its upgrade record stores all five levels).
    void MakeSmallProfile() {
        UserSettings::PlayerName("Tanker");
        UserSettings::Coins(4000);
        UserSettings::CameraRotationSpeed(15.5f);
        UserSettings::IsGameGraphicsLowQuality(false);
        // This text is kept unenciphered, so it is set through the preferences directly.
        Preferences::SetString("trollKey", "t1");
        TankUpgrades(10101).PurchaseTank();
        DaoManagerEncrypted().WriteInt("10101u0", 2);
    }
    // Goes through the same two steps as a real export, dictionary first and then text.
    static std::string Backup() { return UserSettings::ToJson(UserSettings::ToBackEndDictionary()); }
    // The comparison is on exact text, so the order of the members counts. Numbers and flags are
    // exported as strings, with flags spelled "True" and "False", and levels that were never
    // raised appear as "0".
    static constexpr const char* kSmallBackup =
        R"({"unsi":"4000","pnk":"Tanker","crs":"15.5","gql":"False","trollKey":"t1","10101uiP":"True","10101u0":"2",)"
        R"("10101u1":"0","10101u2":"0","10101u3":"0","10101u4":"0"})";
};

TEST_F(UserSettingsBackupTest, ASmallProfileGivesExactlyItsBackupText) {
    MakeSmallProfile();
    EXPECT_EQ(Backup(), kSmallBackup);
}

TEST_F(UserSettingsBackupTest, AnEmptyProfileGivesAnEmptyObject) {
    EXPECT_EQ(Backup(), "{}");
    // An export of nothing is therefore not something that could be restored.
    EXPECT_FALSE(UserSettings::IsValidJsonDict(UserSettings::ToBackEndDictionary()));
}

TEST_F(UserSettingsBackupTest, RestoringTheBackupGivesTheSameProfileBack) {
    MakeSmallProfile();
    const std::string backup = Backup();
    // The profile is wiped and a different vehicle bought, so the restore has to remove what the
    // backup lacks as well as bring back what it holds.
    Preferences::DeleteAll();
    int otherTank = 0;
    for (int id : TankManager::Instance().GetAvailableTankIdList())
        if (id != 10101 && otherTank == 0) otherTank = id;
    TankUpgrades(otherTank).PurchaseTank();
    engine::SceneObject::Create("Properties").AddComponent<PropertiesManager>();
    // Loads 0 into the cache; seeing 4000 later proves that the restore refreshed it.
    EXPECT_EQ(PropertiesManager::Coins(), 0);

    ASSERT_TRUE(UserSettings::RestoreFromJson(backup));

    // Exporting again must give the same text, which covers the keys not checked one by one below.
    EXPECT_EQ(Backup(), backup);
    EXPECT_EQ(PropertiesManager::Coins(), 4000);
    EXPECT_EQ(PropertiesManager::PlayerName(), "Tanker");
    EXPECT_EQ(UserSettings::CameraRotationSpeed(), 15.5f);
    EXPECT_EQ(Preferences::GetString("trollKey", ""), "t1");
    EXPECT_FALSE(TankUpgrades(otherTank).IsTankPurchased());
    EXPECT_TRUE(TankUpgrades(10101).IsTankPurchased());
    // The backup's text stays out of the log.
    EXPECT_TRUE(log->Contains("RestoreFromJson json: " + std::to_string(backup.size()) + " bytes"));
    // The first twenty characters are enough to show that the text was not logged, neither whole
    // nor as an excerpt.
    EXPECT_FALSE(log->ContainsSubstring(backup.substr(0, 20)));
    EXPECT_TRUE(log->Contains("RestoreFromJson json is valid restoring.."));
}

TEST_F(UserSettingsBackupTest, RestoreOfNickAndCoinsResetsTheVehiclesAndRefreshesTheCache) {
    engine::SceneObject::Create("Properties").AddComponent<PropertiesManager>();
    UserSettings::Coins(10);
    EXPECT_EQ(PropertiesManager::Coins(), 10);
    for (int id : TankManager::Instance().GetAvailableTankIdList()) TankUpgrades(id).PurchaseTank();
    // Here the coins are a bare number, which is accepted like the quoted form. No vehicle keys
    // are given, so all purchases made above must be gone.
    ASSERT_TRUE(UserSettings::RestoreFromJson(R"({"pnk":"Nick","unsi":500})"));
    EXPECT_EQ(UserSettings::Coins(), 500);
    EXPECT_EQ(PropertiesManager::Coins(), 500);
    EXPECT_EQ(PropertiesManager::PlayerName(), "Nick");
    EXPECT_EQ(TankManager::Instance().PurchasedTanks(), 0);
}

TEST_F(UserSettingsBackupTest, RestoredStatisticsReplaceTheLoadedRecord) {
    // The fifth field is the number of battles. Reading it loads the record into memory before the
    // restore replaces the stored text.
    UserSettings::UserStat("05.03.2018,14:07,05.03.2018,14:07,3,1,3,1250,0,0");
    EXPECT_EQ(UserStats::Instance().Battles(), 3);
    ASSERT_TRUE(UserSettings::RestoreFromJson(
        R"({"pnk":"Nick","stat":"05.03.2018,14:07,09.03.2018,10:00,40,20,30,9000,1,2"})"));
    EXPECT_EQ(UserStats::Instance().Battles(), 40);
    // Adds one battle to the loaded record, 40 + 1 = 41. If the restore left the old record in
    // memory, saving here would write the old numbers over the restored ones.
    UserStats::Instance().Battles(1);
    UserStats::Instance().SaveUserStats();
    EXPECT_EQ(UserSettings::UserStat(), "05.03.2018,14:07,09.03.2018,10:00,41,20,30,9000,1,2");
}

TEST_F(UserSettingsBackupTest, RefusedBackupsChangeNothing) {
    // Each case gives a text and the log lines that must follow the first one. A backup without
    // "pnk" is refused, and a single unknown member or unusable value refuses the whole text,
    // including the valid members before it. "010101uiP" fails although its digits amount to
    // 10101, because the key must match exactly. For unparsable text the log quotes just the first
    // ten characters, and in the last case each invalid byte becomes one replacement character.
    struct Case {
        std::string text;
        std::vector<std::string> logs;
    } cases[] = {
        {R"({"unsi":"999"})", {"RestoreFromJson failed - json is NOT valid."}},
        {R"({"pnk":"Evil","unsi":"999","psw":"hack"})",
         {"RestoreFromJson refused member: 'psw'", "RestoreFromJson failed - json is NOT valid."}},
        {R"({"pnk":"Evil","pnkn":"Evil"})",
         {"RestoreFromJson refused member: 'pnkn'", "RestoreFromJson failed - json is NOT valid."}},
        {R"({"pnk":"Evil","loginState":"1"})",
         {"RestoreFromJson refused member: 'loginState'", "RestoreFromJson failed - json is NOT valid."}},
        {R"({"pnk":"Evil","gai":"g+x"})",
         {"RestoreFromJson refused member: 'gai'", "RestoreFromJson failed - json is NOT valid."}},
        {R"({"pnk":"Evil","99998uiP":"True"})",
         {"RestoreFromJson refused member: '99998uiP'", "RestoreFromJson failed - json is NOT valid."}},
        {R"({"pnk":"Evil","010101uiP":"True"})",
         {"RestoreFromJson refused member: '010101uiP'", "RestoreFromJson failed - json is NOT valid."}},
        {R"({"pnk":{"a":"b"}})",
         {"RestoreFromJson refused the value of member: 'pnk'", "RestoreFromJson failed - json is NOT valid."}},
        {R"({"pnk":"Evil","unsi":null})",
         {"RestoreFromJson refused the value of member: 'unsi'", "RestoreFromJson failed - json is NOT valid."}},
        {R"({"pnk":"Evil","unsi":"999")", {"cannot restore json User:Tanker Exception:the text is not valid JSON{\"pnk\":\"Ev"}},
        {"", {"cannot restore json User:Tanker Exception:the text is not valid JSON"}},
        {R"(["pnk","Evil"])", {"cannot restore json User:Tanker Exception:the text is not a JSON object[\"pnk\",\"Ev"}},
        {"{\"pnk\":\"\xff\xfe\"}", {"cannot restore json User:Tanker Exception:the text is not valid JSON{\"pnk\":\"\xef\xbf\xbd\xef\xbf\xbd"}},
    };
    MakeSmallProfile();
    // Gives the refused key a value of its own, so an overwrite would be noticed.
    DaoManagerEncrypted().WriteString("psw", "secret");
    const std::string before = Backup();
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Leaves just this case's lines in the log, which the exact comparison below relies on.
        log->Clear();
        EXPECT_FALSE(UserSettings::RestoreFromJson(c.text));
        // The full export shows that nothing was applied before the refusal, such as the coins
        // that precede a bad member.
        EXPECT_EQ(Backup(), before);
        EXPECT_EQ(DaoManagerEncrypted().ReadString("psw"), "secret");
        // These keys are outside the backup, so the export would not reveal them and they are
        // looked up directly.
        EXPECT_FALSE(Preferences::HasKey("pnkn"));
        EXPECT_FALSE(Preferences::HasKey("loginState"));
        EXPECT_FALSE(Preferences::HasKey("gai"));
        auto texts = log->Texts();
        // Must hold before the first entry is skipped, as begin() + 1 on an empty list would be
        // invalid.
        ASSERT_GE(texts.size(), 1u);
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()), c.logs);
    }
}

TEST_F(UserSettingsBackupTest, OnlyBackupKeysAndCatalogueVehicleKeysAreBackupKeys) {
    // Vehicle keys put the id before "uiP" and "u0" to "u4", but after "tstat" and "tbs".
    for (const char* key : {"pnk", "unsi", "trollKey", "autoaimwithsemi", "10101uiP", "tstat10101", "10101u4",
                            "tbs10101"})
        EXPECT_TRUE(UserSettings::IsBackupKey(key)) << key;
    // Near misses: "10101u5" is one past the last upgrade, "tstat" and "uiP" lack an id,
    // "tbs99998" names an id outside the catalogue, and "PNK" shows that case matters.
    for (const char* key : {"psw", "pnkn", "mail", "gai", "ilfc", "10101u5", "tstat", "tbs99998", "uiP", "", "PNK"})
        EXPECT_FALSE(UserSettings::IsBackupKey(key)) << key;
    // Adding or removing a key changes these sizes, so the lists cannot change without this test
    // being touched.
    EXPECT_EQ(UserSettings::keysForBackendBackup.size(), 58u);
    EXPECT_EQ(UserSettings::allKeys.size(), 63u);
}
