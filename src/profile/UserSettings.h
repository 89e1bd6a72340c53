#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "profile/DaoManagerEncrypted.h"

namespace zv {

enum class JoyTypeEnum { Analog = 0, Digital = 1 };
enum class FireTypeEnum { Tap = 0, Button = 1 };
// The buttons of the external gun controller as the bindings store them.
enum class BlasterKeyEnum {
    NONE = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, X = 7, Y = 8,
    THUMB1 = 9, THUMB2 = 10, FIRE = 11, BACKWARD = 12, FORWARD = 13
};

// The persisted player profile: one typed property over one preferences key each, almost all of
// them in the encrypted store. Reads fall back to the key's default (a text that cannot be
// deciphered reads as ""); writes store at once. Hot readers go through PropertiesManager.
class UserSettings {
public:
    // Made on first use together with its store.
    static UserSettings& Instance();
    UserSettings();

    DaoManagerEncrypted daoManager;

    static constexpr const char* TankStatsKeyPrefix = "tstat";
    static constexpr const char* TankBoostersKeyPrefix = "tbs";
    // Plain keys of the chat moderation and the clan-nick switch.
    static constexpr const char* CanUseChat = "canusechat";
    static constexpr const char* SpamCount = "spamCount";
    static constexpr const char* ActualVulgarWordsCount = "avwc";
    static constexpr const char* ChatUsedBeforeTrollingKey = "trollKey";
    static constexpr const char* IsActiveClanKey = "isActiveClan";

    // Identity, economy and progress
    static std::string PlayerName();
    static void PlayerName(const std::string& value);
    static std::string SocialAccountId();
    static void SocialAccountId(const std::string& value);
    static int Coins();
    static void Coins(int value);
    static int XP();
    static void XP(int value);
    static int Blitzes();
    static void Blitzes(int value);
    static std::string UserStat();
    static void UserStat(const std::string& value);
    static bool IsFreeNickChange();
    static void IsFreeNickChange(bool value);
    static int SelectedTankId();
    static void SelectedTankId(int value);
    static int SelectedTankInNewEraId();
    static void SelectedTankInNewEraId(int value);
    static bool IsNewEraOpen();
    static void IsNewEraOpen(bool value);

    // Controls, camera and graphics
    static JoyTypeEnum JoyType();
    static void JoyType(JoyTypeEnum value);
    static FireTypeEnum FireType();
    static void FireType(FireTypeEnum value);
    // The HUD layout's defaults: the editor's switch is off while all eight are at these.
    static constexpr int JoystickXDefault = -674, JoystickYDefault = -364;
    static constexpr int FireXDefault = 570, FireYDefault = -300;
    static constexpr int FireX02Default = 435, FireY02Default = -175;
    static constexpr int FireX03Default = 705, FireY03Default = -175;
    static int JoystickX();
    static void JoystickX(int value);
    static int JoystickY();
    static void JoystickY(int value);
    static int FireX();
    static void FireX(int value);
    static int FireY();
    static void FireY(int value);
    static int FireX02();
    static void FireX02(int value);
    static int FireY02();
    static void FireY02(int value);
    static int FireX03();
    static void FireX03(int value);
    static int FireY03();
    static void FireY03(int value);
    static float CameraRotationSpeed();
    static void CameraRotationSpeed(float value);
    static float CameraDistance();
    static void CameraDistance(float value);
    static bool CameraSwitchAxisY();
    static void CameraSwitchAxisY(bool value);
    static bool IsGameGraphicsLowQuality();
    static void IsGameGraphicsLowQuality(bool value);
    static bool IsAutomaticGunSight();
    static void IsAutomaticGunSight(bool value);
    static int AutomaticGunSight();
    static void AutomaticGunSight(int value);
    // The gun controller's bindings; a stored value that names no button reads as unbound.
    static constexpr BlasterKeyEnum blasterFireButtonDefault = BlasterKeyEnum::FIRE;
    static constexpr BlasterKeyEnum blasterPlayButtonDefault = BlasterKeyEnum::THUMB1;
    static constexpr BlasterKeyEnum blasterMenuButtonDefault = BlasterKeyEnum::THUMB2;
    static constexpr BlasterKeyEnum blasterMoveForwardButtonDefault = BlasterKeyEnum::FORWARD;
    static constexpr BlasterKeyEnum blasterMoveBackwardButtonDefault = BlasterKeyEnum::BACKWARD;
    static constexpr BlasterKeyEnum blasterMoveLeftButtonDefault = BlasterKeyEnum::Y;
    static constexpr BlasterKeyEnum blasterMoveRightButtonDefault = BlasterKeyEnum::F;
    static constexpr BlasterKeyEnum blasterSniperButtonDefault = BlasterKeyEnum::X;
    static BlasterKeyEnum FireButton();
    static void FireButton(BlasterKeyEnum value);
    static BlasterKeyEnum PlayButton();
    static void PlayButton(BlasterKeyEnum value);
    static BlasterKeyEnum MenuButton();
    static void MenuButton(BlasterKeyEnum value);
    static BlasterKeyEnum MoveForwardButton();
    static void MoveForwardButton(BlasterKeyEnum value);
    static BlasterKeyEnum MoveBackwardButton();
    static void MoveBackwardButton(BlasterKeyEnum value);
    static BlasterKeyEnum MoveLeftButton();
    static void MoveLeftButton(BlasterKeyEnum value);
    static BlasterKeyEnum MoveRightButton();
    static void MoveRightButton(BlasterKeyEnum value);
    static bool IsBlasterSet();
    static void IsBlasterSet(bool value);
    static BlasterKeyEnum SniperButton();
    static void SniperButton(BlasterKeyEnum value);

