/*
 * Checks how the game's windows are shown, hidden and found, and what their buttons then do. In
 * the match scene a window is made under the scene's window parent on its first show, switched on
 * again by later shows, and dropped with the scene. The match tests tap buttons, wait out a short
 * delay and compare the names of the scenes loaded since the list was last cleared. The exit tests
 * add a scripted backend and follow a backup that must be answered, or time out, before the
 * application quits.
 */
#include "menu/WindowManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "../support/WindowProbe.h"
#include "content/TestMapScene.h"
#include "core/AppManager.h"
#include "core/GameObjectUtils.h"
#include "backend/BackEndManager.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "netmatch/GameNetManager.h"
#include "profile/UserSettings.h"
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

// Loads no scene by itself, so a test can register scenes or replace window templates first and
// load afterwards.
class WindowManagerTest : public EngineTest {
protected:
    void LoadTestMap() {
        engine::SceneManager::LoadScene(content::TestMapSceneName);
        RunFrames(2);
    }
    template <class W>
    static int Count() {
        // The argument true includes windows that are switched off, so a hidden leftover is
        // counted too.
        return static_cast<int>(engine::FindObjectsOfType<W>(true).size());
    }
    // To be called only in a scene that has the window parent, since the controller's instance is
    // null elsewhere.
    static engine::Transform* WindowParent() { return GameWindowParentController::Instance()->WindowParentObject.Get(); }
};

// One row of the table below: how to show a window, the line each show logs, and how to find the
// window's object.
struct KindCase {
    const char* name;
    std::function<void()> show;
    const char* logLine;  // nullptr: none
    std::function<engine::SceneObject*()> find;
};

template <class W>
std::function<engine::SceneObject*()> Finder() {
    // Searches anew at each call, switched-off windows included, so the test compares what the
    // scene holds now. Without a window it gives null.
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
        // Lines are counted as a difference, because the log may already hold some. Rows without a
        // log line skip the count.
        const int logLines = c.logLine ? log->Count(c.logLine) : 0;
        c.show();
        engine::SceneObject* window = c.find();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetTransform().Parent(), WindowParent());
        EXPECT_TRUE(window->ActiveSelf());
        if (c.logLine) {
            EXPECT_EQ(log->Count(c.logLine), logLines + 1);
        }
        // Switched off by its own flag, as a closed window is. The second show has to find it in
        // this state rather than make another.
        window->SetActive(false);
        c.show();
        EXPECT_EQ(c.find(), window);
        EXPECT_TRUE(window->ActiveSelf());
        // Windows of earlier rows stay under the parent, so the expected number is the row's index
        // plus one: 1 after the first row, 9 after the last. This holds as c refers to the array
        // element itself and the parent starts without children.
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
    // A scene without the game's window parent.
    engine::SceneRegistry::Register("BareScene", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("BareScene");
    RunFrames(1);
    ASSERT_EQ(GameWindowParentController::Instance(), nullptr);
    WindowManager::ShowWindowOnDiconnect();
    // With a window this would mark it to continue to the results. Without one the mark must be
    // lost, not kept for the next window.
    WindowManager::ShowWindowOnDiconnectGoToGameResults();
    WindowManager::ShowWindowGameReconnect();
    // Hiding without a window has to do nothing as well.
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
    // Moves the window away from its first state, so that a window kept and a window made anew can
    // be told apart by their labels.
    first->GameDoesNotExist();
    WindowManager::HideWindowGameReconnect();
    WindowManager::ShowWindowGameReconnect();
    RunFrames(1);
    EXPECT_EQ(WindowGameReconnect::Instance(), first);
    EXPECT_TRUE(first->labelGameDoesNotExist->ActiveSelf());
    EXPECT_FALSE(first->labelReconnecting->ActiveSelf());

    LoadTestMap();
    // The instance goes with its scene. From here on the pointer first must not be used.
    EXPECT_EQ(WindowGameReconnect::Instance(), nullptr);
    WindowManager::ShowWindowGameReconnect();
    RunFrames(1);
    WindowGameReconnect* second = WindowGameReconnect::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTransform().Parent(), WindowParent());
    EXPECT_TRUE(second->labelReconnecting->ActiveSelf());
    EXPECT_FALSE(second->labelGameDoesNotExist->ActiveSelf());
    // Hidden windows count too, so this also shows that the earlier scene's window is gone.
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
    // Closes the options by their own flag alone; with no game menu made yet, the answer turns
    // false.
    options->GetGameObject().SetActive(false);
    EXPECT_FALSE(WindowManager::IsActiveWindowGameMenuOrOptions());
    WindowManager::ShowWindowGameMenu();
    // The game menu's own flag stays up under the switched-off parent, so the answer is still
    // true.
    WindowParent()->GetGameObject().SetActive(false);
    EXPECT_TRUE(WindowManager::IsActiveWindowGameMenuOrOptions());
}

