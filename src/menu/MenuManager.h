#pragma once

#include <array>
#include <string>
#include <vector>

#include "chat/ActualChatPanel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "menu/LoginActivator.h"
#include "menu/PanelState.h"

namespace zv {

class VehicleInfoDynauUI;

enum class PanelType { ShopPanel = 0, ChatPanel = 1, Others = 2, Nothing = 3 };

// The main menu controller on the menu scene's object "Manager": it owns the table of the twelve
// slide-in panels, opens and closes them by name, closes the topmost view on the back key and the
// open panel on a swipe, and plays the two short menu sounds.
class MenuManager : public engine::Component {
public:
    static constexpr const char* tankViewerPanelName = "ShowroomPanel";
    static constexpr const char* vehicleSelectorInfo = "VehicleSelectorInfouUI";
    static constexpr const char* vehicleInfo = "RobotComparsion";
    static constexpr const char* accountPanelName = "AccountPanel";
    static constexpr const char* optionsPanelName = "OptionsPanel";
    static constexpr const char* NegativeClipPath = "Audio/DynaUI/negative";
    static constexpr const char* CashRegenClipPath = "Audio/DynaUI/cash_reg";
    static constexpr int PanelCount = 12;

    // Found once on the scene object "Manager" and cached; none outside the menu scene.
    static MenuManager* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Scene data.
    engine::Ref<engine::SceneObject> RankButton;
    engine::Ref<engine::SceneObject> RankStrip;
    engine::Ref<engine::SceneObject> BrigadeRankButton;
    engine::Ref<LoginActivator> LoginButton;
    engine::Ref<LoginActivator> SetupBlasterButton;
    engine::Ref<engine::Camera> Camera3D;
    // Full-screen blocker of a banned account.
    engine::Ref<engine::SceneObject> BanCollider;

    // The news panel and the voice-language panel keep the back key off while they are up.
    bool EnableBackButton = true;
    // The window manager keeps this while the system message window is on screen.
    bool WindowSystemMEssageShown = false;
    // The welcome line waits 2 seconds instead of 1.
    bool FirstStart = false;
    bool CanPlayWelcome = true;
    PanelType ActualPanel = PanelType::Nothing;
    // The chat's own: the tab in use.
    ActualChatPanel CurrentChatPanel = ActualChatPanel::Public;
    // Scene data: the parent of the system message window.
    engine::Ref<engine::Transform> CanvasSystemMessage;
    // The open table panel, none when no table panel is open.
    PanelState* CurrentPanel = nullptr;
    // Scene data: the menu's 3D garage stand.
    engine::Ref<engine::SceneObject> Scene_3D;
    // Scene data: the frame-rate label.
    engine::Ref<engine::SceneObject> fpsText;
    // Scene data: the era selector's quit prompt.
    engine::Ref<engine::SceneObject> QuitPanel;
    engine::Ref<VehicleInfoDynauUI> vehicle_info_panel_uUI;
    engine::Ref<engine::SceneObject> PlatinumButton;
    // Scene data: the news canvas, hidden until the news window shows, and what it covers.
    std::vector<engine::Ref<engine::SceneObject>> ObjectsForHide;
    engine::Ref<engine::SceneObject> NewsCanvas;
    std::array<PanelState, PanelCount> panels;
    // Scene data: the chat panes, one active at a time.
    std::vector<engine::Ref<engine::SceneObject>> ChatPanels;
    float PrevFPS = 0;
    // Swipe thresholds in pixels: 5 % of the screen's width and height.
    float horizontal_drag_distance = 0;
    float vertical_drag_distance = 0;
    engine::Vector3 touch_down;
    engine::Vector3 touch_up;
    // The moving touch's first and latest position: only those two decide a swipe.
    std::vector<engine::Vector3> touchPositions;
    // The finger is over the chat area: swipes there belong to the chat.
    bool IsInChatRectTransform = false;
    bool UsePlatinumButton = true;
    float timeToLastClick = 0;
    bool FPSShowNow = false;
    // The account is banned: the menu takes no more taps and the back key quits.
    bool IsBanned = false;
    bool HaveShowBlasterSetup = false;

