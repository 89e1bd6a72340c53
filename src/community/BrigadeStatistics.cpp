/*
 * Opens and closes the brigade statistics panel and keeps the rest of the menu in step with it.
 * PlayAnimation toggles between ShowPanel and HidePanel, which both test show_now and so do
 * nothing when repeated. Opening also starts the loading of the panel's data if the stored nick
 * has changed. While the panel is shown, Update watches touches, and a closing swipe goes through
 * the same toggle.
 */
#include "community/BrigadeStatistics.h"

#include <cmath>

#include "core/AudioController.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/presentation/Animator.h"
#include "garage/GarageManager.h"
#include "garage/PlatinumButtonController.h"
#include "menu/MenuManager.h"
#include "menu/MenuSideBars.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/TopPanelController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BrigadeStatistics> instance;
};
State state;
// The comma expression exists only to register the hook during static initialisation; the hook
// drops the cached panel when the engine resets.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

// Only a successful search is cached, so a call made before the panel exists does not stop a later
// one from finding it.
BrigadeStatistics* BrigadeStatistics::Instatce() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    BrigadeStatistics* found = object ? object->GetComponent<BrigadeStatistics>() : nullptr;
    if (found) state.instance = found;
    return found;
}

// A swipe must cover more than a twentieth of the screen height: 54 pixels on a screen 1080 high.
void BrigadeStatistics::Awake() { vertical_drag_distance = static_cast<float>(engine::Screen::Height()) * 0.05f; }

void BrigadeStatistics::Update() {
    if (show_now && can_swype) Swype();
}

void BrigadeStatistics::SetState(int value) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger(STATE_NAME, value);
}

void BrigadeStatistics::PlayAnimation() {
    if (show_now)
        HidePanel();
    else
        ShowPanel();
}

void BrigadeStatistics::ShowPanel() {
    if (show_now) return;
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow)
        if (!selector->PlayAnimation()) return;
    Setup();
    if (AudioController* audio = AudioController::Instance()) audio->PlayStatistics();
    if (MenuManager* menu = MenuManager::Instance(); menu && menu->WindowSystemMEssageShown)
        if (WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage()) window->HideThis();
    if (TopPanelController* top = TopPanelController::Instance()) top->HideCollider();

    CloseMenuViewsForStatistics();
    SetState(PLAY);
    show_now = true;
    if (MenuManager* menu = MenuManager::Instance()) menu->SetBrigadeRankButton();
    HideMenuSideBars();
}

void BrigadeStatistics::HidePanel() {
    if (!show_now) return;
    MenuManager* menu = MenuManager::Instance();
    if (menu) menu->SetRankButton();
    GarageManager* garage = GarageManager::Instance();
    // What returns depends on the garage path: the tank viewer, the vehicle selector, or the main
    // menu with its side bars. Without a garage the main menu case applies.
    switch (garage ? garage->GetActivePath() : PathEnum::none) {
    case PathEnum::ShowRoom:
        if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance()) viewer->ShowPanel(true);
        SetState(STOP);
        break;
    case PathEnum::TankSelectorInfo:
        SetState(STOP);
        if (menu) menu->PlayAnimation(MenuManager::vehicleSelectorInfo);
        if (garage) garage->SetTank();
        break;
    default:
        if (PlatinumButtonController* premium = MenuPremiumButton()) premium->ShowButton();
        SetState(STOP);
        ShowMenuSideBars();
        if (menu) menu->ActualPanel = PanelType::Nothing;
        break;
    }
    show_now = false;
}

void BrigadeStatistics::Setup() {
    const std::string nick = platform::Preferences::GetString("pnkn", "");
    // actual_nick starts empty, so no data is loaded until a nick is stored.
    if (nick == actual_nick) return;
    StartRoutine(PostSetup());
    actual_nick = nick;
}

engine::Routine BrigadeStatistics::PostSetup() {
    co_await engine::WaitSeconds(0.1f);
    if (BrigadeleaderBoard* board = brigade_leaderboard.Get()) board->Setup();
    if (BrigadeStats* stats = brigade_stats.Get()) stats->Setup();
}

void BrigadeStatistics::Swype() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Moved) {
            touchPositions.push_back(touch.position);
        } else if (touch.phase == engine::TouchPhase::Ended) {
            // Only moves are recorded, so a plain tap ends with no positions and is ignored.
            if (touchPositions.empty()) return;
            touch_down = touchPositions.front();
            touch_up = touchPositions.back();
            const float dx = touch_up.x - touch_down.x;
            const float dy = touch_up.y - touch_down.y;
            const bool horizontal = std::fabs(dx) > std::fabs(dy);
            // Vertical travel must pass the threshold in both cases. With 54, dx 10 and dy -80
            // close the panel, while dx 10 and dy 80 do not.
            const bool close = std::fabs(dy) > vertical_drag_distance && ((horizontal && dx > 0) || (!horizontal && dy < 0));
            // Cleared whether or not the panel closes, so the next swipe starts from its own first
            // point.
            touchPositions.clear();
            if (close) PlayAnimation();
        }
    }
}

} // namespace zv
