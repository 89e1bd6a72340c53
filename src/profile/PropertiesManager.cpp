/*
 * Keeps profile values and settings in memory in front of UserSettings, so that repeated reads
 * need not go to the store. A typical getter picks the current cache through Instance, fills its
 * slot from UserSettings on first use and returns the slot; a setter writes the slot and then
 * UserSettings. The current cache is the scene's component while one lives, otherwise a single
 * object kept for the process. Awake and ResetCache clear slots so that neither cache serves
 * outdated values. The selected vehicle and the friend and black lists add rules of their own.
 */
#include "profile/PropertiesManager.h"

#include <memory>

#include "bots/MenuAiManager.h"
#include "community/UserRelations.h"
#include "core/AppManager.h"
#include "engine/Engine.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
// Both caches sit in one struct so that the reset hook can drop them with a single assignment.
// Nothing here takes a lock, so calls belong on one thread.
struct State {
    // Set by Awake and not cleared when the component goes; Instance relies on Get giving null
    // from then on.
    engine::Ref<PropertiesManager> instance;
    // The cache of every scene without its own component, for the whole process.
    std::unique_ptr<PropertiesManager> processCache;
};
State state;
// The comma expression runs AddResetHook for its effect during static initialisation and yields
// true, which gives the constant its value. The hook replaces the whole State, so it destroys the
// process cache and forgets the component, and the next Instance call starts again.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Given out by SelectedTankId in place of a stored 0; the slots themselves keep the 0.
constexpr int StartingTankId = 10101;
} // namespace

// The string is built on the first call and then stays until the program ends. Being local to the
// function, it is ready even for an object constructed during static initialisation in another
// source file, where a string at namespace level might not exist yet.
const std::string& PropertiesManager::StringMark() {
    static const std::string mark = "123456789abcdefghijklmnopqrstuvwxyz987654321";
    return mark;
}

// Without a live component this builds the process cache on demand, so there is always a cache to
// return. That object comes from make_unique and is not registered through Awake. The answer can
// change when a scene's component appears or goes, so take it afresh for each access instead of
// keeping the reference.
PropertiesManager& PropertiesManager::Instance() {
    if (PropertiesManager* registeredOne = state.instance.Get()) return *registeredOne;
    if (!state.processCache) state.processCache = std::make_unique<PropertiesManager>();
    return *state.processCache;
}

// The component that wakes last becomes the current one, and the slots of an earlier one are no
// longer consulted by Instance.
void PropertiesManager::Awake() {
    state.instance = this;
    // Writes go through this component while it lives, so the process cache forgets what it holds
    // and reads afresh once the component is gone.
    if (state.processCache) state.processCache->ResetSlots();
}

// Clears both caches because either may be read next: the component now, the process cache after
// it goes. No value is lost, since the setters have already passed theirs to UserSettings and the
// next getter call loads it again. This is needed when the store changes by a route other than
// these setters.
void PropertiesManager::ResetCache() {
    if (PropertiesManager* registeredOne = state.instance.Get()) registeredOne->ResetSlots();
    if (state.processCache) state.processCache->ResetSlots();
}

// Brings the slots back to their not-loaded state without touching the store. A new slot needs its
// own line here, or it would keep an old value through ResetCache and through the handover in
// Awake.
void PropertiesManager::ResetSlots() {
    _PlayerName = DefaultString;
    _SocialAccountId = DefaultString;
    _Coins = DefaultInt;
    _XP = DefaultInt;
    _Blitzes = DefaultInt;
    _UserStat = DefaultString;
    // For flags and enums only the _WRITED mark is cleared. The old value may stay behind it,
    // because the getter overwrites it from UserSettings before returning it.
    _IsFreeNickChange_WRITED = false;
    _SelectedTankId = DefaultInt;
    _SelectedTankInNewEraId = DefaultInt;
    _IsNewEraOpen_WRITED = false;
    _JoyType_WRITED = false;
    _FireType_WRITED = false;
    _JoystickX = DefaultInt;
    _JoystickY = DefaultInt;
    _FireX = DefaultInt;
    _FireY = DefaultInt;
    _FireX02 = DefaultInt;
    _FireY02 = DefaultInt;
    _FireX03 = DefaultInt;
    _FireY03 = DefaultInt;
    // The getters test these slots with ==, so the sentinel has to be a value that equals itself,
    // which a NaN does not.
    _CameraRotationSpeed = DefaultFloat;
    _CameraDistance = DefaultFloat;
    _CameraSwitchAxisY_WRITED = false;
    _IsGameGraphicsLowQuality_WRITED = false;
    _IsAutomaticGunSight_WRITED = false;
    _AutomaticGunSight = DefaultInt;
    _IsMusic_WRITED = false;
    _IsLobbySound_WRITED = false;
    _IsVoiceMesagesEnabled_WRITED = false;
    _IsSelectVoiceLanguage_WRITED = false;
    _Language = DefaultString;
    _Translation = DefaultString;
    _IsPlatinum_WRITED = false;
    _StartPlatinum = DefaultString;
    _EndPlatinum = DefaultString;
    _PlatinumBattles = DefaultInt;
    _ActualOrder = DefaultInt;
    _ActualStep = DefaultInt;
    _LastUsedID = DefaultInt;
    _LastBattlesCount = DefaultInt;
    _LastWinsCount = DefaultInt;
    _LastDamageCount = DefaultInt;
    _LastKillsCount = DefaultInt;
    _LastFullUpgraded = DefaultInt;
    // Two different things share a word here: LastAttributesWrited is a stored flag of the
    // profile, and the _WRITED behind it only tells whether that flag has been loaded.
    _LastAttributesWrited_WRITED = false;
    _FullUpgradeWrited_WRITED = false;
    _LastAchievementVersion = DefaultInt;
    _MedalExecutioner = DefaultInt;
    _MedalAceGunner = DefaultInt;
    _MedalTankKiller = DefaultInt;
    _MedalDefender = DefaultInt;
    _FriendListForChat = DefaultString;
    _BlackListForChat = DefaultString;
    _IgnoreListForChat = DefaultString;
    _ClanListListForChat = DefaultString;
    _FriendForTeamPlay = DefaultString;
    _ReadMessages = DefaultString;
    _VisibleMessages = DefaultString;
    _ShortcutClan = DefaultString;
    _ChatUsedBeforeTrolling = DefaultString;
    _LastOrderInLeaderBoard = DefaultInt;
    _LastOrderInBrigadeLeaderBoard = DefaultInt;
    _PrestigePoints = DefaultInt;
    _BrigadeWin = DefaultInt;
    _BrigadeBattles = DefaultInt;
    _ApplicationStarted = DefaultInt;
    _ApplicationAfterBattle = DefaultInt;
    _CanShowComm = DefaultInt;
    _FirstShowComm = DefaultInt;
    _CommercialTapped_WRITED = false;
    _IsFacebookLiked_WRITED = false;
    _IsAppRated_WRITED = false;
    _IsTutorialFinished_WRITED = false;
    _HelpHand = DefaultInt;
    _TapPointersInScene = DefaultString;
    _LastBackendMessageId = DefaultInt;
    _LastNewsDateHour = DefaultInt;
    _LastBonusDateHour = DefaultInt;
    _LastBattleResult = DefaultInt;
    _RoomPhotonName = DefaultString;
    _BetaScene = DefaultString;
    _BetaStartPositionsGroup = DefaultInt;
}

