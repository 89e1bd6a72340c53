/*
 * Opens, closes and fills the statistics panel. PlayAnimation toggles between ShowPanel and
 * HidePanel, and show_now holds the state that Update reads to track closing drags. ShowPanel
 * moves other views out of the way and lets Setup start a delayed fill when the nick has changed;
 * HidePanel decides what to bring back from the garage's active path. The clicked flag blocks both
 * until the delay after a toggle has passed.
 */
#include "menu/StatisticsController.h"

#include <cmath>

#include "community/BrigadeStatistics.h"
#include "community/LeaderBoardController.h"
#include "core/AudioController.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/presentation/Animator.h"
#include "garage/GarageManager.h"
#include "garage/PlatinumButtonController.h"
#include "match/MedalController.h"
#include "menu/MenuManager.h"
#include "menu/MenuSideBars.h"
#include "menu/StatsController.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/TopPanelController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "profile/UserRanking.h"

namespace zv {

namespace {
struct State {
    engine::Ref<StatisticsController> instance;
};
State state;
// The comma expression exists for its side effect: the reset hook is added during static
// initialisation, and an engine reset then drops the cached instance so that the next lookup
// searches the scene again.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

} // namespace

StatisticsController* StatisticsController::Instatce() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    StatisticsController* found = object ? object->GetComponent<StatisticsController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void StatisticsController::Awake() {
    // Five percent of the screen height, so 54 pixels on a 1080 pixel high screen; Swype compares
    // drags with it.
    vertical_drag_distance = static_cast<float>(engine::Screen::Height()) * 0.05f;
}

void StatisticsController::Update() {
    if (show_now) Swype();
}

void StatisticsController::SetState(int value) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", value);
}

void StatisticsController::PlayAnimation() {
    if (show_now)
        HidePanel();
    else
        ShowPanel();
    // Set only after the call above, because ShowPanel and HidePanel both return at once while it
    // is true.
    clicked = true;
    StartRoutine(ClearClickedAfter(Animation_delay));
}

engine::Routine StatisticsController::ClearClickedAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    clicked = false;
}

void StatisticsController::ShowPanel() {
    if (clicked || show_now) return;
    // An open selector has to close first. It refuses within its own guard time, and at that point
    // nothing of this panel has changed yet, so the opening is simply dropped.
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow)
        if (!selector->PlayAnimation()) return;
    Setup();
    if (AudioController* announcer = AudioController::Instance()) announcer->PlayStatistics();
    if (WindowsSystemMessagesuUI* message = WindowManager::GetWindowSystemMessage()) message->HideThis();
    GarageManager* garage = GarageManager::Instance();
    if (garage && (garage->GetActivePath() == PathEnum::ShowRoom || garage->GetActivePath() == PathEnum::TankSelectorInfo))
        garage->SelectTankInMainMenu();
    if (TopPanelController* top = TopPanelController::Instance()) top->HideCollider();

    CloseMenuViewsForStatistics([] {
        if (BrigadeStatistics* brigade = BrigadeStatistics::Instatce(); brigade && brigade->ShowNow())
            brigade->PlayAnimation();
    });
    SetState(1);
    // A selector closed above checks this flag when its delayed side bar routine runs; with it
    // set, that routine leaves the bars hidden.
    show_now = true;
    HideMenuSideBars();
}

void StatisticsController::HidePanel() {
    if (clicked || !show_now) return;
    show_now = false;
    GarageManager* garage = GarageManager::Instance();
    PathEnum path = garage ? garage->GetActivePath() : PathEnum::none;
    switch (path) {
    case PathEnum::ShowRoom:
        if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance()) viewer->ShowPanel(true);
        SetState(0);
        break;
    case PathEnum::MainMenu:
    case PathEnum::none:
        if (PlatinumButtonController* premium = MenuPremiumButton()) premium->ShowButton();
        SetState(0);
        ShowMenuSideBars();
        if (MenuManager* menu = MenuManager::Instance()) menu->ActualPanel = PanelType::Nothing;
        break;
    case PathEnum::TankSelectorInfo:
        SetState(0);
        if (MenuManager* menu = MenuManager::Instance()) menu->PlayAnimation(MenuManager::vehicleSelectorInfo);
        if (garage) garage->SetTank();
        break;
    }
}

void StatisticsController::Setup() {
    std::string nick = platform::Preferences::GetString("pnkn", "");
    if (nick == actual_nick) return;
    // Remembered before the delayed fill runs, so another opening with the same nick starts no
    // second one.
    actual_nick = nick;
    StartRoutine(FillAfter(0.1f));
}

engine::Routine StatisticsController::FillAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (StatsController* stats = statistic_panel.Get()) stats->Setup();
    if (MedalController* medals = medal_panel.Get()) medals->Setup();
    if (LeaderBoardController* leaderboard = leaderboard_panel.Get()) leaderboard->Setup();
    if (CurrentRankController* rank = CurrentRankCtrl.Get()) rank->Setup();
}

void StatisticsController::Swype() {
    if (!show_now || !can_swype) return;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Moved) {
            touchPositions.push_back(touch.position);
        } else if (touch.phase == engine::TouchPhase::Ended) {
            // No recorded movement means a tap, which must not reach front() and back() on an
            // empty list.
            if (touchPositions.empty()) return;
            touch_down = touchPositions.front();
            touch_up = touchPositions.back();
            float dx = touch_up.x - touch_down.x;
            float dy = touch_up.y - touch_down.y;
            bool horizontal = std::fabs(dx) > std::fabs(dy);
            // A mostly vertical drag closes the panel when it goes down far enough: with a
            // threshold of 54, y 600 to 500 gives dy = -100 and counts, while 600 to 560 is too
            // short.
            if (std::fabs(dy) > vertical_drag_distance && ((horizontal && dx > 0) || (!horizontal && dy < 0)))
                PlayAnimation();
            // Points are kept across frames, so the list is emptied here or the next drag would
            // start from this one's first point.
            touchPositions.clear();
        }
    }
}

} // namespace zv
