/*
 * Quits the application after trying to save the account: the exit tap asks for a backup, forbids
 * updates and hands over to a routine that waits for the posting to end or the time limit to pass.
 */
#include "menu/WindowConfirmExitApp.h"

#include "engine/SceneObject.h"
#include "backend/BackEndManager.h"
#include "core/AppManager.h"
#include "engine/Time.h"

namespace zv {

void WindowConfirmExitApp::OnDisable() { quitting_ = false; }

void WindowConfirmExitApp::OnClickExitButton() {
    if (quitting_) return;
    quitting_ = true;
    bool backupStarted = false;
    if (BackEndManager::IsReady()) {
        if (BackEndManager* backend = BackEndManager::Instance()) backend->BackupAccount();
        // Reads the posting state after the request, so a post that was already under way is
        // waited for too.
        backupStarted = BackEndManager::isPostingAccountInfo();
    }
    AppManager::ForbidUpdates();
    StartRoutine(QuitAfterBackup(backupStarted));
}

// Quitting at once would cut the backup off on its way: the last progress would not reach the server.
engine::Routine WindowConfirmExitApp::QuitAfterBackup(bool backupStarted) {
    if (backupStarted) {
        // Begun at 100 s of real time, the wait ends at the first check from 105 s on, or earlier
        // once nothing is being posted.
        const float until = engine::Time::RealtimeSinceStartup() + BackupWaitSeconds;
        co_await engine::WaitUntil(
            [until] { return !BackEndManager::isPostingAccountInfo() || engine::Time::RealtimeSinceStartup() >= until; });
    }
    AppManager::OnAppQuit();
}

void WindowConfirmExitApp::OnClickResumeButton() { GetGameObject().SetActive(false); }

} // namespace zv
