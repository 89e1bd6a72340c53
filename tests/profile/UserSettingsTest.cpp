/*
 * Tests the static settings accessors and the keys, defaults and storage they use. Tables list a
 * key with its reader, writer and default, and one test runs through them all on an empty profile.
 * The other tests cover settings with rules of their own: the selected vehicle, which depends on
 * the era and on the bot host, the lists that are cut to a limit, and the starting values of a new
 * profile. Where an accessor could hide what is stored, the tests read or write the enciphered
 * store or the plain preferences beneath it.
 */
#include "profile/UserSettings.h"

#include "EngineTest.h"
#include "bots/MenuAiManager.h"
#include "core/AppManager.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

using platform::Preferences;

class UserSettingsTest : public EngineTest {};

// One row of a settings table. Reader and writer are overloads of the same name, so the tables
// give the same address twice, and the types of these two members select the right overload. A
// setting whose signatures differ does not compile here.
template <class T>
struct Key {
    const char* key;
    T (*read)();
    void (*write)(T);
    T byDefault;
};

// Text settings need their own row type because their writers take a const reference, which does
// not fit the by-value signature above.
struct TextKey {
    const char* key;
    std::string (*read)();
    void (*write)(const std::string&);
    const char* byDefault;
    // True for text stored readable in the preferences, false for text that is enciphered first.
    bool plain;
};

