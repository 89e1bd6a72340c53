/*
 * Keeps objects turned in relation to the main camera. LookAtCamera turns its own object away from
 * it in each Update, while the manager walks a list of tagged objects and turns the near ones
 * towards it. Both fetch the camera in Awake and do nothing while that handle is empty.
 */
#include "match_hud/LookAtCamera.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"

namespace zv {

namespace {
engine::Transform* MainCameraTransform() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? &camera->GetTransform() : nullptr;
}

void Face(engine::Transform& object, engine::Vector3 forward) {
    // Standing on the camera there is no direction to face.
    if (forward.SqrMagnitude() == 0) return;
    object.SetRotation(engine::Quaternion::LookRotation(forward));
}
} // namespace

const std::string LookAtCameraManager::TagLookAtCamera = "LookAtCamera";

void LookAtCamera::Awake() { target = MainCameraTransform(); }

void LookAtCamera::Update() {
    if (!target) return;
    Face(GetTransform(), GetTransform().Position() - target->Position());
}

void LookAtCameraManager::Awake() {
    GameBehaviour::Awake();
    cameraTransform = MainCameraTransform();
}

void LookAtCameraManager::Start() {
    objectsToLookAtCamera.clear();
    // The list is filled only here, so an object that appears or gets its tag later is not turned.
    for (engine::SceneObject* object : engine::FindGameObjectsWithTag(TagLookAtCamera)) objectsToLookAtCamera.emplace_back(object);
}

void LookAtCameraManager::UpdateOddFrame() {
    if (!cameraTransform) return;
    const engine::Vector3 camera = cameraTransform->Position();
    // Compared with squared lengths, which spares a square root per object: 200 becomes 40000.
    const float limit = ignoreObjectsOverDistance * ignoreObjectsOverDistance;
    for (const auto& object : objectsToLookAtCamera) {
        if (!object) continue;
        engine::Transform& t = object->GetTransform();
        const engine::Vector3 toCamera = camera - t.Position();
        if (toCamera.SqrMagnitude() > limit) continue;
        Face(t, toCamera);
    }
}

} // namespace zv
