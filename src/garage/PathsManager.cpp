/*
 * Creates the menu camera's paths from resources and switches between them by turning their scene
 * objects on and off. Setup builds the garage set for the current selector name, plus the
 * main-menu and showroom paths if they do not exist yet. The switch methods turn everything off
 * before turning one kind on, and the garage ones then place the camera at a slot. Browsing goes
 * through selectedPath, which stays empty until Setup has succeeded.
 */
#include "garage/PathsManager.h"

#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Camera.h"
#include "garage/CameraPathRotator.h"
#include "garage/GarageManager.h"
#include "garage/GaragePaths.h"
#include "garage/ShowRoomZoom.h"
#include "menu/TankViewerControlleruUI.h"
#include "platform/CameraPathAnimator.h"

namespace zv {

namespace {
void SetActive(engine::Component* component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}
bool IsActive(const engine::Component* component) { return component && component->GetGameObject().ActiveSelf(); }
} // namespace

// Each call replaces the garage set, but the other two paths are made once and kept.
void PathsManager::Setup() {
    engine::Log::Info("Setup and create Paths");
    CreateGaragePaths(PathFolder + GetCurrentSelectorName());
    // Without a garage set the setup ends here, so the main-menu and showroom paths are not
    // created either and selectedPath stays empty.
    if (!tankSelectorPaths) return;
    if (!mainMenuPath) CreateMainPaths();
    if (!showRoomPath) CreateShowRoomPaths();
    selectedPath = tankSelectorPaths;
}

void PathsManager::SetCurrentSelectorName(const std::string& name) {
    CurrentSelectorName = StringUtils::Trim(name);
    // The set is rebuilt even when the name has not changed.
    Setup();
}

// Trims again because the field is public and can be set without SetCurrentSelectorName; a stray
// space would end up in the resource path.
std::string PathsManager::GetCurrentSelectorName() const { return StringUtils::Trim(CurrentSelectorName); }

void PathsManager::CreateGaragePaths(const std::string& path) {
    if (GaragePaths* old = tankSelectorPaths.Get()) engine::Destroy(&old->GetGameObject());
    // Both references are cleared before loading, so a failed load leaves no set at all and
    // NextTank and PreviousTank do nothing.
    tankSelectorPaths = {};
    selectedPath = {};
    engine::SceneObject* created = ObjectFactory::Instance().CreateGameObjectByPath(path);
    if (!created) return;
    GaragePaths* paths = created->GetComponent<GaragePaths>();
    if (!paths) {
        engine::Log::Error("garage path set without its paths: " + path);
        // The object was already created, so it has to be destroyed here or it would stay in the
        // scene with nothing referring to it.
        engine::Destroy(created);
        return;
    }
    tankSelectorPaths = paths;
    paths->SetCamera(mainCamera.Get());
    paths->SetQuad(tankSelectorQuads.Get());
    engine::Log::Info(path);
}

void PathsManager::CreateMainPaths() {
    engine::SceneObject* created = ObjectFactory::Instance().CreateGameObjectByPath(MainMenuPathResource);
    auto* path = created ? created->GetComponent<platform::CameraPathAnimator>() : nullptr;
    if (!path) return;
    path->animationObject = mainCamera;
    path->orientationTarget = mainTankQuads;
    mainMenuPath = path;
}

void PathsManager::CreateShowRoomPaths() {
    engine::SceneObject* created = ObjectFactory::Instance().CreateGameObjectByPath(ShowRoomPathResource);
    auto* path = created ? created->GetComponent<platform::CameraPathAnimator>() : nullptr;
    if (!path) return;
    path->animationObject = mainCamera;
    path->orientationTarget = showRoomQuads;
    // Stored before the rotator is looked up, so a showroom path without a rotator still works as
    // a path.
    showRoomPath = path;
    CameraPathRotator* rotator = created->GetComponent<CameraPathRotator>();
    if (!rotator) return;
    if (engine::Transform* camera = mainCamera.Get()) rotator->mainCamera = camera->GetGameObject().GetComponent<engine::Camera>();
    if (GarageManager* garage = GarageManager::Instance()) garage->SetShowRoomRotator(rotator);
    TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance();
    // The zoom gets its rotator only if the viewer exists at this moment; as the path is made
    // once, a later Setup does not repeat this while the path lives.
    if (ShowRoomZoom* zoom = viewer ? viewer->showRoomZoom.Get() : nullptr) zoom->showRoomRotator = rotator;
}

PathEnum PathsManager::GetActivePath() const {
    // The order decides if several are active: the main menu wins over the showroom, and the
    // showroom over the garage.
    if (IsActive(mainMenuPath.Get())) return PathEnum::MainMenu;
    if (IsActive(showRoomPath.Get())) return PathEnum::ShowRoom;
    if (IsActive(tankSelectorPaths.Get())) return PathEnum::TankSelectorInfo;
    return PathEnum::none;
}

void PathsManager::SwitchToSelectedPath(int pathIndex) {
    engine::Log::Info("Switch to selected garage path");
    GaragePaths* paths = tankSelectorPaths.Get();
    // Checked before anything is turned off, so a missing set leaves the present path running.
    // Unlike SwitchToGaragePath, this method does not try to build the set.
    if (!paths) return;
    DeactivateAllPath();
    SetActive(paths, true);
    paths->Setup(pathIndex);
}

void PathsManager::SwitchToGaragePath() {
    engine::Log::Info("Switch to garage path");
    DeactivateAllPath();
    if (!tankSelectorPaths) Setup();
    GaragePaths* paths = tankSelectorPaths.Get();
    if (!paths) return;
    SetActive(paths, true);
    GarageManager* garage = GarageManager::Instance();
    // The set is placed anew at the selected tank, or at slot 0 when there is no garage manager.
    paths->Setup(garage ? garage->GetSelectedTankIndex() : 0);
}

void PathsManager::SwitchToBasicPath() {
    engine::Log::Info("Switch to basic path");
    DeactivateAllPath();
    if (!mainMenuPath) Setup();
    SetActive(mainMenuPath.Get(), true);
    engine::Transform* camera = mainCamera.Get();
    // The paths share one camera, so its field of view is put back to the default here; the other
    // switches do not touch it.
    if (engine::Camera* cam = camera ? camera->GetGameObject().GetComponent<engine::Camera>() : nullptr)
        cam->fieldOfView = DefaultFieldOfView;
}

void PathsManager::SwitchToShowRoomPath() {
    engine::Log::Info("Switch to ShowRoom path");
    DeactivateAllPath();
    if (!showRoomPath) Setup();
    SetActive(showRoomPath.Get(), true);
}

void PathsManager::DeactivateMainMenuPath() { SetActive(mainMenuPath.Get(), false); }

void PathsManager::DeactivateAllPath() {
    // A path that does not exist is only logged, since the switch methods call this before they
    // create what is missing.
    if (GaragePaths* paths = tankSelectorPaths.Get()) SetActive(paths, false);
    else engine::Log::Info("Garage path is null");
    if (platform::CameraPathAnimator* path = showRoomPath.Get()) SetActive(path, false);
    else engine::Log::Info("ShowRoom path is null");
    if (platform::CameraPathAnimator* path = mainMenuPath.Get()) SetActive(path, false);
    else engine::Log::Info("MainMenu path is null");
}

void PathsManager::NextTank() {
    if (GaragePaths* paths = selectedPath.Get()) paths->NextTank();
}

void PathsManager::PreviousTank() {
    if (GaragePaths* paths = selectedPath.Get()) paths->PreviousTank();
}

bool PathsManager::IsPlayOtherPath() const {
    const GaragePaths* paths = selectedPath.Get();
    return paths && paths->IsPlayOtherPath();
}

} // namespace zv
