/*
 * Lets a test see and touch the interface as a player would: it reads which message template is
 * active in the system message window, and taps objects by injecting touches at their computed
 * screen centre while stepping engine frames.
 */
#include "WindowProbe.h"

#include <set>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/RectTransform.h"
#include "menu/WindowsSystemMessagesuUI.h"

namespace zv::test {

std::string ShownMessage(const WindowsSystemMessagesuUI* window) {
    if (!window || !window->GetGameObject().ActiveInHierarchy()) return "";
    static const std::set<std::string> shared = {"Background", "ZebraStrip", "AlphaStrip", "SystemLabel",
                                                 "ButtonOk", "YesNoButtons", "ButtonSendPassword", "InputPassword"};
    // The first active child whose name is not a shared one wins.
    for (engine::Transform* child : window->GetTransform().Children())
        if (child->GetGameObject().ActiveSelf() && !shared.count(child->GetGameObject().Name()))
            return child->GetGameObject().Name();
    return "";
}

engine::Vector2 ScreenCentre(engine::SceneObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return {};
    rect->SyncChain();
    // Corners 0 and 2 are opposite, so their midpoint is the centre: (100, 40) and (300, 80) give
    // (200, 60).
    auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

void TapObject(engine::SceneObject& object) {
    // A frame first, so that whatever was just shown is laid out where the tap lands.
    engine::Engine::Current().RunFrames(1, 1.0f / 60.0f);
    engine::Touch touch;
    touch.position = ScreenCentre(object);
    touch.phase = engine::TouchPhase::Began;
    engine::Input::InjectTouch(touch);
    engine::Engine::Current().RunFrames(1, 1.0f / 60.0f);
    // The same touch is reused with its position unchanged, so the release lands where the press
    // did.
    touch.phase = engine::TouchPhase::Ended;
    engine::Input::InjectTouch(touch);
    engine::Engine::Current().RunFrames(1, 1.0f / 60.0f);
}

} // namespace zv::test
