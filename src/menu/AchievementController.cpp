/*
 * Runs a chain of tasks, one current at a time: it measures progress, pays the reward, moves on,
 * and drives the menu's button, arrows and window. Setup loads the stored position first, because
 * the later steps branch on the type it sets, then feeds CheckAchievement into DoAchievementStep,
 * which stores the step and hands it to the outer arrows. SetAsAchievementReached leads to
 * ResetAchievement, which pays and advances in one profile change. Order, step and the marks of
 * the totals live in PropertiesManager, while the members hold the current task's texts, target
 * and type.
 */
#include "menu/AchievementController.h"

#include <algorithm>
#include <climits>

#include "backend/BackEndManager.h"
#include "core/AudioController.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/presentation/Audio.h"
#include "garage/PlatinumButtonController.h"
#include "garage/TankUpgrades.h"
#include "match/NewAchievementEmmitterComponent.h"
#include "menu/ArrowPanelController.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/PanelCoinsPurchasedDynauUI.h"
#include "menu/RightPanelController.h"
#include "menu/TopPanelController.h"
#include "netmatch/TeamPlay.h"
#include "profile/AchievementuUIList.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
// Cache for Instance. The hook below empties it on an engine reset, so the next call looks the
// object up again.
struct State {
    engine::Ref<AchievementController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Growth of a lifetime total since the last check; the check moves the mark to the total.
int Growth(int total, int (*last)(), void (*setLast)(int)) {
    // The mark is read before it is moved, so the same growth is handed out once: a mark of 100
    // and a total of 120 give 20 and leave 120, and a second call gives 0. The subtraction runs in
    // 64 bits because values of opposite sign could overflow int.
    long long growth = static_cast<long long>(total) - last();
    setLast(total);
    return static_cast<int>(std::clamp<long long>(growth, INT_MIN, INT_MAX));
}

// A label not bound in the scene is skipped, so the other texts are still set.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
} // namespace

// A miss is not cached: a call made before the object exists returns null and the next one
// searches again. Awake does not fill the cache; the first successful call does.
AchievementController* AchievementController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(Panel_name);
    AchievementController* found = object ? object->GetComponent<AchievementController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void AchievementController::Awake() { Setup(); }

// Claiming task 3 with task 4 next stores 3 and 4, so the chain goes on. It ends when the lookup
// for the order after the claimed one yields an entry with the claimed Order, which makes both
// numbers equal. A new profile starts with 0 and 1, hence unfinished.
bool AchievementController::IsChainFinished() {
    return PropertiesManager::LastUsedID() == PropertiesManager::ActualOrder();
}

const AchievementuUI& AchievementController::GetAchievement() {
    return AchievementuUIList::GetAchievement(PropertiesManager::ActualOrder());
}

// Brings the stored values up to date, then fills the members from the current entry. A new
// profile must get its order 1 before the version step below computes from it.
void AchievementController::LoadActualOrder() {
    // On the first run the marks take the current totals, so battles fought before the chain began
    // earn nothing.
    if (!PropertiesManager::LastAttributesWrited()) {
        SaveAttributes();
        PropertiesManager::LastAttributesWrited(true);
        PropertiesManager::ActualOrder(1);
        PropertiesManager::LastUsedID(0);
    }
    if (!PropertiesManager::FullUpgradeWrited()) {
        SaveFullUpgradeAttribute();
        PropertiesManager::FullUpgradeWrited(true);
    }
    if (PropertiesManager::LastAchievementVersion() != ActualAchievementVersion) {
        // Stored together with the move so that the order shifts once; a second pass would turn 5
        // into 6.
        PropertiesManager::LastAchievementVersion(ActualAchievementVersion);
        // The upgrade tasks were put in at every fourth place: move the old order past them.
        int n = PropertiesManager::ActualOrder();
        // 3 gives 3 + 1 - 1 = 3, 4 gives 4 + 1 = 5, 6 gives 6 + 2 - 1 = 7 and 7 gives 7 + 2 = 9,
        // so places 4 and 8 are passed over. A new profile's 1 stays 1.
        PropertiesManager::ActualOrder(n + n / 3 - (n % 3 == 0 ? 1 : 0));
    }
    const AchievementuUI& entry = GetAchievement();
    std::string rewardText = "REWARD " + StringUtils::GroupedNumber(entry.Reward()) + " COINS!";
    // The stored step is passed back unchanged, since loading must keep the progress; a claim
    // passes 0 instead.
    SetAchievementProperties(rewardText, GetTextWithValue(entry.QuestText(), entry.MaxSteps()), entry.QuestName(),
                             entry.MaxSteps(), PropertiesManager::ActualStep(), entry.Type());
}

