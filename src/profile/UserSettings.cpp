/*
 * Maps each profile property to a preferences key, with a getter that supplies a default and a
 * setter that writes at once. Nearly all of them go through Dao() to the encrypted store owned by
 * the single instance, while a few use DaoManager directly. Some properties do more than pass a
 * value on: vehicle selection depends on the bot host and the era, gun-controller bindings are
 * range-checked, and the friend and black lists are limited in size. Changes that belong together
 * run through ChangeProfile, which also refreshes the in-memory copies when the store refuses
 * them.
 */
#include "profile/UserSettings.h"

#include "community/UserRelations.h"
#include "core/AppManager.h"
#include "bots/MenuAiManager.h"
#include "engine/Engine.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserStats.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
// A stored number can be anything, and casting one outside the enum would give callers a button
// that does not exist. 0 to 13 pass unchanged, while -1 or 14 become NONE. The bounds rely on NONE
// being the first enumerator and FORWARD the last, so a button added after FORWARD needs the upper
// bound moved.
BlasterKeyEnum StoredBlasterKey(int stored) {
    if (stored < static_cast<int>(BlasterKeyEnum::NONE) || stored > static_cast<int>(BlasterKeyEnum::FORWARD))
        return BlasterKeyEnum::NONE;
    return static_cast<BlasterKeyEnum>(stored);
}
// Everything that must vanish on an engine reset lives in here, so the hook can clear it by
// assigning a new State.
struct State {
    std::unique_ptr<UserSettings> instance;
};
State state;
// The comma expression exists to run AddResetHook during static initialisation; the bool only
// gives the call a place to stand. A reset destroys the instance together with its daoManager, so
// a reference from Instance() must not be kept across one. The next call to Instance() makes a new
// object.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Fetches the instance on each call instead of holding a reference, so the accessors keep working
// after a reset.
DaoManagerEncrypted& Dao() { return UserSettings::Instance().daoManager; }

// Serves both as the default for a missing selection and as the replacement for a stored 0, in
// either era.
constexpr int StartingTankId = 10101;
} // namespace

UserSettings& UserSettings::Instance() {
    if (!state.instance) state.instance = std::make_unique<UserSettings>();
    return *state.instance;
}

// Public because make_unique calls it. The static accessors use the object from Instance() only,
// so a UserSettings constructed elsewhere has no effect on them.
UserSettings::UserSettings() = default;

