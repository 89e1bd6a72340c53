/*
 * Turns focus and pause events into one paused flag and acts on it at every event. Going away
 * notes the time and backs up a logged-in, synced account; coming back starts a new sync if the
 * absence lasted longer than AbsenceSecondsBeforeSync.
 */
#include "startup/AppPaused.h"

#include <cstdio>

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "engine/Clock.h"
#include "profile/UserAccount.h"

namespace zv {

void AppPaused::OnApplicationFocus(bool hasFocus) {
    isPaused = !hasFocus;
    ChangeAppState();
}

void AppPaused::OnApplicationPause(bool pauseStatus) {
    isPaused = pauseStatus;
    ChangeAppState();
}

std::string AppPaused::DateTimeText(DateTime value) {
    char text[32];
    // Month comes first, zero-padded, as in 03/07/2024 09:05:02.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", value.Month(), value.Day(), value.Year(),
                  value.Hour(), value.Minute(), value.Second());
    return text;
}

void AppPaused::ChangeAppState() {
    if (isPaused) {
        // Taken before the login check, so the absence is measured even when no backup follows.
        timeToPause = DateTime::Now();
        if (!UserAccount::Instance().IsLogin()) return;
        HVDebug::Log("App paused Save backend");
        BackEndManager* backend = BackEndManager::Instance();
        if (!backend) return;
        // A profile that has not finished its sync may be older than the backend's best backup;
        // uploading it would replace the better one. The backup waits for a synced profile.
        if (!backend->IsBestBackupUploaded) {
            HVDebug::Log("App paused: profile not synced with the backend yet, no backup");
            return;
        }
        backend->BackupAccount();
        return;
    }
    if (!UserAccount::Instance().IsLogin()) return;
    const DateTime now = DateTime::Now();
    // The cast makes the multiplication 64-bit, since a tick count can outgrow an int. The
    // comparison below is strict, so returning exactly at the deadline does not sync.
    const DateTime deadline{timeToPause.Ticks + static_cast<std::int64_t>(AbsenceSecondsBeforeSync) *
                                                    engine::Clock::TicksPerSecond};
    HVDebug::LogError("TimeToPause " + DateTimeText(timeToPause) + "  ActualTime " + DateTimeText(now) +
                      "  pomTime " + DateTimeText(deadline));
    if (deadline < now) {
        HVDebug::Log("App paused SyncWithBackend");
        BackEndManager* backend = BackEndManager::Instance();
        if (!backend) return;
        // Cleared before the sync starts, so a pause that comes while it is still false skips the
        // backup above.
        backend->IsBestBackupUploaded = false;
        backend->IsReturnFromBackground = true;
        backend->SyncWithBackend();
    }
}

} // namespace zv
