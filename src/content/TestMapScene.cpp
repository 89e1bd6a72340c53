/*
 * Registers a scene builder that puts together a small playable map in code. Loading the scene
 * runs BuildTestMapScene, which lays the ground first and then adds props, a wall, two vehicles
 * and their companions. The ground step also creates the managers, camera, HUD and the
 * "GameManager" object, which the scene step afterwards finds by name to attach spotting. The own
 * vehicle comes from a file-wide choice read while the scene is built, so it has to be set before
 * the load.
 */
#include "content/TestMapScene.h"

#include <memory>
#include <vector>

#include "content/SceneBuilding.h"
#include "content/TargetMarkersContent.h"
#include "content/TestMapCompanions.h"
#include "bots/AIController.h"
#include "content/MatchCamera.h"
#include "content/MatchHud.h"
#include "content/WindowTemplates.h"
#include "content/VehicleTemplates.h"
#include "content/WeaponContent.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Mesh.h"
#include "engine/presentation/Renderer.h"
#include "match/GameManager.h"
#include "match_hud/PlayerCamera.h"
#include "vehicles/FootPrintManager.h"
#include "vehicles/FootTrail.h"
#include "vehicles/TankLodSpotManager.h"
#include "vehicles/VehicleController.h"
#include "weapons/ExplosionManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {

struct State {
    TestMapOwnVehicle ownVehicle = TestMapOwnVehicle::DrivenRobot;
};
State state;
// Exists for its initialiser: the hook is added during static initialisation, and the comma
// expression then yields true. On an engine reset the hook puts the choice back to DrivenRobot, so
// one run's choice does not leak into the next.
const bool registered = (Engine::AddResetHook([] { state = State{}; }), true);

// Takes the first strafing row that has a rocket hub. If no row has one, the rocket choice falls
// through to the first driven vehicle.
const char* OwnVehiclePath() {
    if (state.ownVehicle == TestMapOwnVehicle::RocketArmed)
        for (const StrafingVehicleRow& row : StrafingVehicleRows())
            if (row.rocketHub) return row.prefabPath;
    return DriveVehicleRows()[0].prefabPath;
}

void BuildTerrain() {
    constexpr int resolution = 101;
    // Heights are fractions from 0 to 1 that the terrain size scales, stored row by row along z.
    // With 101 samples there are 100 cells, so a 200 metre side gives cells of 2 metres. Samples
    // up to slopeStartX keep the initial 0. At x = 150 the value is 50 / 100 = 0.5, which is 20
    // metres of the 40 metre slope height.
    std::vector<float> heights(resolution * resolution, 0.0f);
    const float cell = TestMapLayout::size / (resolution - 1);
    for (int z = 0; z < resolution; ++z)
        for (int x = 0; x < resolution; ++x) {
            const float worldX = x * cell;
            if (worldX > TestMapLayout::slopeStartX)
                heights[z * resolution + x] =
                    (worldX - TestMapLayout::slopeStartX) / (TestMapLayout::size - TestMapLayout::slopeStartX);
        }
    // The drawn terrain and its collider get the same data object, so what is seen and what is
    // driven on agree.
    auto data = std::make_shared<TerrainData>();
    data->SetSize({TestMapLayout::size, TestMapLayout::slopeHeight, TestMapLayout::size});
    data->SetHeights(resolution, std::move(heights));
    SceneObject& terrain = SceneObject::Create("Terrain");
    // The robots tell the ground from an obstacle by this tag.
    terrain.SetTag("Terrain");
    terrain.SetLayer(LayerMask::NameToLayer("Terrain"));
    terrain.AddComponent<Terrain>().SetTerrainData(data);
    terrain.AddComponent<TerrainCollider>().SetTerrainData(data);
}

} // namespace

void BuildMatchManagers() {
    SceneObject& managers = SceneObject::Create("Managers");
    SetupExplosionTemplates(Child(managers, "ExploManager").AddComponent<ExplosionManager>());
    AddEffectManager(Child(managers, "EffectManager"));
    SceneObject& footPrints = Child(managers, "FootPrintManager");
    std::vector<Ref<FootTrail>> trails;
    for (FootPrintEnum shape : {FootPrintEnum::ThreeFingers, FootPrintEnum::FourFingers, FootPrintEnum::ZeroFingers}) {
        SceneObject& holder = Child(footPrints, "FootTrail" + std::to_string(static_cast<int>(shape)));
        holder.AddComponent<MeshFilter>();
        holder.AddComponent<MeshRenderer>();
        auto& trail = holder.AddComponent<FootTrail>();
        trail.footPrintType = shape;
        // A bit mask made from the layer name, unlike the plain layer index that the terrain
        // object itself is given.
        trail.terrainLayer = LayerMask::GetMask({"Terrain"});
        trails.emplace_back(&trail);
    }
    footPrints.AddComponent<FootPrintManager>().footTrails = std::move(trails);
}

void BuildTestMapGround() {
    BuildTerrain();
    BuildMatchManagers();

    PlayerCamera& playerCamera = BuildMatchCamera({50, 8, 38});

    BuildMatchHud();
    EnsureEventSystem();

    // BuildTestMapScene looks this object up by name, so the two names must stay the same.
    SceneObject& gameManagerObject = SceneObject::Create("GameManager");
    AddFallingObstacleManager(gameManagerObject);
    AddVehicleMarkers(gameManagerObject);
    auto& gameManager = gameManagerObject.AddComponent<GameManager>();
    gameManager.playerCamera = &playerCamera;
    gameManager.gunShotEffectPrefab = GunShotFlashPath;
    gameManager.gunShotEffectSniperPrefab = GunShotFlashSniperPath;
}

void BuildTestMapScene(Scene&) {
    BuildTestMapGround();
    // The played map spots and culls as every match map does; the bare ground of the tests that
    // set spotting by hand has none.
    if (SceneObject* gameManager = FindObject("GameManager")) gameManager->AddComponent<TankLodSpotManager>();
    BuildTestMapProps();
    // South of the own vehicle's start: turned to face north, the camera has it at its back.
    SceneObject& wall = SceneObject::Create(TestMapLayout::cameraWallName);
    wall.GetTransform().SetPosition({50, 2, TestMapLayout::cameraWallZ});
    wall.AddComponent<BoxCollider>().SetSize({6, 4, 0.4f});
    // The own driven robot on the flat area and a bot beside it, facing the slope.
    const Quaternion towardSlope = Quaternion::Euler(0, 90, 0);
    // PlaceVehicle can return null, in which case the map is built without that vehicle. A vehicle
    // that was placed must carry a VehicleController, since the result is used unchecked.
    if (SceneObject* own = PlaceVehicle(OwnVehiclePath(), {50, 0, 50}, towardSlope))
        own->GetComponent<VehicleController>()->isMine = true;
    if (SceneObject* bot = PlaceVehicle(StrafingVehicleRows()[1].prefabPath, {50, 0, 70}, towardSlope)) {
        bot->GetComponent<VehicleController>()->isTeamA = true;
        bot->AddComponent<AIController>();
    }
    AddTestMapCompanions();
}

void ChooseTestMapOwnVehicle(TestMapOwnVehicle choice) { state.ownVehicle = choice; }

void RegisterTestMapScene() { SceneRegistry::Register(TestMapSceneName, &BuildTestMapScene); }

} // namespace zv::content
