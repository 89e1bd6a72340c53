/*
 * Declares the menu component that tracks the current task and presents it through a button, two
 * sets of arrows and a window. Progress enters through Setup, DoAchievementStep and
 * DoFullUpgradeStep, and ResetAchievement carries out the claim. The public members mirror the
 * current task for display, while order and step are kept in the profile, so the static helpers
 * work without an instance. Delayed effects run as routines on the component.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "profile/AchievementuUI.h"

namespace zv {

class ArrowPanelController;
class NewAchievementEmmitterComponent;

// The achievement chain of the main menu, on the scene object "Manager". Progress is the growth
// of the lifetime totals since the last check, so only what happens while a task is current
// counts for it.
class AchievementController : public engine::Component {
public:
    static constexpr const char* Panel_name = "Manager";
    static constexpr const char* ActualOrderKey = "aok";
    static constexpr const char* ActualStepKey = "ask";
    static constexpr const char* LastUsedIDKey = "luidk";
    static constexpr const char* LastBattlesCountKey = "lbck";
    static constexpr const char* LastWinsCountKey = "lwck";
    static constexpr const char* LastDamageCountKey = "ldck";
    static constexpr const char* LastKillsCountKey = "lkck";
    static constexpr const char* LastAttributesWritedKey = "lawk";
    // Compared with the version stored in the profile. A new value makes LoadActualOrder shift the
    // stored order again, so its formula has to be adapted along with it.
    static constexpr int ActualAchievementVersion = 2016040401;
    static constexpr const char* FanfareClipPath = "Audio/CTF/FlagCapturedFanfareApplausemix";

    static AchievementController* Instance();

    // Texts of the current achievement as shown.
    std::string reward;
    std::string quest_text;
    std::string quest_name;
    // Target of the current task, in the unit of its type.
    int max_step = 0;
    // Decides whether a step is added or set, so it must match the stored order before progress is
    // applied.
    AchievementType actual_achievement_type = AchievementType::Battles;
    // An effect was cut off by hiding the button and is owed a replay.
    bool emitterMustPlay = false;
    // The wanted state: it turns true as soon as showing is requested, even while the delay still
    // runs.
    bool AchievementButtonShowNow = true;
    bool AchievementWindowShown = false;

    // Scene data.
    engine::Ref<engine::Image> AchievementButton;
    std::shared_ptr<engine::Sprite> ActualAchievement;
    std::shared_ptr<engine::Sprite> NewAchievement;
    engine::Ref<engine::Animator> ButtonAlphaAnimator;
    engine::Ref<NewAchievementEmmitterComponent> NewAchievementEmitterCtrl;
    // Receives the step and target and supplies the percentage for the window; the intern one is
    // just switched on or off in Setup.
    engine::Ref<ArrowPanelController> ExternArrPCtrl;
    engine::Ref<ArrowPanelController> InternArrPCtrl;
    bool UseInternArrows = false;
    engine::Ref<engine::SceneObject> AchievementWindow;
    engine::Ref<engine::Image> ProgressBar;
    engine::Ref<engine::Image> ProgressBarLight;
    engine::Ref<engine::Text> PercentText;
    engine::Ref<engine::Text> RewardText;
    engine::Ref<engine::Text> QuestName;
    engine::Ref<engine::Text> QuestText;

    void Awake() override;

    void Setup();
    int CheckAchievement();
    // For TankCount the argument is the new step itself, otherwise the amount to add.
    void DoAchievementStep(int _plus_step);
    void DoFullUpgradeStep();
    static int GetFullUpgradesTank();
    static void SaveAttributes();
    static void SaveFullUpgradeAttribute();
    void SetAchievementProperties(const std::string& _reward, const std::string& _quest_text,
                                  const std::string& _quest_name, int _max_step, int _actual_step,
                                  AchievementType _achievement_type);
    static std::string GetTextWithValue(const std::string& text, int maxSteps);
    static const AchievementuUI& GetAchievement();
    // The chain is finished once the last claimed task is the current one.
    static bool IsChainFinished();
    void SetAsAchievementReached();
    void SetAsNotAchievementReached();
    // Does nothing but log a warning once the chain is finished.
    void ResetAchievement();

    // Button and window.
    void ShowAchievementButton(float delay);
    void HideAchievementButton();
    void PrintStepGraphic();
    void ShowAchievementWindow();
    void PostShowAchievementWindow();
    void HideAchievementWindow();
    void SetAchievementPropertiesToWindow();
    void SetPercentInfo();

private:
    void LoadActualOrder();
    void ShowButtonNow();
    // Expects 0 to 100, where 0 means done.
    void FillProgress(int percentToGo);
    void PlayEmitter();
    static void ShowPremiumButton();
    static void HidePremiumButton();
    engine::Routine ShowButtonAfter(float delay);
    engine::Routine ShowWindowAfter(float delay);
    engine::Routine PlayEmitterAfter(float delay);
    engine::Routine ShowCoinsPanelAfter(float delay, int coins);
    engine::Routine PlayFanfareAfter(float delay);
};

} // namespace zv
