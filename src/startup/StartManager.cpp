/*
 * Prepares the main menu whenever its scene comes up and takes up what the last match left open.
 * Awake chooses between ColdStart, which resets counters and signs in, and ReEntry, which
 * refreshes screens, backend data and music. Start then resumes an open platoon or a brigade war's
 * chat and uploads pending results. Delayed steps run as routines that look controllers up after
 * the wait, when they may have changed. The remaining methods handle news, the voice language
 * window, music and a change of account.
 */
#include "startup/StartManager.h"

#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/PlatoonController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "match/GameStats.h"
#include "menu/AchievementController.h"
#include "menu/EraSelectorController.h"
#include "menu/MenuManager.h"
#include "menu/PanelNewsDynauUI.h"
#include "menu/TapPointerController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<StartManager> instance;
};
State state;
// Registers the hook through the constant's initialiser, so that the cached instance does not
// outlive an engine reset.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

constexpr const char* kCoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";
constexpr const char* kPlatoonColour = "#ff8000";

void HideLoginAndSetupButtons() {
    MenuManager* menu = MenuManager::Instance();
    if (!menu) return;
    if (LoginActivator* login = menu->LoginButton.Get()) login->HideLogin();
    if (LoginActivator* setup = menu->SetupBlasterButton.Get()) setup->HideLogin();
}

void HideAchievementButtonWhenShown() {
    AchievementController* achievements = AchievementController::Instance();
    if (achievements && achievements->AchievementButtonShowNow) achievements->HideAchievementButton();
}
} // namespace

// Awake fills the cache, so the search serves callers that come before it or after OnDestroy has
// emptied it. A failed search is not cached, and the next call tries again.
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
    // Set before either path below runs, so that code they reach gets this object from Instance
    // without a search.
    state.instance = this;
    userSettings = &UserSettings::Instance();
    engine::Application::TargetFrameRate(60);
    if (AppManager::IsAppFreshlyStarted())
        ColdStart();
    else
        ReEntry();
}

// Brings the menu back after a match without signing in again. The controllers and the backend are
// tested before use, so a missing one skips only its own step.
void StartManager::ReEntry() {
    MenuManager* menu = MenuManager::Instance();
    if (menu) menu->CanPlayWelcome = false;
    BackEndManager* backend = BackEndManager::Instance();
    // The profile was synchronised on the cold start; a match changes nothing that needs it again.
    if (backend) backend->IsBestBackupUploaded = true;
    if (menu) menu->HideSelectedEraPanel();
    // With the player in a platoon, neither the id is reset nor a message shown. In a brigade war
    // the id is kept for now, and ResumeBrigadeWarChat decides about it later, in Start.
    if (!TeamPlay::IsMyPlayerInTeamPlay()) {
        if (!TeamPlay::IsBrigadeWar()) TeamPlay::TeamPlayId(0);
        ShowMessageAfterBattle();
    }
    if (AchievementController* achievements = AchievementController::Instance()) achievements->Setup();
    if (ChatManager* chat = ChatManager::Instance()) {
        chat->Setup();
        chat->SetupOnJoinedRoom();
    }
    if (menu) menu->RefreshScreen();
    if (TapPointerController* pointers = TapPointerController::Instance()) pointers->ShowTapPointer();
    if (backend) {
        backend->SaveAchievements();
        backend->SaveMedals();
        backend->GetLastVersion();
    }
    RefreshMusic();
    // An account in this state is shown the ban notice on each return to the menu.
    if (UserAccount::Instance().loginState == LoginState::CheaterEnd) {
        if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetLabelIsBanned();
    }
}

void StartManager::ColdStart() {
    PropertiesManager::FirstShowComm(0);
    platform::Preferences::SetInt("SocialId", 0);
    // Grows by one with each cold start, whereas the counter on the next line begins again from 0.
    PropertiesManager::ApplicationStarted(PropertiesManager::ApplicationStarted() + 1);
    PropertiesManager::ApplicationAfterBattle(0);
    if (MenuManager* menu = MenuManager::Instance()) menu->CanPlayWelcome = true;
    AppManager::OnAppStart();
    DoLogin();
    // The permission is only tested here, not requested; without it the initialisation is skipped
    // and a line is logged.
    if (engine::AndroidPermissionsStandIn::HasUserAuthorizedPermission(kCoarseLocation))
        platform::ArkadeBlasterStandIn::Initialize(false, true);
    else
        HVDebug::Log("Arkade Blaster not permision");
}

