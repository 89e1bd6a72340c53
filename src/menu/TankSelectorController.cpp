/*
 * Opens and closes the vehicle selector and passes garage button clicks on to the garage manager.
 * PlayAnimation is the toggle: opening stamps last_load_time through SetAsOnCLick and runs
 * ShowPanel, closing runs HidePanel, which may start a routine that restores the side bars later.
 * Both the closing guard and the garage buttons measure against that timestamp. While the selector
 * is open, Update watches for a downward swipe and hands the closing to MenuManager.
 */
#include "menu/TankSelectorController.h"

#include <cmath>

#include "chat/ChatPanelController.h"
#include "core/AppManager.h"
#include "core/AudioController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/ScrollRect.h"
#include "garage/GarageManager.h"
#include "garage/PlatinumButtonController.h"
#include "menu/AchievementController.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/MenuSideBars.h"
#include "menu/RightPanelController.h"
#include "menu/StatisticsController.h"
#include "menu/TopPanelController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TankSelectorController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

float Now() { return engine::Time::TimeSinceStart(); }

// Does nothing when the list object or its animator is missing, so a list absent from the scene is
// passed over.
void PlayOn(const engine::Ref<engine::SceneObject>& list, const char* stateName) {
    engine::SceneObject* object = list.Get();
    if (auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr) animator->Play(stateName);
}
} // namespace

TankSelectorController* TankSelectorController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    TankSelectorController* found = object ? object->GetComponent<TankSelectorController>() : nullptr;
    if (!found) {
        engine::Log::Error("Not Find TankSelectorPanel");
        return nullptr;
    }
    state.instance = found;
    return found;
}

void TankSelectorController::Start() {
    // Normalised positions run from 0 to 1, so the default values start the two lists at opposite
    // ends.
    if (engine::ScrollRect* ww2 = WW2_ScrollRect.Get()) ww2->HorizontalNormalizedPosition(ScrollHorizontalValueWW2);
    if (engine::ScrollRect* modern = Modern_ScrollRect.Get())
        modern->HorizontalNormalizedPosition(ScrollHorizontalValueModern);
}

void TankSelectorController::Update() {
    if (ShowNow) SwipeDown();
}

void TankSelectorController::SwipeDown() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Moved) {
            touchPositions.emplace_back(touch.position.x, touch.position.y, 0.0f);
            continue;
        }
        // A touch that ends without recorded movement is a tap and is no swipe.
        if (touch.phase != engine::TouchPhase::Ended || touchPositions.empty()) continue;
        touch_down = touchPositions.front();
        touch_up = touchPositions.back();
        const float dy = std::fabs(touch_down.y - touch_up.y);
        // The swipe has to go down and be at least as tall as it is wide, so scrolling a list
        // sideways does not close it. With a threshold of 50, (300, 600) to (340, 500) gives dy
        // 100 against 40 across and passes.
        if (dy > vertical_drag_distance && touch_up.y < touch_down.y && std::fabs(touch_up.x - touch_down.x) <= dy)
            if (MenuManager* menu = MenuManager::Instance()) menu->HidePanels();
        touchPositions.clear();
    }
}

// Opened at 10 s, the selector can be closed from 11.133 s on.
bool TankSelectorController::CanHide() const { return Now() - last_load_time >= TIME_DELAY; }

void TankSelectorController::SetAsOnCLick() {
    last_load_time = Now();
    ShowNow = true;
}

// Stamped on press, read by OnClickGarage on release.
void TankSelectorController::OnDownButton() { timeDownButton = Now(); }

bool TankSelectorController::PlayAnimation() {
    if (ShowNow) {
        // Tested here as well as in HidePanel, because HidePanel returns nothing and the caller
        // has to learn of a refusal.
        if (!CanHide()) return false;
        HidePanel();
        return true;
    }
    SetAsOnCLick();
    ShowPanel();
    return true;
}

void TankSelectorController::ShowPanel() {
    if (TopPanelController* top = TopPanelController::Instance()) top->HideCollider();
    switch (AppManager::era()) {
    case EnumEra::ww2: PlayOn(WW2_Tank_Selector, WW2OpenState); break;
    case EnumEra::modernEra: PlayOn(Modern_Tank_Selector, ModernOpenState); break;
    default: break;
    }
    CloseMenuOverlays();
    if (CanPlayAudio)
        if (AudioController* announcer = AudioController::Instance()) announcer->PlaySelectVehicle();
    CanPlayAudio = true;
    // Arms the garage buttons again: OnClickGarage sets this flag, and without this line a second
    // opening would accept no garage.
    clicked = false;
    HideMenuSideBars();
}

void TankSelectorController::HidePanel() {
    if (!CanHide()) return;
    // Cleared before the delayed routine starts, which takes a true value as a reopening during
    // its wait.
    ShowNow = false;
    // Whatever the era: the lists share one close.
    PlayOn(WW2_Tank_Selector, WW2CloseState);
    if (TopPanelController* top = TopPanelController::Instance()) top->ShowCollider();
    if (PlatinumButtonController* premium = MenuPremiumButton()) premium->ShowButton();
    if (MenuSidesCanBeLoaded) StartRoutine(PlaySideAnimationWithDelay());
}