// In this and the following pairs the overload without an argument reads and the one with an
// argument writes. Both must name the same key with the same type. Renaming a key makes existing
// profiles fall back to the default, because the old value stays under the old name.
std::string UserSettings::PlayerName() { return Dao().ReadString("pnk", ""); }
void UserSettings::PlayerName(const std::string& value) { Dao().WriteString("pnk", value); }
std::string UserSettings::SocialAccountId() { return Dao().ReadString("gai", ""); }
void UserSettings::SocialAccountId(const std::string& value) { Dao().WriteString("gai", value); }
int UserSettings::Coins() { return Dao().ReadInt("unsi", 0); }
void UserSettings::Coins(int value) { Dao().WriteInt("unsi", value); }
int UserSettings::XP() { return Dao().ReadInt("uesa", 0); }
void UserSettings::XP(int value) { Dao().WriteInt("uesa", value); }
// UserRanking reaches the point total through PropertiesManager, not through this getter, so a
// direct write here can leave a cached total behind until the cache is reset.
int UserSettings::Blitzes() { return Dao().ReadInt("rabl", 0); }
void UserSettings::Blitzes(int value) { Dao().WriteInt("rabl", value); }
std::string UserSettings::UserStat() { return Dao().ReadString("stat", ""); }
void UserSettings::UserStat(const std::string& value) { Dao().WriteString("stat", value); }
bool UserSettings::IsFreeNickChange() { return Dao().ReadBool("ifreenick", false); }
void UserSettings::IsFreeNickChange(bool value) { Dao().WriteBool("ifreenick", value); }
bool UserSettings::IsNewEraOpen() { return Dao().ReadBool("neweo", false); }
void UserSettings::IsNewEraOpen(bool value) { Dao().WriteBool("neweo", value); }
JoyTypeEnum UserSettings::JoyType() { return static_cast<JoyTypeEnum>(Dao().ReadInt("joty", static_cast<int>(JoyTypeEnum::Analog))); }
void UserSettings::JoyType(JoyTypeEnum value) { Dao().WriteInt("joty", static_cast<int>(value)); }
// The HUD positions take their defaults from the header's constants, so an untouched profile
// compares equal to the default layout: a missing "joystickx" reads as -674.
int UserSettings::JoystickX() { return Dao().ReadInt("joystickx", JoystickXDefault); }
void UserSettings::JoystickX(int value) { Dao().WriteInt("joystickx", value); }
int UserSettings::JoystickY() { return Dao().ReadInt("joysticky", JoystickYDefault); }
void UserSettings::JoystickY(int value) { Dao().WriteInt("joysticky", value); }
int UserSettings::FireX() { return Dao().ReadInt("firex", FireXDefault); }
void UserSettings::FireX(int value) { Dao().WriteInt("firex", value); }
int UserSettings::FireY() { return Dao().ReadInt("firey", FireYDefault); }
void UserSettings::FireY(int value) { Dao().WriteInt("firey", value); }
int UserSettings::FireX02() { return Dao().ReadInt("firex02", FireX02Default); }
void UserSettings::FireX02(int value) { Dao().WriteInt("firex02", value); }
int UserSettings::FireY02() { return Dao().ReadInt("firey02", FireY02Default); }
void UserSettings::FireY02(int value) { Dao().WriteInt("firey02", value); }
int UserSettings::FireX03() { return Dao().ReadInt("firex03", FireX03Default); }
void UserSettings::FireX03(int value) { Dao().WriteInt("firex03", value); }
int UserSettings::FireY03() { return Dao().ReadInt("firey03", FireY03Default); }
void UserSettings::FireY03(int value) { Dao().WriteInt("firey03", value); }
// SaveStartingValue writes this 15.0 and the 9.0 of CameraDistance as literals of its own, so a
// new default has to be changed in both places.
float UserSettings::CameraRotationSpeed() { return Dao().ReadFloat("crs", 15.0f); }
void UserSettings::CameraRotationSpeed(float value) { Dao().WriteFloat("crs", value); }
float UserSettings::CameraDistance() { return Dao().ReadFloat("cads", 9.0f); }
void UserSettings::CameraDistance(float value) { Dao().WriteFloat("cads", value); }
bool UserSettings::CameraSwitchAxisY() { return Dao().ReadBool("csay", false); }
void UserSettings::CameraSwitchAxisY(bool value) { Dao().WriteBool("csay", value); }
bool UserSettings::IsGameGraphicsLowQuality() { return Dao().ReadBool("gql", true); }
void UserSettings::IsGameGraphicsLowQuality(bool value) { Dao().WriteBool("gql", value); }
bool UserSettings::IsAutomaticGunSight() { return Dao().ReadBool("autoaim", false); }
void UserSettings::IsAutomaticGunSight(bool value) { Dao().WriteBool("autoaim", value); }
// Separate from IsAutomaticGunSight: this number has its own key and default, and setting either
// one leaves the other as it was.
int UserSettings::AutomaticGunSight() { return Dao().ReadInt("autoaimwithsemi", 2); }
void UserSettings::AutomaticGunSight(int value) { Dao().WriteInt("autoaimwithsemi", value); }
// The bindings are stored as enum numbers, so reordering BlasterKeyEnum would change the meaning
// of saved profiles. A missing key gives 11, FIRE; a stored 0 is a deliberate NONE and stays
// unbound. The defaults here repeat the blaster...ButtonDefault constants in the header and must
// match them.
BlasterKeyEnum UserSettings::FireButton() { return StoredBlasterKey(Dao().ReadInt("blaster1", static_cast<int>(BlasterKeyEnum::FIRE))); }
void UserSettings::FireButton(BlasterKeyEnum value) { Dao().WriteInt("blaster1", static_cast<int>(value)); }
BlasterKeyEnum UserSettings::PlayButton() { return StoredBlasterKey(Dao().ReadInt("blaster2", static_cast<int>(BlasterKeyEnum::THUMB1))); }
void UserSettings::PlayButton(BlasterKeyEnum value) { Dao().WriteInt("blaster2", static_cast<int>(value)); }
BlasterKeyEnum UserSettings::MenuButton() { return StoredBlasterKey(Dao().ReadInt("blaster3", static_cast<int>(BlasterKeyEnum::THUMB2))); }
void UserSettings::MenuButton(BlasterKeyEnum value) { Dao().WriteInt("blaster3", static_cast<int>(value)); }
BlasterKeyEnum UserSettings::MoveForwardButton() { return StoredBlasterKey(Dao().ReadInt("blaster4", static_cast<int>(BlasterKeyEnum::FORWARD))); }
void UserSettings::MoveForwardButton(BlasterKeyEnum value) { Dao().WriteInt("blaster4", static_cast<int>(value)); }
BlasterKeyEnum UserSettings::MoveBackwardButton() { return StoredBlasterKey(Dao().ReadInt("blaster5", static_cast<int>(BlasterKeyEnum::BACKWARD))); }
void UserSettings::MoveBackwardButton(BlasterKeyEnum value) { Dao().WriteInt("blaster5", static_cast<int>(value)); }
BlasterKeyEnum UserSettings::MoveLeftButton() { return StoredBlasterKey(Dao().ReadInt("blaster6", static_cast<int>(BlasterKeyEnum::Y))); }
void UserSettings::MoveLeftButton(BlasterKeyEnum value) { Dao().WriteInt("blaster6", static_cast<int>(value)); }
BlasterKeyEnum UserSettings::MoveRightButton() { return StoredBlasterKey(Dao().ReadInt("blaster7", static_cast<int>(BlasterKeyEnum::F))); }
void UserSettings::MoveRightButton(BlasterKeyEnum value) { Dao().WriteInt("blaster7", static_cast<int>(value)); }
// "blaster8" sits among the binding keys but holds a bool, so code that walks the numbered keys
// cannot treat them all as buttons.
bool UserSettings::IsBlasterSet() { return Dao().ReadBool("blaster8", false); }
void UserSettings::IsBlasterSet(bool value) { Dao().WriteBool("blaster8", value); }
BlasterKeyEnum UserSettings::SniperButton() { return StoredBlasterKey(Dao().ReadInt("blaster9", static_cast<int>(BlasterKeyEnum::X))); }
void UserSettings::SniperButton(BlasterKeyEnum value) { Dao().WriteInt("blaster9", static_cast<int>(value)); }
bool UserSettings::IsMusic() { return Dao().ReadBool("musi", true); }
void UserSettings::IsMusic(bool value) { Dao().WriteBool("musi", value); }
bool UserSettings::IsLobbySound() { return Dao().ReadBool("lsnd", true); }
void UserSettings::IsLobbySound(bool value) { Dao().WriteBool("lsnd", value); }
bool UserSettings::IsVoiceMesagesEnabled() { return Dao().ReadBool("vmeb", true); }
void UserSettings::IsVoiceMesagesEnabled(bool value) { Dao().WriteBool("vmeb", value); }
bool UserSettings::IsSelectVoiceLanguage() { return Dao().ReadBool("svlg", false); }
void UserSettings::IsSelectVoiceLanguage(bool value) { Dao().WriteBool("svlg", value); }
// The default is not a language code, unlike the "EN" of Translation; the two are independent
// texts under separate keys.
std::string UserSettings::Language() { return Dao().ReadString("lang", "female"); }
void UserSettings::Language(const std::string& value) { Dao().WriteString("lang", value); }
// Both accessors must keep this exact spelling of the key, as saved choices are found under it
// alone.
std::string UserSettings::Translation() { return Dao().ReadString("transation_lang", "EN"); }
void UserSettings::Translation(const std::string& value) { Dao().WriteString("transation_lang", value); }
bool UserSettings::IsPlatinum() { return Dao().ReadBool("plac", false); }
void UserSettings::IsPlatinum(bool value) { Dao().WriteBool("plac", value); }
// The date text puts the year first and has a fixed width, so comparing two such strings also
// orders them in time. Start and end share the same default, which makes the period of a new
// profile zero minutes long.
std::string UserSettings::StartPlatinum() { return Dao().ReadString("splac", "2000-01-01 00:00"); }
void UserSettings::StartPlatinum(const std::string& value) { Dao().WriteString("splac", value); }
std::string UserSettings::EndPlatinum() { return Dao().ReadString("eplac", "2000-01-01 00:00"); }
void UserSettings::EndPlatinum(const std::string& value) { Dao().WriteString("eplac", value); }
int UserSettings::PlatinumBattles() { return Dao().ReadInt("platinum_battles_key", 0); }
void UserSettings::PlatinumBattles(int value) { Dao().WriteInt("platinum_battles_key", value); }
// Counts from 1 when nothing is stored, whereas ActualStep beside it starts at 0.
int UserSettings::ActualOrder() { return Dao().ReadInt("aok", 1); }
void UserSettings::ActualOrder(int value) { Dao().WriteInt("aok", value); }
int UserSettings::ActualStep() { return Dao().ReadInt("ask", 0); }
void UserSettings::ActualStep(int value) { Dao().WriteInt("ask", value); }
int UserSettings::LastUsedID() { return Dao().ReadInt("luidk", 0); }
void UserSettings::LastUsedID(int value) { Dao().WriteInt("luidk", value); }
int UserSettings::LastBattlesCount() { return Dao().ReadInt("lbck", 0); }
void UserSettings::LastBattlesCount(int value) { Dao().WriteInt("lbck", value); }
int UserSettings::LastWinsCount() { return Dao().ReadInt("lwck", 0); }
void UserSettings::LastWinsCount(int value) { Dao().WriteInt("lwck", value); }
int UserSettings::LastDamageCount() { return Dao().ReadInt("ldck", 0); }
void UserSettings::LastDamageCount(int value) { Dao().WriteInt("ldck", value); }
int UserSettings::LastKillsCount() { return Dao().ReadInt("lkck", 0); }
void UserSettings::LastKillsCount(int value) { Dao().WriteInt("lkck", value); }
int UserSettings::LastFullUpgraded() { return Dao().ReadInt("lfuk", 0); }
void UserSettings::LastFullUpgraded(int value) { Dao().WriteInt("lfuk", value); }
bool UserSettings::LastAttributesWrited() { return Dao().ReadBool("lawk", false); }
void UserSettings::LastAttributesWrited(bool value) { Dao().WriteBool("lawk", value); }
bool UserSettings::FullUpgradeWrited() { return Dao().ReadBool("fuwk", false); }
void UserSettings::FullUpgradeWrited(bool value) { Dao().WriteBool("fuwk", value); }
int UserSettings::LastAchievementVersion() { return Dao().ReadInt("lavk", 0); }
void UserSettings::LastAchievementVersion(int value) { Dao().WriteInt("lavk", value); }
int UserSettings::MedalExecutioner() { return Dao().ReadInt("mek", 0); }
void UserSettings::MedalExecutioner(int value) { Dao().WriteInt("mek", value); }
int UserSettings::MedalAceGunner() { return Dao().ReadInt("magk", 0); }
void UserSettings::MedalAceGunner(int value) { Dao().WriteInt("magk", value); }
int UserSettings::MedalTankKiller() { return Dao().ReadInt("mtkk", 0); }
void UserSettings::MedalTankKiller(int value) { Dao().WriteInt("mtkk", value); }
int UserSettings::MedalDefender() { return Dao().ReadInt("mdk", 0); }
void UserSettings::MedalDefender(int value) { Dao().WriteInt("mdk", value); }
// This list and the clan list are kept exactly as given; the size limit applies only to the friend
// and black lists further down.
std::string UserSettings::IgnoreListForChat() { return Dao().ReadString("ilfc", ""); }
void UserSettings::IgnoreListForChat(const std::string& value) { Dao().WriteString("ilfc", value); }
std::string UserSettings::ClanListListForChat() { return Dao().ReadString("clfc", ""); }
void UserSettings::ClanListListForChat(const std::string& value) { Dao().WriteString("clfc", value); }
std::string UserSettings::FriendForTeamPlay() { return Dao().ReadString("fftp", ""); }
void UserSettings::FriendForTeamPlay(const std::string& value) { Dao().WriteString("fftp", value); }
std::string UserSettings::ReadMessages() { return Dao().ReadString("rmesk", ""); }
void UserSettings::ReadMessages(const std::string& value) { Dao().WriteString("rmesk", value); }
std::string UserSettings::VisibleMessages() { return Dao().ReadString("vmesk", ""); }
void UserSettings::VisibleMessages(const std::string& value) { Dao().WriteString("vmesk", value); }
std::string UserSettings::ShortcutClan() { return Dao().ReadString("shclan", ""); }
void UserSettings::ShortcutClan(const std::string& value) { Dao().WriteString("shclan", value); }
// Uses DaoManager directly, so the value goes to the plain store and not through the instance.
// Reader and writer have to stay on the same store, or the text written would not be the text
// read.
std::string UserSettings::ChatUsedBeforeTrolling() { return DaoManager::ReadString(ChatUsedBeforeTrollingKey, ""); }
void UserSettings::ChatUsedBeforeTrolling(const std::string& value) {
    DaoManager::WriteString(ChatUsedBeforeTrollingKey, value);
}
// The default is the largest 32-bit int, so until an order is stored no order compares as greater
// than it. The brigade order below starts from 0 instead, so the two cannot share one test for
// "never stored".
int UserSettings::LastOrderInLeaderBoard() { return Dao().ReadInt("loilk", 2147483647); }
void UserSettings::LastOrderInLeaderBoard(int value) { Dao().WriteInt("loilk", value); }
int UserSettings::LastOrderInBrigadeLeaderBoard() { return Dao().ReadInt("loiblk", 0); }
void UserSettings::LastOrderInBrigadeLeaderBoard(int value) { Dao().WriteInt("loiblk", value); }
int UserSettings::PrestigePoints() { return Dao().ReadInt("prPointsKey", 0); }
void UserSettings::PrestigePoints(int value) { Dao().WriteInt("prPointsKey", value); }
int UserSettings::BrigadeWin() { return Dao().ReadInt("brBattleWinKey", 0); }
void UserSettings::BrigadeWin(int value) { Dao().WriteInt("brBattleWinKey", value); }
int UserSettings::BrigadeBattles() { return Dao().ReadInt("brBattleCountKey", 0); }
void UserSettings::BrigadeBattles(int value) { Dao().WriteInt("brBattleCountKey", value); }
int UserSettings::ApplicationStarted() { return Dao().ReadInt("AppStartKey", 0); }
void UserSettings::ApplicationStarted(int value) { Dao().WriteInt("AppStartKey", value); }
int UserSettings::ApplicationAfterBattle() { return Dao().ReadInt("AppStartBattleKey", 0); }
void UserSettings::ApplicationAfterBattle(int value) { Dao().WriteInt("AppStartBattleKey", value); }
int UserSettings::CanShowComm() { return Dao().ReadInt("FirstShowCommKey", 0); }
void UserSettings::CanShowComm(int value) { Dao().WriteInt("FirstShowCommKey", value); }
int UserSettings::FirstShowComm() { return Dao().ReadInt("CanShowCommKey", 0); }
void UserSettings::FirstShowComm(int value) { Dao().WriteInt("CanShowCommKey", value); }
bool UserSettings::CommercialTapped() { return Dao().ReadBool("CommercialTouchKey", false); }
void UserSettings::CommercialTapped(bool value) { Dao().WriteBool("CommercialTouchKey", value); }
bool UserSettings::IsFacebookLiked() { return Dao().ReadBool("ifbl", false); }
void UserSettings::IsFacebookLiked(bool value) { Dao().WriteBool("ifbl", value); }
bool UserSettings::IsAppRated() { return Dao().ReadBool("igp", false); }
void UserSettings::IsAppRated(bool value) { Dao().WriteBool("igp", value); }
bool UserSettings::IsTutorialFinished() { return Dao().ReadBool("stf", false); }
void UserSettings::IsTutorialFinished(bool value) { Dao().WriteBool("stf", value); }
// The same number is written by SaveStartingValue, so a missing key and a freshly started profile
// read alike.
int UserSettings::HelpHand() { return Dao().ReadInt("heha", 1048575); }
void UserSettings::HelpHand(int value) { Dao().WriteInt("heha", value); }
// There is no setter to go with it, so the default is what callers get unless the key reaches the
// store by another route.
std::string UserSettings::TapPointersInScene() { return Dao().ReadString("tapPointerKey", "17;3"); }
int UserSettings::LastBackendMessageId() { return Dao().ReadInt("lbm", 0); }
void UserSettings::LastBackendMessageId(int value) { Dao().WriteInt("lbm", value); }
int UserSettings::LastNewsDateHour() { return Dao().ReadInt("lnd", 0); }
void UserSettings::LastNewsDateHour(int value) { Dao().WriteInt("lnd", value); }
int UserSettings::LastBonusDateHour() { return Dao().ReadInt("lbd", 0); }
void UserSettings::LastBonusDateHour(int value) { Dao().WriteInt("lbd", value); }
int UserSettings::LastBattleResult() { return Dao().ReadInt("lastBattleResultKey", 0); }
void UserSettings::LastBattleResult(int value) { Dao().WriteInt("lastBattleResultKey", value); }
// Kept in the plain store like the trolling text above, in both directions.
std::string UserSettings::RoomPhotonName() { return DaoManager::ReadString("roomNameK", ""); }
void UserSettings::RoomPhotonName(const std::string& value) { DaoManager::WriteString("roomNameK", value); }
std::string UserSettings::BetaScene() { return Dao().ReadString("btsk", "Auto"); }
void UserSettings::BetaScene(const std::string& value) { Dao().WriteString("btsk", value); }
int UserSettings::BetaStartPositionsGroup() { return Dao().ReadInt("_bspg", 0); }
void UserSettings::BetaStartPositionsGroup(int value) { Dao().WriteInt("_bspg", value); }