class MenuWindowTest : public WindowManagerTest {
protected:
    // Called by each test and not by a SetUp, because a replaced template has to be registered
    // before the scene loads.
    void LoadMenu() {
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
    }
};

TEST_F(MenuWindowTest, SystemMessageWindowIsPlacedOnlyWhenMadeAndFoundWhileHidden) {
    LoadMenu();
    // Asking for the window does not make it.
    EXPECT_EQ(WindowManager::GetWindowSystemMessage(), nullptr);
    WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTransform().Parent()->GetGameObject().Name(), WindowManager::SystemMessageCanvas);
    EXPECT_EQ(window->GetTransform().LocalPosition(), engine::Vector3(0, 70, 0));
    // Gives the layout two frames in which it could move the window.
    RunFrames(2);
    EXPECT_EQ(window->GetTransform().LocalPosition(), engine::Vector3(0, 70, 0)) << "after its layout is applied";
    // A position the code would not choose: if a later show placed the window again, it would be
    // back at (0, 70, 0).
    window->GetTransform().SetLocalPosition(engine::Vector3(5, 5, 0));
    window->HideThis();
    EXPECT_EQ(WindowManager::GetWindowSystemMessage(), window);
    EXPECT_EQ(WindowManager::ShowWindowSystemMessage(), window);
    EXPECT_EQ(window->GetTransform().LocalPosition(), engine::Vector3(5, 5, 0));
    EXPECT_TRUE(window->GetGameObject().ActiveSelf());
    // A new menu scene starts without one. The new window may take the old one's address, so
    // the two are told apart by their ids.
    const auto oldWindow = window->InstanceId();
    LoadMenu();
    EXPECT_EQ(WindowManager::GetWindowSystemMessage(), nullptr);
    WindowsSystemMessagesuUI* fresh = WindowManager::ShowWindowSystemMessage();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->InstanceId(), oldWindow);
}

// Callers check the result: outside the menu, or with a template that carries no window, there is
// none, after one error line.
TEST_F(MenuWindowTest, SystemMessageWindowIsNoneOutsideTheMenuOrWithoutItsComponent) {
    LoadTestMap();
    // The scene may have logged errors already, so the test looks for exactly one more.
    const int errors = static_cast<int>(log->Texts(engine::LogType::Error).size());
    EXPECT_EQ(WindowManager::ShowWindowSystemMessage(), nullptr);
    EXPECT_EQ(static_cast<int>(log->Texts(engine::LogType::Error).size()), errors + 1);

    // Replaces the template by one that adds nothing: the object can be made but carries no window
    // component.
    engine::Resources::Register(WindowManager::WindowSystemMessagePath, [](engine::SceneObject&) {});
    LoadMenu();
    // Counted afresh, as loading the menu may add errors of its own.
    const int menuErrors = static_cast<int>(log->Texts(engine::LogType::Error).size());
    EXPECT_EQ(WindowManager::ShowWindowSystemMessage(), nullptr);
    EXPECT_EQ(static_cast<int>(log->Texts(engine::LogType::Error).size()), menuErrors + 1);
    EXPECT_EQ(WindowManager::GetWindowSystemMessage(), nullptr);
}

