#pragma once

#include <string>

#include "engine/Math.h"

namespace zv {
class WindowsSystemMessagesuUI;
namespace engine {
class SceneObject;
}
} // namespace zv

namespace zv::test {

// The template name of the message the system message window shows (its backdrop and shared
// buttons aside); empty when the window is hidden or shows none.
std::string ShownMessage(const WindowsSystemMessagesuUI* window);

// A tap on the centre of a UI object, through the engine's input: pressed on one frame, released
// on the next, so the scene's pointer events deliver the click.
void TapObject(engine::SceneObject& object);
engine::Vector2 ScreenCentre(engine::SceneObject& object);

} // namespace zv::test
