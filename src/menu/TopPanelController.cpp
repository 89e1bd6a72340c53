/*
 * Drives the top bar: its slide, the coin count, the rank insignia and the tap area over the
 * vehicle. RefreshTopMenu pushes profile data into the widgets, and a level becomes insignia
 * through SetRanks, which splits it using radices that Setup derives from the sizes of the scene
 * lists. The tap area is switched on by a delayed routine that checks the right bar first, and a
 * short press on it leads to the garage showroom.
 */
#include "menu/TopPanelController.h"

#include <algorithm>

#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "garage/GarageManager.h"
#include "garage/PlatinumIndicator.h"
#include "menu/PanelSelectorInfouUI.h"
#include "menu/RightPanelController.h"
#include "menu/SideBars.h"
#include "profile/UserManager.h"
#include "profile/UserRanking.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TopPanelController> instance;
};
State state;
// The comma expression registers the hook during static initialization; a reset then drops the
// cached panel.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

constexpr float kColliderDelaySeconds = 1.5f;
constexpr float kTapSeconds = 0.5f;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// The scene may give fewer entries than the radices promise: what is missing stays unshown.
void SetEntry(const std::vector<engine::Ref<engine::SceneObject>>& list, int index, bool active) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    SetActive(list[static_cast<std::size_t>(index)], active);
}
} // namespace

// Only a successful search is cached, so a call made before the panel exists does not block later
// ones.
TopPanelController* TopPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    TopPanelController* found = object ? object->GetComponent<TopPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void TopPanelController::ShowPanel() {
    // A repeated call must not restart the slide; HidePanel has the mirror of this check.
    if (ShowNow) return;
    side_bars::SetState(topAnimator, side_bars::PLAY);
    ShowNow = true;
    SetActive(CoinImage, true);
}

void TopPanelController::HidePanel() {
    if (!ShowNow) return;
    side_bars::SetState(topAnimator, side_bars::STOP);
    ShowNow = false;
    SetActive(CoinImage, false);
}

void TopPanelController::PlayAnimation() {
    if (ShowNow)
        HidePanel();
    else
        ShowPanel();
}

void TopPanelController::RefreshTopMenu() {
    if (engine::Text* label = CoinsLabel.Get()) label->SetText(StringUtils::ToMoney(UserManager::Coins()));
    RefreshRanks();
    RefreshPlatinumAccount();
    RefreshPlatinumBattles();
}

// Each digit may also be zero, hence the + 1 on every count. With 3 stars, 3 ranks and 2
// branchlets, rank is 4, branchlet is 4 * 4 = 16 and maxLevel is 16 * 3 - 1 = 47.
void TopPanelController::Setup() {
    const int stars = static_cast<int>(stripStarsOn.size());
    const int rankCount = static_cast<int>(ranks.size());
    const int branchletCount = static_cast<int>(branchlets.size());
    rank = stars + 1;
    branchlet = rank * (rankCount + 1);
    maxLevel = branchlet * (branchletCount + 1) - 1;
    // Must be set before the refresh: RefreshTopMenu reaches SetRanks, which calls Setup again
    // while IsReady is false, and the two would recurse without end.
    IsReady = true;
    RefreshTopMenu();
}

void TopPanelController::RefreshRanks() { SetRanks(UserRanking().LevelNumber()); }

void TopPanelController::DeactivateAll() {
    for (auto& b : branchlets) SetActive(b, false);
    for (auto& s : stripStarsOn) SetActive(s, false);
    for (auto& s : stripStarsOff) SetActive(s, true);
    for (auto& r : ranks) SetActive(r, false);
    SetActive(basicRank, false);
    SetActive(basicBranchlets, false);
}

// Splits the level like a mixed-radix number. With radices 4 and 16, level 30 gives a = 1 with 14
// left, then b = 3 with 2 left: the first branchlet, the third rank and two lit stars. A zero
// digit shows the basic picture instead of a list entry.
void TopPanelController::SetRanks(int level) {
    if (!IsReady) Setup();
    DeactivateAll();
    const int m = std::clamp(level, 0, maxLevel);
    const int a = m / branchlet;
    if (a > static_cast<int>(branchlets.size())) return;
    if (a == 0)
        SetActive(basicBranchlets, true);
    else
        SetEntry(branchlets, a - 1, true);
    const int r = m - a * branchlet;
    const int b = std::min(r / rank, static_cast<int>(ranks.size()));
    if (b == 0)
        SetActive(basicRank, true);
    else
        SetEntry(ranks, b - 1, true);
    const int s = r - b * rank;
    // DeactivateAll left every unlit star on, so each lit star has to replace the unlit one at its
    // index.
    for (int j = s - 1; j >= 0; --j) {
        SetEntry(stripStarsOff, j, false);
        SetEntry(stripStarsOn, j, true);
    }
}

void TopPanelController::RefreshPlatinumAccount() { side_bars::RefreshPlatinumAccount(platinumIndicator.Get()); }

void TopPanelController::RefreshPlatinumBattles() { side_bars::RefreshPlatinumBattles(platinumIndicator.Get()); }

void TopPanelController::DisableMenuButtonCollider() {
    if (engine::Image* image = MenuButtonColliter.Get()) image->SetEnabled(false);
}

void TopPanelController::EnableMenuButtonCollider() { StartRoutine(PostEnableMenuButtonCollider()); }

engine::Routine TopPanelController::PostEnableMenuButtonCollider() {
    co_await engine::WaitSeconds(MenuAnimationDelay);
    if (engine::Image* image = MenuButtonColliter.Get()) image->SetEnabled(true);
}

void TopPanelController::ShowCollider() { StartRoutine(PostShowCollider()); }

engine::Routine TopPanelController::PostShowCollider() {
    co_await engine::WaitSeconds(kColliderDelaySeconds);
    // Looked up after the wait, because the right bar may have been hidden or replaced meanwhile.
    RightPanelController* right = RightPanelController::Instance();
    if (right && right->ShowNow) SetActive(mainMenuTankCollider, true);
}

void TopPanelController::HideCollider() { SetActive(mainMenuTankCollider, false); }

void TopPanelController::OnDownButton() { timeDownButton = engine::Time::TimeSinceStart(); }

void TopPanelController::OnClickToTank() {
    // A longer press counts as a hold or drag over the vehicle and opens nothing.
    if (engine::Time::TimeSinceStart() - timeDownButton > kTapSeconds) return;
    HVDebug::Log("Click to MainMenuTankCollider");
    if (GarageManager* garage = GarageManager::Instance()) {
        garage->SetGarageBySelectedTank();
        garage->SwitchToShowRoomInMainMenu();
    }
    if (PanelSelectorInfouUI* info = PanelSelectorInfouUI::Instance()) info->Setup();
}

} // namespace zv
