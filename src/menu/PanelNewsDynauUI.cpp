/*
 * Steps through a row of news pages by arrow or one-finger swipe and ends with the OK button.
 * ActualStateNews is the index of the page in view; a turn slides the old page, moves the index,
 * then slides the new page the same way. buttonSave locks out further turns until a timed routine
 * releases it. Arrows and OK change through routines timed by the current page's slide, so the
 * index has to be moved before that time is read. Setup brings in the first page, and OK records
 * the reading and closes the window.
 */
#include "menu/PanelNewsDynauUI.h"

#include <cmath>

#include "backend/BackEndManager.h"
#include "chat/StaticIdentifiers.h"
#include "core/ConvertUtils.h"
#include "startup/StartManager.h"
#include "engine/Input.h"
#include "engine/Application.h"
#include "engine/presentation/Graphic.h"
#include "garage/SubPaneluUI.h"
#include "menu/IndicatorDotsuUI.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
bool IsShown(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o && o->ActiveSelf();
}
void SetImageOn(engine::SceneObject* arrow, bool on) {
    if (!arrow) return;
    if (auto* image = arrow->GetComponent<engine::Image>()) image->SetEnabled(on);
}
// The read date goes to storage in the profile's one date-time form, whatever the device's culture.
std::string StoredDateTimeText(DateTime t) { return ConvertUtils::ToStringDateTime(t); }
} // namespace

// The swipe thresholds are 5% of the screen, so a width of 1920 gives 96 pixels. The back button
// stays disabled until OnClickOkButton enables it again.
void PanelNewsDynauUI::Awake() {
    previousPanel = TouchGestTarget::none;
    horizontal_drag_distance = static_cast<float>(engine::Screen::Width()) * 0.05f;
    vertical_drag_distance = static_cast<float>(engine::Screen::Height()) * 0.05f;
    if (MenuManager* menu = MenuManager::Instance()) menu->EnableBackButton = false;
}

void PanelNewsDynauUI::Update() { Swipe(); }

// Positions are gathered while the finger moves and judged when it lifts. A plain tap records none
// and turns nothing; with two or more fingers down the frame is ignored.
void PanelNewsDynauUI::Swipe() {
    if (engine::Input::TouchCount() != 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved) {
        touchPositions.push_back(touch.position);
        return;
    }
    if (touch.phase != engine::TouchPhase::Ended) return;
    if (touchPositions.empty()) return;
    touch_down = touchPositions.front();
    touch_up = touchPositions.back();
    const float dx = std::fabs(touch_up.x - touch_down.x);
    const float dy = std::fabs(touch_up.y - touch_down.y);
    // With a threshold of 96, a move of 150 across and 40 down turns the page, while 150 across
    // and 200 down does not.
    if (dx > horizontal_drag_distance && dx > dy) {
        if (touch_up.x > touch_down.x)
            RotateRight(true);
        else if (touch_up.x < touch_down.x)
            RotateLeft(true);
    }
    // Cleared after a refused swipe too, so the next gesture is measured from its own first point.
    touchPositions.clear();
}

// Gives null for an index outside the list, so callers test the result instead of the range.
SubPaneluUI* PanelNewsDynauUI::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(subPanels.size())) return nullptr;
    return subPanels[static_cast<std::size_t>(index)].Get();
}

float PanelNewsDynauUI::CurrentSlideTime() const {
    SubPaneluUI* page = Page(ActualStateNews);
    return page ? page->GetMoveLeftTime() : 0.75f;
}

// With one page or none there is nothing to turn to, so OK is offered at once.
void PanelNewsDynauUI::Setup() {
    if (SubPaneluUI* first = Page(0)) first->SetToLeft();
    if (subPanels.size() > 1)
        SetShown(buttonRigth, true);
    else
        ActivateOkButton();
}

void PanelNewsDynauUI::ActivateOkButton() {
    SetShown(buttonOK, true);
    if (IndicatorDotsuUI* dots = indicatorDots.Get()) dots->GetGameObject().SetActive(false);
}

