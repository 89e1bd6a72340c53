/*
 * Runs the start-up of the application and the switches that follow it. Awake sets engine options
 * and, on a fresh launch, hands over to ColdStart, which resets per-launch values and lets DoLogin
 * decide whether this is the first start ever. ShowPanelEra later reads that flag, and ChangeUser
 * raises it again for a new account. Delayed variants of login, music and the voice panel wait in
 * an engine routine and then do the plain call's work.
 */
#include "core/StartManager.h"

#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "menu/EraSelectorController.h"
#include "menu/MenuManager.h"
#include "menu/PanelNewsDynauUI.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
struct State {
    // Kept in a struct so that the reset hook can drop everything by assigning a fresh State.
    engine::Ref<StartManager> instance;
};
State state;
// The comma expression yields true, which lets a constant's initializer register the hook during
// static initialization.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

constexpr const char* kCoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";
} // namespace

// Falls back to a search for the "Manager" object when nothing is cached, so a caller that comes
// before Awake can still get the component. Gives nullptr, without a log line, when the object or
// the component is missing.
StartManager* StartManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* manager = engine::FindObject("Manager");
    StartManager* found = manager ? manager->GetComponent<StartManager>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void StartManager::Awake() {
    engine::Settings::Set("realtime-send-rate", "10");
    engine::Settings::Set("realtime-serialization-rate", "5");
    engine::Screen::SleepTimeout(engine::Screen::NeverSleep);
    state.instance = this;
    userSettings = &UserSettings::Instance();
    engine::Application::TargetFrameRate(60);
    if (AppManager::IsAppFreshlyStarted()) ColdStart();
    // A later entry (after a match) skips all of the above; its own set-up comes with the re-entry.
}

void StartManager::ColdStart() {
    PropertiesManager::FirstShowComm(0);
    platform::Preferences::SetInt("SocialId", 0);
    // These accessors read without an argument and write with one, so this raises the stored count
    // by one.
    PropertiesManager::ApplicationStarted(PropertiesManager::ApplicationStarted() + 1);
    PropertiesManager::ApplicationAfterBattle(0);
    if (MenuManager* menu = MenuManager::Instance()) menu->CanPlayWelcome = true;
    AppManager::OnAppStart();
    DoLogin();
    // The permission is only checked, not requested; if it is granted later, this set-up waits for
    // the next fresh start.
    if (engine::AndroidPermissionsStandIn::HasUserAuthorizedPermission(kCoarseLocation))
        platform::ArkadeBlasterStandIn::Initialize(false, true);
    else
        HVDebug::Log("Arkade Blaster not permision");
}

void StartManager::Start() {
    // Nothing is connected, signed in or pending on the cold start yet; every entry sets these.
    if (ChatManager* chat = ChatManager::Instance()) chat->ActualCommVersion = AppConstant::VersionCommCenter;
    AppManager::AppState(AppStateEnum::OutOfGame);
}

// Clears the reference only if it still points here: a new manager may have registered in Awake
// before the old one is destroyed, and its entry must survive.
void StartManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

// Settles flags only. A missing "pnkn" raises the first-start flag; a stored one leaves the flag
// as it was, so a value set by ChangeUser is kept. The backend then gets the same value.
void StartManager::DoLogin() {
    if (platform::Preferences::GetString("pnkn", "").empty()) AppManager::IsFirstStartEver(true);
    if (BackEndManager* backend = BackEndManager::Instance()) backend->IsMigrated(AppManager::IsFirstStartEver());
}

void StartManager::DoLoginFromSec(float sec) { StartRoutine(DoLoginAfter(sec)); }

engine::Routine StartManager::DoLoginAfter(float sec) {
    co_await engine::WaitSeconds(sec);
    DoLogin();
}

void StartManager::ShowNewsPanel() {
    if (EraSelectorController* era = EraSelectorController::Instance()) era->HideStartUpBgd();
    ShowPanelEra();
    // The stored value is raised before the window is built, so the news opens once per
    // NewsDateHour and returns only when that constant grows.
    if (PropertiesManager::LastNewsDateHour() < AppConstant::NewsDateHour) {
        PropertiesManager::LastNewsDateHour(AppConstant::NewsDateHour);
        if (MenuManager* menu = MenuManager::Instance()) menu->ShowNewsCanvas();
        engine::SceneObject* canvas = engine::FindObject("News_Canvas");
        if (!canvas) {
            HVDebug::LogError("News_Canvas not found");
        } else if (PanelNewsDynauUI* news = WindowManager::ShowWindowNewsBonus(canvas->GetTransform())) {
            news->Setup();
        }
    } else {
        ShowPanelEra();
    }
    platform::Preferences::SetInt("restartObb", 0);
}