    // The panel table.
    void InitPanels();
    // Opens the named table panel, closes it when it is the open one, or switches to it from another.
    void PlayAnimation(const std::string& panelName);
    // The back action: closes the topmost open view, or offers to quit when nothing is open.
    void HidePanels();
    // Every frame: closes the open panel on a swipe in its direction.
    void Swipe();
    // Every frame: the back key runs the back action while it is enabled.
    void CheckHardwareBackButton();
    // Whether the named table panel is open; false for a name that is not in the table.
    bool IsPanelShowNow(const std::string& panelName) const;
    void ShowPanelLogin();
    void ShowPanelSelectorInfo();
    // The refusal sound, and the sound of coins spent or earned.
    void PlayAudioNegative();
    void PlayAudioCashRegen();
    void HideActualPanel() {}

    // Whether the menu's 3D scene is on screen (the menu itself, not a window over it).
    bool IsMenuSceneShown() const { return menuSceneShown_; }

    // The longest wait for the quit's account backup to be answered, in real seconds.
    static constexpr float QuitBackupWaitSeconds = 5.0f;
    static constexpr float QuitDelaySeconds = 0.5f;
    int RefreshCount = 0;
    // Redraws the side bars after coins, vehicle, upgrades or profile changed.
    void RefreshScreen();
    void RefreshBottomMenu();
    void RefreshBottomMenu(int tankId);
    // The right bar's rating, 0 for a selected vehicle the catalogue does not know.
    void RefreshVRLabel();
    void SetNickLabel(const std::string& nick);
    // Blocks every tap on the menu until the application quits.
    void SetAsBan();
    void ShowQuit();
    void CancleQuit();
    // Backs the account up when the backend is ready, tells the chat room, waits for the backup's
    // answer (at most 5 s of real time), then quits 0.5 s later.
    void QuitGame();
    void QuitApp();
    // The menu's click sound; its clip comes with the menu's audio.
    int ClickSoundsPlayed = 0;
    void PlayAudioClick() { ++ClickSoundsPlayed; }
    void HideSelectedEraPanel();
    // Shows the menu's scene, which refreshes the menu music, and the welcome line after 2 s on
    // a first start, else after 1 s, when the welcome is allowed.
    void ShowMenu();
    void ShowNewsCanvas();
    void HideNewsCanvas();
    // The 3D stand with the selected vehicle, and the menu's music.
    void Show3D();

    // ---- Small services: rank buttons, links and mail, frame-rate label, emitters, chat tabs.
    static constexpr float DEFAULT_ASPECT = 1.6f;
    // Two taps on the frame-rate area closer than this toggle its label.
    static constexpr float FpsDoubleTapSeconds = 0.8f;
    bool IsCreditsActual = false;
    bool IsAccSignIn = false;
    // With a clan: the personal rank button and strip, or the brigade's rank button.
    void SetRankButton();
    void SetBrigadeRankButton();
    void ShowHalvarineFBLink();
    void ShowHalvarineForum();
    void ShowHalvarinePrivacyPolicy();
    // Opens the mail client on the support address with the nick and version in the subject.
    void SendEmail();
    // Form-escaped, with each blank as "%20"; a "+" of the text stays escaped as "%2B".
    static std::string MyEscapeURL(const std::string& text);
    // Asks the backend to mail the password of the stored nick to the stored address.
    void ForgotPassword();
    void ShowVRInfo();
    void OnClickSetupBlaster();
    void ShowFPS();
    // Scales the menu's particle emitters by the 2D camera's aspect against the one laid out for.
    void SetEmitterSize();
    void SetRectTransformInChat(bool inside);
    void SetChatPanelActive(const std::string& name);
    void SetTextAlphaChat(const std::string& name);
    void CloseOther();
    void ShowCommercial() {}
    void ShowCommercialAfterBattle() {}
    // Sets the integer "State" of the named object's animator, when both exist.
    void HideOrLoadPanel(const std::string& name, int panelState);

private:
    PanelState* FindPanel(const std::string& panelName);
    void ClosePanel(PanelState& panel);
    void OpenPanel(PanelState& panel);
    void PlayClip(const char* clipPath);
    engine::Routine PlayWelcomeAfter(float seconds);
    engine::Routine QuitAfterBackup(bool backupStarted);
    bool menuSceneShown_ = false;
};

} // namespace zv
