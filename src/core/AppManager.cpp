/*
 * Holds the process-wide flags behind AppManager's static accessors in one file-local state, so
 * callers anywhere read the same values. The accessors are plain reads and writes with no locking
 * or notification: a change is seen at the next read. Below them come the few operations that need
 * little more than the engine: the choice of input, pausing and quitting.
 */
#include "core/AppManager.h"

#include "core/SystemUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv {

namespace {
struct State {
    bool IsAppFreshlyStarted = true;
    bool IsFirstStartEver = false;
    AppStateEnum AppState = AppStateEnum::OutOfGame;
    // Written out here apart from AppConstant::DefaultEra, so a new default has to be set in both.
    EnumEra era = EnumEra::ww2;
    bool IsLoginComplete = false;
    bool IsLoginScreenShowing = false;
    bool FirstConnection = false;
    std::vector<int> testTank;
    bool ForceJoystickInEditor = false;
    bool IsTestApp = false;
    bool IsBetaTesting = false;
    bool IsDebugFps = false;
    bool IsDebugRays = false;
    bool IsDebugRuntime = false;
    bool IsDebugNet = false;
    platform::RealtimeRegion aiNetRegion = platform::RealtimeRegion::Europe;
    std::string BadPingNetVersionSuffix = "bp";
};
State state;
// Each flag falls back to its default above on an engine reset, so IsAppFreshlyStarted is true
// again afterwards.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

} // namespace

bool AppManager::IsAppFreshlyStarted() { return state.IsAppFreshlyStarted; }
void AppManager::IsAppFreshlyStarted(bool v) { state.IsAppFreshlyStarted = v; }
bool AppManager::IsFirstStartEver() { return state.IsFirstStartEver; }
void AppManager::IsFirstStartEver(bool v) { state.IsFirstStartEver = v; }
bool AppManager::IsLoginScreenShowing() { return state.IsLoginScreenShowing; }
void AppManager::IsLoginScreenShowing(bool v) { state.IsLoginScreenShowing = v; }
AppStateEnum AppManager::AppState() { return state.AppState; }
void AppManager::AppState(AppStateEnum v) { state.AppState = v; }
// Derived from AppState rather than stored, so the two cannot disagree.
bool AppManager::IsInGame() { return state.AppState == AppStateEnum::InGame; }
EnumEra AppManager::era() { return state.era; }
void AppManager::era(EnumEra v) { state.era = v; }
bool AppManager::IsLoginComplete() { return state.IsLoginComplete; }
void AppManager::IsLoginComplete(bool v) { state.IsLoginComplete = v; }
bool AppManager::FirstConnection() { return state.FirstConnection; }
void AppManager::FirstConnection(bool v) { state.FirstConnection = v; }
// Hands out the shared vector itself: callers change it in place, and a reset empties it while the
// reference stays valid.
std::vector<int>& AppManager::testTank() { return state.testTank; }
bool AppManager::ForceJoystickInEditor() { return state.ForceJoystickInEditor; }
void AppManager::ForceJoystickInEditor(bool v) { state.ForceJoystickInEditor = v; }
bool AppManager::IsTestApp() { return state.IsTestApp; }
void AppManager::IsTestApp(bool v) { state.IsTestApp = v; }
bool AppManager::IsBetaTesting() { return state.IsBetaTesting; }
void AppManager::IsBetaTesting(bool v) { state.IsBetaTesting = v; }
bool AppManager::IsDebugFps() { return state.IsDebugFps; }
void AppManager::IsDebugFps(bool v) { state.IsDebugFps = v; }
bool AppManager::IsDebugRays() { return state.IsDebugRays; }
void AppManager::IsDebugRays(bool v) { state.IsDebugRays = v; }
bool AppManager::IsDebugRuntime() { return state.IsDebugRuntime; }
void AppManager::IsDebugRuntime(bool v) { state.IsDebugRuntime = v; }
bool AppManager::IsDebugNet() { return state.IsDebugNet; }
void AppManager::IsDebugNet(bool v) { state.IsDebugNet = v; }
platform::RealtimeRegion AppManager::aiNetRegion() { return state.aiNetRegion; }
void AppManager::aiNetRegion(platform::RealtimeRegion region) { state.aiNetRegion = region; }
std::string AppManager::BadPingNetVersionSuffix() { return state.BadPingNetVersionSuffix; }

// The editor is asked first and gives true unless the joystick is forced. With it forced, or
// outside the editor, the platform check decides.
bool AppManager::UseKeyboardAndMouse() {
    if (engine::Application::IsEditor() && !state.ForceJoystickInEditor) return true;
    return !SystemUtils::IsMobilePlatform();
}

// Stops scaled game time; code that reads real time, such as the vegetation wind, keeps moving.
void AppManager::ForbidUpdates() { engine::Time::TimeScale(0.0f); }
// Sets the scale to 1 whatever it was before. Calls are not counted: one permit ends any number of
// forbids.
void AppManager::PermitUpdates() { engine::Time::TimeScale(1.0f); }
void AppManager::OnAppQuit() { engine::Application::Quit(); }

} // namespace zv
