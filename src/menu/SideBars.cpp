/*
 * Holds the helpers the menu's bars share: setting an animator state, checking what blocks a bar,
 * and keeping the premium button and indicators current. The account refresh does more than
 * display, because it also ends an expired premium period in the profile and has it backed up.
 * Missing scene objects are skipped throughout.
 */
#include "menu/SideBars.h"

#include "backend/BackEndManager.h"
#include "core/ConvertUtils.h"
#include "engine/Log.h"
#include "garage/PlatinumButtonController.h"
#include "garage/PlatinumIndicator.h"
#include "menu/MenuManager.h"
#include "menu/TankSelectorController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv::side_bars {

namespace {
// Written as both start and end once a period is over. Since it is not empty, later refreshes get
// past the empty check and hide the indicator through the premium flag.
constexpr const char* kNoPremiumDate = "2000-01-01 00:00";
// The period counts as over a minute before its end, so a match started now never outlives it.
constexpr std::int64_t kEndMarginTicks = 60LL * 10'000'000LL;

PlatinumButtonController* PremiumButton() {
    MenuManager* menu = MenuManager::Instance();
    engine::SceneObject* button = menu ? menu->PlatinumButton.Get() : nullptr;
    return button ? button->GetComponent<PlatinumButtonController>() : nullptr;
}
} // namespace

void SetState(const engine::Ref<engine::Animator>& animator, int value) {
    if (engine::Animator* a = animator.Get()) a->SetInteger(STATE_NAME, value);
}

bool SelectorShown() {
    TankSelectorController* selector = TankSelectorController::Instance();
    return selector && selector->ShowNow;
}

bool SelectorOrQuitPromptShown() {
    if (SelectorShown()) return true;
    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    return window && window->QuitPanelShown;
}

void ShowPremiumButton() {
    if (PlatinumButtonController* button = PremiumButton()) button->ShowButton();
}

void HidePremiumButton() {
    if (PlatinumButtonController* button = PremiumButton()) button->HideButton();
}

void RefreshPlatinumAccount(PlatinumIndicator* indicator) {
    // An empty start date leaves the indicator exactly as it is.
    if (!indicator || PropertiesManager::StartPlatinum().empty()) return;
    if (!PropertiesManager::IsPlatinum()) {
        indicator->GetGameObject().SetActive(false);
        return;
    }
    const std::string end = PropertiesManager::EndPlatinum();
    std::optional<DateTime> endDate = ConvertUtils::TryParseStoredDateTime(end);
    // An unreadable end date is only logged; neither the premium flag nor the indicator changes,
    // so bad text does not end a period.
    if (!endDate) {
        engine::Log::Error("refresh platinum account: the end date is not a date and time date start: " +
                           PropertiesManager::StartPlatinum() + " date end: " + end);
        return;
    }
    // With an end at 12:00:00, a refresh at 11:59:30 gives minus 30 seconds and expires the
    // period. At exactly 11:59:00 the result is 0, which still counts as running.
    const std::int64_t left = endDate->Ticks - kEndMarginTicks - DateTime::Now().Ticks;
    if (left < 0) {
        indicator->GetGameObject().SetActive(false);
        // The flag and both dates change together, so the profile does not keep a cleared flag
        // beside the old dates. Once this is stored, another bar's refresh stops at the premium
        // check and only hides its indicator.
        UserSettings::ChangeProfile([] {
            PropertiesManager::IsPlatinum(false);
            PropertiesManager::StartPlatinum(kNoPremiumDate);
            PropertiesManager::EndPlatinum(kNoPremiumDate);
        });
        // The backup follows the change so that it can carry the ended period.
        if (BackEndManager* backend = BackEndManager::Instance()) backend->BackupAccount();
        return;
    }
    ShowPremiumButton();
    const int days = ConvertUtils::TimeToDays(left);
    // A day count of 0 or 1 is shown in hours instead, which keeps the last stretch precise.
    if (days < 2)
        indicator->SetHours(ConvertUtils::TimeToHours(left));
    else
        indicator->SetDays(days);
}

void RefreshPlatinumBattles(PlatinumIndicator* indicator) {
    if (!indicator) return;
    const int battles = PropertiesManager::PlatinumBattles();
    // With no battles left only the indicator is hidden; the premium button is not touched, since
    // a premium period may still need it.
    if (battles < 1) {
        indicator->GetGameObject().SetActive(false);
        return;
    }
    // Every refresh lands here while battles remain: only a changed profile is uploaded, and the
    // delayed backup folds close refreshes into one upload.
    if (BackEndManager* backend = BackEndManager::Instance()) backend->BackupAccountDelayedWhenChanged();
    ShowPremiumButton();
    indicator->SetBattles(battles);
}

} // namespace zv::side_bars