// The key strings are what stored profiles are found by, so changing one makes existing values
// read as the default. Several defaults are not zero, and a new row must state what its reader
// returns when the key is absent.
const Key<int> kInts[] = {
        {"unsi", &UserSettings::Coins, &UserSettings::Coins, 0},
        {"uesa", &UserSettings::XP, &UserSettings::XP, 0},
        {"rabl", &UserSettings::Blitzes, &UserSettings::Blitzes, 0},
        {"joystickx", &UserSettings::JoystickX, &UserSettings::JoystickX, -674},
        {"joysticky", &UserSettings::JoystickY, &UserSettings::JoystickY, -364},
        {"firex", &UserSettings::FireX, &UserSettings::FireX, 570},
        {"firey", &UserSettings::FireY, &UserSettings::FireY, -300},
        {"firex02", &UserSettings::FireX02, &UserSettings::FireX02, 435},
        {"firey02", &UserSettings::FireY02, &UserSettings::FireY02, -175},
        {"firex03", &UserSettings::FireX03, &UserSettings::FireX03, 705},
        {"firey03", &UserSettings::FireY03, &UserSettings::FireY03, -175},
        {"autoaimwithsemi", &UserSettings::AutomaticGunSight, &UserSettings::AutomaticGunSight, 2},
        {"platinum_battles_key", &UserSettings::PlatinumBattles, &UserSettings::PlatinumBattles, 0},
        {"aok", &UserSettings::ActualOrder, &UserSettings::ActualOrder, 1},
        {"ask", &UserSettings::ActualStep, &UserSettings::ActualStep, 0},
        {"luidk", &UserSettings::LastUsedID, &UserSettings::LastUsedID, 0},
        {"lbck", &UserSettings::LastBattlesCount, &UserSettings::LastBattlesCount, 0},
        {"lwck", &UserSettings::LastWinsCount, &UserSettings::LastWinsCount, 0},
        {"ldck", &UserSettings::LastDamageCount, &UserSettings::LastDamageCount, 0},
        {"lkck", &UserSettings::LastKillsCount, &UserSettings::LastKillsCount, 0},
        {"lfuk", &UserSettings::LastFullUpgraded, &UserSettings::LastFullUpgraded, 0},
        {"lavk", &UserSettings::LastAchievementVersion, &UserSettings::LastAchievementVersion, 0},
        {"mek", &UserSettings::MedalExecutioner, &UserSettings::MedalExecutioner, 0},
        {"magk", &UserSettings::MedalAceGunner, &UserSettings::MedalAceGunner, 0},
        {"mtkk", &UserSettings::MedalTankKiller, &UserSettings::MedalTankKiller, 0},
        {"mdk", &UserSettings::MedalDefender, &UserSettings::MedalDefender, 0},
        {"loilk", &UserSettings::LastOrderInLeaderBoard, &UserSettings::LastOrderInLeaderBoard, 2147483647},
        {"loiblk", &UserSettings::LastOrderInBrigadeLeaderBoard, &UserSettings::LastOrderInBrigadeLeaderBoard, 0},
        {"prPointsKey", &UserSettings::PrestigePoints, &UserSettings::PrestigePoints, 0},
        {"brBattleWinKey", &UserSettings::BrigadeWin, &UserSettings::BrigadeWin, 0},
        {"brBattleCountKey", &UserSettings::BrigadeBattles, &UserSettings::BrigadeBattles, 0},
        {"AppStartKey", &UserSettings::ApplicationStarted, &UserSettings::ApplicationStarted, 0},
        {"AppStartBattleKey", &UserSettings::ApplicationAfterBattle, &UserSettings::ApplicationAfterBattle, 0},
        {"FirstShowCommKey", &UserSettings::CanShowComm, &UserSettings::CanShowComm, 0},
        {"CanShowCommKey", &UserSettings::FirstShowComm, &UserSettings::FirstShowComm, 0},
        {"heha", &UserSettings::HelpHand, &UserSettings::HelpHand, 1048575},
        {"lbm", &UserSettings::LastBackendMessageId, &UserSettings::LastBackendMessageId, 0},
        {"lnd", &UserSettings::LastNewsDateHour, &UserSettings::LastNewsDateHour, 0},
        {"lbd", &UserSettings::LastBonusDateHour, &UserSettings::LastBonusDateHour, 0},
        {"lastBattleResultKey", &UserSettings::LastBattleResult, &UserSettings::LastBattleResult, 0},
        {"_bspg", &UserSettings::BetaStartPositionsGroup, &UserSettings::BetaStartPositionsGroup, 0},
};
// The defaults are whole numbers that a float holds exactly, so they can be compared without a
// tolerance.
const Key<float> kFloats[] = {
        {"crs", &UserSettings::CameraRotationSpeed, &UserSettings::CameraRotationSpeed, 15.0f},
        {"cads", &UserSettings::CameraDistance, &UserSettings::CameraDistance, 9.0f},
};
// Several flags default to true, so an absent key cannot simply be taken as false.
const Key<bool> kBools[] = {
        {"ifreenick", &UserSettings::IsFreeNickChange, &UserSettings::IsFreeNickChange, false},
        {"neweo", &UserSettings::IsNewEraOpen, &UserSettings::IsNewEraOpen, false},
        {"csay", &UserSettings::CameraSwitchAxisY, &UserSettings::CameraSwitchAxisY, false},
        {"gql", &UserSettings::IsGameGraphicsLowQuality, &UserSettings::IsGameGraphicsLowQuality, true},
        {"autoaim", &UserSettings::IsAutomaticGunSight, &UserSettings::IsAutomaticGunSight, false},
        {"blaster8", &UserSettings::IsBlasterSet, &UserSettings::IsBlasterSet, false},
        {"musi", &UserSettings::IsMusic, &UserSettings::IsMusic, true},
        {"lsnd", &UserSettings::IsLobbySound, &UserSettings::IsLobbySound, true},
        {"vmeb", &UserSettings::IsVoiceMesagesEnabled, &UserSettings::IsVoiceMesagesEnabled, true},
        {"svlg", &UserSettings::IsSelectVoiceLanguage, &UserSettings::IsSelectVoiceLanguage, false},
        {"plac", &UserSettings::IsPlatinum, &UserSettings::IsPlatinum, false},
        {"lawk", &UserSettings::LastAttributesWrited, &UserSettings::LastAttributesWrited, false},
        {"fuwk", &UserSettings::FullUpgradeWrited, &UserSettings::FullUpgradeWrited, false},
        {"CommercialTouchKey", &UserSettings::CommercialTapped, &UserSettings::CommercialTapped, false},
        {"ifbl", &UserSettings::IsFacebookLiked, &UserSettings::IsFacebookLiked, false},
        {"igp", &UserSettings::IsAppRated, &UserSettings::IsAppRated, false},
        {"stf", &UserSettings::IsTutorialFinished, &UserSettings::IsTutorialFinished, false},
};
// Two rows, "trollKey" and "roomNameK", are plain; the others must not be readable in the
// preferences. The two platinum dates have a fixed early date as default, not an empty text.
const TextKey kTexts[] = {
        {"pnk", &UserSettings::PlayerName, &UserSettings::PlayerName, "", false},
        {"gai", &UserSettings::SocialAccountId, &UserSettings::SocialAccountId, "", false},
        {"stat", &UserSettings::UserStat, &UserSettings::UserStat, "", false},
        {"lang", &UserSettings::Language, &UserSettings::Language, "female", false},
        {"transation_lang", &UserSettings::Translation, &UserSettings::Translation, "EN", false},
        {"splac", &UserSettings::StartPlatinum, &UserSettings::StartPlatinum, "2000-01-01 00:00", false},
        {"eplac", &UserSettings::EndPlatinum, &UserSettings::EndPlatinum, "2000-01-01 00:00", false},
        {"ilfc", &UserSettings::IgnoreListForChat, &UserSettings::IgnoreListForChat, "", false},
        {"clfc", &UserSettings::ClanListListForChat, &UserSettings::ClanListListForChat, "", false},
        {"fftp", &UserSettings::FriendForTeamPlay, &UserSettings::FriendForTeamPlay, "", false},
        {"rmesk", &UserSettings::ReadMessages, &UserSettings::ReadMessages, "", false},
        {"vmesk", &UserSettings::VisibleMessages, &UserSettings::VisibleMessages, "", false},
        {"shclan", &UserSettings::ShortcutClan, &UserSettings::ShortcutClan, "", false},
        {"trollKey", &UserSettings::ChatUsedBeforeTrolling, &UserSettings::ChatUsedBeforeTrolling, "", true},
        {"roomNameK", &UserSettings::RoomPhotonName, &UserSettings::RoomPhotonName, "", true},
        {"btsk", &UserSettings::BetaScene, &UserSettings::BetaScene, "Auto", false},
};
// "blaster8" is missing from this run of keys because it belongs to a flag, IsBlasterSet, and is
// listed with the bools.
const Key<BlasterKeyEnum> kButtons[] = {
        {"blaster1", &UserSettings::FireButton, &UserSettings::FireButton, BlasterKeyEnum::FIRE},
        {"blaster2", &UserSettings::PlayButton, &UserSettings::PlayButton, BlasterKeyEnum::THUMB1},
        {"blaster3", &UserSettings::MenuButton, &UserSettings::MenuButton, BlasterKeyEnum::THUMB2},
        {"blaster4", &UserSettings::MoveForwardButton, &UserSettings::MoveForwardButton, BlasterKeyEnum::FORWARD},
        {"blaster5", &UserSettings::MoveBackwardButton, &UserSettings::MoveBackwardButton, BlasterKeyEnum::BACKWARD},
        {"blaster6", &UserSettings::MoveLeftButton, &UserSettings::MoveLeftButton, BlasterKeyEnum::Y},
        {"blaster7", &UserSettings::MoveRightButton, &UserSettings::MoveRightButton, BlasterKeyEnum::F},
        {"blaster9", &UserSettings::SniperButton, &UserSettings::SniperButton, BlasterKeyEnum::X},
};

