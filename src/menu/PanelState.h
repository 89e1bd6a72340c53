#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv {

class VehicleInfoDynauUI;

enum class SwipeType { Horizontal = 0, Vertical = 1 };

// The side bars a slide-in panel covers: hidden while it is open, shown again when it closes.
class MainMenuPanelsSide {
public:
    MainMenuPanelsSide() = default;

    bool Left() const { return left_; }
    void Left(bool value) { left_ = value; }
    bool Right() const { return right_; }
    void Right(bool value) { right_ = value; }
    bool Top() const { return top_; }
    void Top(bool value) { top_ = value; }
    bool Bottom() const { return bottom_; }
    void Bottom(bool value) { bottom_ = value; }

private:
    bool left_ = false;
    bool right_ = false;
    bool top_ = false;
    bool bottom_ = false;
};

// One slide-in panel of the main menu: the scene object it animates, its open and close states, the
// side bars it covers and its extras (a booster button's highlight, the emitter behind an upgrade
// button, the upload of the vehicle's upgrades when an upgrade panel closes). Each toggle flips it
// between closed and open, provided its scene object is there.
class PanelState {
public:
    static constexpr const char* STATE_NAME = "State";

    PanelState() = default;

    const std::string& PanelName() const { return panelName_; }
    void PanelName(const std::string& value) { panelName_ = value; }
    const std::string& btnBoosterName() const { return btnBoosterName_; }
    void btnBoosterName(const std::string& value) { btnBoosterName_ = value; }
    bool ShowNow() const { return showNow_; }
    void ShowNow(bool value) { showNow_ = value; }
    bool OneTouch() const { return oneTouch_; }
    void OneTouch(bool value) { oneTouch_ = value; }
    bool IsBooster() const { return isBooster_; }
    void IsBooster(bool value) { isBooster_ = value; }
    const MainMenuPanelsSide& MenuSides() const { return menuSides_; }
    void MenuSides(const MainMenuPanelsSide& value) { menuSides_ = value; }
    bool HasDelay() const { return hasDelay_; }
    void HasDelay(bool value) { hasDelay_ = value; }
    float AnimationDelay() const { return animationDelay_; }
    void AnimationDelay(float seconds) { animationDelay_ = seconds; }
    bool IsUpEmitter() const { return isUpEmitter_; }
    void IsUpEmitter(bool value) { isUpEmitter_ = value; }
    const std::string& EmitterName() const { return emitterName_; }
    void EmitterName(const std::string& value) { emitterName_ = value; }
    SwipeType TypeOfSwipe() const { return typeOfSwipe_; }
    void TypeOfSwipe(SwipeType value) { typeOfSwipe_ = value; }
    bool IsVehicleInfoPanel() const { return isVehicleInfoPanel_; }
    void IsVehicleInfoPanel(bool value) { isVehicleInfoPanel_ = value; }
    VehicleInfoDynauUI* VIDuUI() const;
    void VIDuUI(VehicleInfoDynauUI* value);
    bool HidePlatinum() const { return hidePlatinum_; }
    void HidePlatinum(bool value) { hidePlatinum_ = value; }
    float FBDelay() const { return fbDelay_; }
    void FBDelay(float seconds) { fbDelay_ = seconds; }
    float AchievementDelay() const { return achievementDelay_; }
    void AchievementDelay(float seconds) { achievementDelay_ = seconds; }
    const std::string& LoadAnimName() const { return loadAnimName_; }
    void LoadAnimName(const std::string& value) { loadAnimName_ = value; }
    const std::string& HideAnimName() const { return hideAnimName_; }
    void HideAnimName(const std::string& value) { hideAnimName_ = value; }
    bool CanCheckTapPointer() const { return canCheckTapPointer_; }
    void CanCheckTapPointer(bool value) { canCheckTapPointer_ = value; }
    bool IsUpgradePanel() const { return isUpgradePanel_; }
    void IsUpgradePanel(bool value) { isUpgradePanel_ = value; }

    // Opens a closed panel, closes an open one. A missing panel object changes nothing; a panel
    // without an animator still flips and still hides or shows its side bars.
    void PlayAnimation();
    // The delayed toggle, for the caller to start on its own component: the panel flips at once,
    // its side bars toggle after AnimationDelay seconds.
    engine::Routine SetMenuPanelsWithDelay();
    // Shows the covered side bars when the panel is being closed, hides them when it is being opened.
    void SetMenuPanels();
    void PlayBoosterAnimation();
    void PlayEmitter();
    // The state the next toggle plays, and the other one.
    const std::string& GetStatePosition() const;
    const std::string& GetSideStatePosition() const;

    // The emitter's object, looked up on the first play only, even when that found nothing.
    engine::Ref<engine::SceneObject> EmitterAnimation;
    bool IsFirstEmitterPlay = true;
    bool IsEmitterPlaying = false;

private:
    std::string panelName_;
    std::string btnBoosterName_;
    bool showNow_ = false;
    bool oneTouch_ = false;
    bool isBooster_ = false;
    MainMenuPanelsSide menuSides_;
    bool hasDelay_ = false;
    float animationDelay_ = 0;
    bool isUpEmitter_ = false;
    std::string emitterName_;
    SwipeType typeOfSwipe_ = SwipeType::Horizontal;
    bool isVehicleInfoPanel_ = false;
    bool hidePlatinum_ = false;
    engine::Ref<VehicleInfoDynauUI> vIDuUI_;
    float fbDelay_ = 0;
    float achievementDelay_ = 0;
    std::string loadAnimName_;
    std::string hideAnimName_;
    bool canCheckTapPointer_ = false;
    bool isUpgradePanel_ = false;
};

} // namespace zv
