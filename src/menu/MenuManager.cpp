/*
 * Opens, closes and swaps the main menu's panels, which are records built from one constant table.
 * PlayAnimation is the central entry: it opens the named panel, closes it if it is already the
 * current one, or swaps it for the one that is. CurrentPanel points at the open record, null for
 * none, and is shared with HidePanels, which the back key calls, and with Swipe, both driven from
 * Update. Start has to build the records before a panel can be found by name. The rest brings up
 * the menu scene, quits the app, and handles the news canvas and short sounds.
 */
#include "menu/MenuManager.h"

#include <cmath>

#include "backend/BackEndManager.h"
#include "chat/ChatPanelController.h"
#include "chat/RequestController.h"
#include "community/BrigadeStatistics.h"
#include "core/AppConstant.h"
#include "core/AudioController.h"
#include "core/FpsMeter.h"
#include "core/HVDebug.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "garage/GarageManager.h"
#include "garage/PlatinumButtonController.h"
#include "menu/AccountPanelController.h"
#include "menu/AchievementController.h"
#include "menu/BlasterSetControls.h"
#include "menu/BottomPanelController.h"
#include "menu/EraSelectorController.h"
#include "menu/InGameObjectsEditor.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuPanelController.h"
#include "menu/RightPanelController.h"
#include "menu/StatisticsController.h"
#include "menu/SwitchEditor.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/TapPointerController.h"
#include "menu/TopPanelController.h"
#include "menu/VehicleInfoDynauUI.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "profile/UserAccount.h"
#include "startup/StartManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<MenuManager> instance;
};
State state;
// The comma expression registers the hook during static initialisation; an engine reset then drops
// the cached instance.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// One row of the panel table: what differs from a fresh record. The close state is the open
// state followed by " 0"; every record hides the premium button while it is open.
struct PanelRow {
    const char* name;
    const char* openState;
    bool hidesBottom;
    bool hidesLeft;
    SwipeType swipe;
    // Null for a panel that is no booster panel; InitPanels sets the booster flag from this.
    const char* boosterButton;
    // Null when the panel has no emitter, in the same way.
    const char* emitter;
    bool upgradePanel;
    bool checksTapPointer;
    float fbDelay;
    float achievementDelay;
};

// Every record hides the right bar.
constexpr PanelRow kPanelRows[MenuManager::PanelCount] = {
    {"BoosterPanel1", "BoosterAnim", false, false, SwipeType::Horizontal, "btnBooster1", nullptr, false, false, 0.2f, 0.6f},
    {"BoosterPanel2", "BoosterAnim", false, false, SwipeType::Horizontal, "btnBooster2", nullptr, false, false, 0.2f, 0.6f},
    {"BoosterPanel3", "BoosterAnim", false, false, SwipeType::Horizontal, "btnBooster3", nullptr, false, false, 0.2f, 0.6f},
    {"BoosterPanel4", "BoosterAnim", false, false, SwipeType::Horizontal, "btnBooster4", nullptr, false, false, 0.2f, 0.6f},
    {"UpgradePanel_FirePower", "UpgradeLoad1Anim", false, true, SwipeType::Vertical, nullptr, "btnUpgrade1Animation", true, true, 0.1f, 0},
    {"UpgradePanel_Protection", "UpgradeLoad1Anim", false, true, SwipeType::Vertical, nullptr, "btnUpgrade2Animation", true, false, 0.1f, 0},
    {"UpgradePanel_Crew", "UpgradeLoad1Anim", false, true, SwipeType::Vertical, nullptr, "btnUpgrade3Animation", true, false, 0.1f, 0},
    {"UpgradePanel_Mobility", "UpgradeLoad1Anim", false, true, SwipeType::Vertical, nullptr, "btnUpgrade4Animation", true, false, 0.1f, 0},
    {"UpgradePanel_ViewRange", "UpgradeLoad1Anim", false, true, SwipeType::Vertical, nullptr, "btnUpgrade5Animation", true, false, 0.1f, 0},
    {"AccountPanel", "AccountAnim", true, true, SwipeType::Vertical, nullptr, nullptr, false, false, 0.1f, 0},
    {"OptionsPanel", "OptionsPanelAnim", true, true, SwipeType::Vertical, nullptr, nullptr, false, false, 0.1f, 0},
    {"VehicleSelectorInfouUI", "VehicleSelectroInfoAnim", true, true, SwipeType::Vertical, nullptr, nullptr, false, true, 0.1f, 0},
};

