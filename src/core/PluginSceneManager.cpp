/*
 * Controls a start-up panel through a process-wide flag and a per-object one. Awake decides
 * whether this instance is the first, Start either unloads the scene or prepares camera, events
 * and canvas, and Update polls until the game may go on. Once endScene is set, Update does nothing
 * more.
 */
#include "core/PluginSceneManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/EventSystem.h"
#include "platform/ArkadeBlasterStandIn.h"

namespace zv {

namespace {
struct State {
    bool isActive = false;
};
State state;
// An engine reset clears the flag, so the next start-up counts as the first again.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Walks the whole subtree depth first, carrying the largest world z found so far.
float LargestZ(const engine::Transform& node, float largest) {
    largest = std::max(largest, node.Position().z);
    for (int i = 0; i < node.ChildCount(); ++i) largest = LargestZ(*node.GetChild(i), largest);
    return largest;
}
} // namespace

bool PluginSceneManager::IsActive() { return state.isActive; }

// A second start-up in the same process shows nothing: it goes before its first frame, once the
// load that made it has finished.
void PluginSceneManager::Awake() {
    if (state.isActive) {
        endScene = true;
        if (panel) panel->SetActive(false);
        return;
    }
    state.isActive = true;
}

void PluginSceneManager::Start() {
    if (endScene) {
        platform::ArkadeBlasterStandIn::UnloadStartupScene();
        return;
    }
    currentScene = engine::SceneManager::GetActiveScene();
    // The camera goes in front of everything the scene under it holds.
    if (currentScene && GetGameObject().GetScene() != currentScene && cameraObject) {
        // The search starts at 0, so a scene lying wholly at negative z still puts the camera at
        // 1. With a largest z of 12 it goes to 13.
        float largest = 0;
        for (engine::SceneObject* root : currentScene->GetRootGameObjects()) largest = LargestZ(root->GetTransform(), largest);
        engine::Vector3 at = cameraObject->GetTransform().Position();
        at.z = largest + 1;
        cameraObject->GetTransform().SetPosition(at);
    }
    // The scene's own event system is switched on only when no other is current.
    if (!engine::EventSystem::Current() && eventSystemObject) eventSystemObject->SetActive(true);
    if (engine::Canvas* canvas = panel ? panel->GetComponent<engine::Canvas>() : nullptr) canvas->SortingOrder(1000);
}

void PluginSceneManager::Update() {
    if (endScene) return;
    if (platform::ArkadeBlasterStandIn::IsConnected() || playWithoutBlaster) ContinueGame();
}

void PluginSceneManager::ContinueGame() {
    // Set before unloading, so that later Updates do not request the unload again.
    endScene = true;
    platform::ArkadeBlasterStandIn::UnloadStartupScene();
}

} // namespace zv