void AchievementController::Setup() {
    LoadActualOrder();
    DoAchievementStep(CheckAchievement());
    if (ArrowPanelController* intern = InternArrPCtrl.Get()) intern->GetGameObject().SetActive(UseInternArrows);
    // Step 0 in an unfinished chain means a task without progress yet, which the effect points
    // out. An effect already playing is not restarted.
    if (!IsChainFinished() && PropertiesManager::ActualStep() == 0) {
        NewAchievementEmmitterComponent* effect = NewAchievementEmitterCtrl.Get();
        if (effect && !effect->IsPlaying) effect->Play();
    }
}

// The result has two meanings: growth for the four totals, an absolute count for TankCount.
// Reading growth uses it up, because the mark moves, so a caller that drops the result loses that
// progress. FullUpgrade takes the default and gives 0, as DoFullUpgradeStep measures it.
int AchievementController::CheckAchievement() {
    TankManager& tanks = TankManager::Instance();
    switch (actual_achievement_type) {
    case AchievementType::Battles:
        // The property name is overloaded; the parameter types of Growth pick the getter for the
        // first pointer and the setter for the second.
        return Growth(tanks.GetAllBattles(), &PropertiesManager::LastBattlesCount, &PropertiesManager::LastBattlesCount);
    case AchievementType::Wins:
        return Growth(tanks.GetAllWinBattles(), &PropertiesManager::LastWinsCount, &PropertiesManager::LastWinsCount);
    case AchievementType::Kills:
        return Growth(tanks.GetAllKillsTank(), &PropertiesManager::LastKillsCount, &PropertiesManager::LastKillsCount);
    case AchievementType::Damage:
        return Growth(tanks.GetAllDamage(), &PropertiesManager::LastDamageCount, &PropertiesManager::LastDamageCount);
    case AchievementType::TankCount:
        return tanks.PurchasedTanks();
    default:
        return 0;
    }
}

// Expects the value in the meaning CheckAchievement gives it for the current type.
void AchievementController::DoAchievementStep(int _plus_step) {
    // Leaves before the stored step is touched, and takes the button out of the menu, as there is
    // no further task to show.
    if (IsChainFinished()) {
        if (ArrowPanelController* arrows = ExternArrPCtrl.Get()) arrows->SetAllToDark();
        if (engine::Animator* animator = ButtonAlphaAnimator.Get()) animator->SetEnabled(false);
        if (engine::Image* button = AchievementButton.Get()) button->GetGameObject().SetActive(false);
        return;
    }
    if (actual_achievement_type == AchievementType::TankCount) {
        // The count replaces the step, so the check can be repeated: 3 tanks give step 3 each
        // time, where adding would give 6 on the second check.
        PropertiesManager::ActualStep(_plus_step);
    } else {
        // Summed in 64 bits and clamped, so a step near INT_MAX stops there instead of
        // overflowing.
        long long step = static_cast<long long>(PropertiesManager::ActualStep()) + _plus_step;
        PropertiesManager::ActualStep(static_cast<int>(std::clamp<long long>(step, INT_MIN, INT_MAX)));
    }
    // Growth of the other totals meanwhile does not count for the tasks that follow.
    SaveAttributes();
    SaveFullUpgradeAttribute();
    if (ArrowPanelController* arrows = ExternArrPCtrl.Get())
        arrows->DoAchievementStep(PropertiesManager::ActualStep(), max_step);
}

// With 3 tanks marked and 5 fully upgraded now, the step grows by 2. An equal or lower count
// changes nothing, so repeated calls do not count a tank twice.
void AchievementController::DoFullUpgradeStep() {
    if (actual_achievement_type != AchievementType::FullUpgrade) return;
    int a = GetFullUpgradesTank();
    int b = PropertiesManager::LastFullUpgraded();
    if (b < a) {
        PropertiesManager::LastFullUpgraded(a);
        DoAchievementStep(a - b);
    }
}

// Walks the whole tank list and builds the upgrades of each tank anew. DoAchievementStep triggers
// this on every unfinished step through SaveFullUpgradeAttribute, so its cost grows with the list.
int AchievementController::GetFullUpgradesTank() {
    int count = 0;
    for (int id : TankManager::Instance().GetTankIDList())
        if (TankUpgrades(id).IsFullUpgrade()) ++count;
    return count;
}