// The bot host plays the vehicle it was started with, whatever this profile selected.
int UserSettings::SelectedTankId() {
    // The order of the tests matters. The bot host's vehicle wins over everything in the profile,
    // and only then does the era decide which of the two selection keys is read.
    if (MenuAiManager::IsActiveAI()) return MenuAiManager::SelectedTankId();
    if (AppManager::era() == EnumEra::modernEra) return SelectedTankInNewEraId();
    int id = Dao().ReadInt("stki", StartingTankId);
    // The read default covers a missing key only, so a 0 that was really stored needs this second
    // test. For example, no key gives 10101, a stored 0 also gives 10101, and a stored 10205 is
    // returned as it is.
    return id == 0 ? StartingTankId : id;
}

// Selecting a vehicle switches the application to the vehicle's era.
void UserSettings::SelectedTankId(int value) {
    // The era comes from the vehicle itself, not from the current state of the application. It is
    // set before the write so that era and key agree, and the getter then reads the key that was
    // just written, except on the bot host. The selection of the other era is left alone, so
    // switching back finds it again.
    EnumEra era = TankManager::Instance().GetTankEra(value);
    AppManager::era(era);
    if (era == EnumEra::modernEra)
        Dao().WriteInt("stknei", value);
    else
        Dao().WriteInt("stki", value);
}

