/*
 * Boots the loader scene and steps it frame by frame to check how ObbLoaderPanel reaches the menu
 * or stops at the permission window. The setting scene-load-frames controls the path: 0 holds the
 * load, which leads to the permission handling, while 3 or the default lets it finish. It has to
 * be set before the load it should affect. Progress is followed through the panel's log lines.
 */
#include "EngineTest.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "startup/ObbLoaderPanel.h"

using namespace zv;

class ObbLoaderPanelTest : public test::EngineTest {
protected:
    ObbLoaderPanel* Boot() {
        engine::SceneManager::LoadScene("SceneObbLoader");
        RunFrames(1);
        auto* panel = engine::FindObjectOfType<ObbLoaderPanel>();
        // A function that returns a value cannot use the ASSERT form, so a missing panel is
        // reported here and the null pointer still goes back to the caller.
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Having no active scene counts as not there yet, so this can be polled during the load.
    bool MenuUp() {
        auto* s = engine::SceneManager::GetActiveScene();
        return s && s->Name() == "Scene000_DynaUI";
    }
    // Keeps order and repeats, so a test can compare the complete sequence and not only look for
    // single lines.
    std::vector<std::string> LoaderLines() {
        std::vector<std::string> out;
        for (auto& t : log->Texts())
            if (t.rfind("ObbLoader: ", 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(ObbLoaderPanelTest, NormalStartReportsProgressAndAllowsActivationAtNinety) {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return MenuUp(); }));
    // The list is exact: progress ends at 0.9, and no further line may follow before the menu is
    // up.
    EXPECT_EQ(LoaderLines(), (std::vector<std::string>{"ObbLoader: Awake complete", "ObbLoader: progress :0",
                                                        "ObbLoader: progress :0.3", "ObbLoader: progress :0.6",
                                                        "ObbLoader: progress :0.9"}));
    EXPECT_TRUE(log->Contains("ExceptionHandler is ready."));
}

TEST_F(ObbLoaderPanelTest, FirstLoadStepWaitsTheShortDelayAndOneFrame) {
    Boot();
    // First frame starts the 0.01 s wait, the next ends it, then one more frame before the load.
    RunFrames(2);
    EXPECT_EQ(LoaderLines().size(), 1u);
    RunFrames(1);
    EXPECT_EQ(LoaderLines().size(), 2u);
}

TEST_F(ObbLoaderPanelTest, UnreadableStorageWithoutPermissionShowsTheWindow) {
    engine::Settings::Set("scene-load-frames", "0");
    auto* panel = Boot();
    RunFrames(5);
    EXPECT_TRUE(log->Contains("ObbLoader: isErrorPermision = true"));
    EXPECT_TRUE(log->Contains("ObbLoader: Show Permission Window"));
    // Stops the test on a missing window, since the next line dereferences it.
    ASSERT_TRUE(panel->PermissionWindow);
    EXPECT_TRUE(panel->PermissionWindow->ActiveSelf());
    EXPECT_FALSE(MenuUp());
}

TEST_F(ObbLoaderPanelTest, RefusedPermissionQuitsAfterPointThreeSeconds) {
    engine::Settings::Set("scene-load-frames", "0");
    auto* panel = Boot();
    RunFrames(5);
    panel->OnClickOk();
    EXPECT_FALSE(panel->PermissionWindow->ActiveSelf());
    RunFrames(2);
    EXPECT_TRUE(log->Contains("ObbLoader: permission dont granded"));
    // After 0.25 s the app must still run; 0.1 s later the limit of 0.3 s has passed.
    RunFor(0.25);
    EXPECT_FALSE(engine::Application::QuitRequested());
    RunFor(0.1);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(ObbLoaderPanelTest, GrantedPermissionStartsTheLoadAgain) {
    engine::Settings::Set("scene-load-frames", "0");
    auto* panel = Boot();
    RunFrames(5);
    // Changed after the first load was held and before the click, because the click starts the
    // load again and that one has to finish.
    engine::Settings::Set("scene-load-frames", "3");
    engine::AndroidPermissionsStandIn::SetAnswer(ObbLoaderPanel::StoragePermission, true);
    panel->OnClickOk();
    ASSERT_TRUE(RunUntil([&] { return MenuUp(); }));
    EXPECT_TRUE(log->Contains("ObbLoader: progress :0.9"));
}

TEST_F(ObbLoaderPanelTest, HeldLoadIsReleasedWhenPermissionIsAlreadyGranted) {
    engine::Settings::Set("scene-load-frames", "0");
    // Grants the permission up front, so no window and no click are needed, unlike the test
    // before, which only sets the answer to a request.
    engine::AndroidPermissionsStandIn::SetGranted(ObbLoaderPanel::StoragePermission, true);
    Boot();
    ASSERT_TRUE(RunUntil([&] { return MenuUp(); }));
    EXPECT_TRUE(log->Contains("ObbLoader: android.permission.WRITE_EXTERNAL_STORAGE GRANDED"));
}

TEST_F(ObbLoaderPanelTest, MessagesAppendToTheLabelWhenThereIsOne) {
    auto* panel = Boot();
    panel->HandleExternalStorageError();
    // The newline in front shows that the text is appended to what the label holds, even when that
    // is nothing.
    EXPECT_EQ(panel->labelInfo->GetText(), "\nSorry, external storage is not available.");
    // From here on there is no label, and ShowMessage has to cope with that.
    panel->labelInfo.Reset();
    panel->ShowMessage("ignored");
    EXPECT_TRUE(log->Contains("ObbLoader: Sorry, external storage is not available."));
    panel->OnClickDownload();
    EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://download.zelvantor.invalid/apk/latest.php");
    EXPECT_FALSE(panel->downloadButton->ActiveSelf());
}
