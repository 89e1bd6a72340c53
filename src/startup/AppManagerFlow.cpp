// AppManager's operations that drive the other subsystems: the scene flow, the first start, the
// sign-in and the test data. They stand above the game folders so that the process-wide state in
// core/AppManager.cpp stays on the ground floor that every folder includes.
#include "core/AppManager.h"

#include "backend/BackEndManager.h"
#include "bots/MenuAiManager.h"
#include "core/AppConstant.h"
#include "core/SystemUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "garage/TankUpgrades.h"
#include "netmatch/GameLoader.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/SceneLoadingManager.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "startup/ExceptionHandler.h"
#include "weapons/PoolManager.h"

namespace zv {

namespace {
void LoadSingle(const std::string& scene) { engine::SceneManager::LoadScene(scene); }

// Every scene operation: time scale back to 1, then the cursor, then the state.
void OutOfGameStep() {
    engine::Time::TimeScale(1.0f);
    SystemUtils::UnlockCursor();
    AppManager::AppState(AppStateEnum::OutOfGame);
}
} // namespace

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
    AppManager::AppState(AppStateEnum::InGame);
    GameNetwork::LoadLevel(sceneName);
}

void AppManager::PrepareLoadGameSceneAdditiveAsync() {
    GameLoader::Instance().OnSceneLoadingStarted();
    engine::Time::TimeScale(1.0f);
    AppManager::AppState(AppStateEnum::InGame);
}

void AppManager::OnAppStart() {
    if (!platform::SocialNetworkStandIn::IsInitialized()) platform::SocialNetworkStandIn::Init(&AppManager::OnInitComplete);
    IsAppFreshlyStarted(false);
    auto ticks = engine::Engine::Current().GetClock().UtcTicks();
    engine::Random::InitState(static_cast<int>(static_cast<std::uint32_t>(ticks / 10000)));
    ResolveFirstStartEver();
    ExceptionHandler::Setup();
}

void AppManager::OnInitComplete() { platform::SocialNetworkStandIn::ActivateApp(); }

void AppManager::ResolveFirstStartEver() {
    IsFirstStartEver(false);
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
    IsFirstStartEver(true);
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
    for (int id : testTank()) {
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