// Reads the modern era's key whatever era is active, with the same treatment of 0 as
// SelectedTankId.
int UserSettings::SelectedTankInNewEraId() {
    int id = Dao().ReadInt("stknei", StartingTankId);
    return id == 0 ? StartingTankId : id;
}

// Unlike SelectedTankId(value), this stores the choice without switching the era and without
// looking the vehicle up.
void UserSettings::SelectedTankInNewEraId(int value) { Dao().WriteInt("stknei", value); }

// Tap fire is not offered any more: every profile fires with the button.
FireTypeEnum UserSettings::FireType() { return FireTypeEnum::Button; }
// The value is stored, but the getter above does not read it, so storing Tap leaves FireType() at
// Button.
void UserSettings::FireType(FireTypeEnum value) { Dao().WriteInt("fity", static_cast<int>(value)); }

// The limit is applied on reading as well as on writing, so a longer list that got into the store
// without the setter is still held to MaxFriends. The stored text itself is not changed by
// reading.
std::string UserSettings::FriendListForChat() {
    return UserRelations::GetMaxUsers(Dao().ReadString("flfc", ""), UserRelations::separate, UserRelations::MaxFriends);
}

void UserSettings::FriendListForChat(const std::string& value) {
    Dao().WriteString("flfc", UserRelations::GetMaxUsers(value, UserRelations::separate, UserRelations::MaxFriends));
}