void StartManager::Start() {
    // On the cold start nothing is connected, signed in or pending yet, so only the version text
    // and the state apply then.
    if (GameNetwork::IsConnected()) {
        if (EraSelectorController* era = EraSelectorController::Instance()) era->HideStartUpBgd();
    }
    if (ChatManager* chat = ChatManager::Instance()) chat->ActualCommVersion = AppConstant::VersionCommCenter;
    // The platoon is taken up first. When a war was on as well, ResumeBrigadeWarChat still sees
    // the open platoon and leaves the team id in place.
    if (TeamPlay::IsOpenTeamPlay()) ResumePlatoon();
    if (TeamPlay::IsBrigadeWar()) ResumeBrigadeWarChat();
    AppManager::AppState(AppStateEnum::OutOfGame);
    UploadPending();
}

// Restores the platoon from what TeamPlay kept through the match. If the friend is online, the
// request goes out at once and PostCanDooCheck waits for its outcome; otherwise a waiting message
// is scheduled and PostSetPlatoon keeps testing until the friend appears.
void StartManager::ResumePlatoon() {
    PlatoonController* platoon = PlatoonController::Instance();
    // PostCanDooCheck polls this flag, so it is cleared before a request goes out; a value left
    // from earlier would pass for the new answer.
    if (platoon) platoon->IsSynchro = false;
    if (AchievementController* achievements = AchievementController::Instance()) achievements->HideAchievementButton();
    HideLoginAndSetupButtons();
    if (ChatPanelController* panel = ChatPanelController::Instatce()) {
        panel->OnClickPlatoonTab();
        panel->ShowPanel();
    }
    if (platoon) {
        platoon->PlatoonFriendName = TeamPlay::TeamFriend();
        platoon->IsInPlatoon = true;
        platoon->CanChangeState = true;
        platoon->IsMaster = TeamPlay::IsTeamPlayMaster();
    }
    ChatManager* chat = ChatManager::Instance();
    if (chat && chat->UserIsOnline(TeamPlay::TeamFriend())) {
        if (RequestController* requests = RequestController::Instance()) requests->SendCheckPlatoon(TeamPlay::TeamFriend());
        StartRoutine(PostCanDooCheck());
    } else {
        StartRoutine(PostPasteMessage());
        StartRoutine(PostSetPlatoon());
    }
    // The chat panel's opening brings the side bars back with their buttons.
    HideAchievementButtonWhenShown();
    HideLoginAndSetupButtons();
}

void StartManager::ResumeBrigadeWarChat() {
    if (ChatPanelController* panel = ChatPanelController::Instatce()) panel->ShowPanel();
    // The chat tab opens only after the panel's delay, while the war's fields are cleared at once
    // below. That works because the routine reads none of them.
    StartRoutine(PostSetClanWindow());
    HideAchievementButtonWhenShown();
    HideLoginAndSetupButtons();
    TeamPlay::IsBrigadeWar(false);
    TeamPlay::BrigadeNetRoomName("");
    TeamPlay::ClanTag("");
    TeamPlay::MapID(0);
    // With the war flag gone the war's side id would read as a platoon id; only an open platoon
    // keeps it.
    if (!TeamPlay::IsOpenTeamPlay()) TeamPlay::TeamPlayId(0);
}

// A signed-in player's statistic for the selected tank is uploaded on every entry into the menu,
// the results of a match only when one has left its flag set.
void StartManager::UploadPending() {
    BackEndManager* backend = BackEndManager::Instance();
    if (UserAccount::Instance().IsSignedIn() && backend) backend->UploadTankStatistic(UserSettings::SelectedTankId());
    if (GameStats::HasToUploadToBackend()) {
        // Cleared first, so that a second entry into the menu never sends the same match again.
        GameStats::HasToUploadToBackend(false);
        if (backend) backend->UploadGameResults();
    }
}