// The bars follow the selector's closing slide; by then the player may have opened something else,
// which then keeps them.
engine::Routine TankSelectorController::PlaySideAnimationWithDelay() {
    co_await engine::WaitSeconds(TIME_DELAY);
    if (ShowNow) {
        HideMenuSideBars();
        co_return;
    }
    StatisticsController* statistics = StatisticsController::Instatce();
    // StatisticsController::ShowPanel closes the selector and then opens its own panel, which is
    // one way to arrive here with another view up.
    if (statistics && statistics->ShowNow()) co_return;
    MenuManager* menu = MenuManager::Instance();
    if (menu && menu->CurrentPanel) co_return;
    ShowMenuSideBars();
}

// Shared body of the garage buttons below, with open naming the manager call to make. A click
// counts when the opening guard has passed, the press was recent and no garage was opened yet;
// otherwise it is silently ignored.
template <class Open>
void TankSelectorController::OnClickGarage(Open open) {
    const float now = Now();
    if (last_load_time + TIME_DELAY > now) return;
    // Pressed at 20.0 s, a release at 20.4 s counts, while one at 20.6 s is taken for a drag.
    if (timeDownButton + PressToClickSeconds < now || clicked) return;
    GarageManager* garage = GarageManager::Instance();
    // Leaves clicked unset, so a missing manager does not use up the one click of this opening.
    if (!garage) return;
    clicked = true;
    open(*garage);
}

void TankSelectorController::OnClickGood() { OnClickGarage([](GarageManager& g) { g.OnClickGood(); }); }
void TankSelectorController::OnCLickNeutral() { OnClickGarage([](GarageManager& g) { g.OnClickNeutral(); }); }
void TankSelectorController::OnCLickBad() { OnClickGarage([](GarageManager& g) { g.OnClickBad(); }); }
void TankSelectorController::OnCLickRaider() { OnClickGarage([](GarageManager& g) { g.OnClickRaider(); }); }
void TankSelectorController::OnCLickMerc() { OnClickGarage([](GarageManager& g) { g.OnClickMerc(); }); }
void TankSelectorController::OnClickDeutchWW2Garage() { OnClickGarage([](GarageManager& g) { g.OnClickDeutchWW2Garage(); }); }
void TankSelectorController::OnClickCCCPWW2Garage() { OnClickGarage([](GarageManager& g) { g.OnClickCCCPWW2Garage(); }); }
void TankSelectorController::OnClickUsWW2Garage() { OnClickGarage([](GarageManager& g) { g.OnClickUsWW2Garage(); }); }
void TankSelectorController::OnClickDeutchWW2EXPGarage() { OnClickGarage([](GarageManager& g) { g.OnClickDeutchWW2EXPGarage(); }); }
void TankSelectorController::OnClickDeutchWW2TDGarage() { OnClickGarage([](GarageManager& g) { g.OnClickDeutchWW2TDGarage(); }); }
void TankSelectorController::OnClickCCCPWW2EXPGarage() { OnClickGarage([](GarageManager& g) { g.OnClickCCCPWW2EXPGarage(); }); }
void TankSelectorController::OnClickNatoCWGarage() { OnClickGarage([](GarageManager& g) { g.OnClickNatoCWGarage(); }); }
void TankSelectorController::OnClickRussiaCWGarage() { OnClickGarage([](GarageManager& g) { g.OnClickRussiaCWGarage(); }); }
void TankSelectorController::OnClickDeutchCWGarage() { OnClickGarage([](GarageManager& g) { g.OnClickDeutchCWGarage(); }); }
void TankSelectorController::OnClickBritainWW2Garage() { OnClickGarage([](GarageManager& g) { g.OnClickBritainWW2Garage(); }); }
void TankSelectorController::OnClickBritainEXPWW2Garage() { OnClickGarage([](GarageManager& g) { g.OnClickBritainEXPWW2Garage(); }); }
void TankSelectorController::OnClickUsWW2EXPGarage() { OnClickGarage([](GarageManager& g) { g.OnClickUsWW2EXPGarage(); }); }
void TankSelectorController::OnClickUsWW2TDGarage() { OnClickGarage([](GarageManager& g) { g.OnClickUsWW2TDGarage(); }); }
// The manager's handler says Russia where the button says CCCP, so a search for one name misses
// the other.
void TankSelectorController::OnClickCCCPWW2TDGarage() { OnClickGarage([](GarageManager& g) { g.OnClickRussiaWW2TDGarage(); }); }
void TankSelectorController::OnClickAceGarage() { OnClickGarage([](GarageManager& g) { g.OnClickAceGarage(); }); }

} // namespace zv
