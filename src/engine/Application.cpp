#include "engine/Application.h"

#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/presentation/RectTransform.h"

namespace zv::engine {

namespace {
struct State {
    RuntimePlatform platform = RuntimePlatform::Android;
    bool developmentBuild = false;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    std::vector<std::string> commandLineArgs;
    int targetFrameRate = -1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    CursorLockMode lockMode = CursorLockMode::None;
    bool cursorVisible = true;
    int sleepTimeout = -2;
    int screenWidth = 0;   // 0: the configured size
    int screenHeight = 0;
    float dpi = 320.0f;
    std::map<int, Application::LogCallback> logCallbacks;
    int nextCallback = 1;
    std::set<std::string> granted;
    std::map<std::string, bool> answers;
    std::map<std::string, int> requests;
};
State state;
std::recursive_mutex callbackMutex;
thread_local bool inLogCallback = false;
const bool registered = (Engine::AddResetHook([] {
                             std::lock_guard lock(callbackMutex);
                             state = State{};
                         }),
                         true);

} // namespace

RuntimePlatform Application::Platform() { return state.platform; }
void Application::SetPlatform(RuntimePlatform platform) { state.platform = platform; }
bool Application::IsEditor() { return state.platform == RuntimePlatform::LinuxEditor; }
bool Application::IsMobilePlatform() {
    return state.platform == RuntimePlatform::Android || state.platform == RuntimePlatform::IPhonePlayer;
}
bool Application::IsDevelopmentBuild() { return state.developmentBuild; }
void Application::SetDevelopmentBuild(bool value) { state.developmentBuild = value; }

void Application::Quit() {
    if (!state.quitRequested) Log::Info("Application.Quit");
    state.quitRequested = true;
}
bool Application::QuitRequested() { return state.quitRequested; }
const std::vector<std::string>& Application::CommandLineArgs() { return state.commandLineArgs; }
void Application::SetCommandLineArgs(std::vector<std::string> args) { state.commandLineArgs = std::move(args); }
void Application::OpenURL(const std::string& url) { state.openedUrls.push_back(url); }
const std::vector<std::string>& Application::OpenedUrls() { return state.openedUrls; }

int Application::TargetFrameRate() { return state.targetFrameRate; }
void Application::TargetFrameRate(int fps) { state.targetFrameRate = fps; }
std::string Application::SystemLanguage() { return Settings::Get("system-language"); }
NetworkReachability Application::InternetReachability() { return state.reachability; }
void Application::SetInternetReachability(NetworkReachability value) { state.reachability = value; }
std::string Application::PersistentDataPath() { return Settings::Get("data-folder"); }
std::string Application::Version() { return "1.0.2"; }

int Application::AddLogCallback(LogCallback callback) {
    std::lock_guard lock(callbackMutex);
    int id = state.nextCallback++;
    state.logCallbacks[id] = std::move(callback);
    return id;
}

void Application::RemoveLogCallback(int id) {
    std::lock_guard lock(callbackMutex);
    state.logCallbacks.erase(id);
}

void Application::DispatchLogCallbacks(const LogEntry& entry) {
    // A callback that logs must not call itself again.
    if (inLogCallback) return;
    std::lock_guard lock(callbackMutex);
    inLogCallback = true;
    auto callbacks = state.logCallbacks;
    for (auto& [id, cb] : callbacks) {
        try {
            cb(entry.text, entry.stackTrace, entry.type);
        } catch (...) {
        }
    }
    inLogCallback = false;
}

CursorLockMode Cursor::LockState() { return state.lockMode; }
void Cursor::LockState(CursorLockMode mode) { state.lockMode = mode; }
bool Cursor::Visible() { return state.cursorVisible; }
void Cursor::Visible(bool value) { state.cursorVisible = value; }

int Screen::SleepTimeout() { return state.sleepTimeout; }
void Screen::SleepTimeout(int value) { state.sleepTimeout = value; }
int Screen::Width() { return state.screenWidth > 0 ? state.screenWidth : Settings::ScreenWidth(); }
int Screen::Height() { return state.screenHeight > 0 ? state.screenHeight : Settings::ScreenHeight(); }
float Screen::Dpi() { return state.dpi; }
void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen.SetResolution: refused size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    state.screenWidth = width;
    state.screenHeight = height;
    RectTransform::LayoutChanged();
}
void Screen::Dpi(float value) {
    if (value > 0 && std::isfinite(value)) state.dpi = value;
}

int SystemInfo::SystemMemorySize() { return Settings::GetInt("device-system-memory-mb"); }
int SystemInfo::GraphicsMemorySize() { return Settings::GetInt("device-graphics-memory-mb"); }
std::string SystemInfo::OperatingSystem() { return Settings::Get("device-os"); }
std::string SystemInfo::GraphicsDeviceName() { return Settings::Get("device-graphics-name"); }
std::string SystemInfo::GraphicsDeviceVendor() { return Settings::Get("device-graphics-vendor"); }
std::string SystemInfo::DeviceModel() { return Settings::Get("device-model"); }
std::string SystemInfo::DeviceUniqueIdentifier() { return Settings::Get("device-unique-id"); }

bool AndroidPermissionsStandIn::HasUserAuthorizedPermission(const std::string& permission) {
    return state.granted.count(permission) > 0;
}

void AndroidPermissionsStandIn::RequestUserPermission(const std::string& permission,
                                                      std::function<void(bool granted)> done) {
    state.requests[permission]++;
    auto it = state.answers.find(permission);
    bool grant = it != state.answers.end() && it->second;
    Engine::Current().PostToNextFrame([permission, grant, done = std::move(done)] {
        if (grant) state.granted.insert(permission);
        if (done) done(grant);
    });
}

void AndroidPermissionsStandIn::SetGranted(const std::string& permission, bool granted) {
    if (granted) state.granted.insert(permission);
    else state.granted.erase(permission);
}

void AndroidPermissionsStandIn::SetAnswer(const std::string& permission, bool grant) {
    state.answers[permission] = grant;
}

int AndroidPermissionsStandIn::RequestCount(const std::string& permission) {
    auto it = state.requests.find(permission);
    return it == state.requests.end() ? 0 : it->second;
}

} // namespace zv::engine
