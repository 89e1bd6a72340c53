/*
 * Checks the escape key each frame and quits when it goes down.
 */
#include "core/QuitOnEscapeOrBack.h"

#include "engine/Application.h"
#include "engine/Input.h"

namespace zv {

void QuitOnEscapeOrBack::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}

} // namespace zv