TEST_F(MenuWindowTest, NewsWindowWithoutItsPanelLogsAndReturnsNone) {
    engine::Resources::Register(WindowManager::WindowNewsPath, [](engine::SceneObject&) {});
    LoadMenu();
    // Created after the menu is loaded, as a scene load would take it away.
    engine::SceneObject& parent = engine::SceneObject::Create("NewsParent");
    EXPECT_EQ(WindowManager::ShowWindowNewsBonus(parent.GetTransform()), nullptr);
    EXPECT_TRUE(log->Contains("not find script PanelNewsDynauUI"));
    // The object made from the bare template stays under its parent and switched on although null
    // was returned, so the destroy call must remove it without help from the panel component.
    ASSERT_EQ(parent.GetTransform().ChildCount(), 1);
    EXPECT_TRUE(parent.GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    WindowManager::DestroyWindowNewsBonus();
    RunFrames(1);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

// Sits on the match manager's own object and copies GameQuited out when that object is destroyed,
// the last moment at which it can be read. Both pointers must be set before then, and quit must
// point to a variable that outlives the scene.
struct MatchEndProbe : engine::Component {
    GameManager* game = nullptr;
    bool* quit = nullptr;
    void OnDestroy() override { *quit = game->GameQuited; }
};

// The match windows on the offline test map, driven by taps.
class MatchWindowTest : public WindowManagerTest {
protected:
    void SetUp() override {
        WindowManagerTest::SetUp();
        for (const char* scene : {"SceneLoading", "SceneGameResults"})
            engine::SceneRegistry::Register(scene, [](engine::Scene&) {});
        engine::SceneManager::AddSceneLoaded([this](engine::Scene& scene, engine::LoadSceneMode) {
            loaded.push_back(scene.Name());
        });
        LoadTestMap();
        // The listener is already active when the test map loads, so its name is dropped here and
        // the list starts empty.
        loaded.clear();
        game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
    }
    // Searches below one window, since names such as ButtonResume and ButtonQuit occur in more
    // than one. The window must have been shown in this scene before; it may be switched off.
    template <class W>
    static engine::SceneObject& Button(const std::string& name) {
        W* window = engine::FindObjectOfType<W>(true);
        engine::SceneObject* button = GameObjectUtils::GetChildByName(window->GetTransform(), name);
        EXPECT_NE(button, nullptr);
        return *button;
    }
    // A tap on most of these buttons takes effect a moment later; this wait covers that moment.
    void AfterDelay() { RunFor(0.25); }
    GameManager* game = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(MatchWindowTest, GameMenuResumesOpensTheOptionsOrQuits) {
    engine::Cursor::LockState(engine::CursorLockMode::Locked);
    WindowManager::ShowWindowGameMenu();
    RunFrames(1);
    EXPECT_FALSE(game->IsEnabledMyTankControll());
    auto* menu = engine::FindObjectOfType<WindowGameMenu>();
    // Freed by hand, so that finding the cursor locked at the end shows that resuming locked it.
    engine::Cursor::LockState(engine::CursorLockMode::None);
    TapObject(Button<WindowGameMenu>("ButtonResume"));
    // Still open right after the tap: the button acts after its delay.
    EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
    AfterDelay();
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    // The touch that closed the menu is not taken as a shot: the controls come back half a second later.
    EXPECT_FALSE(game->IsEnabledMyTankControll());
    // Controls are still off 0.25 s after the tap and on at 0.75 s, half a second having passed
    // since the menu closed at the latest.
    RunFor(0.5);
    EXPECT_TRUE(game->IsEnabledMyTankControll());
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);

    WindowManager::ShowWindowGameMenu();
    TapObject(Button<WindowGameMenu>("ButtonOptions"));
    AfterDelay();
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    // The game menu is off, so this answer can come only from the options.
    EXPECT_TRUE(WindowManager::IsActiveWindowGameMenuOrOptions());
    EXPECT_TRUE(engine::FindObjectOfType<PanelOptionsuUI>()->SetUpOnGame);

    engine::FindObjectOfType<PanelOptionsuUI>()->GetGameObject().SetActive(false);
    WindowManager::ShowWindowGameMenu();
    // The reference turns false once the manager is destroyed, whereas the plain pointer game
    // would dangle.
    const engine::Ref<GameManager> match(game);
    TapObject(Button<WindowGameMenu>("ButtonQuit"));
    AfterDelay();
    // The quit ends the match with no result and leaves for the results scene at once.
    EXPECT_FALSE(match);
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NA);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneGameResults"});
}

// A double tap on exit counts the match and asks to quit once; each showing counts once.
TEST_F(MatchWindowTest, QuitConfirmationCountsTheMatchOncePerShowingAndQuits) {
    // An advert every tenth match: each counted match moves the counter on by one.
    platform::Preferences::SetInt("reklamaCountBattle", 10);
    WindowManager::ShowWindowConfirmQuitGame();
    TapObject(Button<WindowConfirmQuitGame>("ButtonResume"));
    AfterDelay();
    EXPECT_FALSE(engine::FindObjectOfType<WindowConfirmQuitGame>(true)->GetGameObject().ActiveSelf());
    // Resuming the match counts nothing.
    EXPECT_EQ(UserSettings::ApplicationAfterBattle(), 0);

    WindowManager::ShowWindowConfirmQuitGame();
    TapObject(Button<WindowConfirmQuitGame>("ButtonExit"));
    // The match is counted at the tap itself, while the quit waits for the button's delay, as the
    // next check shows.
    EXPECT_EQ(UserSettings::ApplicationAfterBattle(), 1);
    EXPECT_FALSE(game->GameQuited);
    // Falls within the delay of the first tap, so both the count and the scene load must stay at
    // one.
    TapObject(Button<WindowConfirmQuitGame>("ButtonExit"));
    AfterDelay();
    EXPECT_EQ(UserSettings::ApplicationAfterBattle(), 1);
    EXPECT_EQ(loaded, std::vector<std::string>{"SceneGameResults"});

    LoadTestMap();
    WindowManager::ShowWindowConfirmQuitGame();
    TapObject(Button<WindowConfirmQuitGame>("ButtonExit"));
    // The count is kept across scene loads and goes from 1 to 2. It is read without the delay,
    // since counting happens at the tap.
    EXPECT_EQ(UserSettings::ApplicationAfterBattle(), 2);
}

TEST_F(MatchWindowTest, ReconnectWindowQuitsTheMatchOnlyInAMatchAndReturnsToTheMenu) {
    for (bool inGame : {true, false}) {
        SCOPED_TRACE(inGame);
        // The round before left the match scene, so the map is loaded again and the new manager is
        // fetched; the old one no longer exists.
        LoadTestMap();
        loaded.clear();
        game = GameManager::Instance();
        // The state decides what the quit button does: in a match the manager is told to quit,
        // outside one it is not. Both ways end in the same scene.
        AppManager::AppState(inGame ? AppStateEnum::InGame : AppStateEnum::OutOfGame);
        // The window stands while a rejoin runs.
        GameNetManager::IsReconnecting(true);
        WindowManager::ShowWindowGameReconnect();
        RunFrames(1);
        WindowGameReconnect* window = WindowGameReconnect::Instance();
        EXPECT_TRUE(window->labelReconnecting->ActiveSelf());
        EXPECT_FALSE(window->labelGameDoesNotExist->ActiveSelf());
        window->DisconnectedFromRoomService();
        EXPECT_FALSE(window->labelReconnecting->ActiveSelf());
        EXPECT_TRUE(window->labelGameDoesNotExist->ActiveSelf());
        // The menu's load ends the match scene and its manager: what the manager was told is read
        // as it goes.
        bool quitWhenEnded = false;
        auto& probe = game->GetGameObject().AddComponent<MatchEndProbe>();
        probe.game = game;
        probe.quit = &quitWhenEnded;
        const engine::Ref<GameManager> match(game);
        TapObject(Button<WindowGameReconnect>("ButtonQuit"));
        AfterDelay();
        EXPECT_FALSE(match);
        // In the first round the manager must have been told, in the second it must not, though
        // its scene ends in both.
        EXPECT_EQ(quitWhenEnded, inGame);
        EXPECT_EQ(loaded, std::vector<std::string>{"SceneLoading"});
    }
}

TEST_F(MatchWindowTest, DisconnectedWindowContinuesToTheResultsOrToTheMenu) {
    // Both functions show the same window with the same button. Which one was called decides the
    // scene that follows.
    const std::pair<void (*)(), const char*> cases[] = {{&WindowManager::ShowWindowOnDiconnect, "SceneLoading"},
                                                        {&WindowManager::ShowWindowOnDiconnectGoToGameResults,
                                                         "SceneGameResults"}};
    for (const auto& [show, scene] : cases) {
        SCOPED_TRACE(scene);
        LoadTestMap();
        loaded.clear();
        show();
        TapObject(Button<WindowOnDisconnect>("ButtonMainMenu"));
        AfterDelay();
        EXPECT_EQ(loaded, std::vector<std::string>{scene});
    }
}

TEST_F(MatchWindowTest, ConnectingAndTurnOnNetworkWindowsCloseAndTellTheirListeners) {
    WindowManager::ShowWindowConnecting();
    TapObject(Button<WindowConnecting>("ButtonCancel"));
    AfterDelay();
    EXPECT_FALSE(engine::FindObjectOfType<WindowConnecting>(true)->GetGameObject().ActiveSelf());

    int told = 0, removedTold = 0;
    // The listeners refer to the local counters, so the window has to close within this test.
    WindowTurnOnNet::AddOnClose([&] { ++told; });
    const int removed = WindowTurnOnNet::AddOnClose([&] { ++removedTold; });
    // Adding returns a number that removes just that listener; the first one stays.
    WindowTurnOnNet::RemoveOnClose(removed);
    WindowManager::ShowWindowTurnOnNet();
    TapObject(Button<WindowTurnOnNet>("ButtonOk"));
    // A second tap before the first takes effect. The listener must still be told once.
    TapObject(Button<WindowTurnOnNet>("ButtonOk"));
    AfterDelay();
    EXPECT_FALSE(engine::FindObjectOfType<WindowTurnOnNet>(true)->GetGameObject().ActiveSelf());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(removedTold, 0);
}

// The notice's text is written on its first show; only a web link is opened.
TEST_F(MatchWindowTest, ServerNoticeShowsItsTextAndOpensOnlyAWebLink) {
    // An address passes with its scheme in upper or lower case. Other schemes are refused, and so
    // is a web address with a blank in it.
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {{"https://example.org/news", true}, {"HTTP://example.org", true}, {"", false},
                 {"javascript:alert(1)", false}, {"file:///etc/passwd", false}, {"https://exa mple.org", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LoadTestMap();
        // The list of opened addresses grows over the rows, so each row compares with its own
        // starting size.
        const size_t opened = engine::Application::OpenedUrls().size();
        WindowManager::ShowWindowBackendMessage({true, c.url, "Maintenance tonight"});
        RunFrames(1);
        auto* notice = engine::FindObjectOfType<WindowBackendMessageuUI>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->infoLabel->GetText(), "Maintenance tonight");
        engine::SceneObject& window = notice->GetGameObject();
        TapObject(Button<WindowBackendMessageuUI>("ButtonOk"));
        // This window closes at the tap itself, with no delay to wait out.
        EXPECT_FALSE(window.ActiveSelf());
        EXPECT_EQ(engine::Application::OpenedUrls().size(), opened + (c.opened ? 1 : 0));
        // The first character is zero for an empty address, and no log line is asked for then.
        if (!c.opened && c.url[0]) {
            EXPECT_TRUE(log->ContainsSubstring("Server notice link not opened"));
        }
    }
}

// The exit confirmation waits for the backup it starts, at most 5 s of real time, then quits.
class ExitConfirmationTest : public WindowManagerTest {
protected:
    void SetUp() override {
        WindowManagerTest::SetUp();
        // The backend, its answers and the stored login have to be in place before the menu loads,
        // because the login is sent from there.
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "rex-pass-123");
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        // Waits until the login is answered, so it cannot mix with the requests a test counts.
        ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("LogIn results.text: "); }, 10, 0.0f));
    }
    BackendFixture backend;
};

