/*
 * Registers what the training mission needs: a step sound, a loading scene and a template that
 * builds the mission objects. When the template is built, BuildTutorialManager puts the
 * TutorialManager on the root and hands it the player's vehicle, two targets, three markers and
 * the closing UI. These objects hang under the template's root, and their heights are read from
 * the tutorial map's row. The player's vehicle loads the step sound by path, so registration has
 * to come before the template is used.
 */
#include "content/TutorialContent.h"

#include <memory>
#include <string>

#include "content/MapScenes.h"
#include "content/MenuWidgetBuilding.h"
#include "content/SceneBuilding.h"
#include "content/VehicleTemplates.h"
#include "core/AppConstant.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Selectable.h"
#include "engine/presentation/Graphic.h"
#include "menu/LoadingTutorialScreen.h"
#include "menu/TargetControl.h"
#include "menu/TutorialManager.h"
#include "menu/UITutorialManager.h"
#include "vehicles/Tank.h"
#include "vehicles/VehicleController.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// The mission runs in the south half of its map: the player starts on the south start line and
// the markers and targets lie ahead of it, close enough to be reached in a few seconds each.
struct Spot {
    float x;
    float z;
};
constexpr Spot MainTankSpot{90, 55};
constexpr Spot Arrow1Spot{90, 70};
constexpr Spot TankSpot{90, 100};
constexpr Spot Arrow2Spot{105, 75};
constexpr Spot Tank2Spot{125, 115};
constexpr Spot Arrow3Spot{90, 85};

// Finds the row whose scene name matches the tutorial scene. Without a match the first row stands
// in, so the table must hold at least one row.
const MapRow& TutorialMap() {
    for (const MapRow& row : MapRows())
        if (AppConstant::SceneTutorial() == row.sceneName) return row;
    return MapRows().front();
}

// Lift is added to the map's ground height at that x and z, so spots stay correct when the ground
// changes. A lift of 0.5 starts a vehicle half a metre above the ground.
Vector3 OnGround(Spot spot, float lift) {
    return {spot.x, MapGroundHeight(TutorialMap(), spot.x, spot.z) + lift, spot.z};
}

// Returns null when the template can't be loaded or instantiated. Both mine and the team flag
// follow one argument, so the player and the targets end up on opposite teams.
SceneObject* Vehicle(SceneObject& root, Spot spot, bool mine) {
    Ref<SceneObject> prefab = Resources::Load(Tank::prefabRootFolder + StrafingVehicleRows()[0].prefabPath);
    if (!prefab) return nullptr;
    // The targets face the player, who faces north.
    const Quaternion facing = Quaternion::Euler(0, mine ? 0.0f : 180.0f, 0);
    SceneObject* vehicle = Instantiate(*prefab, OnGround(spot, 0.5f), facing, &root.GetTransform());
    if (!vehicle) return nullptr;
    // Offline the vehicle's type resolves from its name.
    vehicle->SetName(prefab->Name());
    auto* controller = vehicle->GetComponent<VehicleController>();
    controller->isMine = mine;
    controller->isTeamA = mine;
    if (mine) {
        // An AudioSource already on the vehicle is reused, and its clip is replaced. With
        // playOnAwake off, the sound waits until something plays it.
        auto* step = vehicle->GetComponent<AudioSource>();
        if (!step) step = &vehicle->AddComponent<AudioSource>();
        step->clip = AudioClip::Load(TutorialStepClipPath);
        step->playOnAwake = false;
    }
    return vehicle;
}

SceneObject& Marker(SceneObject& root, const std::string& name, Spot spot) {
    SceneObject& marker = Child(root, name);
    marker.GetTransform().SetPosition(OnGround(spot, 1.0f));
    // A trigger reports a vehicle entering without blocking it, so the player can drive through
    // the marker.
    Box(marker, {6, 3, 6}).SetIsTrigger(true);
    SceneObject& arrow = Child(marker, "Arrow", {0, TutorialLayout::arrowMinY, 0});
    auto& body = arrow.AddComponent<Rigidbody>();
    // Kinematic and without gravity, the arrow stays where it is put instead of falling. It starts
    // at the height that is also minY, 2, and maxY is 3.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& control = marker.AddComponent<TargetControl>();
    control.arrow = &arrow;
    control.minY = TutorialLayout::arrowMinY;
    control.maxY = TutorialLayout::arrowMaxY;
    control.speed = TutorialLayout::arrowSpeed;
    return marker;
}

// The bonus text and the exit button start inactive. The UITutorialManager gets their objects so
// that it can show them later.
void BuildUi(SceneObject& root) {
    SceneObject& canvas = Child(root, UITutorialManager::ObjectName);
    canvas.AddComponent<Canvas>();
    auto& ui = canvas.AddComponent<UITutorialManager>();
    Text& bonus = Label(canvas, "BonusText", {0.5f, 0.6f}, {0, 0}, {600, 80});
    bonus.SetText("Training complete! Bonus: " + std::to_string(TutorialLayout::bonus) + " coins");
    bonus.GetGameObject().SetActive(false);
    ui.bonusText = &bonus.GetGameObject();
    Button& exit = Tappable(canvas, "ExitTutorialButton", {0.5f, 0.4f}, {0, 0}, {300, 90});
    Label(exit.GetGameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {300, 90}).SetText("Exit");
    Bind(exit.onClick, ui, &UITutorialManager::OnClickExitTutorialButton);
    exit.GetGameObject().SetActive(false);
    ui.exitTutorialButton = &exit.GetGameObject();
}

void BuildTutorialManager(SceneObject& root) {
    auto& mission = root.AddComponent<TutorialManager>();
    mission.bonus = TutorialLayout::bonus;
    // A vehicle that could not be made leaves its mission field untouched, and the rest of the
    // mission is still built.
    if (SceneObject* v = Vehicle(root, MainTankSpot, true)) mission.mainTank = v;
    if (SceneObject* v = Vehicle(root, TankSpot, false)) mission.tank = v;
    if (SceneObject* v = Vehicle(root, Tank2Spot, false)) mission.tank2 = v;
    mission.Arrow1 = &Marker(root, "Arrow1", Arrow1Spot);
    mission.Arrow2 = &Marker(root, "Arrow2", Arrow2Spot);
    mission.Arrow3 = &Marker(root, "Arrow3", Arrow3Spot);
    BuildUi(root);
}

void BuildSceneLoadingTutorial(Scene&) {
    SceneObject::Create("LoadingTutorialScreen").AddComponent<LoadingTutorialScreen>();
}

} // namespace

void RegisterTutorialContent() {
    // The clip is created in code with just a length, 0.7 seconds, and is registered under the
    // path that Vehicle loads.
    auto step = std::make_shared<AudioClip>();
    step->length = 0.7f;
    Resources::RegisterAsset(TutorialStepClipPath, step);
    Resources::Register(TutorialManagerPath, &BuildTutorialManager);
    SceneRegistry::Register(SceneLoadingTutorialName, &BuildSceneLoadingTutorial);
}

} // namespace zv::content