PlatinumButtonController* PremiumButton(const MenuManager& menu) {
    engine::SceneObject* button = menu.PlatinumButton.Get();
    return button ? button->GetComponent<PlatinumButtonController>() : nullptr;
}

void HideMenuPanelWhenShown() {
    if (MenuPanelController* menuPanel = MenuPanelController::Instance(); menuPanel && menuPanel->ShowNow)
        menuPanel->HidePanel();
}

void HideAchievementWindowWhenShown() {
    if (AchievementController* achievements = AchievementController::Instance();
        achievements && achievements->AchievementWindowShown)
        achievements->HideAchievementWindow();
}

void RecreateMenuVehicle() {
    if (GarageManager* garage = GarageManager::Instance()) garage->SelectTankInMainMenu();
}
} // namespace

// Awake normally fills the cache; the lookup on "Manager" serves callers that come earlier, and a
// failed lookup is not stored.
MenuManager* MenuManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* manager = engine::FindObject("Manager");
    MenuManager* found = manager ? manager->GetComponent<MenuManager>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void MenuManager::Awake() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetClanStatistics();
    state.instance = this;
}

void MenuManager::Start() {
    InitPanels();
    if (engine::SceneObject* prompt = QuitPanel.Get()) prompt->SetActive(false);
    // A swipe must cover more than a twentieth of the screen: 96 pixels across and 54 down at 1920
    // by 1080. Both are measured once, here.
    horizontal_drag_distance = static_cast<float>(engine::Screen::Width()) * 0.05f;
    vertical_drag_distance = static_cast<float>(engine::Screen::Height()) * 0.05f;
}

void MenuManager::Update() {
    if (FpsMeter* meter = FpsMeter::Instance()) {
        const float fps = static_cast<float>(meter->Fps());
        // The label is rewritten only when the number changes, which spares the text a rebuild
        // each frame.
        if (fps != PrevFPS) {
            if (engine::SceneObject* label = fpsText.Get())
                if (auto* text = label->GetComponent<engine::Text>()) text->SetText(std::to_string(meter->Fps()));
            PrevFPS = fps;
        }
    }
    Swipe();
    CheckHardwareBackButton();
}

void MenuManager::OnDestroy() {
    // Another manager may already have taken the slot in its Awake, so only the instance that
    // still owns it clears it.
    if (state.instance.Get() == this) state.instance = {};
}

// Fills each record from its table row, the index being the same in both. Adding a panel means
// adding a row and raising PanelCount with it.
void MenuManager::InitPanels() {
    for (int i = 0; i < PanelCount; ++i) {
        const PanelRow& row = kPanelRows[i];
        PanelState record;
        record.PanelName(row.name);
        record.LoadAnimName(row.openState);
        // "AccountAnim" opens the account panel, so "AccountAnim 0" closes it.
        record.HideAnimName(std::string(row.openState) + " 0");
        MainMenuPanelsSide sides;
        sides.Right(true);
        sides.Left(row.hidesLeft);
        sides.Bottom(row.hidesBottom);
        record.MenuSides(sides);
        record.TypeOfSwipe(row.swipe);
        if (row.boosterButton) {
            record.IsBooster(true);
            record.btnBoosterName(row.boosterButton);
        }
        if (row.emitter) {
            record.IsUpEmitter(true);
            record.EmitterName(row.emitter);
        }
        record.IsUpgradePanel(row.upgradePanel);
        record.CanCheckTapPointer(row.checksTapPointer);
        record.FBDelay(row.fbDelay);
        record.AchievementDelay(row.achievementDelay);
        record.HidePlatinum(true);
        panels[static_cast<size_t>(i)] = record;
    }
    // CurrentPanel points into the records just overwritten, so no panel counts as open after a
    // rebuild.
    CurrentPanel = nullptr;
}

// Returns the stored record itself, not a copy: callers change it, and PlayAnimation compares its
// address with CurrentPanel. An unknown name gives null.
PanelState* MenuManager::FindPanel(const std::string& panelName) {
    for (PanelState& panel : panels)
        if (panel.PanelName() == panelName) return &panel;
    return nullptr;
}

bool MenuManager::IsPanelShowNow(const std::string& panelName) const {
    for (const PanelState& panel : panels)
        if (panel.PanelName() == panelName) return panel.ShowNow();
    return false;
}

