#include "core/AppManager.h"

#include "backend/BackEndManager.h"
#include "bots/MenuAiManager.h"
#include "core/AppConstant.h"
#include "core/ExceptionHandler.h"
#include "core/GameLoader.h"
#include "core/SystemUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "garage/TankUpgrades.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/SceneLoadingManager.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "weapons/PoolManager.h"

namespace zv {

namespace {
struct State {
    bool IsAppFreshlyStarted = true;
    bool IsFirstStartEver = false;
    AppStateEnum AppState = AppStateEnum::OutOfGame;
    EnumEra era = EnumEra::ww2;
    bool IsLoginComplete = false;
    bool IsLoginScreenShowing = false;
    bool FirstConnection = false;
    std::vector<int> testTank;
    bool ForceJoystickInEditor = false;
    bool IsTestApp = false;
    bool IsBetaTesting = false;
    bool IsDebugFps = false;
    bool IsDebugRays = false;
    bool IsDebugRuntime = false;
    bool IsDebugNet = false;
    platform::RealtimeRegion aiNetRegion = platform::RealtimeRegion::Europe;
    std::string BadPingNetVersionSuffix = "bp";
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void LoadSingle(const std::string& scene) { engine::SceneManager::LoadScene(scene); }

// Every scene operation: time scale back to 1, then the cursor, then the state.
void OutOfGameStep() {
    engine::Time::TimeScale(1.0f);
    SystemUtils::UnlockCursor();
    state.AppState = AppStateEnum::OutOfGame;
}
} // namespace

bool AppManager::IsAppFreshlyStarted() { return state.IsAppFreshlyStarted; }
bool AppManager::IsFirstStartEver() { return state.IsFirstStartEver; }
void AppManager::IsFirstStartEver(bool v) { state.IsFirstStartEver = v; }
bool AppManager::IsLoginScreenShowing() { return state.IsLoginScreenShowing; }
void AppManager::IsLoginScreenShowing(bool v) { state.IsLoginScreenShowing = v; }
AppStateEnum AppManager::AppState() { return state.AppState; }
void AppManager::AppState(AppStateEnum v) { state.AppState = v; }
bool AppManager::IsInGame() { return state.AppState == AppStateEnum::InGame; }
EnumEra AppManager::era() { return state.era; }
void AppManager::era(EnumEra v) { state.era = v; }
bool AppManager::IsLoginComplete() { return state.IsLoginComplete; }
void AppManager::IsLoginComplete(bool v) { state.IsLoginComplete = v; }
bool AppManager::FirstConnection() { return state.FirstConnection; }
void AppManager::FirstConnection(bool v) { state.FirstConnection = v; }
std::vector<int>& AppManager::testTank() { return state.testTank; }
bool AppManager::ForceJoystickInEditor() { return state.ForceJoystickInEditor; }
void AppManager::ForceJoystickInEditor(bool v) { state.ForceJoystickInEditor = v; }
bool AppManager::IsTestApp() { return state.IsTestApp; }
void AppManager::IsTestApp(bool v) { state.IsTestApp = v; }
bool AppManager::IsBetaTesting() { return state.IsBetaTesting; }
void AppManager::IsBetaTesting(bool v) { state.IsBetaTesting = v; }
bool AppManager::IsDebugFps() { return state.IsDebugFps; }
void AppManager::IsDebugFps(bool v) { state.IsDebugFps = v; }
bool AppManager::IsDebugRays() { return state.IsDebugRays; }
void AppManager::IsDebugRays(bool v) { state.IsDebugRays = v; }
bool AppManager::IsDebugRuntime() { return state.IsDebugRuntime; }
void AppManager::IsDebugRuntime(bool v) { state.IsDebugRuntime = v; }
bool AppManager::IsDebugNet() { return state.IsDebugNet; }
void AppManager::IsDebugNet(bool v) { state.IsDebugNet = v; }
platform::RealtimeRegion AppManager::aiNetRegion() { return state.aiNetRegion; }
void AppManager::aiNetRegion(platform::RealtimeRegion region) { state.aiNetRegion = region; }
std::string AppManager::BadPingNetVersionSuffix() { return state.BadPingNetVersionSuffix; }

bool AppManager::UseKeyboardAndMouse() {
    if (engine::Application::IsEditor() && !state.ForceJoystickInEditor) return true;
    return !SystemUtils::IsMobilePlatform();
}

bool AppManager::HasToSetupTestData() { return GameNetwork::IsOfflineGame(); }

void AppManager::LoadMenuScene() {
    if (MenuAiManager::IsActiveAI()) {
        LoadLobbyAiScene();
        return;
    }
    OutOfGameStep();
    SceneLoadingManager::SceneToLoad(AppConstant::SceneMainMenu());
    LoadSingle(AppConstant::SceneLoading());
    PoolManager::Instance().CleanUp();
}

void AppManager::LoadLobbyScene() {
    OutOfGameStep();
    LoadSingle(AppConstant::SceneLobby());
}

void AppManager::LoadLobbyAiScene() {
    OutOfGameStep();
    LoadSingle(AppConstant::SceneLobbyAI());
}

void AppManager::LoadMenuAiScene() {
    OutOfGameStep();
    LoadSingle(AppConstant::SceneMenuAI());
    PoolManager::Instance().CleanUp();
}

void AppManager::LoadLoadingSceneTutorial() {
    OutOfGameStep();
    LoadSingle(AppConstant::SceneLoadingTutorial());
}

void AppManager::LoadGameResultsScene() {
    OutOfGameStep();
    LoadSingle(AppConstant::SceneGameResults());
}

void AppManager::LoadGameScene(const std::string& sceneName) {
    GameLoader::Instance().OnSceneLoadingStarted();
    engine::Time::TimeScale(1.0f);
    SystemUtils::LockCursor();
    state.AppState = AppStateEnum::InGame;
    GameNetwork::LoadLevel(sceneName);
}

void AppManager::PrepareLoadGameSceneAdditiveAsync() {
    GameLoader::Instance().OnSceneLoadingStarted();
    engine::Time::TimeScale(1.0f);
    state.AppState = AppStateEnum::InGame;
}

void AppManager::ForbidUpdates() { engine::Time::TimeScale(0.0f); }
void AppManager::PermitUpdates() { engine::Time::TimeScale(1.0f); }
void AppManager::OnAppQuit() { engine::Application::Quit(); }

void AppManager::OnAppStart() {
    if (!platform::SocialNetworkStandIn::IsInitialized()) platform::SocialNetworkStandIn::Init(&AppManager::OnInitComplete);
    state.IsAppFreshlyStarted = false;
    auto ticks = engine::Engine::Current().GetClock().UtcTicks();
    engine::Random::InitState(static_cast<int>(static_cast<std::uint32_t>(ticks / 10000)));
    ResolveFirstStartEver();
    ExceptionHandler::Setup();
}

void AppManager::OnInitComplete() { platform::SocialNetworkStandIn::ActivateApp(); }

void AppManager::ResolveFirstStartEver() {
    state.IsFirstStartEver = false;
    if (!DaoManager::ReadString("pnkn", "").empty()) {
        DaoManagerEncrypted store;
        if (!store.ReadString("psw", "").empty()) return;
        // A password stored under other device facts no longer deciphers, yet the account exists:
        // keep the profile and let the login ask for the password again instead of starting anew.
        const std::string stored = DaoManager::ReadString("psw", "");
        if (!stored.empty() && stored != store.encryptor.Encrypt("")) {
            engine::Log::Warning("Stored password cannot be deciphered; keeping the profile, sign in again");
            return;
        }
    }
    state.IsFirstStartEver = true;
    // A kill during the grant must not leave the coins without the vehicle, or a profile the next
    // start takes for an old one.
    UserSettings::ChangeProfile([] {
        UserManager::AddCoins(4000);
        TankUpgrades(10101).PurchaseTank();
        UserSettings::SaveStartingValue();
    });
}

void AppManager::OnLoggedIn() {
    if (auto* backend = BackEndManager::Instance()) backend->OnLoggedIn();
    PropertiesManager::PlayerName(UserManager::MakeMyNickNameValid(PropertiesManager::PlayerName()));
    DaoManager::WriteString("pnkn", UserSettings::PlayerName());
}

void AppManager::PurchaseTestTank() {
    for (int id : state.testTank) {
        TankUpgrades upgrades(id);
        if (!upgrades.IsTankPurchased()) upgrades.PurchaseTestTank();
    }
}

int AppManager::BonusCoins() {
    return PropertiesManager::LastBonusDateHour() >= AppConstant::NewsDateHour ? 0 : AppConstant::bonusCoins();
}

void AppManager::ClearBonusCoins() {
    PropertiesManager::LastBonusDateHour(AppConstant::NewsDateHour);
    AppConstant::bonusCoins(0);
}

} // namespace zv