// Polls every half second until IsSynchro is set. Each round starts a fresh routine and ends
// itself, so one chain has a single poll waiting. The number of rounds has no limit; the chain
// also ends when the platoon controller is gone.
engine::Routine StartManager::PostCanDooCheck() {
    co_await engine::WaitSeconds(0.5f);
    PlatoonController* platoon = PlatoonController::Instance();
    if (!platoon) co_return;
    if (!platoon->IsSynchro) {
        StartRoutine(PostCanDooCheck());
        co_return;
    }
    // The answer is in. If joining is possible and the platoon still stands, its list is opened;
    // otherwise the platoon is reset and a message says that the player has left.
    if (platoon->CanAlreadyJoin && platoon->IsInPlatoon) {
        ChatPanelController* panel = ChatPanelController::Instatce();
        if (!panel) co_return;
        panel->GoToPlatoon();
        UserList* list = panel->GetActualListInActualPanel();
        if (list && panel->ActualListType == ListType::PlatoonList) {
            list->SetPlatoonReady();
            std::vector<UserInfo*> users = list->GetUsers();
            // Only a single entry can be selected without a choice; with none or several, the list
            // stays as SetPlatoonReady left it.
            if (users.size() == 1) {
                users.front()->SetActualItem();
                users.front()->HideDeniedButton();
            }
        }
    } else {
        platoon->ResetPlatoonInfo();
        RequestController::PasteSystemMessage("player has left this platoon", kPlatoonColour);
    }
}

// Repeats the online test after each delay by starting itself again. Once the friend is online the
// request is sent first, and only then does the poll for its outcome begin.
engine::Routine StartManager::PostSetPlatoon() {
    co_await engine::WaitSeconds(StaticIdentifiers::WAITING_FOR_TEAM_FRIEND_DELAY);
    ChatManager* chat = ChatManager::Instance();
    if (chat && chat->UserIsOnline(TeamPlay::TeamFriend())) {
        if (RequestController* requests = RequestController::Instance()) requests->SendCheckPlatoon(TeamPlay::TeamFriend());
        StartRoutine(PostCanDooCheck());
    } else {
        StartRoutine(PostSetPlatoon());
    }
}

engine::Routine StartManager::PostPasteMessage() {
    co_await engine::WaitSeconds(1.0f);
    // The platoon may have been closed during the wait, so its state is read now and not when the
    // routine was started.
    if (TeamPlay::IsOpenTeamPlay())
        RequestController::PasteSystemMessage("waiting for your platoon-mate to rejoin", kPlatoonColour);
}

engine::Routine StartManager::PostSetClanWindow() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    float delay = panel ? panel->LoadDelay : 0.0f;
    co_await engine::WaitSeconds(delay);
    // Looked up anew, because the pointer taken before the wait may no longer be valid. A panel
    // that was missing then gave a delay of 0.
    if (ChatPanelController* current = ChatPanelController::Instatce()) current->OnClickClanChat();
}

void StartManager::ShowMessageAfterBattle() { StartRoutine(ShowMessageAfterBattleForSecond(1.0f)); }

bool StartManager::IsShowMessageAfterBattle() {
    int battles = TankManager::Instance().GetAllBattles();
    return battles == 5 || battles == 8 || battles == 12;
}

void StartManager::SetGraphicQuality() {
    // Low quality is everything not above 20 frames per second: exactly 20 counts as low, 20.1
    // does not, and a NaN average also ends up as low.
    PropertiesManager::IsGameGraphicsLowQuality(!(GameStats::GameAvgFps() > 20.0f));
}

