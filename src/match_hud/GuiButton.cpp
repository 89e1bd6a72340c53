/*
 * Turns the frame's touches into OnPress() and OnRelease() calls, following each finger by its id
 * from the moment it comes down on the button.
 */
#include "match_hud/GuiButton.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/RectTransform.h"
#include "match_hud/GuiUtils.h"

namespace zv {

void GuiButton::Update() {
    const auto& touches = engine::Input::Touches();
    // With no touches left no finger can be held, so ids whose Ended phase was not seen are
    // dropped too, without a release.
    if (touches.empty()) {
        buttonTouchList.clear();
        return;
    }
    const auto* rect = GetComponent<engine::RectTransform>();
    const engine::Rect area = rect ? GuiUtils::GetScreenRect(*rect) : engine::Rect{};
    for (const engine::Touch& touch : touches) {
        const bool onButton = area.Contains(touch.position);
        const auto held = std::find(buttonTouchList.begin(), buttonTouchList.end(), touch.fingerId);
        if (touch.phase == engine::TouchPhase::Began && onButton) {
            buttonTouchList.push_back(touch.fingerId);
            OnPress();
        } else if (touch.phase == engine::TouchPhase::Ended && held != buttonTouchList.end()) {
            // Erased before OnRelease(), so IsPressed() there no longer counts this finger.
            buttonTouchList.erase(held);
            if (onButton) OnRelease();
        }
    }
}

} // namespace zv
