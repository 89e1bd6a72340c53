#pragma once

#include <string>
#include <vector>

#include "core/EnumEra.h"

namespace zv::platform {
enum class RealtimeRegion;
}

namespace zv {

enum class AppStateEnum { OutOfGame = 0, InGame = 1 };

// What the whole process shares: application state, cold-start and first-start flags, the era,
// developer switches and every scene operation. The operations that drive other subsystems (scene
// loads, the first start, the sign-in, test data and bonus coins) are defined in
// startup/AppManagerFlow.cpp, above the game folders; the state here stays ground.
class AppManager {
public:
    static bool IsAppFreshlyStarted();
    static void IsAppFreshlyStarted(bool value);
    static bool IsFirstStartEver();
    static void IsFirstStartEver(bool value);
    static AppStateEnum AppState();
    static void AppState(AppStateEnum value);
    static bool IsInGame();
    static EnumEra era();
    static void era(EnumEra value);
    static bool IsLoginComplete();
    static void IsLoginComplete(bool value);
    // A sign-in was started from a menu login view and its reply is awaited there.
    static bool IsLoginScreenShowing();
    static void IsLoginScreenShowing(bool value);
    static bool FirstConnection();
    static void FirstConnection(bool value);
    static std::vector<int>& testTank();
    static bool ForceJoystickInEditor();
    static void ForceJoystickInEditor(bool value);
    static bool IsTestApp();
    static void IsTestApp(bool value);
    static bool IsBetaTesting();
    static void IsBetaTesting(bool value);
    static bool IsDebugFps();
    static void IsDebugFps(bool value);
    static bool IsDebugRays();
    static void IsDebugRays(bool value);
    static bool IsDebugRuntime();
    static void IsDebugRuntime(bool value);
    static bool IsDebugNet();
    static void IsDebugNet(bool value);
    // The real-time service region the bot host connects to; Europe by default.
    static platform::RealtimeRegion aiNetRegion();
    static void aiNetRegion(platform::RealtimeRegion region);
    static std::string BadPingNetVersionSuffix();

    static bool IsDebug() { return true; }
    static bool UseBlaster() { return true; }
    static bool UseKeyboardAndMouse();
    static bool HasToSetupTestData();

    static void LoadMenuScene();
    static void LoadLobbyScene();
    static void LoadLobbyAiScene();
    static void LoadMenuAiScene();
    static void LoadLoadingSceneTutorial();
    static void LoadGameResultsScene();
    static void LoadGameScene(const std::string& sceneName);
    static void PrepareLoadGameSceneAdditiveAsync();

    static void ForbidUpdates();
    static void PermitUpdates();
    static void OnAppQuit();

    static void OnAppStart();
    static void ResolveFirstStartEver();
    static void OnLoggedIn();
    static void OnInitComplete();
    static void PurchaseTestTank();

    static int BonusCoins();
    static void ClearBonusCoins();
};

} // namespace zv