void PanelNewsDynauUI::RotateLeft(bool Swiping) {
    const int count = static_cast<int>(subPanels.size());
    // With three pages the last index is 2, and a turn from there is refused.
    if (buttonSave || count < 2 || ActualStateNews >= count - 1) return;
    buttonSave = true;
    if (SubPaneluUI* page = Page(ActualStateNews)) page->SetToLeft();
    ++ActualStateNews;
    if (SubPaneluUI* page = Page(ActualStateNews)) page->SetToLeft();
    SetShown(buttonLeft, true);
    // The right arrow goes and OK appears only once the last page has slid in.
    if (ActualStateNews == count - 1) {
        StartRoutine(HideRightArrowAfter(CurrentSlideTime()));
        StartRoutine(ActivateOkButtonAfter(CurrentSlideTime()));
    }
    DeactivateButtonColliderFromMovePanels();
    if (IndicatorDotsuUI* dots = indicatorDots.Get()) dots->ToLeft();
    ClickSound(Swiping);
    StartRoutine(ReleaseGuardAfter(AnimDelay));
}

void PanelNewsDynauUI::RotateRight(bool Swiping) {
    if (buttonSave || ActualStateNews <= 0) return;
    buttonSave = true;
    if (SubPaneluUI* page = Page(ActualStateNews)) page->SetToRight();
    --ActualStateNews;
    if (SubPaneluUI* page = Page(ActualStateNews)) page->SetToRight();
    SetShown(buttonRigth, true);
    // Undoes ActivateOkButton, since the last page is no longer in view.
    SetShown(buttonOK, false);
    if (IndicatorDotsuUI* dots = indicatorDots.Get()) dots->GetGameObject().SetActive(true);
    if (ActualStateNews == 0) SetShown(buttonLeft, false);
    DeactivateButtonColliderFromMovePanels();
    if (IndicatorDotsuUI* dots = indicatorDots.Get()) dots->ToRight();
    ClickSound(Swiping);
    StartRoutine(ReleaseGuardAfter(AnimDelay));
}

// A tap on an arrow while its page still slides would start a second turn mid-way.
void PanelNewsDynauUI::DeactivateButtonColliderFromMovePanels() {
    // Runs after the turn has shown or hidden the arrows, so one that has just appeared is blocked
    // as well.
    for (const auto* arrow : {&buttonLeft, &buttonRigth}) {
        if (!IsShown(*arrow)) continue;
        SetImageOn(arrow->Get(), false);
        StartRoutine(ArrowBackAfter(*arrow, CurrentSlideTime()));
    }
}

void PanelNewsDynauUI::ClickSound(bool Swiping) {
    if (Swiping) return;
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioClick();
}

void PanelNewsDynauUI::OnClickOkButton() {
    MenuManager* menu = MenuManager::Instance();
    if (menu) menu->EnableBackButton = true;
    SetShown(buttonOK, false);
    if (SubPaneluUI* page = Page(ActualStateNews)) page->SetToLeft();
    SetShown(buttonLeft, false);
    if (BackEndManager* backend = BackEndManager::Instance()) backend->UploadNews();
    // The window stays active until the last page has slid out.
    StartRoutine(DeactivateAfter(CurrentSlideTime()));
    platform::Preferences::SetString(StaticIdentifiers::ReadNewsAndBonusesKey, StoredDateTimeText(DateTime::Now()));
    if (menu) {
        menu->PlayAudioClick();
        menu->HideNewsCanvas();
    }
    if (StartManager* start = StartManager::Instance()) start->ShowPanelEra();
}

engine::Routine PanelNewsDynauUI::HideRightArrowAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    SetShown(buttonRigth, false);
}

engine::Routine PanelNewsDynauUI::ActivateOkButtonAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    ActivateOkButton();
}

engine::Routine PanelNewsDynauUI::ReleaseGuardAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    buttonSave = false;
}

// The arrow reference is taken by value, so the routine has its own copy across the wait.
engine::Routine PanelNewsDynauUI::ArrowBackAfter(engine::Ref<engine::SceneObject> arrow, float seconds) {
    co_await engine::WaitSeconds(seconds);
    SetImageOn(arrow.Get(), true);
}

engine::Routine PanelNewsDynauUI::DeactivateAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    GetGameObject().SetActive(false);
}

} // namespace zv
