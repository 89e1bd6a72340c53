#include "menu/WindowManager.h"

#include <functional>
#include <string>

#include "../support/EngineTest.h"
#include "../support/WindowProbe.h"
#include "content/TestMapScene.h"
#include "core/GameObjectUtils.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "menu/GameWindowParentController.h"
#include "menu/PanelNewsDynauUI.h"
#include "menu/PanelOptionsuUI.h"
#include "menu/WindowBackendMessageuUI.h"
#include "menu/WindowConfirmExitApp.h"
#include "menu/WindowConfirmQuitGame.h"
#include "menu/WindowConnecting.h"
#include "menu/WindowGameMenu.h"
#include "menu/WindowGameReconnect.h"
#include "menu/WindowOnDisconnect.h"
#include "menu/WindowTurnOnNet.h"
#include "menu/WindowsSystemMessagesuUI.h"

namespace zv::test {
namespace {

class WindowManagerTest : public EngineTest {
protected:
    void LoadTestMap() {
        engine::SceneManager::LoadScene(content::TestMapSceneName);
        RunFrames(2);
    }
    template <class W>
    static int Count() {
        return static_cast<int>(engine::FindObjectsOfType<W>(true).size());
    }
    static engine::Transform* WindowParent() { return GameWindowParentController::Instance()->WindowParentObject.Get(); }
};

struct KindCase {
    const char* name;
    std::function<void()> show;
    const char* logLine;  // nullptr: none
    std::function<engine::SceneObject*()> find;
};

template <class W>
std::function<engine::SceneObject*()> Finder() {
    return [] {
        W* window = engine::FindObjectOfType<W>(true);
        return window ? &window->GetGameObject() : nullptr;
    };
}

// Every kind of the scene's window parent: made once under it, then only switched on again.
TEST_F(WindowManagerTest, EachKindIsMadeOnceUnderTheWindowParentAndThenOnlyReactivated) {
    LoadTestMap();
    const KindCase cases[] = {
        {"options", &WindowManager::ShowWindowOptions, "ShowWindowOptions", Finder<PanelOptionsuUI>()},
        {"game menu", &WindowManager::ShowWindowGameMenu, "ShowWindowGameMenu", Finder<WindowGameMenu>()},
        {"quit match", &WindowManager::ShowWindowConfirmQuitGame, "ShowWindowConfirmQuitGame",
         Finder<WindowConfirmQuitGame>()},
        {"exit app", &WindowManager::ShowWindowConfirmExitApp, "ShowWindowConfirmExitApp",
         Finder<WindowConfirmExitApp>()},
        {"reconnect", &WindowManager::ShowWindowGameReconnect, "ShowWindowGameReconnect",
         Finder<WindowGameReconnect>()},
        {"turn on net", &WindowManager::ShowWindowTurnOnNet, nullptr, Finder<WindowTurnOnNet>()},
        {"connecting", &WindowManager::ShowWindowConnecting, "ShowWindowConnecting", Finder<WindowConnecting>()},
        {"disconnected", &WindowManager::ShowWindowOnDiconnect, "ShowWindowOnDiconnect", Finder<WindowOnDisconnect>()},
        {"server notice", [] { WindowManager::ShowWindowBackendMessage({true, "https://example.org", "Hi"}); },
         nullptr, Finder<WindowBackendMessageuUI>()},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int logLines = c.logLine ? log->Count(c.logLine) : 0;
        c.show();
        engine::SceneObject* window = c.find();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetTransform().Parent(), WindowParent());
        EXPECT_TRUE(window->ActiveSelf());
        if (c.logLine) {
            EXPECT_EQ(log->Count(c.logLine), logLines + 1);
        }
        window->SetActive(false);
        c.show();
        EXPECT_EQ(c.find(), window);
        EXPECT_TRUE(window->ActiveSelf());
        EXPECT_EQ(WindowParent()->ChildCount(), static_cast<int>(&c - cases) + 1);
    }
    // The hide operations switch their windows off.
    WindowManager::HideWindowGameReconnect();
    WindowManager::HideWindowConnecting();
    WindowManager::HideWindowOnDiconnect();
    EXPECT_FALSE(engine::FindObjectOfType<WindowGameReconnect>(true)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(engine::FindObjectOfType<WindowConnecting>(true)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(engine::FindObjectOfType<WindowOnDisconnect>(true)->GetGameObject().ActiveSelf());
}

TEST_F(WindowManagerTest, SceneWithoutWindowParentGetsNoWindowAndNoLogLine) {
    engine::SceneManager::LoadScene("SceneGameLobby");
    RunFrames(1);
    ASSERT_EQ(GameWindowParentController::Instance(), nullptr);
    WindowManager::ShowWindowOnDiconnect();
    WindowManager::ShowWindowOnDiconnectGoToGameResults();
    WindowManager::ShowWindowGameReconnect();
    WindowManager::HideWindowGameReconnect();
    EXPECT_EQ(log->Count("ShowWindowOnDiconnect"), 0);
    EXPECT_EQ(log->Count("ShowWindowGameReconnect"), 0);
    EXPECT_EQ(Count<WindowOnDisconnect>(), 0);
    EXPECT_EQ(Count<WindowGameReconnect>(), 0);
    // The window made later in a scene with a parent is not marked by the earlier call.
    LoadTestMap();
    WindowManager::ShowWindowOnDiconnect();
    EXPECT_FALSE(engine::FindObjectOfType<WindowOnDisconnect>()->goToGameResults);
}

// A new scene gets a fresh window: nothing the earlier one showed survives.
TEST_F(WindowManagerTest, NewSceneMakesAFreshWindowAndASecondShowKeepsWhatItShowed) {
    LoadTestMap();
    WindowManager::ShowWindowGameReconnect();
    WindowGameReconnect* first = WindowGameReconnect::Instance();
    ASSERT_NE(first, nullptr);
    RunFrames(1);
    first->GameDoesNotExist();
    WindowManager::HideWindowGameReconnect();
    WindowManager::ShowWindowGameReconnect();
    RunFrames(1);
    EXPECT_EQ(WindowGameReconnect::Instance(), first);
    EXPECT_TRUE(first->labelGameDoesNotExist->ActiveSelf());
    EXPECT_FALSE(first->labelReconnecting->ActiveSelf());

    LoadTestMap();
    EXPECT_EQ(WindowGameReconnect::Instance(), nullptr);
    WindowManager::ShowWindowGameReconnect();
    RunFrames(1);
    WindowGameReconnect* second = WindowGameReconnect::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTransform().Parent(), WindowParent());
    EXPECT_TRUE(second->labelReconnecting->ActiveSelf());
    EXPECT_FALSE(second->labelGameDoesNotExist->ActiveSelf());
    EXPECT_EQ(Count<WindowGameReconnect>(), 1);
}

// The windows' own flags count, not whether their parents are shown.
TEST_F(WindowManagerTest, GameMenuOrOptionsActiveFollowsTheWindowsOwnFlags) {
    LoadTestMap();
    EXPECT_FALSE(WindowManager::IsActiveWindowGameMenuOrOptions());
    WindowManager::ShowWindowOptions();
    EXPECT_TRUE(WindowManager::IsActiveWindowGameMenuOrOptions());
    PanelOptionsuUI* options = engine::FindObjectOfType<PanelOptionsuUI>();
    EXPECT_TRUE(options->SetUpOnGame);
    options->GetGameObject().SetActive(false);
    EXPECT_FALSE(WindowManager::IsActiveWindowGameMenuOrOptions());
    WindowManager::ShowWindowGameMenu();
    WindowParent()->GetGameObject().SetActive(false);
    EXPECT_TRUE(WindowManager::IsActiveWindowGameMenuOrOptions());
}

class MenuWindowTest : public WindowManagerTest {
protected:
    void LoadMenu() {
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
    }
};

TEST_F(MenuWindowTest, SystemMessageWindowIsPlacedOnlyWhenMadeAndFoundWhileHidden) {
    LoadMenu();
    EXPECT_EQ(WindowManager::GetWindowSystemMessage(), nullptr);
    WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTransform().Parent()->GetGameObject().Name(), WindowManager::SystemMessageCanvas);
    EXPECT_EQ(window->GetTransform().LocalPosition(), engine::Vector3(0, 70, 0));
    window->GetTransform().SetLocalPosition(engine::Vector3(5, 5, 0));
    window->HideThis();
    EXPECT_EQ(WindowManager::GetWindowSystemMessage(), window);
    EXPECT_EQ(WindowManager::ShowWindowSystemMessage(), window);
    EXPECT_EQ(window->GetTransform().LocalPosition(), engine::Vector3(5, 5, 0));
    EXPECT_TRUE(window->GetGameObject().ActiveSelf());
    // A new menu scene starts without one.
    LoadMenu();
    EXPECT_EQ(WindowManager::GetWindowSystemMessage(), nullptr);
    EXPECT_NE(WindowManager::ShowWindowSystemMessage(), window);
}

// Callers check the result: outside the menu, or with a template that carries no window, there is
// none, after one error line.
TEST_F(MenuWindowTest, SystemMessageWindowIsNoneOutsideTheMenuOrWithoutItsComponent) {
    LoadTestMap();
    const int errors = static_cast<int>(log->Texts(engine::LogType::Error).size());
    EXPECT_EQ(WindowManager::ShowWindowSystemMessage(), nullptr);
    EXPECT_EQ(static_cast<int>(log->Texts(engine::LogType::Error).size()), errors + 1);

    engine::Resources::Register(WindowManager::WindowSystemMessagePath, [](engine::SceneObject&) {});
    LoadMenu();
    const int menuErrors = static_cast<int>(log->Texts(engine::LogType::Error).size());
    EXPECT_EQ(WindowManager::ShowWindowSystemMessage(), nullptr);
    EXPECT_EQ(static_cast<int>(log->Texts(engine::LogType::Error).size()), menuErrors + 1);
    EXPECT_EQ(WindowManager::GetWindowSystemMessage(), nullptr);
}

TEST_F(MenuWindowTest, NewsWindowWithoutItsPanelLogsAndReturnsNone) {
    engine::Resources::Register(WindowManager::WindowNewsPath, [](engine::SceneObject&) {});
    LoadMenu();
    engine::SceneObject& parent = engine::SceneObject::Create("NewsParent");
    EXPECT_EQ(WindowManager::ShowWindowNewsBonus(parent.GetTransform()), nullptr);
    EXPECT_TRUE(log->Contains("not find script PanelNewsDynauUI"));
    ASSERT_EQ(parent.GetTransform().ChildCount(), 1);
    EXPECT_TRUE(parent.GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    WindowManager::DestroyWindowNewsBonus();
    RunFrames(1);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

} // namespace
} // namespace zv::test