// Works as the friend list does, but with its own limit, MaxBlacklist.
std::string UserSettings::BlackListForChat() {
    return UserRelations::GetMaxUsers(Dao().ReadString("blfc", ""), UserRelations::separate,
                                      UserRelations::MaxBlacklist);
}

void UserSettings::BlackListForChat(const std::string& value) {
    Dao().WriteString("blfc",
                      UserRelations::GetMaxUsers(value, UserRelations::separate, UserRelations::MaxBlacklist));
}

// The key is the prefix followed by the decimal id, so vehicle 10101 is stored under "tstat10101".
// ReadTankStats must build the same key. The prefix cannot change without losing sight of the
// saved statistics.
void UserSettings::SaveTankStats(int tankId, const std::string& daoString) {
    Dao().WriteString(TankStatsKeyPrefix + std::to_string(tankId), daoString);
}

// A vehicle without saved statistics gives an empty text, which callers have to accept as "nothing
// yet".
std::string UserSettings::ReadTankStats(int tankId) {
    return Dao().ReadString(TankStatsKeyPrefix + std::to_string(tankId), "");
}

// The switch is read from the plain store and counts as on when missing; only a stored 0 turns the
// tag off. With the tag "ABC" the nick "Dinmith" becomes "Dinmith[ABC]", and without a tag it
// comes back unchanged, with no empty brackets. The result is for showing: passing it in again
// would add the tag twice.
std::string UserSettings::CreateClanNick(const std::string& nick) {
    if (DaoManager::ReadInt(IsActiveClanKey, 1) == 0) return nick;
    std::string tag = ShortcutClan();
    if (tag.empty()) return nick;
    return nick + "[" + tag + "]";
}