// The default is read before the write in each loop, as the key is set from then on. The order
// also exposes shared keys: if two int rows used the same one, the second would read -123456 in
// place of its default.
TEST_F(UserSettingsTest, EveryKeyReadsItsDefaultOnAnEmptyProfileAndKeepsWhatIsWritten) {
    for (const auto& k : kInts) {
        // Names the key in any failure message, since the checks look the same for all rows.
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.read(), k.byDefault);
        // Differs from all defaults in the table, and its sign must survive the round trip through
        // stored text.
        k.write(-123456);
        EXPECT_EQ(k.read(), -123456);
        EXPECT_NE(Preferences::GetString(k.key), "-123456");  // enciphered
    }
    for (const auto& k : kFloats) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.read(), k.byDefault);
        // An exact binary fraction with few decimal digits, so turning it into text and back loses
        // nothing.
        k.write(2.75f);
        EXPECT_EQ(k.read(), 2.75f);
    }
    for (const auto& k : kBools) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.read(), k.byDefault);
        // Writing the opposite of the default makes sure the later read cannot be the default
        // again.
        k.write(!k.byDefault);
        EXPECT_EQ(k.read(), !k.byDefault);
    }
    for (const auto& k : kTexts) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.read(), k.byDefault);
        // Uses Cyrillic letters and a space, so a store that handled just ASCII would fail.
        k.write("\u0401\u0436 nick");
        EXPECT_EQ(k.read(), "\u0401\u0436 nick");
        // Checks both directions at once: plain rows must be stored as written, and the others
        // must not.
        EXPECT_EQ(Preferences::GetString(k.key) == "\u0401\u0436 nick", k.plain);
    }
    for (const auto& k : kButtons) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.read(), k.byDefault);
        // No row has C as its default, so reading it back proves that it was stored.
        k.write(BlasterKeyEnum::C);
        EXPECT_EQ(k.read(), BlasterKeyEnum::C);
    }
    // Uses an enum type that none of the tables hold, so it is checked separately.
    EXPECT_EQ(UserSettings::JoyType(), JoyTypeEnum::Analog);
    UserSettings::JoyType(JoyTypeEnum::Digital);
    EXPECT_EQ(UserSettings::JoyType(), JoyTypeEnum::Digital);
    EXPECT_EQ(UserSettings::TapPointersInScene(), "17;3");
    EXPECT_EQ(UserSettings::SelectedTankInNewEraId(), 10101);
}