// Reads the battle count after the wait and acts on 1, 6, 8 or 12. The first sets the graphics
// quality and the others open a system message, 6 and 8 only while their extra condition holds. At
// 7 battles, for example, nothing happens.
engine::Routine StartManager::ShowMessageAfterBattleForSecond(float sec) {
    co_await engine::WaitSeconds(sec);
    // One count for all steps: at most one of them acts.
    const int battles = TankManager::Instance().GetAllBattles();
    if (battles == 1) {
        SetGraphicQuality();
        co_await engine::NextFrame();
    }
    if (battles == 6 && !PropertiesManager::IsFreeNickChange()) {
        if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetLabelFreeNick();
        co_await engine::NextFrame();
    }
    if (battles == 8 && PropertiesManager::SocialAccountId().empty()) {
        if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage())
            window->AutomaticLoginToSocialAccount();
        co_await engine::NextFrame();
    }
    if (battles == 12) {
        if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetLabelSendAccountInfo();
        co_await engine::NextFrame();
    }
}

void StartManager::OnDestroy() {
    // A newer instance may have taken the cache in its Awake already; the comparison keeps the old
    // one from clearing it on its way out.
    if (state.instance.Get() == this) state.instance = {};
}

void StartManager::DoLogin() {
    // ChangeUser stores the nick under this key, so an empty value means that no account is stored
    // yet. The flag is only raised here, never lowered, and the backend call below receives it as
    // it then stands.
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
    // Shows each issue of the news once: the stored value is raised to the current constant before
    // the window opens, so a later call with the same constant takes the other branch.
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

// Chooses the panel that follows the start-up background. When IsSelectVoiceLanguage is true, the
// first start ever goes to the menu and other starts go to the era panel. When it is false, the
// language window is created under its canvas and activated half a second later.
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
    // The Ref remembers the window, so a repeated call reuses it and does not stack a second one
    // on the canvas.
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
    // The window may have been destroyed during the wait, so the Ref is resolved only now.
    if (engine::SceneObject* panel = panelSelectVoiceLanguage.Get()) panel->SetActive(true);
}

// Keeps one of the two sources playing: the menu music when the setting is on, the ambient sound
// when it is off. The IsPlaying tests let it be called repeatedly without restarting a track that
// already runs.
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

// Replaces the account on this device. The order matters: back up the old profile, mark it signed
// out, swap the stored data, drop the cached properties, then log in with the new account.
void StartManager::ChangeUser(const std::string& nick, const std::string& password, const std::string& mail) {
    HVDebug::Log("Change User");
    BackEndManager* backend = BackEndManager::Instance();
    // The upload takes its fields now, from the account still stored: the profile being left goes
    // to its own account, before anything of the new one is written or the store is emptied.
    if (backend) backend->BackupAccount();
    UserAccount::Instance().IsLogin(false);
    // Raised even if the application has run before, because the new account begins with an
    // emptied store.
    AppManager::IsFirstStartEver(true);
    if (backend) {
        backend->IsChangeUser = true;
        // ReEntry sets this flag on the ground that the profile is already synchronised. That does
        // not hold for the new account, so it is lowered again.
        backend->IsBestBackupUploaded = false;
    }
    // The store is emptied and the new account written as one change: a kill in between would
    // leave a profile with no account at all, or the old profile under the new account.
    UserSettings::ChangeProfile([&] {
        platform::Preferences::SetInt("SocialId", 0);
        // The wipe must come before the new values are written, or it would take them along.
        platform::Preferences::DeleteAll();
        platform::Preferences::SetString("pnkn", nick);
        platform::Preferences::SetString("mail", mail);
        DaoManagerEncrypted().WriteString("psw", password);
    });
    // Without this, values cached from the old profile could still be read after the store was
    // replaced.
    PropertiesManager::ResetCache();
    // Comes last, when the store already holds the new nick, mail and password.
    if (backend) backend->LoginWithPassword();
}

void StartManager::SetBlaster() {
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetLabelSetupBlaster();
}

// Opens the setup window by itself at most once per stored flag. If the menu scene is not shown,
// the request is left in HaveShowBlasterSetup and the flag stays unset, so a later call can still
// open the window.
void StartManager::SetBlasterFirst() {
    if (UserSettings::IsBlasterSet()) return;
    MenuManager* menu = MenuManager::Instance();
    if (menu && menu->IsMenuSceneShown()) {
        // Set before the window opens, so that a further call returns at the first line.
        UserSettings::IsBlasterSet(true);
        SetBlaster();
    } else if (menu) {
        menu->HaveShowBlasterSetup = true;
    }
}

} // namespace zv
