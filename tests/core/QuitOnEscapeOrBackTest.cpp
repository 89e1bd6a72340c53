/*
 * Feeds simulated key presses and game time to the two quit components, then checks the quit
 * request flag or the line logged at quit. Injected input takes effect only once frames run, so a
 * test injects first, runs frames and then looks at the result.
 */
#include "core/QuitOnEscapeOrBack.h"
#include "core/QuitAppController.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::Application;
using engine::Input;
using engine::KeyCode;

class QuitOnEscapeOrBackTest : public test::EngineTest {};

TEST_F(QuitOnEscapeOrBackTest, BackKeyQuitsAndOtherKeysDoNot) {
    engine::SceneObject::Create("Quit").AddComponent<QuitOnEscapeOrBack>();
    Input::InjectKeyTap(KeyCode::Space);
    Input::InjectKeyTap(KeyCode::Return);
    RunFrames(3);
    // Has to hold before the back key goes in, or the later true would not prove which key asked
    // to quit.
    EXPECT_FALSE(Application::QuitRequested());

    Input::InjectBackKey();
    RunFrames(1);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(QuitOnEscapeOrBackTest, BackKeyOnAnInactiveObjectDoesNothing) {
    auto& obj = engine::SceneObject::Create("Quit");
    obj.AddComponent<QuitOnEscapeOrBack>();
    obj.SetActive(false);
    Input::InjectBackKey();
    // Two frames, so that a reaction one frame late would show too.
    RunFrames(2);
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(QuitOnEscapeOrBackTest, QuittingLogsHowLongTheGameRan) {
    engine::SceneObject::Create("QuitApp").AddComponent<QuitAppController>();
    RunFrames(50, 0.25f);  // 12.5 seconds of game time
    engine::Engine::Current().NotifyApplicationQuit();
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "Application ending after 12.5 seconds"));
}

} // namespace
} // namespace zv