// Discards growth not yet checked, so CheckAchievement has to run before this.
void AchievementController::SaveAttributes() {
    TankManager& tanks = TankManager::Instance();
    PropertiesManager::LastWinsCount(tanks.GetAllWinBattles());
    PropertiesManager::LastDamageCount(tanks.GetAllDamage());
    PropertiesManager::LastBattlesCount(tanks.GetAllBattles());
    PropertiesManager::LastKillsCount(tanks.GetAllKillsTank());
}

void AchievementController::SaveFullUpgradeAttribute() { PropertiesManager::LastFullUpgraded(GetFullUpgradesTank()); }

void AchievementController::SetAchievementProperties(const std::string& _reward, const std::string& _quest_text,
                                                     const std::string& _quest_name, int _max_step, int _actual_step,
                                                     AchievementType _achievement_type) {
    reward = _reward;
    quest_text = _quest_text;
    quest_name = _quest_name;
    max_step = _max_step;
    actual_achievement_type = _achievement_type;
    // Writes to the profile, not just to the members: the step passed in replaces the stored one.
    PropertiesManager::ActualStep(_actual_step);
}

// Puts the steps still to go in place of each placeholder: a target of 10 and a stored step of 4
// give 6. The step is read from the profile, so it must already belong to the task the text
// describes.
std::string AchievementController::GetTextWithValue(const std::string& text, int maxSteps) {
    long long toGo = static_cast<long long>(maxSteps) - PropertiesManager::ActualStep();
    const std::string placeholder = "%value%";
    const std::string value = std::to_string(toGo);
    std::string out;
    std::size_t from = 0;
    // The search resumes behind the placeholder in the source text, so inserted numbers are not
    // scanned again. A text without a placeholder comes back unchanged.
    for (std::size_t at; (at = text.find(placeholder, from)) != std::string::npos; from = at + placeholder.size())
        out += text.substr(from, at - from) + value;
    return out + text.substr(from);
}

void AchievementController::SetAsNotAchievementReached() {
    if (engine::Image* button = AchievementButton.Get()) button->sprite = ActualAchievement;
}

// Claims the task as well as changing the picture. Neither this nor ResetAchievement compares the
// step with max_step, so the caller must know that the target is met.
void AchievementController::SetAsAchievementReached() {
    if (engine::Image* button = AchievementButton.Get()) button->sprite = NewAchievement;
    ResetAchievement();
}

void AchievementController::ResetAchievement() {
    // A redraw of a row left at its target after the last task must not pay that task again.
    if (IsChainFinished()) {
        HVDebug::LogWarning("Achievement chain finished; nothing to claim");
        return;
    }
    // Kept in a local because the profile change moves ActualOrder, while the log and the backend
    // still need the claimed number.
    const int claimedOrder = PropertiesManager::ActualOrder();
    const int R = AchievementuUIList::GetAchievement(claimedOrder).Reward();
    const AchievementuUI& next = AchievementuUIList::GetAchievement(claimedOrder + 1);
    // The reward is credited here, at the claim, together with the move to the next task: a kill
    // in between must neither pay a task twice nor lose its reward. The coins panel that follows
    // only shows it, so leaving the menu before the panel's timers run loses nothing.
    bool stored = UserSettings::ChangeProfile([&] {
        PropertiesManager::ActualStep(0);
        PropertiesManager::LastUsedID(claimedOrder);
        PropertiesManager::ActualOrder(next.Order());
        UserManager::AddCoins(R);
    });
    // On a failed store the members, backend and panels are left as they were, so no reward is
    // announced that was not kept.
    if (!stored) {
        HVDebug::LogError("Achievement " + std::to_string(claimedOrder) + " claim could not be stored");
        return;
    }
    BackEndManager* backend = BackEndManager::Instance();
    if (backend) backend->ChangeUserAccount("Achievement " + std::to_string(claimedOrder), R);
    // Built after the change has set the step to 0, so the text shows the full target of the new
    // task.
    SetAchievementProperties("REWARD " + std::to_string(next.Reward()) + " COINS!",
                             GetTextWithValue(next.QuestText(), next.MaxSteps()), next.QuestName(), next.MaxSteps(), 0,
                             next.Type());
    // Tested after the change: if this claim was the last, the arrows are not reset, and the next
    // DoAchievementStep darkens them and hides the button.
    if (!IsChainFinished())
        if (ArrowPanelController* arrows = ExternArrPCtrl.Get()) arrows->ResetAchievement();

    if (backend) backend->SaveCoins(UserManager::Coins());
    if (TopPanelController* top = TopPanelController::Instance()) top->RefreshTopMenu();
    // With team play open the claim is already complete; just the effect, coins panel and sounds
    // are left out.
    if (TeamPlay::IsOpenTeamPlay()) return;
    // Effect and coins panel come together at 0.85 s, the fanfare at 2 s and the announcer 2 s
    // after that, about 4 s from the claim.
    StartRoutine(PlayEmitterAfter(0.85f));
    StartRoutine(ShowCoinsPanelAfter(0.85f, R));
    StartRoutine(PlayFanfareAfter(2.0f));
}