    // Sound and language
    static bool IsMusic();
    static void IsMusic(bool value);
    static bool IsLobbySound();
    static void IsLobbySound(bool value);
    static bool IsVoiceMesagesEnabled();
    static void IsVoiceMesagesEnabled(bool value);
    static bool IsSelectVoiceLanguage();
    static void IsSelectVoiceLanguage(bool value);
    static std::string Language();
    static void Language(const std::string& value);
    static std::string Translation();
    static void Translation(const std::string& value);

    // Premium account
    static bool IsPlatinum();
    static void IsPlatinum(bool value);
    static std::string StartPlatinum();
    static void StartPlatinum(const std::string& value);
    static std::string EndPlatinum();
    static void EndPlatinum(const std::string& value);
    static int PlatinumBattles();
    static void PlatinumBattles(int value);

    // Achievements and medals
    static int ActualOrder();
    static void ActualOrder(int value);
    static int ActualStep();
    static void ActualStep(int value);
    static int LastUsedID();
    static void LastUsedID(int value);
    static int LastBattlesCount();
    static void LastBattlesCount(int value);
    static int LastWinsCount();
    static void LastWinsCount(int value);
    static int LastDamageCount();
    static void LastDamageCount(int value);
    static int LastKillsCount();
    static void LastKillsCount(int value);
    static int LastFullUpgraded();
    static void LastFullUpgraded(int value);
    static bool LastAttributesWrited();
    static void LastAttributesWrited(bool value);
    static bool FullUpgradeWrited();
    static void FullUpgradeWrited(bool value);
    static int LastAchievementVersion();
    static void LastAchievementVersion(int value);
    static int MedalExecutioner();
    static void MedalExecutioner(int value);
    static int MedalAceGunner();
    static void MedalAceGunner(int value);
    static int MedalTankKiller();
    static void MedalTankKiller(int value);
    static int MedalDefender();
    static void MedalDefender(int value);

    // Chat and community
    static std::string FriendListForChat();
    static void FriendListForChat(const std::string& value);
    static std::string BlackListForChat();
    static void BlackListForChat(const std::string& value);
    static std::string IgnoreListForChat();
    static void IgnoreListForChat(const std::string& value);
    static std::string ClanListListForChat();
    static void ClanListListForChat(const std::string& value);
    static std::string FriendForTeamPlay();
    static void FriendForTeamPlay(const std::string& value);
    static std::string ReadMessages();
    static void ReadMessages(const std::string& value);
    static std::string VisibleMessages();
    static void VisibleMessages(const std::string& value);
    static std::string ShortcutClan();
    static void ShortcutClan(const std::string& value);
    static std::string ChatUsedBeforeTrolling();
    static void ChatUsedBeforeTrolling(const std::string& value);
    static int LastOrderInLeaderBoard();
    static void LastOrderInLeaderBoard(int value);
    static int LastOrderInBrigadeLeaderBoard();
    static void LastOrderInBrigadeLeaderBoard(int value);
    static int PrestigePoints();
    static void PrestigePoints(int value);
    static int BrigadeWin();
    static void BrigadeWin(int value);
    static int BrigadeBattles();
    static void BrigadeBattles(int value);

