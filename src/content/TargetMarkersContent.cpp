/*
 * Makes what a match draws around its targets and sets up assisted aiming. The work comes in two
 * parts: RegisterTargetMarkerTemplates ties resource paths to builder functions, and the Add and
 * Build functions put managers on scene objects and give them those same paths. Since the managers
 * receive path strings and not objects, the paths must be registered by the time a template is
 * loaded. The test map's extras build on the general aiming settings and then change some of them.
 */
#include "content/TargetMarkersContent.h"

#include <memory>

#include "content/SceneBuilding.h"
#include "content/VehicleAimingContent.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Texture.h"
#include "match_hud/AssistedAimingActiveIndicator.h"
#include "match_hud/AssistedAimingStaticIndicator.h"
#include "match_hud/EnemyHealthBarController.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/HealthBar.h"
#include "match_hud/HitOTM.h"
#include "match_hud/LookAtCamera.h"
#include "match_hud/OtmManager.h"
#include "weapons/AssistedAimingController.h"
#include "weapons/DetectionManager.h"
#include "weapons/EffectManager.h"
#include "weapons/EmitterPositionController.h"

namespace zv::content {

using namespace zv::engine;

namespace {

void MarkerText(SceneObject& root, int fontSize) {
    auto& text = root.AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = TextAnchor::MiddleCenter;
    // Markers and bars take no part in raycasts, so they do not catch taps meant for controls
    // beneath them.
    text.raycastTarget = false;
}

// A horizontally filled image is cut to its fill amount rather than resized, so a bar can shrink
// while its rectangle stays as it is.
Image& Fill(SceneObject& parent, const char* name, Vector2 size) {
    SceneObject& obj = Child(parent, name);
    obj.AddComponent<RectTransform>().SizeDelta(size);
    auto& image = obj.AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.raycastTarget = false;
    return image;
}

void BuildHealthBarTemplate(SceneObject& root) {
    // The root and both fills share this size, so the chunk and the main fill lie exactly on each
    // other.
    constexpr Vector2 size{120, 12};
    root.AddComponent<RectTransform>().SizeDelta(size);
    auto& controller = root.AddComponent<EnemyHealthBarController>();
    // The chunk is drawn under the main fill, so only the lost piece shows.
    Image& chunk = Fill(root, "PartProgressbar", size);
    chunk.color = Color::white();
    auto states = std::make_shared<AnimatorController>();
    states->AddLayer("Base Layer");
    // The second state takes its name from the controller's constant, so the name it plays and the
    // name defined here cannot drift apart.
    states->AddState(0, "Idle").AddState(0, EnemyHealthBarController::PartAnimationState, 0.5f);
    chunk.GetGameObject().AddComponent<Animator>().Controller(states);
    controller.partProgressbar = &chunk;
    controller.progressbar = &Fill(root, "Progressbar", size);
}

void BuildArrivalEffect(SceneObject& root) {
    // An arrival happens once, so the effect must not loop.
    root.AddComponent<ParticleSystem>().main.loop = false;
    root.AddComponent<ParticleSystemRenderer>();
    root.AddComponent<EmitterPositionController>().SortingOrder = 2;
}

// The picture sits on a child, as in "AssistedStaticAimingImage" under "AssistedStaticAiming". The
// caller gets the root, where the indicator goes, so the picture can be changed apart from it.
SceneObject& Reticle(SceneObject& panelObject, const char* name) {
    SceneObject& root = Child(panelObject, name);
    SceneObject& image = Child(root, std::string(name) + "Image");
    image.AddComponent<RectTransform>().SizeDelta({100, 100});
    image.AddComponent<Image>().raycastTarget = false;
    return root;
}

} // namespace

void RegisterTargetMarkerTemplates() {
    // Enemy and friend markers are built alike; having two paths lets the manager ask for them
    // separately.
    Resources::Register(OtmEnemyPrefabPath, [](SceneObject& root) { MarkerText(root, 18); });
    Resources::Register(OtmFriendPrefabPath, [](SceneObject& root) { MarkerText(root, 18); });
    // A hit number is larger than a marker, 22 against 18, and carries its own HitOTM component.
    Resources::Register(HitOtmPrefabPath, [](SceneObject& root) {
        MarkerText(root, 22);
        root.AddComponent<HitOTM>();
    });
    Resources::Register(EnemyHealthBarPrefabPath, &BuildHealthBarTemplate);
    Resources::Register(TeleporterArrivalPrefabPath, &BuildArrivalEffect);
}

void AddVehicleMarkers(SceneObject& gameManagerObject) {
    auto& markers = gameManagerObject.AddComponent<OtmManager>();
    markers.enemyOtmPrefab = OtmEnemyPrefabPath;
    markers.friendOtmPrefab = OtmFriendPrefabPath;
    markers.hitOtmPrefab = HitOtmPrefabPath;
}

void AddEffectManager(SceneObject& effectManagerObject) {
    effectManagerObject.AddComponent<EffectManager>().teleporter_transfercomplete = TeleporterArrivalPrefabPath;
}

void BuildAssistedAimingReticles(GameNguiController& panel, SceneObject& panelObject) {
    panel.assistedStaticAiming = &Reticle(panelObject, "AssistedStaticAiming").AddComponent<AssistedAimingStaticIndicator>();
    // This reticle also gets an animator, set to state 0 before the indicator is added; the static
    // one has none.
    SceneObject& active = Reticle(panelObject, "AssistedActiveAiming");
    active.AddComponent<Animator>().SetInteger("state", 0);
    panel.assistedActiveAiming = &active.AddComponent<AssistedAimingActiveIndicator>();
}

void AddTargetHealthBar(SceneObject& hud) {
    auto& bar = hud.AddComponent<HealthBar>();
    bar.EnemyHealth = EnemyHealthBarPrefabPath;
    bar.Parent = &hud.GetTransform();
    bar.EnemyColor = Color(1, 0.5f, 0, 1);
    bar.FriendColor = Color(1, 1, 0, 1);
    // Both limits keep the same shape, ten times as wide as high, and the upper one equals the 120
    // by 12 of the template.
    bar.MinSize = {40, 4};
    bar.MaxSize = {120, 12};
}

// Returns the controller so that a map can adjust the common settings afterwards, as
// AddTestMapAimingExtras does.
AssistedAimingController& BuildAssistedAimingController() {
    auto& controller = SceneObject::Create("AssistedAiming").AddComponent<AssistedAimingController>();
    controller.TriggerPrefab = AimingTriggerPrefabPath;
    controller.StaticVisual.ReticleSprite = std::make_shared<Sprite>("AssistedAimingStaticReticle");
    controller.StaticVisual.DefaultColor = Color(1, 1, 1, 1);
    controller.StaticVisual.LockColor = Color(1, 0.2f, 0.2f, 1);
    controller.ActiveVisual.ReticleSprite = std::make_shared<Sprite>("AssistedAimingActiveReticle");
    controller.ActiveVisual.DefaultColor = Color(1, 1, 1, 1);
    controller.ActiveVisual.ActiveColor = Color(1, 0.6f, 0, 1);
    return controller;
}

void AddTestMapAimingExtras() {
    AssistedAimingController& controller = BuildAssistedAimingController();
    // These lines override the controller just built, so they must come after the call above.
    controller._UseLeadingAiming = true;
    controller.ActiveVisual._UseActiveVisual = true;
    controller.MinEnemySpeedToActivateLeadingReticle = 20;
    // The heaviest tier is hard enough to miss as it is.
    controller.TierCoeficient010 = 0;

    SceneObject& facing = SceneObject::Create("LookAtCameraManager");
    facing.AddComponent<LookAtCameraManager>();
    const Vector3 signs[] = {{30, 3, 60}, {70, 3, 60}, {50, 3, 90}};
    for (int i = 0; i < 3; ++i) {
        SceneObject& sign = SceneObject::Create("Sign" + std::to_string(i + 1));
        // The signs carry a tag and no component of their own, while the banner below has
        // LookAtCamera on it, so the map shows both ways of facing the camera.
        sign.SetTag(LookAtCameraManager::TagLookAtCamera);
        sign.GetTransform().SetPosition(signs[i]);
    }
    SceneObject::Create("Banner").AddComponent<LookAtCamera>().GetTransform().SetPosition({50, 6, 100});
}

void AddDetectionVolume(SceneObject& root, Vector3 size, Vector3 center) {
    // Child copies the robot's layer, so the volume's own layer has to be set after it.
    SceneObject& volume = Child(root, "DetectionVolume");
    // Rays pass it: it only tells what the robot is touching.
    volume.SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    // As a trigger the box reports overlaps without pushing anything. Size and centre are relative
    // to the robot's root, so the volume moves with it.
    Box(volume, size, center).SetIsTrigger(true);
    volume.AddComponent<DetectionManager>();
}

} // namespace zv::content