engine::Routine AchievementController::PlayEmitterAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    // The button may have been hidden during the wait, so this is tested afterwards. Clearing
    // emitterMustPlay keeps ShowButtonNow from playing the same effect again.
    if (AchievementButtonShowNow) {
        PlayEmitter();
        emitterMustPlay = false;
    }
}

engine::Routine AchievementController::ShowCoinsPanelAfter(float delay, int coins) {
    co_await engine::WaitSeconds(delay);
    if (PanelCoinsPurchasedDynauUI* panel = PanelCoinsPurchasedDynauUI::Instance()) {
        panel->SetAchievement(coins);
        panel->Show();
    }
}

engine::Routine AchievementController::PlayFanfareAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    if (engine::SceneObject* camera = engine::FindObject("2DCamera"))
        if (auto* source = camera->GetComponent<engine::AudioSource>())
            if (auto clip = engine::Resources::LoadAsset<engine::AudioClip>(FanfareClipPath)) source->PlayOneShot(clip);
    // The announcer follows even when the camera, its audio source or the clip was not found.
    co_await engine::WaitSeconds(2.0f);
    if (AudioController* announcer = AudioController::Instance()) announcer->PlayNewAchievement();
}

void AchievementController::PlayEmitter() {
    if (NewAchievementEmmitterComponent* effect = NewAchievementEmitterCtrl.Get()) effect->Play();
}

// ---- button and window

void AchievementController::ShowAchievementButton(float delay) {
    // Set before the wait, so PlayEmitterAfter already counts the button as shown during the
    // delay.
    AchievementButtonShowNow = true;
    if (delay == 0) {
        ShowButtonNow();
        return;
    }
    StartRoutine(ShowButtonAfter(delay));
}

engine::Routine AchievementController::ShowButtonAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    RightPanelController* right = RightPanelController::Instance();
    // The right panel may have closed while waiting; the button then stays as it is.
    if (right && right->ShowNow) ShowButtonNow();
}

void AchievementController::ShowButtonNow() {
    if (engine::Animator* animator = ButtonAlphaAnimator.Get()) animator->Play("AchievementButtonAlphaAnim");
    if (ArrowPanelController* arrows = ExternArrPCtrl.Get()) arrows->GetGameObject().SetActive(true);
    if (NewAchievementEmmitterComponent* effect = NewAchievementEmitterCtrl.Get()) {
        effect->GetGameObject().SetActive(true);
        // Replays an effect that HideAchievementButton cut short, once.
        if (emitterMustPlay) {
            effect->Play();
            emitterMustPlay = false;
        }
    }
}

void AchievementController::HideAchievementButton() {
    AchievementButtonShowNow = false;
    if (engine::Animator* animator = ButtonAlphaAnimator.Get()) animator->Play("AchievementButtonAlphaAnim 0");
    if (ArrowPanelController* arrows = ExternArrPCtrl.Get()) arrows->GetGameObject().SetActive(false);
    if (NewAchievementEmmitterComponent* effect = NewAchievementEmitterCtrl.Get()) {
        effect->GetGameObject().SetActive(false);
        // Remembers the interrupted effect so that the next ShowButtonNow can replay it.
        if (effect->IsPlaying) {
            effect->Stop();
            emitterMustPlay = true;
        }
    }
}

void AchievementController::PrintStepGraphic() {
    ArrowPanelController* arrows = ExternArrPCtrl.Get();
    if (!arrows) return;
    // Both values go in before the two redraw calls, which take no arguments.
    arrows->actual_step = PropertiesManager::ActualStep();
    arrows->max_step = max_step;
    arrows->SetLightArrowCount();
    arrows->SetArrowAlpha();
}