// Makes the record current and plays it in. The caller has to close the previous panel first,
// because the pointer to it is overwritten here.
void MenuManager::OpenPanel(PanelState& panel) {
    CurrentPanel = &panel;
    panel.PlayAnimation();
    HideAchievementWindowWhenShown();
    if (panel.HidePlatinum() && UsePlatinumButton)
        if (PlatinumButtonController* premium = PremiumButton(*this)) premium->HideButton();
    ActualPanel = PanelType::Others;
}

// Uses the same PanelState::PlayAnimation call as opening, so it must be given a panel that is
// open. CurrentPanel is left alone: the caller clears it or opens the next panel.
void MenuManager::ClosePanel(PanelState& panel) {
    panel.PlayAnimation();
    if (panel.HidePlatinum() && UsePlatinumButton)
        if (PlatinumButtonController* premium = PremiumButton(*this)) premium->ShowButton();
}

// A toggle with three outcomes. With no current panel the named one opens; naming the current one
// closes it; naming another closes the current one and opens the new one. With AccountPanel open,
// asking for OptionsPanel thus runs ClosePanel on the first and OpenPanel on the second.
void MenuManager::PlayAnimation(const std::string& panelName) {
    if (panelName == MenuPanelController::PANEL_NAME) {
        // The slide-out menu panel comes over the full-screen views: each one that is shown closes.
        if (ChatPanelController* chat = ChatPanelController::Instatce(); chat && chat->ShowNow()) {
            chat->MenuCanBeLoad = true;
            chat->PlayAnimation();
        }
        if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow) {
            selector->MenuCanBeLoad = true;
            // A selector that refuses to close stops the whole request.
            if (!selector->PlayAnimation()) return;
        }
        if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance(); viewer && viewer->ShowNow) {
            viewer->MenuCanBeLoad = true;
            viewer->PlayAnimation();
        }
        if (VehicleInfoDynauUI* info = VehicleInfoDynauUI::Instance(); info && info->ShowNow) {
            info->MenuCanBeLoad = true;
            info->PlayAnimation();
        }
    }
    // The editor switch on the options panel is set up before the panel moves. This runs on
    // closing as well, since both go through here.
    if (panelName == optionsPanelName)
        if (InGameObjectsEditor* editor = InGameObjectsEditor::Instance())
            if (SwitchEditor* editorSwitch = editor->EditorSwitch.Get()) editorSwitch->Setup();
    PanelState* panel = FindPanel(panelName);
    // A name without a record ends here; the view closing above has already happened by then.
    if (!panel) return;

    if (!CurrentPanel) {
        // The login details and the spoken announcement belong to opening from an empty menu; a
        // switch from another panel skips this block.
        if (panelName == accountPanelName || panelName == optionsPanelName) {
            if (AccountPanelController* account = AccountPanelController::Instance()) account->SetLoginInfoMenu();
            if (AudioController* announcer = AudioController::Instance()) {
                if (panelName == accountPanelName)
                    announcer->PlayAccountManagement();
                else
                    announcer->PlayOptions();
            }
        }
        HideMenuPanelWhenShown();
        OpenPanel(*panel);
        return;
    }
    if (CurrentPanel == panel) {
        if (panel->HasDelay()) {
            // A delayed panel closes through its routine, which goes on after this call returns.
            // The bookkeeping below is still cleared at once, so the menu counts as having no
            // panel while the routine runs.
            StartRoutine(panel->SetMenuPanelsWithDelay());
        } else {
            ClosePanel(*panel);
        }
        CurrentPanel = nullptr;
        ActualPanel = PanelType::Nothing;
        return;
    }
    // Switching: the old panel gives its side bars back before the new one takes its own.
    HideMenuPanelWhenShown();
    ClosePanel(*CurrentPanel);
    OpenPanel(*panel);
}

