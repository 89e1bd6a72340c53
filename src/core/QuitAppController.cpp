/*
 * Writes one log line at shutdown with the engine's time since start, in seconds.
 */
#include "core/QuitAppController.h"

#include "core/HVDebug.h"
#include "core/TextForms.h"
#include "engine/Time.h"

namespace zv {

void QuitAppController::OnApplicationQuit() {
    HVDebug::Log("Application ending after " + TextForms::Float(engine::Time::TimeSinceStart()) + " seconds");
}

} // namespace zv