// The string comes back as a copy, so the caller's text stays valid when a later write or reset
// changes the slot.
std::string PropertiesManager::PlayerName() {
    PropertiesManager& pm = Instance();
    // The sentinel marks a slot that is not loaded yet. Should the store itself hold that very
    // text, the result is still right, but the comparison succeeds again and each call goes to
    // UserSettings.
    if (pm._PlayerName == pm.DefaultString) pm._PlayerName = UserSettings::PlayerName();
    return pm._PlayerName;
}

void PropertiesManager::PlayerName(const std::string& value) {
    // Filling the slot spares the next getter a load. The store has to be written as well, since a
    // reset throws the slot away; the two lines together keep both in step.
    Instance()._PlayerName = value;
    UserSettings::PlayerName(value);
}

// Loaded independently of the player name: reading or writing one leaves the other's slot as it
// was.
std::string PropertiesManager::SocialAccountId() {
    PropertiesManager& pm = Instance();
    if (pm._SocialAccountId == pm.DefaultString) pm._SocialAccountId = UserSettings::SocialAccountId();
    return pm._SocialAccountId;
}

void PropertiesManager::SocialAccountId(const std::string& value) {
    Instance()._SocialAccountId = value;
    UserSettings::SocialAccountId(value);
}

// With 250 in the store, the first call after a reset loads 250 into the slot, and later calls
// return it from memory.
int PropertiesManager::Coins() {
    PropertiesManager& pm = Instance();
    if (pm._Coins == pm.DefaultInt) pm._Coins = UserSettings::Coins();
    return pm._Coins;
}

// Takes the new total, not a change: to add 50 to 100, the caller reads 100 and passes 150. The
// range is the caller's business, as no limit is applied here.
void PropertiesManager::Coins(int value) {
    Instance()._Coins = value;
    UserSettings::Coins(value);
}

int PropertiesManager::XP() {
    PropertiesManager& pm = Instance();
    if (pm._XP == pm.DefaultInt) pm._XP = UserSettings::XP();
    return pm._XP;
}

// Records the total only; no level or reward is worked out from it in this method.
void PropertiesManager::XP(int value) {
    Instance()._XP = value;
    UserSettings::XP(value);
}

int PropertiesManager::Blitzes() {
    PropertiesManager& pm = Instance();
    if (pm._Blitzes == pm.DefaultInt) pm._Blitzes = UserSettings::Blitzes();
    return pm._Blitzes;
}

void PropertiesManager::Blitzes(int value) {
    Instance()._Blitzes = value;
    UserSettings::Blitzes(value);
}

// The text passes through without being parsed or checked, so its format is a matter between those
// who write it and those who read it.
std::string PropertiesManager::UserStat() {
    PropertiesManager& pm = Instance();
    if (pm._UserStat == pm.DefaultString) pm._UserStat = UserSettings::UserStat();
    return pm._UserStat;
}

void PropertiesManager::UserStat(const std::string& value) {
    Instance()._UserStat = value;
    UserSettings::UserStat(value);
}

// A bool has no spare value that could mean not loaded, so a separate mark does that job. Until
// the mark is set, the slot's content says nothing and must not be returned.
bool PropertiesManager::IsFreeNickChange() {
    PropertiesManager& pm = Instance();
    if (!pm._IsFreeNickChange_WRITED) {
        // From here on a stored false is served from memory just like a stored true; testing the
        // value itself would reload every false.
        pm._IsFreeNickChange_WRITED = true;
        pm._IsFreeNickChange = UserSettings::IsFreeNickChange();
    }
    return pm._IsFreeNickChange;
}

// The mark is left as it is. If the flag has not been read yet, the next getter call still loads
// from UserSettings and finds the value just written; if it has, the slot already holds the new
// value.
void PropertiesManager::IsFreeNickChange(bool value) {
    Instance()._IsFreeNickChange = value;
    UserSettings::IsFreeNickChange(value);
}

// Returns the stored number as it is, 0 included. SelectedTankId is what turns 0 into the starting
// vehicle, so code that needs a usable id goes through that.
int PropertiesManager::SelectedTankInNewEraId() {
    PropertiesManager& pm = Instance();
    if (pm._SelectedTankInNewEraId == pm.DefaultInt) pm._SelectedTankInNewEraId = UserSettings::SelectedTankInNewEraId();
    return pm._SelectedTankInNewEraId;
}

// Leaves the current era alone. The setter of SelectedTankId switches the era first and then calls
// this, so it is the one to use for an actual change of vehicle.
void PropertiesManager::SelectedTankInNewEraId(int value) {
    Instance()._SelectedTankInNewEraId = value;
    UserSettings::SelectedTankInNewEraId(value);
}

bool PropertiesManager::IsNewEraOpen() {
    PropertiesManager& pm = Instance();
    if (!pm._IsNewEraOpen_WRITED) {
        pm._IsNewEraOpen_WRITED = true;
        pm._IsNewEraOpen = UserSettings::IsNewEraOpen();
    }
    return pm._IsNewEraOpen;
}

// This flag is only recorded; it does not change AppManager's era.
void PropertiesManager::IsNewEraOpen(bool value) {
    Instance()._IsNewEraOpen = value;
    UserSettings::IsNewEraOpen(value);
}

