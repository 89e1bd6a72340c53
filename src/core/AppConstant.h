#pragma once

#include <string>
#include <vector>

#include "core/EnumEra.h"

namespace zv {

// Compiled-in constants. The scene names and the map list can be replaced at run time by the
// developer scene switcher; the addresses come from the settings table.
class AppConstant {
public:
    static constexpr int VersionCode = 233;
    static constexpr const char* Version = "1.0.2";
    static constexpr int NewsDateHour = 2018091701;
    static constexpr const char* VersionCommCenter = "2018090301";
    static constexpr const char* VersionNetWW2 = "2018090301";
    static constexpr const char* VersionNetModerna = "2018090301";
    static constexpr int VersionAchievements = 2016040401;
    static constexpr int AchievementActualCyclusCount = 3;
    static constexpr int AchievementIncrementSum = 1;
    static constexpr int MaxGamePlayers = 12;
    static constexpr float StayInLobbyMaxTime = 60.0f;
    // Coins of the news bonus; cleared once granted.
    static int bonusCoins();
    static void bonusCoins(int value);
    static constexpr bool UserEraSelector = false;
    static constexpr EnumEra DefaultEra = EnumEra::ww2;
    static constexpr bool UseSemiAutoAim = true;
    static constexpr bool IsAutomaticGunSight = true;
    static constexpr bool UsesPlatinumBattles = true;
    static constexpr bool BundlesUsesPlatinumBattles = true;
    static constexpr bool ShowPlatinumDiscount = false;
    static constexpr bool LoggedExtendedIosError = false;
    static constexpr const char* ProductName = "Zelvantor";
    static constexpr const char* CompanyName = "Zelvantor Games";
    static constexpr const char* AppId = "com.zelvantor.game";
    static constexpr const char* GameSceneObjectToRemove = "xScene_WIP";

    static std::string SceneObbLoader();
    static std::string SceneMainMenu();
    static std::string SceneLoading();
    static std::string SceneLobby();
    static std::string SceneLoadingTutorial();
    static std::string SceneTutorial();
    static std::string SceneGameResults();
    static std::string SceneMenuAI();
    static std::string SceneLobbyAI();
    static const std::vector<std::string>& SceneGames();
    // Replacements made by the developer scene switcher.
    static void SetSceneName(const std::string& field, const std::string& value);
    static void SetSceneGames(std::vector<std::string> scenes);

    // Backend and web addresses: configuration, never compiled in.
    static std::string baseNewUrl();
    static std::string baseNewUrlDevel();
    static std::string AlternativeUrlApkForGoogleObb();
    static std::string SocialPageUrl();
    static std::string ForumUrl();
    static std::string PrivacyPolicyUrl();
    static std::string SupportMail();
    static std::string CommercialGooglePlayUrl();
    static std::string CommercialAppStoreUrl();
};

} // namespace zv