    // Start-up, prompts, notices and match
    static int ApplicationStarted();
    static void ApplicationStarted(int value);
    static int ApplicationAfterBattle();
    static void ApplicationAfterBattle(int value);
    static int CanShowComm();
    static void CanShowComm(int value);
    static int FirstShowComm();
    static void FirstShowComm(int value);
    static bool CommercialTapped();
    static void CommercialTapped(bool value);
    static bool IsFacebookLiked();
    static void IsFacebookLiked(bool value);
    static bool IsAppRated();
    static void IsAppRated(bool value);
    static bool IsTutorialFinished();
    static void IsTutorialFinished(bool value);
    static int HelpHand();
    static void HelpHand(int value);
    static std::string TapPointersInScene();
    static int LastBackendMessageId();
    static void LastBackendMessageId(int value);
    static int LastNewsDateHour();
    static void LastNewsDateHour(int value);
    static int LastBonusDateHour();
    static void LastBonusDateHour(int value);
    static int LastBattleResult();
    static void LastBattleResult(int value);
    static std::string RoomPhotonName();
    static void RoomPhotonName(const std::string& value);
    static std::string BetaScene();
    static void BetaScene(const std::string& value);
    static int BetaStartPositionsGroup();
    static void BetaStartPositionsGroup(int value);

    // Per-vehicle statistics text under "tstat" followed by the id.
    static void SaveTankStats(int tankId, const std::string& daoString);
    static std::string ReadTankStats(int tankId);

    // The nick with the clan tag in brackets, when clans are active and the player has a tag.
    static std::string CreateClanNick(const std::string& nick);
    // Whether that gun-controller button is held now; NONE and unknown values are never held.
    static bool GetBlasterKey(BlasterKeyEnum keyEnum);

    // Runs a change of several profile keys as one preferences transaction, so a kill leaves the old
    // profile or the new one, whole. When the change cannot be stored every key is as before and the
    // cached profile is read again, so nothing shows a value that was not kept. A change made inside
    // another joins it. True when the change is stored (or, joined, not yet failed).
    static bool ChangeProfile(const std::function<void()>& change);

    // Writes the starting settings of a new profile, then drops the profile cache. Defined in
    // UserSettings.cpp (the first start relies on it).
    static void SaveStartingValue();

    // ---- Backup and restore (UserSettingsBackup.cpp) ----
    // Key and value text in the order the backup carries them; a key is never present twice.
    using BackupDictionary = std::vector<std::pair<std::string, std::string>>;
    // A backup without the nick is never restored.
    static constexpr const char* mustHaveBackendBackupKey = "pnk";
    static const std::vector<std::string> keysForBackendBackup;
    static const std::vector<std::string> allKeys;
    // Every held backup key, then every held per-vehicle key of the catalogue, read as stored text.
    static BackupDictionary ToBackEndDictionary();
    static BackupDictionary ToDictionary();
    // One JSON object of string members, in the dictionary's order.
    static std::string ToJson(const BackupDictionary& dict);
    static bool IsValidJsonDict(const BackupDictionary& jsonDict);
    // True when the backup was written into the store. The whole text is checked first: a text that
    // is not an object of plain values, lacks the nick or holds a key that is not a backup key
    // changes nothing.
    static bool RestoreFromJson(const std::string& json);
    // A key of the backup list, or a per-vehicle key of a catalogue type.
    static bool IsBackupKey(const std::string& key);
    // A key the profile owns, which nothing from outside but a restore may write.
    static bool IsProfileKey(const std::string& key);
    // ---- end of backup and restore ----
};

} // namespace zv
