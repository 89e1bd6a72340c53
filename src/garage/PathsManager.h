/*
 * Declares the owner of the menu camera's paths. The scene supplies the camera and the targets to
 * look towards, Setup creates the paths and hands these to them, and the switch methods choose
 * which path is on.
 */
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "garage/PathEnum.h"

namespace zv::platform {
class CameraPathAnimator;
}

namespace zv {

class GaragePaths;

// The menu camera's paths: the main-menu path, the showroom path and the path set of the current
// garage. Exactly one kind is active after every switch.
class PathsManager : public engine::Component {
public:
    static constexpr const char* MainMenuPathResource = "Path/MainMenuTank_path";
    static constexpr const char* ShowRoomPathResource = "Path/ShowRoom_path";
    static constexpr const char* PathFolder = "Path/";
    static constexpr float DefaultFieldOfView = 43.3639f;

    // The set made for the current selector name; CreateGaragePaths destroys the old one before it
    // loads the next.
    engine::Ref<GaragePaths> tankSelectorPaths;
    engine::Ref<engine::Transform> tankSelectorQuads;
    engine::Ref<engine::Transform> mainTankQuads;
    engine::Ref<engine::Transform> showRoomQuads;
    engine::Ref<engine::Transform> mainCamera;
    engine::Ref<platform::CameraPathAnimator> mainMenuPath;
    engine::Ref<platform::CameraPathAnimator> showRoomPath;
    // Names the resource under PathFolder: a value of "A" loads "Path/A".
    std::string CurrentSelectorName;
    // The set that browsing acts on. Setup points it at tankSelectorPaths, while CreateGaragePaths
    // on its own leaves it empty.
    engine::Ref<GaragePaths> selectedPath;

    void Setup();
    void SetCurrentSelectorName(const std::string& name);
    std::string GetCurrentSelectorName() const;
    void CreateGaragePaths(const std::string& path);
    void CreateMainPaths();
    void CreateShowRoomPaths();
    PathEnum GetActivePath() const;
    void SetPaths(int pathIndex) { SwitchToSelectedPath(pathIndex); }
    void SwitchToSelectedPath(int pathIndex);
    void SwitchToGaragePath();
    void SwitchToBasicPath();
    void SwitchToShowRoomPath();
    void DeactivateMainMenuPath();
    void DeactivateAllPath();
    void NextTank();
    void PreviousTank();
    bool IsPlayOtherPath() const;
    void PauseCameraPath() {}
};

} // namespace zv