// Goes back one step per call. The checks run in order of precedence and the first view found open
// takes the call, so with a system message over the chat the first press hides the message and the
// second the chat. A new view needs its place in this order, followed by a return.
void MenuManager::HidePanels() {
    if (IsBanned) engine::Application::Quit();

    if (WindowSystemMEssageShown) {
        if (WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage()) window->HideThis();
        return;
    }
    if (StatisticsController* statistics = StatisticsController::Instatce(); statistics && statistics->ShowNow()) {
        statistics->HidePanel();
        return;
    }
    if (BrigadeStatistics* brigade = BrigadeStatistics::Instatce(); brigade && brigade->ShowNow()) {
        brigade->HidePanel();
        return;
    }
    if (VehicleInfoDynauUI* info = VehicleInfoDynauUI::Instance(); info && info->ShowNow) {
        info->HidePanel();
        return;
    }
    if (BlasterSetControls* mapping = BlasterSetControls::Instance(); mapping && mapping->ShowNow) {
        mapping->Hide();
        return;
    }
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance(); viewer && viewer->ShowNow) {
        // The viewer is not simply hidden: it goes back to the panel it was opened from, by its
        // own record.
        viewer->SetPreviousPanel();
        return;
    }
    if (AchievementController* achievements = AchievementController::Instance();
        achievements && achievements->AchievementWindowShown) {
        achievements->HideAchievementWindow();
        return;
    }
    TankSelectorController* selector = TankSelectorController::Instance();
    if (CurrentPanel && CurrentPanel->PanelName() == vehicleSelectorInfo) {
        // The info panel leads back to the vehicle selector. It is the current panel, so this call
        // closes it, and the selector is then shown again with its audio turned off first.
        PlayAnimation(vehicleSelectorInfo);
        if (selector) {
            selector->CanPlayAudio = false;
            selector->SetAsOnCLick();
            selector->ShowPanel();
        }
        return;
    }
    if (selector && selector->ShowNow) {
        if (selector->CanHide()) {
            selector->HidePanel();
            RecreateMenuVehicle();
        }
        // Returns even when the selector may not hide yet, so the press is used up and does not
        // reach the views below.
        return;
    }
    if (InGameObjectsEditor* editor = InGameObjectsEditor::Instance(); editor && editor->ShowNow) {
        editor->Hide();
        return;
    }
    if (ChatPanelController* chat = ChatPanelController::Instatce(); chat && chat->ShowNow()) {
        chat->HidePanel();
        return;
    }
    if (MenuPanelController* menuPanel = MenuPanelController::Instance(); menuPanel && menuPanel->ShowNow) {
        menuPanel->HidePanel();
        return;
    }
    if (!CurrentPanel) {
        EraSelectorController* era = EraSelectorController::Instance();
        // With nothing left to close, the era selector comes up if it is in use and not yet shown,
        // and the four side bars make way for it. Otherwise the player is asked about quitting.
        if (AppConstant::UserEraSelector && era && !era->ISShow()) {
            era->ShowPanel();
            if (TopPanelController* top = TopPanelController::Instance()) top->HidePanel();
            if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->HidePanel();
            if (LeftPanelController* left = LeftPanelController::Instance()) left->HidePanel();
            if (RightPanelController* right = RightPanelController::Instance()) right->HidePanel();
        } else {
            ShowQuit();
        }
        return;
    }
    // The account panel cannot be backed out of before the player has logged in.
    if (CurrentPanel->PanelName() == accountPanelName && !UserAccount::Instance().IsLogin()) return;

    // Keeps hold of the record while it closes; CurrentPanel is cleared after both branches.
    PanelState& open = *CurrentPanel;
    if (open.HasDelay()) {
        StartRoutine(open.SetMenuPanelsWithDelay());
    } else {
        // Leaving either of these panels selects the menu's vehicle again before the panel moves
        // out.
        if (open.PanelName() == tankViewerPanelName || open.PanelName() == vehicleSelectorInfo) RecreateMenuVehicle();
        open.PlayAnimation();
    }
    CurrentPanel = nullptr;
}

