/*
 * Loads the next scene from a start-up panel while holding back its activation. Start leads
 * through a short delay to LoadScene, which either carries the load to its end or raises
 * isErrorPermision. Update consumes that flag and shows the permission window or releases the held
 * load. The window's OK button requests the permission, and the answer leads to another LoadScene
 * or to quitting.
 */
#include "startup/ObbLoaderPanel.h"

#include <stdexcept>

#include "backend/BackEndManager.h"
#include "core/AppConstant.h"
#include "core/TextForms.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "startup/ExceptionHandler.h"

namespace zv {

ObbLoaderPanel::ObbLoaderPanel() : nextScene(AppConstant::SceneMainMenu()) {}

void ObbLoaderPanel::Log(const std::string& text) { engine::Log::Info("ObbLoader: " + text); }

void ObbLoaderPanel::Awake() {
    if (PermissionWindow) PermissionWindow->SetActive(false);
    ExceptionHandler::Setup();
    Log("Awake complete");
}

void ObbLoaderPanel::Start() { StartRoutine(StartMenuAfterDelay()); }

engine::Routine ObbLoaderPanel::StartMenuAfterDelay() {
    co_await engine::WaitSeconds(0.01f);
    StartMenu();
}

void ObbLoaderPanel::StartMenu() {
    try {
        StartRoutine(LoadScene());
    } catch (const std::exception& e) {
        Log(e.what());
        if (PermissionWindow) {
            PermissionWindow->SetActive(true);
            Log(e.what());
            if (auto* backend = BackEndManager::Instance()) backend->BackEndAnalytics(e.what());
        }
    }
}

engine::Routine ObbLoaderPanel::LoadScene() {
    co_await engine::NextFrame();
    load_ = engine::SceneManager::LoadSceneAsync(nextScene);
    // With activation held, the new scene cannot take over before the progress test below has run.
    if (load_) load_->SetAllowSceneActivation(false);
    // A load that reports 90 % at once means the storage holding the menu could not be read.
    if (!load_ || load_->Progress() >= 0.9f) {
        Log("isErrorPermision = true");
        // The routine ends here with load_ still held, because Update may yet release that same
        // load.
        isErrorPermision = true;
        co_return;
    }
    while (!load_->IsDone()) {
        Log("progress :" + TextForms::Float(load_->Progress()));
        // The loop depends on this release: activation was refused above, and no other step of the
        // routine allows it.
        if (load_->Progress() >= 0.9f) load_->SetAllowSceneActivation(true);
        co_await engine::NextFrame();
    }
}

void ObbLoaderPanel::Update() {
    if (!isErrorPermision) return;
    // Cleared first, so that one failed load is handled once and not again on every frame.
    isErrorPermision = false;
    if (!engine::AndroidPermissionsStandIn::HasUserAuthorizedPermission(StoragePermission)) {
        if (PermissionWindow) PermissionWindow->SetActive(true);
        Log("Show Permission Window");
    } else {
        Log("android.permission.WRITE_EXTERNAL_STORAGE GRANDED");
        // The permission was there all along: let the held load through rather than hang on a blank screen.
        if (load_) load_->SetAllowSceneActivation(true);
    }
}

void ObbLoaderPanel::OnClickOk() {
    Log("OnClickOk()");
    if (PermissionWindow) PermissionWindow->SetActive(false);
    // The answer can arrive after the panel is gone. The callback asks the Ref again and gives up
    // on null, where a captured raw pointer could dangle.
    engine::Ref<ObbLoaderPanel> self(this);
    engine::AndroidPermissionsStandIn::RequestUserPermission(StoragePermission, [self](bool granted) {
        ObbLoaderPanel* panel = self.Get();
        if (!panel) return;
        if (granted) {
            // LoadScene starts from the beginning: it puts a new operation into load_ and repeats
            // the test for an immediate 90 %.
            panel->StartRoutine(panel->LoadScene());
        } else {
            Log("permission dont granded");
            panel->QuitApp();
        }
    });
}

void ObbLoaderPanel::OnClickDownload() {
    engine::Application::OpenURL(AppConstant::AlternativeUrlApkForGoogleObb());
    if (downloadButton) downloadButton->SetActive(false);
}

void ObbLoaderPanel::QuitApp() { StartRoutine(QuitAfterDelay()); }

engine::Routine ObbLoaderPanel::QuitAfterDelay() {
    co_await engine::WaitSeconds(0.3f);
    engine::Application::Quit();
}

void ObbLoaderPanel::ShowMessage(const std::string& msg) {
    if (!labelInfo) return;
    // Appends below the text already shown, so earlier messages stay readable.
    labelInfo->SetText(labelInfo->GetText() + "\n" + msg);
}

void ObbLoaderPanel::HandleExternalStorageError() {
    const std::string text = "Sorry, external storage is not available.";
    ShowMessage(text);
    Log(text);
}

} // namespace zv
