/*
 * Passes game log lines to the engine log when the application's debug flag is on. Each overload
 * asks the flag first and formats the value only afterwards, so a disabled logger skips that work,
 * though callers still build their arguments. Errors with a value can also reach the on-screen
 * list through GroundHooks, and LogRuntime bypasses the flag altogether.
 */
#include "core/HVDebug.h"

#include "core/AppManager.h"
#include "core/GroundHooks.h"
#include "core/TextForms.h"
#include "engine/Log.h"

namespace zv {

namespace {
// No separator is added: a message ending in a blank gives two blanks before the value.
std::string Compose(const std::string& msg, const std::string& valueText) { return msg + " '" + valueText + "'"; }
} // namespace

bool HVDebug::IsActive() { return AppManager::IsDebug(); }
bool HVDebug::IsActiveRuntime() { return AppManager::IsDebugRuntime(); }

void HVDebug::Log(const std::string& msg) {
    if (IsActive()) engine::Log::Info(msg);
}
void HVDebug::Log(const std::string& msg, const std::string& value) {
    if (IsActive()) engine::Log::Info(Compose(msg, value));
}
void HVDebug::Log(const std::string& msg, int value) {
    if (IsActive()) engine::Log::Info(Compose(msg, std::to_string(value)));
}
void HVDebug::Log(const std::string& msg, float value) {
    if (IsActive()) engine::Log::Info(Compose(msg, TextForms::Float(value)));
}
void HVDebug::Log(const std::string& msg, bool value) {
    if (IsActive()) engine::Log::Info(Compose(msg, TextForms::Bool(value)));
}
void HVDebug::Log(const std::string& msg, engine::Vector2 v) {
    // Vector components are cut to one decimal in the log, so two vectors that differ by less can
    // print alike.
    if (IsActive()) engine::Log::Info(Compose(msg, "(" + TextForms::Fixed(v.x, 1) + ", " + TextForms::Fixed(v.y, 1) + ")"));
}
void HVDebug::Log(const std::string& msg, engine::Vector3 v) {
    if (IsActive())
        engine::Log::Info(Compose(msg, "(" + TextForms::Fixed(v.x, 1) + ", " + TextForms::Fixed(v.y, 1) + ", " +
                                           TextForms::Fixed(v.z, 1) + ")"));
}
void HVDebug::LogWarning(const std::string& msg) {
    if (IsActive()) engine::Log::Warning(msg);
}
void HVDebug::LogWarning(const std::string& msg, const std::string& value) {
    if (IsActive()) engine::Log::Warning(Compose(msg, value));
}
void HVDebug::LogWarning(const std::string& msg, bool value) {
    if (IsActive()) engine::Log::Warning(Compose(msg, TextForms::Bool(value)));
}
void HVDebug::LogWarning(const std::string& msg, int value) {
    if (IsActive()) engine::Log::Warning(Compose(msg, std::to_string(value)));
}
// Goes to the engine log alone; the on-screen list is fed just by the overload with a value.
void HVDebug::LogError(const std::string& msg) {
    if (IsActive()) engine::Log::Error(msg);
}
void HVDebug::LogError(const std::string& msg, const std::string& value) {
    if (!IsActive()) return;
    std::string line = Compose(msg, value);
    // The hook is asked only in runtime debug mode. When it reports the line as shown, the bare
    // message is also logged as info; the full line goes to the error log either way.
    if (AppManager::IsDebugRuntime() && GroundHooks::Get().showRuntimeError(line)) engine::Log::Info(msg);
    engine::Log::Error(line);
}
// Not gated, so it writes in builds where the other levels are silent.
void HVDebug::LogRuntime(const std::string& msg) { engine::Log::Info(msg); }

} // namespace zv
