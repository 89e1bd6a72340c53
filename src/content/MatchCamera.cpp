/*
 * Builds the match's camera object and settles, by scene name, which maps get the assisted-aiming
 * object. BuildMatchCamera sets up the camera, its tier factors and its swing, then hands back the
 * orbit camera; AddAssistedAiming asks MapUsesAssistedAiming, so the list of maps stands in one
 * place.
 */
#include "content/MatchCamera.h"

#include <memory>

#include "content/SceneBuilding.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "match_hud/PlayerCamera.h"
#include "content/TargetMarkersContent.h"

namespace zv::content {

using namespace zv::engine;

PlayerCamera& BuildMatchCamera(Vector3 position) {
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition(position);
    cameraObject.AddComponent<Camera>().fieldOfView = 60;
    cameraObject.AddComponent<AudioSource>().playOnAwake = false;
    auto& camera = cameraObject.AddComponent<PlayerCamera>();
    // Bigger vehicles of the higher tiers need the camera further out to stay in view.
    camera.Tier3Koeficient = 1.1f;
    // The factors never fall as the tier rises, and tiers 8 and 9 share 1.5.
    camera.Tier4Koeficient = 1.2f;
    camera.Tier5Koeficient = 1.25f;
    camera.Tier6Koeficient = 1.3f;
    camera.Tier7Koeficient = 1.4f;
    camera.Tier8Koeficient = 1.5f;
    camera.Tier9Koeficient = 1.5f;
    camera.Tier10Koeficient = 1.6f;

    // The swing shakes a node below the camera; the camera takes that node's pose while it plays.
    SceneObject& node = Child(cameraObject, "SwingNode");
    auto& swing = node.AddComponent<Animation>();
    swing.playAutomatically = false;
    auto clip = std::make_shared<AnimationClip>("CameraHitSwing", 0.3f);
    // The first and last keys are all zero, so the swing starts and ends at rest; the last key's
    // time equals the clip's 0.3 length.
    clip->keys = {{0, {0, 0, 0}, {0, 0, 0}},
                  {0.1f, {0.08f, 0.05f, 0}, {1.5f, 0, 2}},
                  {0.2f, {-0.05f, -0.03f, 0}, {-1, 0, -1.5f}},
                  {0.3f, {0, 0, 0}, {0, 0, 0}}};
    swing.clip = clip;
    swing.AddClip(clip, clip->name);
    camera.swingCameraHitAnim = &swing;
    return camera;
}

bool MapUsesAssistedAiming(const std::string& sceneName) {
    // The match is exact, case included: "Scene005_EARTH" passes, "Scene005" does not.
    return sceneName == "Scene005_EARTH" || sceneName == "Scene007_ASTEROID";
}

void AddAssistedAiming(const std::string& sceneName) {
    if (!MapUsesAssistedAiming(sceneName)) return;
    BuildAssistedAimingController();
}

} // namespace zv::content
