#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "menu/LoginActivator.h"

namespace zv {

enum class PanelType { ShopPanel = 0, ChatPanel = 1, Others = 2, Nothing = 3 };

// The main menu controller on the menu scene's object "Manager". The side bars, panels and shop
// come with the menu; here is what the start-up and the first windows use.
class MenuManager : public engine::Component {
public:
    // Found once on the scene object "Manager" and cached; none outside the menu scene.
    static MenuManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    bool EnableBackButton = true;
    // The welcome line waits 2 seconds instead of 1.
    bool FirstStart = false;
    bool CanPlayWelcome = false;
    bool HaveShowBlasterSetup = false;
    bool WindowSystemMEssageShown = false;
    PanelType ActualPanel = PanelType::Nothing;
    engine::Ref<engine::SceneObject> PlatinumButton;
    engine::Ref<LoginActivator> LoginButton;
    engine::Ref<LoginActivator> BlasterSetupButton;
    // Scene data: the news canvas, hidden until the news window shows, and what it covers.
    engine::Ref<engine::SceneObject> NewsCanvas;
    std::vector<engine::Ref<engine::SceneObject>> ObjectsForHide;

    // Whether the menu's 3D scene is on screen (the menu itself, not a window over it).
    bool IsMenuSceneShown() const { return menuSceneShown_; }

    // Scene data: the menu's 3D garage stand.
    engine::Ref<engine::SceneObject> Scene_3D;
    // The account is banned: the menu takes no more taps.
    bool IsBanned = false;
    // Scene data: the full-screen blocker of a banned account, and the era selector's quit prompt.
    engine::Ref<engine::SceneObject> BanCollider;
    engine::Ref<engine::SceneObject> QuitPanel;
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
    // Whether the named panel is the one open; the panel table comes with the menu.
    bool IsPanelShowNow(const std::string& panelName) const;
    void HideSelectedEraPanel();
    // Shows the menu's scene, which refreshes the menu music, and the welcome line after 2 s on
    // a first start, else after 1 s, when the welcome is allowed.
    void ShowMenu();
    void ShowNewsCanvas();
    void HideNewsCanvas();
    // The 3D stand with the selected vehicle, and the menu's music.
    void Show3D();

private:
    engine::Routine PlayWelcomeAfter(float seconds);
    engine::Routine QuitAfterBackup(bool backupStarted);
    bool menuSceneShown_ = false;
};

} // namespace zv
