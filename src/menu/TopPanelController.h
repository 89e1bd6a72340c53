#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"

namespace zv {

class PlatinumIndicator;

// The main menu's top bar on the scene object "TopPanel": coins, rank insignia, the premium
// indicator, the menu button and the tap area over the vehicle on the stand.
class TopPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "TopPanel";
    static constexpr const char* PANEL_NAME = ObjectName;
    // None when the scene has no "TopPanel".
    static TopPanelController* Instance();

    bool ShowNow = false;
    // Scene data.
    engine::Ref<engine::Animator> topAnimator;
    engine::Ref<engine::SceneObject> CoinImage;
    // The menu button's raycast image: disabled, the button takes no touch.
    engine::Ref<engine::Image> MenuButtonColliter;
    float MenuAnimationDelay = 0.833f;
    // The insignia: stars within a rank, ranks within a branchlet, branchlets.
    std::vector<engine::Ref<engine::SceneObject>> branchlets;
    std::vector<engine::Ref<engine::SceneObject>> stripStarsOff;
    std::vector<engine::Ref<engine::SceneObject>> stripStarsOn;
    std::vector<engine::Ref<engine::SceneObject>> ranks;
    engine::Ref<engine::SceneObject> basicRank;
    engine::Ref<engine::SceneObject> basicBranchlets;
    engine::Ref<engine::SceneObject> mainMenuTankCollider;
    engine::Ref<engine::Text> CoinsLabel;
    engine::Ref<PlatinumIndicator> platinumIndicator;

    // The insignia's radices, worked out on first use.
    int rank = 0;
    int maxLevel = 0;
    int branchlet = 0;
    bool IsReady = false;
    float timeDownButton = 0;

    void ShowPanel();
    void HidePanel();
    void PlayAnimation();

    // Coins as money, then the insignia and the premium indicator.
    void RefreshTopMenu();
    void Setup();
    void RefreshRanks();
    // A level past the insignia's range shows the top insignia.
    void SetRanks(int level);
    void DeactivateAll();
    void RefreshPlatinumAccount();
    void RefreshPlatinumBattles();

    void DisableMenuButtonCollider();
    // Touchable again once the menu's slide has had MenuAnimationDelay.
    void EnableMenuButtonCollider();

    // The tap area follows the right bar 1.5 s after it showed, if the bar is still shown then.
    void ShowCollider();
    engine::Routine PostShowCollider();
    void HideCollider();

    // Press and release of the tap area: a release within 0.5 s opens the showroom.
    void OnDownButton();
    void OnClickToTank();

private:
    engine::Routine PostEnableMenuButtonCollider();
};

} // namespace zv