// An enum slot uses a mark as the flags do, since any of its values might be a real choice and
// none is set aside as a sentinel.
JoyTypeEnum PropertiesManager::JoyType() {
    PropertiesManager& pm = Instance();
    if (!pm._JoyType_WRITED) {
        pm._JoyType_WRITED = true;
        pm._JoyType = UserSettings::JoyType();
    }
    return pm._JoyType;
}

void PropertiesManager::JoyType(JoyTypeEnum value) {
    Instance()._JoyType = value;
    UserSettings::JoyType(value);
}

FireTypeEnum PropertiesManager::FireType() {
    PropertiesManager& pm = Instance();
    if (!pm._FireType_WRITED) {
        pm._FireType_WRITED = true;
        pm._FireType = UserSettings::FireType();
    }
    return pm._FireType;
}

// Kept apart from JoyType, so changing one control type does not reset the other.
void PropertiesManager::FireType(FireTypeEnum value) {
    Instance()._FireType = value;
    UserSettings::FireType(value);
}

// The sentinel test covers coordinates too. If a position equal to DefaultInt were stored, it
// would still be returned correctly and would simply be loaded again on each call.
int PropertiesManager::JoystickX() {
    PropertiesManager& pm = Instance();
    if (pm._JoystickX == pm.DefaultInt) pm._JoystickX = UserSettings::JoystickX();
    return pm._JoystickX;
}

void PropertiesManager::JoystickX(int value) {
    Instance()._JoystickX = value;
    UserSettings::JoystickX(value);
}

int PropertiesManager::JoystickY() {
    PropertiesManager& pm = Instance();
    if (pm._JoystickY == pm.DefaultInt) pm._JoystickY = UserSettings::JoystickY();
    return pm._JoystickY;
}

// Each axis has its own slot and its own write, so moving the control takes two calls. A reader
// between them would see the new X with the old Y.
void PropertiesManager::JoystickY(int value) {
    Instance()._JoystickY = value;
    UserSettings::JoystickY(value);
}

int PropertiesManager::FireX() {
    PropertiesManager& pm = Instance();
    if (pm._FireX == pm.DefaultInt) pm._FireX = UserSettings::FireX();
    return pm._FireX;
}

void PropertiesManager::FireX(int value) {
    Instance()._FireX = value;
    UserSettings::FireX(value);
}

int PropertiesManager::FireY() {
    PropertiesManager& pm = Instance();
    if (pm._FireY == pm.DefaultInt) pm._FireY = UserSettings::FireY();
    return pm._FireY;
}

void PropertiesManager::FireY(int value) {
    Instance()._FireY = value;
    UserSettings::FireY(value);
}

// The 02 and 03 pairs follow the pattern of FireX and FireY with slots of their own. None falls
// back on another: for a pair that was not written, the answer is whatever UserSettings returns
// for it.
int PropertiesManager::FireX02() {
    PropertiesManager& pm = Instance();
    if (pm._FireX02 == pm.DefaultInt) pm._FireX02 = UserSettings::FireX02();
    return pm._FireX02;
}

void PropertiesManager::FireX02(int value) {
    Instance()._FireX02 = value;
    UserSettings::FireX02(value);
}

int PropertiesManager::FireY02() {
    PropertiesManager& pm = Instance();
    if (pm._FireY02 == pm.DefaultInt) pm._FireY02 = UserSettings::FireY02();
    return pm._FireY02;
}

void PropertiesManager::FireY02(int value) {
    Instance()._FireY02 = value;
    UserSettings::FireY02(value);
}

int PropertiesManager::FireX03() {
    PropertiesManager& pm = Instance();
    if (pm._FireX03 == pm.DefaultInt) pm._FireX03 = UserSettings::FireX03();
    return pm._FireX03;
}

void PropertiesManager::FireX03(int value) {
    Instance()._FireX03 = value;
    UserSettings::FireX03(value);
}

int PropertiesManager::FireY03() {
    PropertiesManager& pm = Instance();
    if (pm._FireY03 == pm.DefaultInt) pm._FireY03 = UserSettings::FireY03();
    return pm._FireY03;
}

void PropertiesManager::FireY03(int value) {
    Instance()._FireY03 = value;
    UserSettings::FireY03(value);
}

float PropertiesManager::CameraRotationSpeed() {
    PropertiesManager& pm = Instance();
    if (pm._CameraRotationSpeed == pm.DefaultFloat) pm._CameraRotationSpeed = UserSettings::CameraRotationSpeed();
    return pm._CameraRotationSpeed;
}

// The speed is kept exactly as passed, without clamping, so any limits have to be applied before
// the call.
void PropertiesManager::CameraRotationSpeed(float value) {
    Instance()._CameraRotationSpeed = value;
    UserSettings::CameraRotationSpeed(value);
}

float PropertiesManager::CameraDistance() {
    PropertiesManager& pm = Instance();
    if (pm._CameraDistance == pm.DefaultFloat) pm._CameraDistance = UserSettings::CameraDistance();
    return pm._CameraDistance;
}

void PropertiesManager::CameraDistance(float value) {
    Instance()._CameraDistance = value;
    UserSettings::CameraDistance(value);
}

bool PropertiesManager::CameraSwitchAxisY() {
    PropertiesManager& pm = Instance();
    if (!pm._CameraSwitchAxisY_WRITED) {
        pm._CameraSwitchAxisY_WRITED = true;
        pm._CameraSwitchAxisY = UserSettings::CameraSwitchAxisY();
    }
    return pm._CameraSwitchAxisY;
}

// Only the choice is recorded; no camera is touched from this method, so it takes effect where the
// flag is read.
void PropertiesManager::CameraSwitchAxisY(bool value) {
    Instance()._CameraSwitchAxisY = value;
    UserSettings::CameraSwitchAxisY(value);
}

bool PropertiesManager::IsGameGraphicsLowQuality() {
    PropertiesManager& pm = Instance();
    if (!pm._IsGameGraphicsLowQuality_WRITED) {
        pm._IsGameGraphicsLowQuality_WRITED = true;
        pm._IsGameGraphicsLowQuality = UserSettings::IsGameGraphicsLowQuality();
    }
    return pm._IsGameGraphicsLowQuality;
}

// Records the choice without changing any quality level in this method.
void PropertiesManager::IsGameGraphicsLowQuality(bool value) {
    Instance()._IsGameGraphicsLowQuality = value;
    UserSettings::IsGameGraphicsLowQuality(value);
}

