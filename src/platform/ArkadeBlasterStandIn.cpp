/*
 * Keeps a blaster's connection, aim and button state in memory: setters store the values that the
 * getters report. Initialize can also load a startup scene next to the current ones, and a
 * scene-loaded callback records its handle, which UnloadStartupScene later uses to find it.
 */
#include "platform/ArkadeBlasterStandIn.h"

#include <array>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace zv::platform {

namespace {
// Button numbers index the array directly and 0 is rejected, so the usable range is 1 to 13.
constexpr int kButtons = 14;
struct State {
    bool initialized = false;
    bool logsEnabled = false;
    bool sceneSupport = false;
    bool connected = false;
    float yaw = 0;
    float pitch = 0;
    std::array<bool, kButtons> held{};
    int startupHandle = 0;
    int loadedCallback = 0;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void ArkadeBlasterStandIn::Initialize(bool logsEnabled, bool sceneSupport) {
    state.initialized = true;
    state.logsEnabled = logsEnabled;
    state.sceneSupport = sceneSupport;
    // The flags above are already stored, so initialization counts as done even when no startup
    // scene gets loaded.
    if (!sceneSupport || !engine::SceneRegistry::Has(StartupSceneName)) return;
    // A non-zero id means the callback is already subscribed, so repeated Initialize calls do not
    // add another. It is added before the load starts, so that the handle can be recorded.
    if (state.loadedCallback == 0)
        state.loadedCallback = engine::SceneManager::AddSceneLoaded([](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.Name() == StartupSceneName) state.startupHandle = scene.Handle();
        });
    engine::SceneManager::LoadSceneAsync(StartupSceneName, engine::LoadSceneMode::Additive);
}

// Does nothing until the callback has recorded a handle, since 0 stands for no startup scene.
void ArkadeBlasterStandIn::UnloadStartupScene() {
    if (state.startupHandle == 0) return;
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (scene && scene->Handle() == state.startupHandle) {
            // Cleared before the unload is requested, so a second call returns at once.
            state.startupHandle = 0;
            engine::SceneManager::UnloadSceneAsync(scene->Name());
            return;
        }
    }
}
bool ArkadeBlasterStandIn::IsInitialized() { return state.initialized; }
bool ArkadeBlasterStandIn::LogsEnabled() { return state.logsEnabled; }
bool ArkadeBlasterStandIn::SceneSupport() { return state.sceneSupport; }
bool ArkadeBlasterStandIn::IsConnected() { return state.connected; }
void ArkadeBlasterStandIn::SetConnected(bool value) { state.connected = value; }
float ArkadeBlasterStandIn::Yaw() { return state.yaw; }
float ArkadeBlasterStandIn::Pitch() { return state.pitch; }
void ArkadeBlasterStandIn::SetAim(float yawDegrees, float pitchDegrees) {
    state.yaw = yawDegrees;
    state.pitch = pitchDegrees;
}
// A number outside 1 to 13 reads as not held; SetButtonHeld ignores the same numbers.
bool ArkadeBlasterStandIn::IsButtonHeld(int button) {
    return button > 0 && button < kButtons && state.held[static_cast<size_t>(button)];
}
void ArkadeBlasterStandIn::SetButtonHeld(int button, bool held) {
    if (button > 0 && button < kButtons) state.held[static_cast<size_t>(button)] = held;
}

} // namespace zv::platform
