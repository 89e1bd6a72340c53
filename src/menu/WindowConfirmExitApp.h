#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace zv {

// Asks whether to leave the application; its buttons act at once.
class WindowConfirmExitApp : public engine::Component {
public:
    // The longest wait for the account backup's answer before quitting, in real seconds (game
    // time stands still once updates are forbidden).
    static constexpr float BackupWaitSeconds = 5.0f;

    void OnDisable() override;

    void OnClickExitButton();
    void OnClickResumeButton();

private:
    engine::Routine QuitAfterBackup(bool backupStarted);
    bool quitting_ = false;
};

} // namespace zv
