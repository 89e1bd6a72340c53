#pragma once

#include "engine/Scene.h"

namespace zv::content {

// The offline test map: a terrain with a flat area and a slope, the "Managers" object, the match
// manager, the camera and HUD, an own vehicle and a bot vehicle.
constexpr const char* TestMapSceneName = "SceneTestMap";

// The terrain's layout, for whoever places things on it.
struct TestMapLayout {
    static constexpr float size = 200;        // along x and z
    static constexpr float slopeStartX = 100; // flat below this x
    static constexpr float slopeHeight = 40;  // height reached at x = size
    // A wall 6 metres south of the own vehicle's start, for the camera to pull in before.
    static constexpr const char* cameraWallName = "CameraWall";
    static constexpr float cameraWallZ = 44;
};

// The own vehicle the test map places: the driven robot, or the rocket-armed one. The choice holds
// for the scene loads that follow, until the next engine.
enum class TestMapOwnVehicle { DrivenRobot, RocketArmed };
void ChooseTestMapOwnVehicle(TestMapOwnVehicle choice);

// The "Managers" object every match scene carries: explosions, effects and foot prints.
void BuildMatchManagers();
// The parts of the map without vehicles and props: terrain, managers, match manager, camera and HUD.
void BuildTestMapGround();
void BuildTestMapScene(engine::Scene& scene);
void RegisterTestMapScene();

} // namespace zv::content
