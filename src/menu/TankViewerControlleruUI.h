#pragma once

#include <cstdint>

#include "core/PhotoShare.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "garage/PreviousPanel.h"

namespace zv::engine {
class Animator;
class Text;
} // namespace zv::engine

namespace zv {

class ShowRoomZoom;

// The showroom viewer on the scene object "ShowroomPanel": one vehicle on the showroom stand with
// the one row of controls its state allows (select, buy, too few coins, locked by its garage
// predecessor). Vehicles are bought for coins and selected here; a screenshot can be shared.
class TankViewerControlleruUI : public engine::Component {
public:
    static constexpr const char* ObjectName = "ShowroomPanel";
    static constexpr const char* OpenState = "TankViewerAnim";
    static constexpr const char* CloseState = "TankViewerAnim 0";
    // The shared notice's show state carries a trailing blank.
    static constexpr const char* SharedNoticeState = "TankViewerAnim ";
    static constexpr float ToggleGuardSeconds = 0.833f;
    static constexpr float PressToTapSeconds = 0.5f;
    static constexpr float TapRepeatSeconds = 0.8f;
    static constexpr float FireworksAudioDelaySeconds = 2.0f;
    static TankViewerControlleruUI* Instance();

    // Buys the vehicle for its price in coins after checking, at the moment of the tap, what made a
    // buy button appear: the vehicle is in the catalogue, not owned, no ace, its garage predecessor
    // is owned and the balance covers the price. A refused tap plays the refusal sound and changes
    // nothing. The coins and the owned flag change in one profile change. True when bought.
    static bool PurchaseWithCoins(int tankId);

    float ScreenShootAnimDelay = 1.833f;
    float LoadAnimationDelay = 0.833f;
    // Scene data.
    engine::Ref<engine::Text> tankName;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::SceneObject> priceGameObj;
    engine::Ref<engine::SceneObject> notCoinsLabel;
    engine::Ref<engine::SceneObject> selectButton;
    engine::Ref<engine::SceneObject> backButton;
    engine::Ref<engine::SceneObject> buyButton;
    engine::Ref<engine::SceneObject> vehicleLock;
    engine::Ref<engine::SceneObject> vehicleLockLabel;
    engine::Ref<engine::SceneObject> vehicleAviableLabel;
    engine::Ref<engine::SceneObject> congratulations;
    engine::Ref<engine::SceneObject> ScreenSavedObject;
    engine::Ref<engine::Animator> ShowRoomPanelAnimator;
    engine::Ref<engine::Animator> ScreenShotSavedAnimator;
    engine::Ref<engine::Animator> ScreenShotFBAnimator;
    engine::Ref<engine::SceneObject> fireworks;
    engine::Ref<engine::SceneObject> purchasedCongarts;
    engine::Ref<engine::SceneObject> showRoomBuy;
    // Shown while the plain preference "shfbsr" holds 1.
    engine::Ref<engine::SceneObject> shareFBButton;
    // The showroom's gesture reader; the camera paths hand it the orbit camera.
    engine::Ref<ShowRoomZoom> showRoomZoom;

    bool ShowNow = false;
    // Set by the main menu before it asks the viewer to close.
    bool MenuCanBeLoad = false;
    PreviousPanel PrevScreen = PreviousPanel::MainMenu;
    bool isPlayFireworks = false;
    int tankIdInShowRoom = 0;
    float timeToLastAnim = 0;
    float timeDownButton = 0;
    float timeToLastClick = 0;

    // Ignored within 0.833 s of the last accepted toggle. Closing puts the player's vehicle back on
    // the main-menu stand.
    void PlayAnimation();
    void ShowPanel(bool From_TankViewer);
    void HidePanel();
    void HidePanelFromMainMenu();
    // The player's selected vehicle.
    void Setup();
    void Setup(int tankId);
    // The back key: towards where the viewer was opened from.
    void SetPreviousPanel();
    // Back to the garage of the shown vehicle, with the selector info panel.
    void OnClickBackButton();
    void OnClickBuy();
    void OnClickSelectLabel();
    void OnClickToTank();
    void OnDownButton();
    void PlayAplaus();
    void DeactivateAplaus();
    void RefreshShareFBButton();
    void OnClickShareFB();
    void ActivateCreateScreenShotInfo();
    void PlayAnimationScreenshotSaved();
    void PlayAnimationFBSharedInfo();
    void OnClickTakePhoto() {}
    void OnClickScreenShot() {}

    void SetBuyTank();
    void SetGetCoins();
    void SetNotAviableTank();
    void SetSelectTank();
    void DeactivateAll();
    bool IsPreviousTankPurchased() const;

private:
    void PlaySideAnimation();
    engine::Routine PostVehicleLockLabelShow(std::uint32_t controls);
    engine::Routine PostVehicleAviableLabelShow(std::uint32_t controls);
    engine::Routine PlayAudioAfterDelay(std::uint32_t celebration);
    engine::Routine PostCreateScreenShotInfo();
    engine::Routine StopScreenShootAnimation();
    engine::Routine StopAnimationFBSharedInfo();
    PhotoShare share_{*this, {"Facebook initialised, logged in: ", "TakeScreenshot Not Login: ", true},
                      [this] { PlayAnimationFBSharedInfo(); }};
    // Every change of the controls, and of the celebration, ends what an earlier one left waiting.
    std::uint32_t controlsGeneration_ = 0;
    std::uint32_t celebrationGeneration_ = 0;
};

} // namespace zv