bool PropertiesManager::IsAutomaticGunSight() {
    PropertiesManager& pm = Instance();
    if (!pm._IsAutomaticGunSight_WRITED) {
        pm._IsAutomaticGunSight_WRITED = true;
        pm._IsAutomaticGunSight = UserSettings::IsAutomaticGunSight();
    }
    return pm._IsAutomaticGunSight;
}

// Easily confused with AutomaticGunSight: this one is a flag and that one a number, each with its
// own slot. Writing either leaves the other's slot unchanged, so a caller that wants them to agree
// writes both.
void PropertiesManager::IsAutomaticGunSight(bool value) {
    Instance()._IsAutomaticGunSight = value;
    UserSettings::IsAutomaticGunSight(value);
}

int PropertiesManager::AutomaticGunSight() {
    PropertiesManager& pm = Instance();
    if (pm._AutomaticGunSight == pm.DefaultInt) pm._AutomaticGunSight = UserSettings::AutomaticGunSight();
    return pm._AutomaticGunSight;
}

void PropertiesManager::AutomaticGunSight(int value) {
    Instance()._AutomaticGunSight = value;
    UserSettings::AutomaticGunSight(value);
}

bool PropertiesManager::IsMusic() {
    PropertiesManager& pm = Instance();
    if (!pm._IsMusic_WRITED) {
        pm._IsMusic_WRITED = true;
        pm._IsMusic = UserSettings::IsMusic();
    }
    return pm._IsMusic;
}

// Music, lobby sound and voice messages are separate flags; turning one off here does not turn off
// the others.
void PropertiesManager::IsMusic(bool value) {
    Instance()._IsMusic = value;
    UserSettings::IsMusic(value);
}

bool PropertiesManager::IsLobbySound() {
    PropertiesManager& pm = Instance();
    if (!pm._IsLobbySound_WRITED) {
        pm._IsLobbySound_WRITED = true;
        pm._IsLobbySound = UserSettings::IsLobbySound();
    }
    return pm._IsLobbySound;
}

void PropertiesManager::IsLobbySound(bool value) {
    Instance()._IsLobbySound = value;
    UserSettings::IsLobbySound(value);
}

bool PropertiesManager::IsVoiceMesagesEnabled() {
    PropertiesManager& pm = Instance();
    if (!pm._IsVoiceMesagesEnabled_WRITED) {
        pm._IsVoiceMesagesEnabled_WRITED = true;
        pm._IsVoiceMesagesEnabled = UserSettings::IsVoiceMesagesEnabled();
    }
    return pm._IsVoiceMesagesEnabled;
}

void PropertiesManager::IsVoiceMesagesEnabled(bool value) {
    Instance()._IsVoiceMesagesEnabled = value;
    UserSettings::IsVoiceMesagesEnabled(value);
}

bool PropertiesManager::IsSelectVoiceLanguage() {
    PropertiesManager& pm = Instance();
    if (!pm._IsSelectVoiceLanguage_WRITED) {
        pm._IsSelectVoiceLanguage_WRITED = true;
        pm._IsSelectVoiceLanguage = UserSettings::IsSelectVoiceLanguage();
    }
    return pm._IsSelectVoiceLanguage;
}

void PropertiesManager::IsSelectVoiceLanguage(bool value) {
    Instance()._IsSelectVoiceLanguage = value;
    UserSettings::IsSelectVoiceLanguage(value);
}

std::string PropertiesManager::Language() {
    PropertiesManager& pm = Instance();
    if (pm._Language == pm.DefaultString) pm._Language = UserSettings::Language();
    return pm._Language;
}

// Changing the language does not refresh the Translation slot, which keeps its cached text until
// it is written or reset. A caller that switches languages has to deal with both.
void PropertiesManager::Language(const std::string& value) {
    Instance()._Language = value;
    UserSettings::Language(value);
}

std::string PropertiesManager::Translation() {
    PropertiesManager& pm = Instance();
    if (pm._Translation == pm.DefaultString) pm._Translation = UserSettings::Translation();
    return pm._Translation;
}

void PropertiesManager::Translation(const std::string& value) {
    Instance()._Translation = value;
    UserSettings::Translation(value);
}

// The flag is not derived from StartPlatinum, EndPlatinum or PlatinumBattles. Nothing here
// compares those with a clock or clears the flag, so whoever decides that it no longer applies has
// to write false.
bool PropertiesManager::IsPlatinum() {
    PropertiesManager& pm = Instance();
    if (!pm._IsPlatinum_WRITED) {
        pm._IsPlatinum_WRITED = true;
        pm._IsPlatinum = UserSettings::IsPlatinum();
    }
    return pm._IsPlatinum;
}

void PropertiesManager::IsPlatinum(bool value) {
    Instance()._IsPlatinum = value;
    UserSettings::IsPlatinum(value);
}

// Start and end are handled as plain text and not parsed here, so a malformed one is returned as
// readily as a good one and the reader has to cope with it.
std::string PropertiesManager::StartPlatinum() {
    PropertiesManager& pm = Instance();
    if (pm._StartPlatinum == pm.DefaultString) pm._StartPlatinum = UserSettings::StartPlatinum();
    return pm._StartPlatinum;
}

void PropertiesManager::StartPlatinum(const std::string& value) {
    Instance()._StartPlatinum = value;
    UserSettings::StartPlatinum(value);
}

std::string PropertiesManager::EndPlatinum() {
    PropertiesManager& pm = Instance();
    if (pm._EndPlatinum == pm.DefaultString) pm._EndPlatinum = UserSettings::EndPlatinum();
    return pm._EndPlatinum;
}

void PropertiesManager::EndPlatinum(const std::string& value) {
    Instance()._EndPlatinum = value;
    UserSettings::EndPlatinum(value);
}

// Reading does not use anything up. Whoever spends a battle writes the new number, for example 4
// after reading 5.
int PropertiesManager::PlatinumBattles() {
    PropertiesManager& pm = Instance();
    if (pm._PlatinumBattles == pm.DefaultInt) pm._PlatinumBattles = UserSettings::PlatinumBattles();
    return pm._PlatinumBattles;
}

void PropertiesManager::PlatinumBattles(int value) {
    Instance()._PlatinumBattles = value;
    UserSettings::PlatinumBattles(value);
}

