#include "content/MapScenes.h"

#include <cmath>
#include <memory>
#include <set>

#include "content/BotMapContent.h"
#include "content/MapPlayContent.h"
#include "content/MatchHud.h"
#include "content/MatchCamera.h"
#include "content/SceneBuilding.h"
#include "content/TestMapScene.h"
#include "content/WeaponContent.h"
#include "content/WindowTemplates.h"
#include "core/AppConstant.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "match/CtfManager.h"
#include "match/DamageController.h"
#include "match/GameManager.h"
#include "match/PillarManager.h"
#include "match/StartPositions.h"
#include "match/TreeManager.h"
#include "content/TargetMarkersContent.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/RoomPropsManager.h"
#include "vehicles/TankLodSpotManager.h"
#include "vehicles/VehicleController.h"

namespace zv::content {

using namespace zv::engine;

namespace {

constexpr float Pi = 3.14159265f;
// Places of one side stand this far apart along the start line.
constexpr float PlaceSpacing = 9;
// A start place stands this high above the ground, so the vehicle settles onto it.
constexpr float PlaceLift = 0.5f;

const MapRow* FindRow(const std::string& sceneName) {
    for (const MapRow& row : MapRows())
        if (sceneName == row.sceneName) return &row;
    return nullptr;
}

void BuildGround(const MapRow& row) {
    constexpr int resolution = 65;
    std::vector<float> heights(resolution * resolution);
    const float cell = row.size / (resolution - 1);
    for (int z = 0; z < resolution; ++z)
        for (int x = 0; x < resolution; ++x)
            heights[z * resolution + x] = row.relief > 0 ? MapGroundHeight(row, x * cell, z * cell) / row.relief : 0.0f;
    auto data = std::make_shared<TerrainData>();
    data->SetSize({row.size, row.relief, row.size});
    data->SetHeights(resolution, std::move(heights));
    SceneObject& terrain = SceneObject::Create("Terrain");
    terrain.SetTag("Terrain");
    terrain.SetLayer(LayerMask::NameToLayer("Terrain"));
    terrain.AddComponent<Terrain>().SetTerrainData(data);
    terrain.AddComponent<TerrainCollider>().SetTerrainData(data);
}

void BuildStartPositions(const MapRow& row) {
    SceneObject& root = SceneObject::Create(StartPositions::StartPositionsObjectName);
    auto& positions = root.AddComponent<StartPositions>();
    for (int group = 0; group <= StartPositions::MaxGroupId; ++group) {
        SceneObject& groupObject = Child(root, "Group" + std::to_string(group));
        positions.group.emplace_back(&groupObject);
        for (bool teamA : {true, false})
            for (int place = 1; place <= StartPositions::maxTeamPositionsDefault; ++place) {
                SceneObject& spot = Child(groupObject, (teamA ? StartPositions::AteamPos : StartPositions::BteamPos) +
                                                           std::to_string(place));
                spot.GetTransform().SetPosition(MapStartPlace(row, group, teamA, place));
                // Each side faces the other across the map's middle.
                const float facing = group == 0 ? (teamA ? 0.0f : 180.0f) : (teamA ? 90.0f : 270.0f);
                spot.GetTransform().SetRotation(Quaternion::Euler(0, facing, 0));
            }
    }
}

// Rocks stand in a ring around the middle, so both sides meet among them.
void BuildRocks(const MapRow& row) {
    if (row.rocks == 0) return;
    SceneObject& rocks = SceneObject::Create("Rocks");
    const float centre = row.size / 2;
    const float radius = row.sideDistance / 4;
    for (int i = 0; i < row.rocks; ++i) {
        const float angle = 2 * Pi * i / row.rocks;
        const float x = centre + radius * std::cos(angle);
        const float z = centre + radius * std::sin(angle);
        SceneObject& rock = Child(rocks, "Rock" + std::to_string(i + 1));
        rock.GetTransform().SetPosition({x, MapGroundHeight(row, x, z) + 1.5f, z});
        Box(rock, {3, 3, 3});
    }
}

// A wall along each edge of the ground: past it there is no ground to stand on, and a vehicle that
// drives or reverses over the edge falls for the rest of the match, out of everybody's reach. Tall
// enough that a vehicle a blast has thrown against it does not go over it either.
void BuildEdges(const MapRow& row) {
    constexpr float Height = 40, Thickness = 1;
    SceneObject& edges = SceneObject::Create("Edges");
    const float half = row.size / 2, across = row.size + 2 * Thickness;
    const struct {
        const char* name;
        float x, z, sizeX, sizeZ;
    } walls[] = {
        {"EdgeSouth", half, -Thickness / 2, across, Thickness},
        {"EdgeNorth", half, row.size + Thickness / 2, across, Thickness},
        {"EdgeWest", -Thickness / 2, half, Thickness, across},
        {"EdgeEast", row.size + Thickness / 2, half, Thickness, across},
    };
    for (const auto& wall : walls) {
        SceneObject& side = Child(edges, wall.name);
        side.GetTransform().SetPosition({wall.x, Height / 2, wall.z});
        Box(side, {wall.sizeX, Height, wall.sizeZ});
    }
}

// Lava pits in the middle of some maps. Values of 0 keep the zone's own defaults.
struct DamageZoneRow {
    const char* sceneName;
    Vector3 size;
    int minDamage = 0;
    int maxDamage = 0;
    float delayInSecond = 0;
};

const std::vector<DamageZoneRow>& DamageZoneRows() {
    static const std::vector<DamageZoneRow> rows = {
        {"Scene007_ASTEROID", {10, 6, 10}},
        {"Scene003_URANUS", {12, 6, 8}, 8, 16, 1.5f},
    };
    return rows;
}

void BuildDamageZones(const MapRow& row) {
    for (const DamageZoneRow& zoneRow : DamageZoneRows()) {
        if (std::string(zoneRow.sceneName) != row.sceneName) continue;
        const float centre = row.size / 2;
        SceneObject& zone = SceneObject::Create("DamageZone");
        zone.GetTransform().SetPosition({centre, MapGroundHeight(row, centre, centre), centre});
        Box(zone, zoneRow.size).SetIsTrigger(true);
        auto& controller = zone.AddComponent<DamageController>();
        if (zoneRow.minDamage > 0) controller.MinDamage = zoneRow.minDamage;
        if (zoneRow.maxDamage > 0) controller.MaxDamage = zoneRow.maxDamage;
        if (zoneRow.delayInSecond > 0) controller.DamageDelayInSecond = zoneRow.delayInSecond;
    }
}

void BuildMap(Scene& scene) {
    const MapRow* row = FindRow(scene.Name());
    if (!row) return;
    BuildGround(*row);
    BuildMatchManagers();
    BuildStartPositions(*row);
    BuildRocks(*row);
    BuildEdges(*row);
    AddBotNavigation(*row);
    BuildDamageZones(*row);
    // Maps without a capture mode keep the manager with empty references: every hit and every
    // destroyed vehicle asks it.
    BuildMapPlay(*row, SceneObject::Create("CtfManager").AddComponent<CtfManager>());

    PlayerCamera& playerCamera = BuildMatchCamera({row->size / 2, 12, row->size / 2 - row->sideDistance / 2 - 12});
    AddAssistedAiming(row->sceneName);

    BuildMatchHud();
    EnsureEventSystem();

    SceneObject& gameManagerObject = SceneObject::Create("GameManager");
    auto& gameManager = gameManagerObject.AddComponent<GameManager>();
    gameManager.playerCamera = &playerCamera;
    gameManager.gunShotEffectPrefab = GunShotFlashPath;
    gameManager.gunShotEffectSniperPrefab = GunShotFlashSniperPath;
    gameManagerObject.AddComponent<GameNetManager>();
    gameManagerObject.AddComponent<RoomPropsManager>();
    gameManagerObject.AddComponent<TankLodSpotManager>();
    AddVehicleMarkers(gameManagerObject);
    gameManagerObject.AddComponent<TreeManager>();
    AddFallingObstacleManager(gameManagerObject);
    gameManagerObject.AddComponent<PillarManager>();
}

void BuildCorrectStartPosition(SceneObject& root) {
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(1000);
    Box(root, {2, 1, 3});
    root.AddComponent<CorrectStartPosition>();
}

} // namespace

const std::vector<MapRow>& MapRows() {
    // Compact grounds: the sides start 60 to 80 metres apart, so a 6-against-6 match meets soon.
    // The teleporter map is wider: its landing spots keep 150 metres from every edge.
    static const std::vector<MapRow> rows = {
        {"Scene001_MARS", 180, 6, 70, CaptureMode::None, 6, 6},
        {"Scene002_SATURNUS", 180, 4, 70, CaptureMode::Flag, 4, 6},
        {"Scene003_URANUS", 200, 8, 80, CaptureMode::None, 8, 8},
        {"Scene004_IO", 160, 3, 60, CaptureMode::Base, 4, 6},
        {"Scene005_EARTH", 200, 10, 80, CaptureMode::None, 6, 8},
        {"Scene006_EUROPA", 180, 2, 70, CaptureMode::Flag, 5, 6},
        {"Scene007_ASTEROID", 160, 12, 60, CaptureMode::None, 8, 6},
        {"Scene008_VENUS", 200, 5, 80, CaptureMode::Base, 6, 8},
        {"scene009_CALLISTO", 400, 7, 70, CaptureMode::None, 6, 6},
    };
    return rows;
}

// Gentle hills that vanish at the edges, so no vehicle starts on a wall.
float MapGroundHeight(const MapRow& row, float x, float z) {
    if (row.relief <= 0) return 0;
    const float u = std::fmin(std::fmax(x / row.size, 0.0f), 1.0f);
    const float v = std::fmin(std::fmax(z / row.size, 0.0f), 1.0f);
    const float hills = 0.5f + 0.5f * std::sin(u * 4 * Pi) * std::sin(v * 4 * Pi);
    // At the far edges sin(Pi) comes out a hair below zero, and a terrain refuses a height below its
    // base: the whole ground would stay flat.
    const float edge = std::fmax(std::sin(u * Pi) * std::sin(v * Pi), 0.0f);
    return row.relief * hills * edge;
}

engine::Vector3 MapStartPlace(const MapRow& row, int group, bool teamA, int place) {
    const float centre = row.size / 2;
    const float along = (place - (StartPositions::maxTeamPositionsDefault + 1) / 2.0f) * PlaceSpacing;
    const float across = (teamA ? -1.0f : 1.0f) * row.sideDistance / 2;
    // Group 0 puts the sides south and north of the middle, group 1 west and east.
    const float x = group == 0 ? centre + along : centre + across;
    const float z = group == 0 ? centre + across : centre + along;
    return {x, MapGroundHeight(row, x, z) + PlaceLift, z};
}

void RegisterMapScenes() {
    Resources::Register(CorrectStartPositionPath, &BuildCorrectStartPosition);
    RegisterMapPlay();
    for (const MapRow& row : MapRows()) SceneRegistry::Register(row.sceneName, &BuildMap);
    // A map list changed by the developer switcher may name scenes without a row: they load empty.
    const std::vector<std::string>& games = AppConstant::SceneGames();
    for (const std::string& name : std::set<std::string>(games.begin(), games.end()))
        if (!SceneRegistry::Has(name)) SceneRegistry::Register(name, [](Scene&) {});
}

} // namespace zv::content