// Reads with no write at all before it and states the values literally, so a mistake made in both
// a table and a reader would still be caught here.
TEST_F(UserSettingsTest, FreshProfileShowsTheStartingDefaults) {
    EXPECT_EQ(UserSettings::SelectedTankId(), 10101);
    EXPECT_EQ(UserSettings::HelpHand(), 1048575);
    EXPECT_EQ(UserSettings::Language(), "female");
    EXPECT_EQ(UserSettings::Translation(), "EN");
    EXPECT_EQ(UserSettings::LastOrderInLeaderBoard(), 2147483647);
    EXPECT_TRUE(UserSettings::IsGameGraphicsLowQuality());
    EXPECT_EQ(UserSettings::ActualOrder(), 1);
    EXPECT_EQ(UserSettings::FireType(), FireTypeEnum::Button);
}

TEST_F(UserSettingsTest, UnreadableStoredValuesReadAsDefaults) {
    // Set past the store, so deciphering fails. The int falls back to its default, but the text
    // becomes empty and not "female", which is the default for an absent key.
    Preferences::SetString("heha", "not a cipher");
    Preferences::SetString("lang", "not a cipher");
    EXPECT_EQ(UserSettings::HelpHand(), 1048575);
    EXPECT_EQ(UserSettings::Language(), "");
    // This one deciphers correctly but is not a number, a second way to end up at the default.
    UserSettings::Instance().daoManager.WriteString("crs", "fast");
    EXPECT_EQ(UserSettings::CameraRotationSpeed(), 15.0f);
}

TEST_F(UserSettingsTest, SelectedVehicleFollowsTheEra) {
    // Zero can be written, but the read turns it into the starting vehicle 10101.
    UserSettings::SelectedTankId(0);
    EXPECT_EQ(UserSettings::SelectedTankId(), 10101);
    EXPECT_EQ(AppManager::era(), EnumEra::none);  // 0 is no catalogue id

    // Writing an id sets the era as well; ww2 vehicles are kept under "stki".
    UserSettings::SelectedTankId(10204);
    EXPECT_EQ(AppManager::era(), EnumEra::ww2);
    EXPECT_EQ(UserSettings::Instance().daoManager.ReadInt("stki", 0), 10204);

    // The test entry is the one type the catalogue counts as modern.
    UserSettings::SelectedTankId(99999);
    EXPECT_EQ(AppManager::era(), EnumEra::modernEra);
    EXPECT_EQ(UserSettings::Instance().daoManager.ReadInt("stknei", 0), 99999);
    EXPECT_EQ(UserSettings::SelectedTankId(), 99999);
    // The modern id went to its own key, so "stki" still holds 10204, and switching the era back
    // brings that vehicle up again without a write.
    AppManager::era(EnumEra::ww2);
    EXPECT_EQ(UserSettings::SelectedTankId(), 10204);

    // An id outside the catalogue is still kept and returned. With era none it goes to the
    // ordinary key, as the read confirms.
    UserSettings::SelectedTankId(12345);
    EXPECT_EQ(AppManager::era(), EnumEra::none);
    EXPECT_EQ(UserSettings::SelectedTankId(), 12345);

    UserSettings::SelectedTankInNewEraId(0);
    EXPECT_EQ(UserSettings::SelectedTankInNewEraId(), 10101);

    // The bot host's choice comes before whatever the profile has stored.
    MenuAiManager::IsActiveAI(true);
    MenuAiManager::SelectedTankId(10306);
    EXPECT_EQ(UserSettings::SelectedTankId(), 10306);
}

TEST_F(UserSettingsTest, FireTypeIsAlwaysTheButton) {
    UserSettings::FireType(FireTypeEnum::Tap);
    // The writer stores 0 even when given Tap. The fallback of -1 tells a stored 0 from an absent
    // key.
    EXPECT_EQ(UserSettings::Instance().daoManager.ReadInt("fity", -1), 0);
    EXPECT_EQ(UserSettings::FireType(), FireTypeEnum::Button);
}

// Builds "n1*%&%*n2*%&%*" and so on, closing the last nick with the separator as well, the form in
// which the lists are stored.
std::string Nicks(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "n" + std::to_string(i) + "*%&%*";
    return s;
}