void AchievementController::SetAchievementPropertiesToWindow() {
    SetLabel(RewardText, reward);
    SetLabel(QuestText, quest_text);
    SetLabel(QuestName, quest_name);
}

// Takes the share still missing, not the share done: 30 shows "70%" and fills both bars to 0.7.
void AchievementController::FillProgress(int percentToGo) {
    SetLabel(PercentText, std::to_string(100 - percentToGo) + "%");
    float fill = 1.0f - static_cast<float>(percentToGo) / 100.0f;
    if (engine::Image* bar = ProgressBar.Get()) bar->FillAmount(fill);
    if (engine::Image* light = ProgressBarLight.Get()) light->FillAmount(fill);
}

void AchievementController::SetPercentInfo() {
    // ShowAchievementWindow works out the tank percentage itself, from the tanks owned.
    if (actual_achievement_type == AchievementType::TankCount) return;
    int x = 0;
    if (ArrowPanelController* arrows = ExternArrPCtrl.Get()) x = arrows->GetPercent();
    if (IsChainFinished()) x = 0;
    FillProgress(x);
}

void AchievementController::ShowPremiumButton() {
    if (MenuManager* menu = MenuManager::Instance())
        if (engine::SceneObject* button = menu->PlatinumButton.Get())
            if (auto* platinum = button->GetComponent<PlatinumButtonController>()) platinum->ShowButton();
}

void AchievementController::HidePremiumButton() {
    if (MenuManager* menu = MenuManager::Instance())
        if (engine::SceneObject* button = menu->PlatinumButton.Get())
            if (auto* platinum = button->GetComponent<PlatinumButtonController>()) platinum->HideButton();
}

void AchievementController::ShowAchievementWindow() {
    SetAchievementPropertiesToWindow();
    if (engine::SceneObject* window = AchievementWindow.Get()) {
        window->SetActive(true);
        if (actual_achievement_type == AchievementType::TankCount) {
            int steps = GetAchievement().MaxSteps();
            int x = 0;
            if (steps > 0) {
                float owned = static_cast<float>(TankManager::Instance().PurchasedTanks());
                // 2 tanks of 5 give (1 - 0.4) * 100 = 60 to go, shown as 40%. 7 of 5 would give
                // -40, which the clamp turns into 0, shown as 100%.
                x = engine::Mathf::RoundToInt((1.0f - owned / static_cast<float>(steps)) * 100.0f);
                x = std::clamp(x, 0, 100);
            }
            if (IsChainFinished()) x = 0;
            FillProgress(x);
        } else {
            SetPercentInfo();
        }
    }
    MenuPanelController* menuPanel = MenuPanelController::Instance();
    if (menuPanel && menuPanel->ShowNow) menuPanel->HidePanel();
    HidePremiumButton();
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->ShowBlockCollider();
    if (LeftPanelController* left = LeftPanelController::Instance()) left->HidePanel();
    if (RightPanelController* right = RightPanelController::Instance()) right->HidePanel();
    // Opening the window uses the effect up: it is stopped, and the flag cleared below also drops
    // a replay noted while the panels were being hidden.
    if (NewAchievementEmmitterComponent* effect = NewAchievementEmitterCtrl.Get()) {
        effect->GetGameObject().SetActive(false);
        if (effect->IsPlaying) effect->Stop();
    }
    HidePremiumButton();
    emitterMustPlay = false;
    AchievementWindowShown = true;
}

void AchievementController::PostShowAchievementWindow() { StartRoutine(ShowWindowAfter(4.0f)); }

engine::Routine AchievementController::ShowWindowAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    ShowAchievementWindow();
}

void AchievementController::HideAchievementWindow() {
    if (engine::SceneObject* window = AchievementWindow.Get()) {
        window->SetActive(false);
        ShowPremiumButton();
        if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->HideBlockCollider();
        if (LeftPanelController* left = LeftPanelController::Instance()) left->ShowPanel();
        if (RightPanelController* right = RightPanelController::Instance()) right->ShowPanel();
        // Closing the window puts the button back to its ordinary picture after a claim.
        SetAsNotAchievementReached();
    }
    AchievementWindowShown = false;
    ShowPremiumButton();
    // Tanks may have been bought since the last check. Running it again cannot count one twice,
    // because the step is set to the number owned.
    if (actual_achievement_type == AchievementType::TankCount) DoAchievementStep(CheckAchievement());
}

} // namespace zv