// Closes the current panel by a drag, to the right for Horizontal panels and downwards for
// Vertical ones. On a 1920 by 1080 screen a drag from (400, 600) to (420, 500) gives dx = 20 and
// dy = -100: the 54 pixel limit is passed, the vertical part is larger and points down, so a
// Vertical panel closes and a Horizontal one stays.
void MenuManager::Swipe() {
    if (!CurrentPanel || IsInChatRectTransform) return;
    // These two panels are left out of the gesture; the back key still closes them.
    if (CurrentPanel->PanelName() == tankViewerPanelName || CurrentPanel->PanelName() == vehicleSelectorInfo) return;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        const engine::Vector3 position(touch.position.x, touch.position.y, 0);
        if (touch.phase == engine::TouchPhase::Moved) {
            // Two entries are enough: the first stays as the start of the drag and the second is
            // overwritten with the latest position. After a single move both ends are the same
            // point, which gives a distance of 0 and no swipe.
            if (touchPositions.size() < 2)
                touchPositions.push_back(position);
            else
                touchPositions.back() = position;
            continue;
        }
        // A touch the system took away is no gesture, but it must not leave its positions behind for
        // the next one.
        if (touch.phase == engine::TouchPhase::Canceled) {
            touchPositions.clear();
            continue;
        }
        if (touch.phase != engine::TouchPhase::Ended || touchPositions.empty()) continue;
        touch_down = touchPositions.front();
        touch_up = touchPositions.back();
        touchPositions.clear();
        // Asked again inside the loop, because an earlier touch of the same frame may have closed
        // the panel.
        if (!CurrentPanel) continue;
        const float dx = touch_up.x - touch_down.x;
        const float dy = touch_up.y - touch_down.y;
        if (!(std::fabs(dx) > horizontal_drag_distance || std::fabs(dy) > vertical_drag_distance)) continue;
        // The name is kept as a copy, since PlayAnimation clears CurrentPanel while it still works
        // with the name it was given.
        const std::string name = CurrentPanel->PanelName();
        if (std::fabs(dx) > std::fabs(dy)) {
            if (dx > 0 && CurrentPanel->TypeOfSwipe() == SwipeType::Horizontal) PlayAnimation(name);
        } else if (dy < 0 && CurrentPanel->TypeOfSwipe() == SwipeType::Vertical) {
            // Same rule as for the back key: without a login the account panel stays.
            if (name != accountPanelName || UserAccount::Instance().IsLogin()) PlayAnimation(name);
        }
    }
}

void MenuManager::CheckHardwareBackButton() {
    // EnableBackButton lets other code hold the key back; the press is then dropped, not kept for
    // later.
    if (engine::Input::BackKeyDown() && EnableBackButton) HidePanels();
}

// Goes through the toggle, so a call while the account panel is open closes it.
void MenuManager::ShowPanelLogin() { PlayAnimation(accountPanelName); }

// Brings up the vehicle info panel in place of the selector or the viewer, whichever is shown. The
// selector is asked first and its branch returns, so the viewer is not touched in that case.
void MenuManager::ShowPanelSelectorInfo() {
    TankSelectorController* selector = TankSelectorController::Instance();
    if (selector && selector->ShowNow) {
        // The selector gives way to the info panel: its side bars must not come back in between.
        selector->MenuSidesCanBeLoaded = false;
        selector->HidePanel();
        PlayAnimation(vehicleSelectorInfo);
        // Restored after the info panel has been started, so that later closings of the selector
        // bring the side bars back again.
        selector->MenuSidesCanBeLoaded = true;
        return;
    }
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance(); viewer && viewer->ShowNow)
        viewer->PlayAnimation();
    PlayAnimation(vehicleSelectorInfo);
}

// Plays a clip once through the audio source on the "2DCamera" object. If the object, its camera
// or the source is absent, the call is silent and the clip is not loaded.
void MenuManager::PlayClip(const char* clipPath) {
    engine::SceneObject* cameraObject = engine::FindObject("2DCamera");
    auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    auto* source = camera ? camera->GetGameObject().GetComponent<engine::AudioSource>() : nullptr;
    if (!source) return;
    source->PlayOneShot(engine::Resources::LoadAsset<engine::AudioClip>(clipPath));
}

void MenuManager::PlayAudioNegative() { PlayClip(NegativeClipPath); }

void MenuManager::PlayAudioCashRegen() { PlayClip(CashRegenClipPath); }

void MenuManager::SetAsBan() {
    IsBanned = true;
    // The flag alone takes effect at the next HidePanels call; the blocker object is switched on
    // at once.
    if (engine::SceneObject* blocker = BanCollider.Get()) blocker->SetActive(true);
}

// Two prompts share this entry: the scene's own QuitPanel when the era selector is in use, the
// system message window otherwise. An open vehicle selector suppresses both.
void MenuManager::ShowQuit() {
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow) return;
    if (AppConstant::UserEraSelector) {
        if (engine::SceneObject* panel = QuitPanel.Get()) panel->SetActive(true);
        return;
    }
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->ShowQuitPanel();
}

void MenuManager::CancleQuit() {
    // Only the scene's own prompt is closed here; the system message window is not touched.
    if (!AppConstant::UserEraSelector) return;
    if (engine::SceneObject* panel = QuitPanel.Get()) panel->SetActive(false);
}

