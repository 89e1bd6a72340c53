#pragma once

#include "core/ConvertUtils.h"
#include "engine/Component.h"

namespace zv {

// Backs the signed-in profile up when the application goes to the background, and resynchronises
// with the backend when the player comes back after more than 300 seconds.
class AppPaused : public engine::Component {
public:
    static constexpr double AbsenceSecondsBeforeSync = 300.0;

    bool isPaused = false;
    // The earliest date-time until the first pause: a resume before any pause counts as long.
    DateTime timeToPause{};
    float timeWhenNotRestoreBackup = 300.0f;

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;
    void ChangeAppState();

    // The date-time's default text form, "MM/dd/yyyy HH:mm:ss".
    static std::string DateTimeText(DateTime value);
};

} // namespace zv
