#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"

namespace zv {

class MainRobotInfo;
class PlatinumIndicator;
class UpgradeButtonsuUI;

// The main menu's bottom bar on the scene object "BottomPanel": the play button, the five upgrade
// buttons with their progress, the player's name and a premium indicator.
class BottomPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "BottomPanel";
    static constexpr const char* PANEL_NAME = ObjectName;
    static BottomPanelController* Instance();

    bool ShowNow = false;
    // Scene data.
    engine::Ref<engine::Animator> topAnimator;
    engine::Ref<UpgradeButtonsuUI> firePower;
    engine::Ref<UpgradeButtonsuUI> protection;
    engine::Ref<UpgradeButtonsuUI> crew;
    engine::Ref<UpgradeButtonsuUI> mobility;
    engine::Ref<UpgradeButtonsuUI> viewRange;
    engine::Ref<PlatinumIndicator> platinumIndicator;
    // Blocks the bar's buttons while a window is up.
    engine::Ref<engine::SceneObject> BlockCollider;

    void Start() override;
    void Update() override;

    void ShowBlockCollider();
    void HideBlockCollider();
    // Showing is refused while the vehicle selector is shown.
    void ShowPanel();
    void HidePanel();
    void PlayAnimation();

    // The selected vehicle's upgrade progress, the premium indicator and the nick.
    void RefreshMenu();
    void RefreshMenu(int tankId);
    // The burst of the upgrade button of that kind (a TankUpgradeEnum value); others do nothing.
    void PlayParticleBurst(int kind);
    void RefreshPlatinumAccount();
    void RefreshPlatinumBattles();

    int PlayRequests = 0;
    // Sends the selected vehicle's changed upgrades. A banned account gets the banned label; before
    // the best backup is in, the connecting label waits for the login and the backend presses play
    // again; otherwise GoPlay.
    void OnClickPlayButton();
    // Solo play: the team-play hand-over is reset, the presence room left and the lobby loaded, once.
    void GoPlay();

    // Scene data, may be missing: the selected vehicle's tier and name, set up on each refresh.
    engine::Ref<MainRobotInfo> RobotInfo;

private:
    UpgradeButtonsuUI* ButtonOf(int kind) const;
    bool lobbyRequested_ = false;
    bool blasterPlayHeld_ = false;
};

} // namespace zv