// Chooses the next screen. With IsSelectVoiceLanguage set, a first start goes straight to the menu
// and any other to the era panel; otherwise the voice language panel is prepared and shown.
void StartManager::ShowPanelEra() {
    if (PropertiesManager::IsSelectVoiceLanguage()) {
        if (AppManager::IsFirstStartEver()) {
            if (EraSelectorController* era = EraSelectorController::Instance()) era->GetGameObject().SetActive(false);
            if (MenuManager* menu = MenuManager::Instance()) menu->ShowMenu();
        } else if (EraSelectorController* era = EraSelectorController::Instance()) {
            era->ShowEraPanel();
        }
        return;
    }
    // The created panel is remembered, so repeated calls reuse it instead of stacking copies under
    // the canvas.
    if (!panelSelectVoiceLanguage) {
        engine::SceneObject* canvas = engine::FindObject("EraSelector_Canvas");
        if (!canvas) {
            HVDebug::LogError("EraSelector_Canvas not found");
            return;
        }
        panelSelectVoiceLanguage =
            ObjectFactory::Instance().CreateGameObjectUnderParentByPath(canvas->GetTransform(), WindowVoiceOverLangSelectionPath);
    }
    ActivateVoiceSelectorFromSec(0.5f);
}

void StartManager::ActivateVoiceSelectorFromSec(float sec) { StartRoutine(ActivateVoiceSelectorAfter(sec)); }

engine::Routine StartManager::ActivateVoiceSelectorAfter(float sec) {
    co_await engine::WaitSeconds(sec);
    // Resolved after the wait, not before it, so a panel that has gone in the meantime is skipped.
    if (engine::SceneObject* panel = panelSelectVoiceLanguage.Get()) panel->SetActive(true);
}

// Music on plays the menu track and stops the ambient one; music off does the reverse. The
// IsPlaying checks keep a repeated call from restarting a track that already runs.
void StartManager::RefreshMusic() {
    const bool on = UserSettings::IsMusic();
    HVDebug::Log("Refresh Music", on);
    engine::AudioSource* menuMusic = music.Get();
    engine::AudioSource* ambient = musicAmbient.Get();
    if (on) {
        if (menuMusic && !menuMusic->IsPlaying()) menuMusic->Play();
        if (ambient) ambient->Stop();
    } else {
        if (ambient && !ambient->IsPlaying()) ambient->Play();
        if (menuMusic) menuMusic->Stop();
    }
}

void StartManager::RefreshMusicWithDelay(float delay) { StartRoutine(RefreshMusicAfter(delay)); }

engine::Routine StartManager::RefreshMusicAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    RefreshMusic();
}

void StartManager::ChangeUser(const std::string& nick, const std::string& password, const std::string& mail) {
    platform::Preferences::SetInt("SocialId", 0);
    HVDebug::Log("Change User");
    BackEndManager* backend = BackEndManager::Instance();
    // The upload takes its fields now, from the account still stored: the profile being left goes
    // to its own account, before anything of the new one is written or the store is emptied.
    if (backend) backend->BackupAccount();
    UserAccount::Instance().IsLogin(false);
    AppManager::IsFirstStartEver(true);
    if (backend) {
        backend->IsChangeUser = true;
        backend->IsBestBackupUploaded = false;
    }
    // The new credentials must be written after this wipe, or they would be lost with the rest,
    // and before LoginWithPassword, which receives none of them as arguments.
    platform::Preferences::DeleteAll();
    PropertiesManager::ResetCache();
    platform::Preferences::SetString("pnkn", nick);
    platform::Preferences::SetString("mail", mail);
    DaoManagerEncrypted().WriteString("psw", password);
    if (backend) backend->LoginWithPassword();
}

void StartManager::SetBlaster() {
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetLabelSetupBlaster();
}

// Offers the set-up once: the flag is stored as the window opens, and later calls return at the
// top. While the menu scene is not shown, only a request is left on the menu and the flag stays
// unset.
void StartManager::SetBlasterFirst() {
    if (UserSettings::IsBlasterSet()) return;
    MenuManager* menu = MenuManager::Instance();
    if (menu && menu->IsMenuSceneShown()) {
        UserSettings::IsBlasterSet(true);
        SetBlaster();
    } else if (menu) {
        menu->HaveShowBlasterSetup = true;
    }
}

} // namespace zv