TEST_F(UserSettingsTest, FriendListAndBlacklistAreCutToTheirLimits) {
    // Written past the setter, so the cut from 12 to 10 must happen on reading. The friend list
    // below goes through its setter, and the store already holds just 20 of the 25.
    UserSettings::Instance().daoManager.WriteString("blfc", Nicks(12));
    EXPECT_EQ(UserSettings::BlackListForChat(), Nicks(10));
    UserSettings::FriendListForChat(Nicks(25));
    EXPECT_EQ(UserSettings::Instance().daoManager.ReadString("flfc"), Nicks(20));
    EXPECT_EQ(UserSettings::FriendListForChat(), Nicks(20));
}

TEST_F(UserSettingsTest, ClanNickCarriesTheTagOnlyWhenClansAreActive) {
    // Without a tag the nick stays as it is, with no empty brackets.
    EXPECT_EQ(UserSettings::CreateClanNick("Rex"), "Rex");
    UserSettings::ShortcutClan("AB");
    EXPECT_EQ(UserSettings::CreateClanNick("Rex"), "Rex[AB]");
    // Clans count as active while this key is absent, as the tagged nick above shows; 0 turns the
    // tag off even though it is still stored.
    Preferences::SetInt("isActiveClan", 0);
    EXPECT_EQ(UserSettings::CreateClanNick("Rex"), "Rex");
}

TEST_F(UserSettingsTest, GunControllerButtonsAreReadFromTheController) {
    // With buttons 11 and 0 both held, a NONE or the value 99 that ended up on either of them
    // would read as pressed; both must give false.
    platform::ArkadeBlasterStandIn::SetButtonHeld(11, true);
    platform::ArkadeBlasterStandIn::SetButtonHeld(0, true);
    EXPECT_TRUE(UserSettings::GetBlasterKey(BlasterKeyEnum::FIRE));
    EXPECT_FALSE(UserSettings::GetBlasterKey(BlasterKeyEnum::FORWARD));
    EXPECT_FALSE(UserSettings::GetBlasterKey(BlasterKeyEnum::NONE));
    EXPECT_FALSE(UserSettings::GetBlasterKey(static_cast<BlasterKeyEnum>(99)));
}

TEST_F(UserSettingsTest, PerVehicleStatisticsLiveUnderTheirOwnKey) {
    EXPECT_EQ(UserSettings::ReadTankStats(10101), "");
    // The key is "tstat" followed by the vehicle id, and a vehicle without a record reads as empty
    // text.
    UserSettings::SaveTankStats(10101, "a,b");
    EXPECT_EQ(UserSettings::Instance().daoManager.ReadString("tstat10101"), "a,b");
    EXPECT_EQ(UserSettings::ReadTankStats(10101), "a,b");
}

TEST_F(UserSettingsTest, StartingValuesOfANewProfile) {
    auto& pm = engine().CreateObject("Manager").AddComponent<PropertiesManager>();
    // Loads true into the cache, so the false read through it later shows that saving the starting
    // values did not leave an old copy there.
    EXPECT_TRUE(PropertiesManager::IsGameGraphicsLowQuality());  // cached before the write
    // Starts from the other era on purpose: saving must bring it back to ww2, or the selected
    // vehicle would be looked up under the modern key.
    AppManager::era(EnumEra::modernEra);
    UserSettings::SaveStartingValue();
    EXPECT_FALSE(UserSettings::IsGameGraphicsLowQuality());
    EXPECT_FALSE(PropertiesManager::IsGameGraphicsLowQuality());
    EXPECT_EQ(&PropertiesManager::Instance(), &pm);
    EXPECT_EQ(UserSettings::SelectedTankId(), 10101);
    EXPECT_EQ(AppManager::era(), EnumEra::ww2);
    EXPECT_EQ(UserSettings::CameraRotationSpeed(), 15.0f);
    EXPECT_EQ(UserSettings::CameraDistance(), 9.0f);
    EXPECT_EQ(UserSettings::HelpHand(), 1048575);
    EXPECT_EQ(UserSettings::Language(), "female");
    EXPECT_EQ(UserSettings::EndPlatinum(), "2000-01-01 00:00");
    // Absent keys would read as the same defaults, so these look at the keys themselves to show
    // that the values were written.
    EXPECT_TRUE(UserSettings::Instance().daoManager.IsSet("fity"));
    EXPECT_TRUE(UserSettings::Instance().daoManager.IsSet("autoaim"));
}

} // namespace
} // namespace zv::test