int PropertiesManager::ActualOrder() {
    PropertiesManager& pm = Instance();
    if (pm._ActualOrder == pm.DefaultInt) pm._ActualOrder = UserSettings::ActualOrder();
    return pm._ActualOrder;
}

// Order and step are loaded and written one by one. Changing the order leaves the step where it
// was, so a caller that starts a new order from its beginning has to write the step too.
void PropertiesManager::ActualOrder(int value) {
    Instance()._ActualOrder = value;
    UserSettings::ActualOrder(value);
}

int PropertiesManager::ActualStep() {
    PropertiesManager& pm = Instance();
    if (pm._ActualStep == pm.DefaultInt) pm._ActualStep = UserSettings::ActualStep();
    return pm._ActualStep;
}

void PropertiesManager::ActualStep(int value) {
    Instance()._ActualStep = value;
    UserSettings::ActualStep(value);
}

// Reading does not advance the number. A caller that goes on to a new id has to write it back, or
// the next read repeats the old one.
int PropertiesManager::LastUsedID() {
    PropertiesManager& pm = Instance();
    if (pm._LastUsedID == pm.DefaultInt) pm._LastUsedID = UserSettings::LastUsedID();
    return pm._LastUsedID;
}

void PropertiesManager::LastUsedID(int value) {
    Instance()._LastUsedID = value;
    UserSettings::LastUsedID(value);
}

// Battles, wins, damage and kills each have a slot and a write of their own. Updating them as a
// set takes all four setters, and stopping halfway leaves a mix of new and old numbers in the
// store.
int PropertiesManager::LastBattlesCount() {
    PropertiesManager& pm = Instance();
    if (pm._LastBattlesCount == pm.DefaultInt) pm._LastBattlesCount = UserSettings::LastBattlesCount();
    return pm._LastBattlesCount;
}

void PropertiesManager::LastBattlesCount(int value) {
    Instance()._LastBattlesCount = value;
    UserSettings::LastBattlesCount(value);
}

int PropertiesManager::LastWinsCount() {
    PropertiesManager& pm = Instance();
    if (pm._LastWinsCount == pm.DefaultInt) pm._LastWinsCount = UserSettings::LastWinsCount();
    return pm._LastWinsCount;
}

void PropertiesManager::LastWinsCount(int value) {
    Instance()._LastWinsCount = value;
    UserSettings::LastWinsCount(value);
}

int PropertiesManager::LastDamageCount() {
    PropertiesManager& pm = Instance();
    if (pm._LastDamageCount == pm.DefaultInt) pm._LastDamageCount = UserSettings::LastDamageCount();
    return pm._LastDamageCount;
}

void PropertiesManager::LastDamageCount(int value) {
    Instance()._LastDamageCount = value;
    UserSettings::LastDamageCount(value);
}

int PropertiesManager::LastKillsCount() {
    PropertiesManager& pm = Instance();
    if (pm._LastKillsCount == pm.DefaultInt) pm._LastKillsCount = UserSettings::LastKillsCount();
    return pm._LastKillsCount;
}

void PropertiesManager::LastKillsCount(int value) {
    Instance()._LastKillsCount = value;
    UserSettings::LastKillsCount(value);
}

// A number, whereas FullUpgradeWrited is a flag; they are cached separately and neither is
// computed from the other here.
int PropertiesManager::LastFullUpgraded() {
    PropertiesManager& pm = Instance();
    if (pm._LastFullUpgraded == pm.DefaultInt) pm._LastFullUpgraded = UserSettings::LastFullUpgraded();
    return pm._LastFullUpgraded;
}

void PropertiesManager::LastFullUpgraded(int value) {
    Instance()._LastFullUpgraded = value;
    UserSettings::LastFullUpgraded(value);
}

bool PropertiesManager::LastAttributesWrited() {
    PropertiesManager& pm = Instance();
    if (!pm._LastAttributesWrited_WRITED) {
        pm._LastAttributesWrited_WRITED = true;
        pm._LastAttributesWrited = UserSettings::LastAttributesWrited();
    }
    return pm._LastAttributesWrited;
}

// None of the setters for the Last counts raises this flag, so the caller sets it itself, and
// after the counts if it is to vouch for them.
void PropertiesManager::LastAttributesWrited(bool value) {
    Instance()._LastAttributesWrited = value;
    UserSettings::LastAttributesWrited(value);
}

bool PropertiesManager::FullUpgradeWrited() {
    PropertiesManager& pm = Instance();
    // The mark tested here belongs to the cache and is not the answer. Once loaded it is true even
    // when the returned flag is false.
    if (!pm._FullUpgradeWrited_WRITED) {
        pm._FullUpgradeWrited_WRITED = true;
        pm._FullUpgradeWrited = UserSettings::FullUpgradeWrited();
    }
    return pm._FullUpgradeWrited;
}

void PropertiesManager::FullUpgradeWrited(bool value) {
    Instance()._FullUpgradeWrited = value;
    UserSettings::FullUpgradeWrited(value);
}

// The version is returned without being compared with anything; deciding whether it is out of date
// is up to the caller.
int PropertiesManager::LastAchievementVersion() {
    PropertiesManager& pm = Instance();
    if (pm._LastAchievementVersion == pm.DefaultInt) pm._LastAchievementVersion = UserSettings::LastAchievementVersion();
    return pm._LastAchievementVersion;
}

void PropertiesManager::LastAchievementVersion(int value) {
    Instance()._LastAchievementVersion = value;
    UserSettings::LastAchievementVersion(value);
}

int PropertiesManager::MedalExecutioner() {
    PropertiesManager& pm = Instance();
    if (pm._MedalExecutioner == pm.DefaultInt) pm._MedalExecutioner = UserSettings::MedalExecutioner();
    return pm._MedalExecutioner;
}

// Medals are kept as totals. To award one, read the number and write it back raised: with 3
// stored, passing 4 leaves 4 in the slot, while passing 1 would lose the earlier three.
void PropertiesManager::MedalExecutioner(int value) {
    Instance()._MedalExecutioner = value;
    UserSettings::MedalExecutioner(value);
}

int PropertiesManager::MedalAceGunner() {
    PropertiesManager& pm = Instance();
    if (pm._MedalAceGunner == pm.DefaultInt) pm._MedalAceGunner = UserSettings::MedalAceGunner();
    return pm._MedalAceGunner;
}

void PropertiesManager::MedalAceGunner(int value) {
    Instance()._MedalAceGunner = value;
    UserSettings::MedalAceGunner(value);
}