TEST_F(ExitConfirmationTest, ExitBacksTheAccountUpAndQuitsOnceItIsAnsweredOrAfterFiveSeconds) {
    struct Case {
        const char* name;
        int replyDelayMs;
        // Read only in the slow case; the other one follows the answer instead of a clock.
        double quitsAfter;
    } cases[] = {{"answered", 0, 0.0}, {"answer too slow", 30000, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each round ends that state first and starts
        // anew; the framework's final TearDown matches the last SetUp. The second round needs
        // this, as it expects no quit request at first.
        TearDown();
        SetUp();
        backend.ClearRequests();
        backend.Script("UploadUserData.php",
                       c.replyDelayMs ? FixtureReply::Delayed(c.replyDelayMs, "OK") : FixtureReply::Ok("OK"));
        // Set by hand, as the scripted login was turned down.
        BackEndManager::Instance()->IsBestBackupUploaded = true;
        BackEndManager::IsReady(true);
        WindowManager::ShowWindowConfirmExitApp();
        auto* exit = engine::FindObjectOfType<WindowConfirmExitApp>();
        ASSERT_NE(exit, nullptr);
        exit->OnClickExitButton();
        // The second click must not start another backup; the count at the end of the round stays
        // at 1.
        exit->OnClickExitButton();
        // Game time stands still from here on, so the limit of five seconds has to be measured in
        // real time.
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        ASSERT_TRUE(RunUntil([&] { return backend.Count("UploadUserData.php") == 1; }, 10, 0.0f));
        if (!c.replyDelayMs) {
            // The request has arrived but the answer is not yet dealt with, which is too early to
            // quit.
            EXPECT_FALSE(engine::Application::QuitRequested());
            ASSERT_TRUE(RunUntil([&] { return !BackEndManager::isPostingAccountInfo(); }, 10, 0.0f));
            RunFrames(2);
            EXPECT_TRUE(engine::Application::QuitRequested());
        } else {
            // Checked at about 4.8 s and 5.2 s. The answer would take 30 s, so the quit can come
            // only from the limit.
            RunFor(c.quitsAfter - 0.2);
            EXPECT_FALSE(engine::Application::QuitRequested());
            RunFor(0.4);
            EXPECT_TRUE(engine::Application::QuitRequested());
        }
        EXPECT_EQ(backend.Count("UploadUserData.php"), 1);
    }
}

} // namespace
} // namespace zv::test