// Starts the account backup, tells RequestController that the player is leaving, and hands the
// actual quitting to a routine, so the call returns with the app still running.
void MenuManager::QuitGame() {
    bool backupStarted = false;
    // Tested before Instance() is dereferenced without a null check below.
    if (BackEndManager::IsReady()) {
        BackEndManager::Instance()->BackupAccount();
        // Asked right after the backup call: if no post is under way, there is nothing to wait for
        // and the routine skips its first wait.
        backupStarted = BackEndManager::isPostingAccountInfo();
    }
    if (RequestController* requests = RequestController::Instance()) requests->SendILeftFromApp();
    StartRoutine(QuitAfterBackup(backupStarted));
}

void MenuManager::QuitApp() { StartRoutine(QuitAfterBackup(false)); }

// Quitting cuts off a request on its way: the backup is given a few seconds to be answered, so the
// last progress reaches the server.
engine::Routine MenuManager::QuitAfterBackup(bool backupStarted) {
    if (backupStarted) {
        // Real time keeps running when game time is slowed or paused, so the deadline is reached
        // in any case. The wait ends with the answer or at the deadline, whichever comes first.
        const float until = engine::Time::RealtimeSinceStartup() + QuitBackupWaitSeconds;
        co_await engine::WaitUntil(
            [until] { return !BackEndManager::isPostingAccountInfo() || engine::Time::RealtimeSinceStartup() >= until; });
    }
    co_await engine::WaitRealSeconds(QuitDelaySeconds);
    HVDebug::Log("Quit application");
    engine::Application::Quit();
}

void MenuManager::HideSelectedEraPanel() {
    if (EraSelectorController* era = EraSelectorController::Instance()) era->HidePanel();
    ShowMenu();
}

// Marks the menu scene as shown, asks the four side bars to appear, then sets up the 3D stand. The
// welcome is started last and comes 2 seconds later on a first start, 1 second later otherwise.
void MenuManager::ShowMenu() {
    menuSceneShown_ = true;
    if (TopPanelController* top = TopPanelController::Instance()) top->ShowPanel();
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->ShowPanel();
    if (RightPanelController* right = RightPanelController::Instance()) right->ShowPanel();
    if (LeftPanelController* left = LeftPanelController::Instance()) left->ShowPanel();
    Show3D();
    StartRoutine(PlayWelcomeAfter(FirstStart ? 2.0f : 1.0f));
}

void MenuManager::Show3D() {
    // The stand is active before the garage selects a vehicle for it.
    if (engine::SceneObject* stand = Scene_3D.Get()) stand->SetActive(true);
    if (GarageManager* garage = GarageManager::Instance()) garage->SelectTankInMainMenu();
    if (StartManager* start = StartManager::Instance()) start->RefreshMusic();
}

// Whether the welcome is still allowed is asked when it is due, not when the menu came up.
engine::Routine MenuManager::PlayWelcomeAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (!CanPlayWelcome) co_return;
    if (AudioController* announcer = AudioController::Instance()) announcer->PlayWelcome();
}

// Clears the screen for the news: both tap pointers and the listed objects go before the canvas is
// switched on. HideNewsCanvas is its counterpart, so an object hidden here has to be brought back
// there.
void MenuManager::ShowNewsCanvas() {
    if (TapPointerController* pointers = TapPointerController::Instance()) {
        if (engine::SceneObject* cash = pointers->CashPointer.Get()) cash->SetActive(false);
        if (engine::SceneObject* pointer = pointers->PointerInstance.Get()) pointer->SetActive(false);
    }
    for (auto& object : ObjectsForHide)
        if (engine::SceneObject* o = object.Get()) o->SetActive(false);
    if (engine::SceneObject* canvas = NewsCanvas.Get()) canvas->SetActive(true);
}

void MenuManager::HideNewsCanvas() {
    if (TapPointerController* pointers = TapPointerController::Instance()) {
        if (engine::SceneObject* cash = pointers->CashPointer.Get()) cash->SetActive(true);
        if (engine::SceneObject* pointer = pointers->PointerInstance.Get()) pointer->SetActive(true);
    }
    // Earlier states are not remembered: each listed object is switched on, so ObjectsForHide
    // suits objects that are visible whenever the news is closed.
    for (auto& object : ObjectsForHide)
        if (engine::SceneObject* o = object.Get()) o->SetActive(true);
    if (engine::SceneObject* canvas = NewsCanvas.Get()) canvas->SetActive(false);
}

} // namespace zv