int PropertiesManager::MedalTankKiller() {
    PropertiesManager& pm = Instance();
    if (pm._MedalTankKiller == pm.DefaultInt) pm._MedalTankKiller = UserSettings::MedalTankKiller();
    return pm._MedalTankKiller;
}

void PropertiesManager::MedalTankKiller(int value) {
    Instance()._MedalTankKiller = value;
    UserSettings::MedalTankKiller(value);
}

int PropertiesManager::MedalDefender() {
    PropertiesManager& pm = Instance();
    if (pm._MedalDefender == pm.DefaultInt) pm._MedalDefender = UserSettings::MedalDefender();
    return pm._MedalDefender;
}

void PropertiesManager::MedalDefender(int value) {
    Instance()._MedalDefender = value;
    UserSettings::MedalDefender(value);
}

// Unlike the friend and black lists, this text is not run through GetMaxUsers on reading or
// writing, so no limit on the number of users is applied here.
std::string PropertiesManager::IgnoreListForChat() {
    PropertiesManager& pm = Instance();
    if (pm._IgnoreListForChat == pm.DefaultString) pm._IgnoreListForChat = UserSettings::IgnoreListForChat();
    return pm._IgnoreListForChat;
}

void PropertiesManager::IgnoreListForChat(const std::string& value) {
    Instance()._IgnoreListForChat = value;
    UserSettings::IgnoreListForChat(value);
}

std::string PropertiesManager::ClanListListForChat() {
    PropertiesManager& pm = Instance();
    if (pm._ClanListListForChat == pm.DefaultString) pm._ClanListListForChat = UserSettings::ClanListListForChat();
    return pm._ClanListListForChat;
}

// The whole text is replaced, not extended. To add an entry, the caller reads the list, appends to
// it and writes the result.
void PropertiesManager::ClanListListForChat(const std::string& value) {
    Instance()._ClanListListForChat = value;
    UserSettings::ClanListListForChat(value);
}

std::string PropertiesManager::FriendForTeamPlay() {
    PropertiesManager& pm = Instance();
    if (pm._FriendForTeamPlay == pm.DefaultString) pm._FriendForTeamPlay = UserSettings::FriendForTeamPlay();
    return pm._FriendForTeamPlay;
}

// Independent of FriendListForChat: taking someone off that list does not clear this value, and a
// name written here is not looked up there.
void PropertiesManager::FriendForTeamPlay(const std::string& value) {
    Instance()._FriendForTeamPlay = value;
    UserSettings::FriendForTeamPlay(value);
}

// In spite of the verb, this is the plain getter of the ReadMessages slot; calling it marks no
// message as read.
std::string PropertiesManager::ReadMessages() {
    PropertiesManager& pm = Instance();
    if (pm._ReadMessages == pm.DefaultString) pm._ReadMessages = UserSettings::ReadMessages();
    return pm._ReadMessages;
}

void PropertiesManager::ReadMessages(const std::string& value) {
    Instance()._ReadMessages = value;
    UserSettings::ReadMessages(value);
}

std::string PropertiesManager::VisibleMessages() {
    PropertiesManager& pm = Instance();
    if (pm._VisibleMessages == pm.DefaultString) pm._VisibleMessages = UserSettings::VisibleMessages();
    return pm._VisibleMessages;
}

// Not derived from ReadMessages, so a message dropped from one text stays in the other until the
// caller rewrites that too.
void PropertiesManager::VisibleMessages(const std::string& value) {
    Instance()._VisibleMessages = value;
    UserSettings::VisibleMessages(value);
}

std::string PropertiesManager::ShortcutClan() {
    PropertiesManager& pm = Instance();
    if (pm._ShortcutClan == pm.DefaultString) pm._ShortcutClan = UserSettings::ShortcutClan();
    return pm._ShortcutClan;
}

void PropertiesManager::ShortcutClan(const std::string& value) {
    Instance()._ShortcutClan = value;
    UserSettings::ShortcutClan(value);
}

std::string PropertiesManager::ChatUsedBeforeTrolling() {
    PropertiesManager& pm = Instance();
    if (pm._ChatUsedBeforeTrolling == pm.DefaultString) pm._ChatUsedBeforeTrolling = UserSettings::ChatUsedBeforeTrolling();
    return pm._ChatUsedBeforeTrolling;
}

void PropertiesManager::ChatUsedBeforeTrolling(const std::string& value) {
    Instance()._ChatUsedBeforeTrolling = value;
    UserSettings::ChatUsedBeforeTrolling(value);
}

int PropertiesManager::LastOrderInLeaderBoard() {
    PropertiesManager& pm = Instance();
    if (pm._LastOrderInLeaderBoard == pm.DefaultInt) pm._LastOrderInLeaderBoard = UserSettings::LastOrderInLeaderBoard();
    return pm._LastOrderInLeaderBoard;
}

// Overwrites the earlier position. A caller that wants to show a rise or fall has to read the old
// number before this call; the brigade board has its own slot and is not affected.
void PropertiesManager::LastOrderInLeaderBoard(int value) {
    Instance()._LastOrderInLeaderBoard = value;
    UserSettings::LastOrderInLeaderBoard(value);
}

int PropertiesManager::LastOrderInBrigadeLeaderBoard() {
    PropertiesManager& pm = Instance();
    if (pm._LastOrderInBrigadeLeaderBoard == pm.DefaultInt) pm._LastOrderInBrigadeLeaderBoard = UserSettings::LastOrderInBrigadeLeaderBoard();
    return pm._LastOrderInBrigadeLeaderBoard;
}

void PropertiesManager::LastOrderInBrigadeLeaderBoard(int value) {
    Instance()._LastOrderInBrigadeLeaderBoard = value;
    UserSettings::LastOrderInBrigadeLeaderBoard(value);
}

int PropertiesManager::PrestigePoints() {
    PropertiesManager& pm = Instance();
    if (pm._PrestigePoints == pm.DefaultInt) pm._PrestigePoints = UserSettings::PrestigePoints();
    return pm._PrestigePoints;
}

void PropertiesManager::PrestigePoints(int value) {
    Instance()._PrestigePoints = value;
    UserSettings::PrestigePoints(value);
}