// The lower bound is A here, not NONE as in StoredBlasterKey, so an unbound action with value 0 is
// turned away before the controller is asked. The enum's number is passed on as the button number,
// so the two numberings have to agree.
bool UserSettings::GetBlasterKey(BlasterKeyEnum keyEnum) {
    int button = static_cast<int>(keyEnum);
    if (button < static_cast<int>(BlasterKeyEnum::A) || button > static_cast<int>(BlasterKeyEnum::FORWARD)) return false;
    return platform::ArkadeBlasterStandIn::IsButtonHeld(button);
}

// A failed transaction puts the stored keys back, but PropertiesManager and UserStats hold copies
// in memory that the change may already have altered, so both are refreshed here. On success the
// caches are left alone: a change that writes through these setters, past PropertiesManager, has
// to reset that cache itself, as SaveStartingValue does.
bool UserSettings::ChangeProfile(const std::function<void()>& change) {
    if (platform::Preferences::RunTransaction(change)) return true;
    PropertiesManager::ResetCache();
    UserStats::Reload();
    return false;
}

// Writes settings only; the nick, coins, XP and points are not touched. Running as one transaction
// prevents a profile with half of its starting values.
void UserSettings::SaveStartingValue() {
    ChangeProfile([] {
        CameraRotationSpeed(15.0f);
        CameraDistance(9.0f);
        CameraSwitchAxisY(false);
        // This write is not redundant: the getter's default is true, so without it a new profile
        // would start in low quality.
        IsGameGraphicsLowQuality(false);
        JoyType(JoyTypeEnum::Analog);
        IsVoiceMesagesEnabled(true);
        IsMusic(true);
        FireType(FireTypeEnum::Button);
        HelpHand(1048575);
        // Goes through the full selection, so the application also switches to the starting
        // vehicle's era. The next line then fills the modern era's key without changing that era
        // again.
        SelectedTankId(StartingTankId);
        SelectedTankInNewEraId(StartingTankId);
        Language("female");
        IsPlatinum(false);
        StartPlatinum("2000-01-01 00:00");
        EndPlatinum("2000-01-01 00:00");
        IsAutomaticGunSight(false);
    });
    // The setters above wrote straight to the store, so values cached earlier may be out of date.
    // The reset follows the transaction, so the next cached read finds the final values.
    PropertiesManager::ResetCache();
}

} // namespace zv
