#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Scene;
class SceneObject;
}

namespace zv {

// The gun controller's start-up scene: a panel over the menu that waits until the device connects
// or the player plays without it, then unloads the scene. Shown once per process.
class PluginSceneManager : public engine::Component {
public:
    static constexpr const char* SceneName = "PluginStartup";

    // Scene data: the start-up panel with its canvas, the camera and the event system under this
    // component, and the choice the panel's control sets.
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> cameraObject;
    engine::Ref<engine::SceneObject> eventSystemObject;
    bool playWithoutBlaster = false;

    engine::Scene* currentScene = nullptr;
    bool endScene = false;

    // Whether a start-up scene was shown in this process.
    static bool IsActive();

    void ContinueGame();
    // The panel's control for playing without the device.
    void PlayWithoutBlaster() { playWithoutBlaster = true; }

    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace zv