int PropertiesManager::BrigadeWin() {
    PropertiesManager& pm = Instance();
    if (pm._BrigadeWin == pm.DefaultInt) pm._BrigadeWin = UserSettings::BrigadeWin();
    return pm._BrigadeWin;
}

// Wins and battles are separate writes, and a win does not count as a battle by itself. After
// winning a sixth battle with 2 wins so far, the caller writes 3 here and 6 to BrigadeBattles.
void PropertiesManager::BrigadeWin(int value) {
    Instance()._BrigadeWin = value;
    UserSettings::BrigadeWin(value);
}

int PropertiesManager::BrigadeBattles() {
    PropertiesManager& pm = Instance();
    if (pm._BrigadeBattles == pm.DefaultInt) pm._BrigadeBattles = UserSettings::BrigadeBattles();
    return pm._BrigadeBattles;
}

void PropertiesManager::BrigadeBattles(int value) {
    Instance()._BrigadeBattles = value;
    UserSettings::BrigadeBattles(value);
}

// An int although the name sounds like a yes or no, so it uses the sentinel and needs no _WRITED
// mark. What the number means is settled by the callers.
int PropertiesManager::ApplicationStarted() {
    PropertiesManager& pm = Instance();
    if (pm._ApplicationStarted == pm.DefaultInt) pm._ApplicationStarted = UserSettings::ApplicationStarted();
    return pm._ApplicationStarted;
}

void PropertiesManager::ApplicationStarted(int value) {
    Instance()._ApplicationStarted = value;
    UserSettings::ApplicationStarted(value);
}

int PropertiesManager::ApplicationAfterBattle() {
    PropertiesManager& pm = Instance();
    if (pm._ApplicationAfterBattle == pm.DefaultInt) pm._ApplicationAfterBattle = UserSettings::ApplicationAfterBattle();
    return pm._ApplicationAfterBattle;
}

void PropertiesManager::ApplicationAfterBattle(int value) {
    Instance()._ApplicationAfterBattle = value;
    UserSettings::ApplicationAfterBattle(value);
}

// Returns the number as stored, without turning it into a bool and without looking at
// FirstShowComm.
int PropertiesManager::CanShowComm() {
    PropertiesManager& pm = Instance();
    if (pm._CanShowComm == pm.DefaultInt) pm._CanShowComm = UserSettings::CanShowComm();
    return pm._CanShowComm;
}

void PropertiesManager::CanShowComm(int value) {
    Instance()._CanShowComm = value;
    UserSettings::CanShowComm(value);
}

int PropertiesManager::FirstShowComm() {
    PropertiesManager& pm = Instance();
    if (pm._FirstShowComm == pm.DefaultInt) pm._FirstShowComm = UserSettings::FirstShowComm();
    return pm._FirstShowComm;
}

void PropertiesManager::FirstShowComm(int value) {
    Instance()._FirstShowComm = value;
    UserSettings::FirstShowComm(value);
}

// Reading does not clear the flag; whoever has dealt with the tap writes false, otherwise later
// calls keep reporting it.
bool PropertiesManager::CommercialTapped() {
    PropertiesManager& pm = Instance();
    if (!pm._CommercialTapped_WRITED) {
        pm._CommercialTapped_WRITED = true;
        pm._CommercialTapped = UserSettings::CommercialTapped();
    }
    return pm._CommercialTapped;
}

void PropertiesManager::CommercialTapped(bool value) {
    Instance()._CommercialTapped = value;
    UserSettings::CommercialTapped(value);
}

bool PropertiesManager::IsFacebookLiked() {
    PropertiesManager& pm = Instance();
    if (!pm._IsFacebookLiked_WRITED) {
        pm._IsFacebookLiked_WRITED = true;
        pm._IsFacebookLiked = UserSettings::IsFacebookLiked();
    }
    return pm._IsFacebookLiked;
}

// Nothing is asked of Facebook here; the flag is simply what the caller reports.
void PropertiesManager::IsFacebookLiked(bool value) {
    Instance()._IsFacebookLiked = value;
    UserSettings::IsFacebookLiked(value);
}

bool PropertiesManager::IsAppRated() {
    PropertiesManager& pm = Instance();
    if (!pm._IsAppRated_WRITED) {
        pm._IsAppRated_WRITED = true;
        pm._IsAppRated = UserSettings::IsAppRated();
    }
    return pm._IsAppRated;
}

void PropertiesManager::IsAppRated(bool value) {
    Instance()._IsAppRated = value;
    UserSettings::IsAppRated(value);
}

bool PropertiesManager::IsTutorialFinished() {
    PropertiesManager& pm = Instance();
    if (!pm._IsTutorialFinished_WRITED) {
        pm._IsTutorialFinished_WRITED = true;
        pm._IsTutorialFinished = UserSettings::IsTutorialFinished();
    }
    return pm._IsTutorialFinished;
}

// False is stored just like true, so the flag can be taken back and the tutorial counted as
// unfinished again.
void PropertiesManager::IsTutorialFinished(bool value) {
    Instance()._IsTutorialFinished = value;
    UserSettings::IsTutorialFinished(value);
}

int PropertiesManager::HelpHand() {
    PropertiesManager& pm = Instance();
    if (pm._HelpHand == pm.DefaultInt) pm._HelpHand = UserSettings::HelpHand();
    return pm._HelpHand;
}

void PropertiesManager::HelpHand(int value) {
    Instance()._HelpHand = value;
    UserSettings::HelpHand(value);
}

// A text changed directly in UserSettings after this slot is loaded does not show here until
// ResetCache, because the getter looks at the store only while the slot holds the sentinel.
std::string PropertiesManager::TapPointersInScene() {
    PropertiesManager& pm = Instance();
    if (pm._TapPointersInScene == pm.DefaultString) pm._TapPointersInScene = UserSettings::TapPointersInScene();
    return pm._TapPointersInScene;
}

int PropertiesManager::LastBackendMessageId() {
    PropertiesManager& pm = Instance();
    if (pm._LastBackendMessageId == pm.DefaultInt) pm._LastBackendMessageId = UserSettings::LastBackendMessageId();
    return pm._LastBackendMessageId;
}

// Keeps whatever id is passed, even one smaller than before. A caller that may handle messages out
// of order has to work out the largest id itself.
void PropertiesManager::LastBackendMessageId(int value) {
    Instance()._LastBackendMessageId = value;
    UserSettings::LastBackendMessageId(value);
}

