#pragma once

#include <string>
#include <vector>

#include "core/GameBehaviour.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class SceneObject;
class Transform;
}

namespace zv {

// Turns its own object every frame so that its forward axis points away from the camera.
class LookAtCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    void Awake() override;
    void Update() override;
};

// Turns every object tagged "LookAtCamera" near the camera to face it, every second frame; far
// objects are too small on screen to be worth the turn.
class LookAtCameraManager : public GameBehaviour {
public:
    static const std::string TagLookAtCamera;

    float ignoreObjectsOverDistance = 200;
    std::vector<engine::Ref<engine::SceneObject>> objectsToLookAtCamera;
    engine::Ref<engine::Transform> cameraTransform;

    void Awake() override;
    void Start() override;
    void UpdateOddFrame() override;
};

} // namespace zv
