#include "menu/MenuManager.h"

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "../support/WindowProbe.h"
#include "backend/BackEndManager.h"
#include "chat/RequestController.h"
#include "core/AudioController.h"
#include "core/AudioList.h"
#include "engine/presentation/Audio.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/RightPanelController.h"
#include "menu/TapPointerController.h"
#include "menu/TopPanelController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

class QuitAndBanTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "rex-pass-123");
        PropertiesManager::PlayerName("Rex");
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("LogIn results.text: "); }, 10, 0.0f));
        menu = MenuManager::Instance();
        ASSERT_NE(menu, nullptr);
    }
    BackendFixture backend;
    MenuManager* menu = nullptr;
};

TEST_F(QuitAndBanTest, QuitPromptShowsInTheSystemMessageWindow) {
    menu->ShowQuit();
    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->QuitPanelShown);
    EXPECT_EQ(ShownMessage(window), "QuitPanel");
    // Without the era selector the prompt's own panel stays hidden.
    menu->CancleQuit();
    EXPECT_FALSE(menu->QuitPanel->ActiveSelf());
}

// The quit waits for its backup to be answered (at most 5 s), then 0.5 s.
TEST_F(QuitAndBanTest, QuitWaitsForTheBackupAnswerThenHalfASecond) {
    struct Case {
        const char* name;
        bool ready;
        int replyDelayMs;
        double quitsAfter;
    } cases[] = {{"answered at once", true, 0, 0.5}, {"not ready", false, 0, 0.5}, {"answer too slow", true, 30000, 5.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        backend.ClearRequests();
        backend.Script("UploadUserData.php", c.replyDelayMs ? FixtureReply::Delayed(c.replyDelayMs, "OK") : FixtureReply::Ok("OK"));
        BackEndManager* client = BackEndManager::Instance();
        client->IsBestBackupUploaded = true;
        BackEndManager::IsReady(c.ready);
        menu->QuitGame();
        EXPECT_EQ(RequestController::Instance()->LeftFromAppSent, 1);
        if (c.ready) {
            ASSERT_TRUE(RunUntil([&] { return backend.Count("UploadUserData.php") == 1; }, 10, 0.0f));
        }
        if (c.ready && !c.replyDelayMs) {
            // Game time stands still until the answer is in: the quit does not run before it.
            ASSERT_TRUE(RunUntil([&] { return !BackEndManager::isPostingAccountInfo(); }, 10, 0.0f));
        }
        RunFor(c.quitsAfter - 0.1);
        EXPECT_FALSE(engine::Application::QuitRequested());
        RunFor(0.2);
        EXPECT_TRUE(engine::Application::QuitRequested());
        EXPECT_EQ(backend.Count("UploadUserData.php"), c.ready ? 1 : 0);
    }
}

TEST_F(QuitAndBanTest, MenuEntryBringsTheBarsAndTheStandAndWelcomesOnlyIfStillAllowed) {
    menu->CanPlayWelcome = true;
    menu->FirstStart = false;
    menu->ShowMenu();
    EXPECT_TRUE(TopPanelController::Instance()->ShowNow);
    EXPECT_TRUE(BottomPanelController::Instance()->ShowNow);
    EXPECT_TRUE(RightPanelController::Instance()->ShowNow);
    EXPECT_TRUE(LeftPanelController::Instance()->ShowNow);
    EXPECT_EQ(TopPanelController::Instance()->GetComponent<engine::Animator>()->GetInteger("State"), 1);
    EXPECT_TRUE(menu->Scene_3D->ActiveSelf());
    // The welcome is asked for when it is due: a menu that no longer allows it stays silent.
    auto welcomes = [] {
        int n = 0;
        for (auto& list : AudioController::Instance()->AudioLists)
            if (engine::AudioSource* source = list->MainSource.Get())
                for (auto& shot : source->OneShots()) n += shot.clip && shot.clip->name == "Welcome" ? 1 : 0;
        return n;
    };
    menu->CanPlayWelcome = false;
    RunFor(1.2);
    EXPECT_EQ(welcomes(), 0);
    // Allowed when due, it plays.
    menu->CanPlayWelcome = true;
    menu->ShowMenu();
    RunFor(1.2);
    EXPECT_EQ(welcomes(), 1);
}

TEST_F(QuitAndBanTest, NewsCanvasHidesAndRestoresWhatItCovers) {
    engine::SceneObject& covered = engine::SceneObject::Create("Covered");
    engine::SceneObject& cash = engine::SceneObject::Create("CashPointer");
    menu->ObjectsForHide.emplace_back(&covered);
    TapPointerController::Instance()->CashPointer = &cash;
    menu->ShowNewsCanvas();
    EXPECT_TRUE(menu->NewsCanvas->ActiveSelf());
    EXPECT_FALSE(covered.ActiveSelf());
    EXPECT_FALSE(cash.ActiveSelf());
    menu->HideNewsCanvas();
    EXPECT_FALSE(menu->NewsCanvas->ActiveSelf());
    EXPECT_TRUE(covered.ActiveSelf());
    EXPECT_TRUE(cash.ActiveSelf());
}

TEST_F(QuitAndBanTest, BanLocksTheMenu) {
    ASSERT_FALSE(menu->BanCollider->ActiveSelf());
    menu->SetAsBan();
    EXPECT_TRUE(menu->IsBanned);
    EXPECT_TRUE(menu->BanCollider->ActiveInHierarchy());
}

} // namespace
} // namespace zv::test
