/*
 * Moves an index through a list of medals, hiding them on the way down and loading them again on
 * the way up. Update turns arrow keys and finished vertical swipes into single steps.
 */
#include "menu/ScrollStopController.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Input.h"
#include "match/MedalItem.h"
#include "menu/StatisticsController.h"

namespace zv {

// An index out of range, an empty reference or an object without a MedalItem is skipped, while the
// caller's Iterator still moves.
void ScrollStopController::Step(int index, bool hide) {
    if (index < 0 || index >= static_cast<int>(Medals.size())) return;
    engine::SceneObject* medal = Medals[static_cast<size_t>(index)].Get();
    MedalItem* item = medal ? medal->GetComponent<MedalItem>() : nullptr;
    if (!item) return;
    if (hide)
        item->Hide();
    else
        item->Load();
}

void ScrollStopController::MoveDown() {
    if (Medals.size() < 2 || Iterator >= static_cast<int>(Medals.size()) - 1) return;
    // Both the old and the new position are hidden. With three medals the first step hides 0 and
    // 1, the second 1 and 2; MoveUp loads the same pairs in reverse.
    Step(Iterator, true);
    ++Iterator;
    Step(Iterator, true);
}

void ScrollStopController::MoveUp() {
    if (Iterator <= 0) return;
    Step(Iterator, false);
    --Iterator;
    Step(Iterator, false);
}

void ScrollStopController::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::UpArrow)) MoveDown();
    if (engine::Input::GetKeyUp(engine::KeyCode::DownArrow)) MoveUp();
    // Only touches are blocked by StopMove; the arrow keys above still work.
    if (StopMove) return;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Moved) {
            // Only movement is recorded, so a plain tap leaves the list empty and is ignored when
            // it ends.
            touchPositions.push_back(touch.position);
        } else if (touch.phase == engine::TouchPhase::Ended && !touchPositions.empty()) {
            touch_down = touchPositions.front();
            touch_up = touchPositions.back();
            float dx = touch_up.x - touch_down.x;
            float dy = touch_up.y - touch_down.y;
            bool far = std::fabs(dx) > 0.02f * static_cast<float>(engine::Screen::Width()) ||
                       std::fabs(dy) > 0.02f * static_cast<float>(engine::Screen::Height());
            StatisticsController* panel = StatisticsController::Instatce();
            // A swipe counts when it is at least as tall as it is wide and passes 2 percent of the
            // screen in either direction.
            if (far && std::fabs(dx) <= std::fabs(dy) && panel && panel->ShowNow()) {
                if (touch_up.y < touch_down.y)
                    MoveUp();
                else
                    MoveDown();
            }
            // Emptied even when the swipe was rejected, so its points do not leak into the next
            // gesture.
            touchPositions.clear();
        }
    }
}

} // namespace zv