// The number is neither built from the clock nor compared with it here, so writer and reader have
// to agree on how an hour is encoded. The bonus has a separate number of the same kind.
int PropertiesManager::LastNewsDateHour() {
    PropertiesManager& pm = Instance();
    if (pm._LastNewsDateHour == pm.DefaultInt) pm._LastNewsDateHour = UserSettings::LastNewsDateHour();
    return pm._LastNewsDateHour;
}

void PropertiesManager::LastNewsDateHour(int value) {
    Instance()._LastNewsDateHour = value;
    UserSettings::LastNewsDateHour(value);
}

int PropertiesManager::LastBonusDateHour() {
    PropertiesManager& pm = Instance();
    if (pm._LastBonusDateHour == pm.DefaultInt) pm._LastBonusDateHour = UserSettings::LastBonusDateHour();
    return pm._LastBonusDateHour;
}

void PropertiesManager::LastBonusDateHour(int value) {
    Instance()._LastBonusDateHour = value;
    UserSettings::LastBonusDateHour(value);
}

// Loaded from UserSettings like the other values, so the last result written is still available
// after the caches have been reset.
int PropertiesManager::LastBattleResult() {
    PropertiesManager& pm = Instance();
    if (pm._LastBattleResult == pm.DefaultInt) pm._LastBattleResult = UserSettings::LastBattleResult();
    return pm._LastBattleResult;
}

void PropertiesManager::LastBattleResult(int value) {
    Instance()._LastBattleResult = value;
    UserSettings::LastBattleResult(value);
}

// The name is what was last written and is not checked against a live connection, so the room may
// be gone by the time it is read.
std::string PropertiesManager::RoomPhotonName() {
    PropertiesManager& pm = Instance();
    if (pm._RoomPhotonName == pm.DefaultString) pm._RoomPhotonName = UserSettings::RoomPhotonName();
    return pm._RoomPhotonName;
}

void PropertiesManager::RoomPhotonName(const std::string& value) {
    Instance()._RoomPhotonName = value;
    UserSettings::RoomPhotonName(value);
}

std::string PropertiesManager::BetaScene() {
    PropertiesManager& pm = Instance();
    if (pm._BetaScene == pm.DefaultString) pm._BetaScene = UserSettings::BetaScene();
    return pm._BetaScene;
}

void PropertiesManager::BetaScene(const std::string& value) {
    Instance()._BetaScene = value;
    UserSettings::BetaScene(value);
}

int PropertiesManager::BetaStartPositionsGroup() {
    PropertiesManager& pm = Instance();
    if (pm._BetaStartPositionsGroup == pm.DefaultInt) pm._BetaStartPositionsGroup = UserSettings::BetaStartPositionsGroup();
    return pm._BetaStartPositionsGroup;
}

// Scene and start group are written separately; changing BetaScene keeps the earlier group number
// until this is called.
void PropertiesManager::BetaStartPositionsGroup(int value) {
    Instance()._BetaStartPositionsGroup = value;
    UserSettings::BetaStartPositionsGroup(value);
}

// The bot host plays its own vehicle and never touches the slot; a stored 0 means the starting vehicle.
int PropertiesManager::SelectedTankId() {
    if (MenuAiManager::IsActiveAI()) return MenuAiManager::SelectedTankId();
    int id;
    // Each side remembers a vehicle of its own: the modern era has one slot, and every other era
    // shares _SelectedTankId. Leaving the modern era and coming back therefore brings the earlier
    // choice back.
    if (AppManager::era() == EnumEra::modernEra) {
        id = SelectedTankInNewEraId();
    } else {
        PropertiesManager& pm = Instance();
        if (pm._SelectedTankId == pm.DefaultInt) pm._SelectedTankId = UserSettings::SelectedTankId();
        id = pm._SelectedTankId;
    }
    // The replacement happens on the way out only: with 0 stored the caller gets 10101, while the
    // slot and UserSettings still hold 0.
    return id == 0 ? StartingTankId : id;
}

// The vehicle decides the era, so the caller passes only an id, but the call also switches the
// current era for everything else that asks AppManager.
void PropertiesManager::SelectedTankId(int value) {
    EnumEra era = TankManager::Instance().GetTankEra(value);
    // This keeps the getter and this setter on the same slot. Without it, choosing a modern
    // vehicle during another era would store the id in one slot while SelectedTankId went on
    // reading the other.
    AppManager::era(era);
    if (era == EnumEra::modernEra) {
        SelectedTankInNewEraId(value);
        // Leaving here keeps the choice remembered for the other eras from being overwritten with
        // a modern id.
        return;
    }
    Instance()._SelectedTankId = value;
    UserSettings::SelectedTankId(value);
}

std::string PropertiesManager::FriendListForChat() {
    PropertiesManager& pm = Instance();
    if (pm._FriendListForChat == pm.DefaultString) pm._FriendListForChat = UserSettings::FriendListForChat();
    // The slot keeps the loaded text uncut and the limit is applied to each answer. A longer list
    // already in the store is thus shortened for the caller without being rewritten.
    return UserRelations::GetMaxUsers(pm._FriendListForChat, UserRelations::separate, UserRelations::MaxFriends);
}

void PropertiesManager::FriendListForChat(const std::string& value) {
    // Cut once, ahead of both writes, so that the slot and the store receive the same text.
    std::string cut = UserRelations::GetMaxUsers(value, UserRelations::separate, UserRelations::MaxFriends);
    Instance()._FriendListForChat = cut;
    UserSettings::FriendListForChat(cut);
}

// Takes the same course as the friend list but under MaxBlacklist, so changing one limit does not
// affect the other list.
std::string PropertiesManager::BlackListForChat() {
    PropertiesManager& pm = Instance();
    if (pm._BlackListForChat == pm.DefaultString) pm._BlackListForChat = UserSettings::BlackListForChat();
    return UserRelations::GetMaxUsers(pm._BlackListForChat, UserRelations::separate, UserRelations::MaxBlacklist);
}

void PropertiesManager::BlackListForChat(const std::string& value) {
    std::string cut = UserRelations::GetMaxUsers(value, UserRelations::separate, UserRelations::MaxBlacklist);
    // The slot gets the cut text and not the caller's value. Otherwise an overlong list would sit
    // whole in memory but shortened in the store, and a reset would change what the slot holds.
    Instance()._BlackListForChat = cut;
    UserSettings::BlackListForChat(cut);
}

} // namespace zv
