/*
 * Places a map's capture objects and scenery from its MapRow and adds the matching parts to
 * vehicles. BuildMapPlay chooses by capture mode and scene name; the flag and base builders fill
 * the CtfManager's references, while the scenery builders hand nothing back. Positions come from
 * the row's size and side distance, with heights from the same function that shapes the terrain.
 * RegisterMapPlay supplies the templates and the clip that are looked up by path.
 */
#include "content/MapPlayContent.h"

#include <memory>
#include <string>

#include "content/SceneBuilding.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Mesh.h"
#include "engine/presentation/Renderer.h"
#include "match/BunkerController.h"
#include "match/CameraRenderSettings.h"
#include "match/Cart.h"
#include "match/ChurchBell.h"
#include "match/ConvexSwitch.h"
#include "match/CtbBase.h"
#include "match/CtfManager.h"
#include "match/RiverTankDetector.h"
#include "match/Teleport.h"
#include "match/TestTeleportingPosition.h"
#include "match/WaterAnimator.h"
#include "vehicles/VehicleController.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// Each side's portal stands this far behind its start line.
constexpr float PortalBehindStart = 12;
const Vector3 PortalSize{12, 8, 12};
// The height must match PortalSize's: BuildPortalVolume lifts both kinds of portal by half of
// PortalSize.y, so a base box of another height would float or sink.
const Vector3 BaseSize{18, 8, 18};

float Ground(const MapRow& row, float x, float z) { return MapGroundHeight(row, x, z); }

// Side A's home on the south, side B's on the north, as start group 0 places them.
Vector3 HomeOf(const MapRow& row, bool teamA) {
    // On a ground of size 180 with sides 70 apart the centre is 90, so side A's home is at z 90 -
    // (35 + 12) = 43 and side B's at 137.
    const float centre = row.size / 2;
    const float z = centre + (teamA ? -1.0f : 1.0f) * (row.sideDistance / 2 + PortalBehindStart);
    return {centre, Ground(row, centre, z), z};
}

// Only the Flag child shows at first; the ring and the carried flag are wired in, then switched
// off. Both side labels hang under the ring, so they show and hide with it.
CtfFlag& BuildFlag(const std::string& name, Vector3 at) {
    SceneObject& root = SceneObject::Create(name);
    root.GetTransform().SetPosition(at);
    auto& flag = root.AddComponent<CtfFlag>();
    flag.Flag = &Child(root, "Flag", {0, 2, 0});
    SceneObject& ring = Child(root, "Ring", {0, 0.1f, 0});
    flag.Ring = &ring;
    flag.LeftSideFlag = &Child(ring, "LeftSideFlag", {0, 3, 0}).AddComponent<Text>();
    flag.RightSideFlag = &Child(ring, "RightSideFlag", {0, 3, 0}).AddComponent<Text>();
    SceneObject& carried = Child(root, "FlagInTank", {0, 3, 0});
    flag.FlagInTank = &carried;
    ring.SetActive(false);
    carried.SetActive(false);
    return flag;
}

// Takes a point on the ground and returns a bare object raised by 4, so a box centred on it stands
// on the ground. The caller adds the collider: flag maps put it on this object, base maps on a
// child.
SceneObject& BuildPortalVolume(const std::string& name, Vector3 at) {
    SceneObject& portal = SceneObject::Create(name);
    portal.GetTransform().SetPosition(at + Vector3(0, PortalSize.y / 2, 0));
    return portal;
}

// Blue is side A. Each portal shares its home point with that side's flag, and the enemy mark is
// set from side A's view, so PortalRed gets true.
void BuildFlagMap(const MapRow& row, CtfManager& ctf) {
    const Vector3 blueHome = HomeOf(row, true);
    const Vector3 redHome = HomeOf(row, false);
    ctf.captureFlagBlue = &BuildFlag("FlagBlue", blueHome).GetTransform();
    ctf.captureFlagRed = &BuildFlag("FlagRed", redHome).GetTransform();
    for (bool blue : {true, false}) {
        SceneObject& portal = BuildPortalVolume(blue ? "PortalBlue" : "PortalRed", blue ? blueHome : redHome);
        Box(portal, PortalSize).SetIsTrigger(true);
        portal.AddComponent<CtfPortal>().isEnemyPortal = !blue;
        (blue ? ctf.teamPortalBLUE : ctf.teamPortalRED) = &portal.GetTransform();
    }
}

// The bases ride on the portal objects, which a side-B client swaps: on every client the base
// marked as the enemy's is then the other side's.
void BuildBaseMap(const MapRow& row, CtfManager& ctf) {
    CtbBase* bases[2] = {};
    for (bool blue : {true, false}) {
        SceneObject& portal = BuildPortalVolume(blue ? "PortalBlue" : "PortalRed", HomeOf(row, blue));
        (blue ? ctf.teamPortalBLUE : ctf.teamPortalRED) = &portal.GetTransform();
        SceneObject& volume = Child(portal, CtbBase::CTBColliderName);
        Box(volume, BaseSize).SetIsTrigger(true);
        CtbBase& base = volume.AddComponent<CtbBase>();
        base.isEnemyPortal = !blue;
        bases[blue ? 0 : 1] = &base;
    }
    // The links wait until the loop ends, because red's base does not exist yet while blue's is
    // built.
    bases[0]->OtherBase = bases[1];
    bases[1]->OtherBase = bases[0];
    ctf.CTBColliderPortalGreen = bases[0];
    ctf.CTBColliderPortalRed = bases[1];
}

// Stands east of the middle: with size 400 and side distance 70 that is x 235, z 200. The lift of
// 2 is half the box's height, so the trigger reaches down to the ground.
void BuildTeleporter(const MapRow& row) {
    const float centre = row.size / 2;
    const float x = centre + row.sideDistance / 2;
    SceneObject& teleporter = SceneObject::Create("Teleporter");
    teleporter.GetTransform().SetPosition({x, Ground(row, x, centre) + 2, centre});
    Box(teleporter, {6, 4, 6}).SetIsTrigger(true);
    teleporter.AddComponent<Teleport>().teleporter_transfer = TeleporterTransferPath;
}

// The box is centred on the object, so the caller must lift the object by half the height: 4 for
// the trees, 3 for the pillars.
void Tagged(SceneObject& obj, const char* tag, float mass, Vector3 size) {
    obj.SetTag(tag);
    auto& body = obj.AddComponent<Rigidbody>();
    body.SetMass(mass);
    Box(obj, size);
}

// Offsets from the centre are fixed and do not scale with the ground. With a centre of 200 the
// props are placed from x 160 to 240 and z 170 to 235.
void BuildProps(const MapRow& row) {
    const float centre = row.size / 2;
    SceneObject& trees = SceneObject::Create("Trees");
    const float treeMasses[] = {25000, 12000, 4000};
    for (int i = 0; i < 3; ++i) {
        const float x = centre - 30 + 8.0f * i, z = centre + 20;
        SceneObject& tree = Child(trees, "Tree" + std::to_string(i + 1));
        tree.GetTransform().SetPosition({x, Ground(row, x, z) + 4, z});
        Tagged(tree, "Tree", treeMasses[i], {1, 8, 1});
    }
    SceneObject& pillars = SceneObject::Create("Pillars");
    for (int i = 0; i < 2; ++i) {
        const float x = centre + 25 + 6.0f * i, z = centre + 20;
        SceneObject& pillar = Child(pillars, "Pillar" + std::to_string(i + 1));
        pillar.GetTransform().SetPosition({x, Ground(row, x, z) + 3, z});
        Tagged(pillar, "Pillar", 3000, {1.5f, 6, 1.5f});
    }

    SceneObject& bunker = SceneObject::Create("Bunker");
    const float bx = centre - 40, bz = centre - 25;
    bunker.GetTransform().SetPosition({bx, Ground(row, bx, bz) + 1.5f, bz});
    Box(bunker, {6, 3, 6});
    SceneObject& barrel = Child(bunker, "joint_gunbarrel", {0, 1, 3.5f});
    auto& recoil = barrel.AddComponent<Animation>();
    recoil.playAutomatically = false;
    recoil.clip = std::make_shared<AnimationClip>("Recoil", 0.3f);
    recoil.AddClip(recoil.clip, "Recoil");
    auto& gun = bunker.AddComponent<BunkerController>();
    gun.jointGunBarrel = &barrel.GetTransform();
    gun.gunRecoilAnim = &recoil;
    gun.gunShotAudioClip = AudioClip::Load("Audio/Guns/GunLoaded_short");
    // This is a path, not an object; RegisterMapPlay registers the template under it.
    gun.shellTemplate = BunkerShellShapePath;

    SceneObject& cart = SceneObject::Create("Cart");
    const float cz = centre + 35;
    auto& rolling = cart.AddComponent<Cart>();
    // Each end takes the ground height at its own x, since the hills differ between the two; one
    // shared height would leave an end above or under the ground.
    rolling.startPosition = {centre - 40, Ground(row, centre - 40, cz) + 0.5f, cz};
    rolling.endPosition = {centre + 40, Ground(row, centre + 40, cz) + 0.5f, cz};
    rolling.speed = 4;
    rolling.timeToStart = 5;
    rolling.loop = true;
    rolling.timeBetweenLoops = 20;
    SceneObject& cargo = Child(cart, "Cargo", {0, 1, 0});
    cargo.SetActive(false);
    rolling.cargo = &cargo;

    SceneObject& bell = SceneObject::Create("ChurchBell");
    bell.GetTransform().SetPosition({centre + 40, Ground(row, centre + 40, centre - 25) + 12, centre - 25});
    auto& source = bell.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    bell.AddComponent<ChurchBell>();

    SceneObject& crate = SceneObject::Create("LooseCrate");
    crate.GetTransform().SetPosition({centre - 20, Ground(row, centre - 20, centre - 30) + 0.6f, centre - 30});
    // Out of the ground probes, so its own ray starts clear of it.
    crate.SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    crate.AddComponent<Rigidbody>().SetMass(200);
    auto& hull = crate.AddComponent<MeshCollider>();
    // A unit cube: corners 0 to 3 are the bottom, 4 to 7 the top, and the 36 indices make two
    // triangles per face.
    hull.SetMesh({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f},
                  {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}},
                 {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 3, 0, 4, 3, 4, 7});
    hull.SetConvex(true);
    crate.AddComponent<ConvexSwitch>().timeControl = 0.5f;
}

void BuildEnvironment(const MapRow& row) {
    auto& look = SceneObject::Create("CameraRenderSettings").AddComponent<CameraRenderSettings>();
    look.ambientLight = Color(0.45f, 0.47f, 0.55f, 1);
    look.skybox = std::make_shared<Material>("Sky_Callisto", "Skybox/6 Sided");
    (void)look;

    const float centre = row.size / 2;
    // The water lies 30 behind side A's start line in group 0: 200 - 35 - 30 gives z 135 on the
    // 400 ground.
    const float z = centre - row.sideDistance / 2 - 30;
    SceneObject& water = SceneObject::Create("Water");
    water.GetTransform().SetPosition({centre, Ground(row, centre, z) + 0.2f, z});
    water.AddComponent<MeshFilter>();
    water.AddComponent<MeshRenderer>().SharedMaterial(
        std::make_shared<Material>("Water", "Water", std::initializer_list<std::string>{"_MainTex", "_BumpMap"}));
    water.AddComponent<WaterAnimator>();

    SceneObject& river = SceneObject::Create("River");
    river.GetTransform().SetPosition({centre, Ground(row, centre, z) + 2, z});
    // Centred 2 above the ground and 6 high, the trigger runs from 1 below to 5 above the ground
    // height at its centre.
    Box(river, {row.size * 0.6f, 6, 14}).SetIsTrigger(true);
    river.AddComponent<RiverTankDetector>();
}

void BuildProbe(SceneObject& root) {
    // A moving (kinematic) body, so the probe also meets static buildings.
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    // The centre at half the height puts the box's underside at the root, so a root placed on the
    // ground stands the whole probe on it.
    Box(root, {4, 3, 6}, {0, 1.5f, 0}).SetIsTrigger(true);
    root.AddComponent<TestTeleportingPosition>();
}

} // namespace

void BuildMapPlay(const MapRow& row, CtfManager& ctf) {
    if (row.capture == CaptureMode::Flag) BuildFlagMap(row, ctf);
    if (row.capture == CaptureMode::Base) BuildBaseMap(row, ctf);
    // Compares the exact text, lower-case first letter included: renaming the scene in MapRows
    // without PropsMapScene silently drops all three builders. The capture mode plays no part
    // here.
    if (std::string(row.sceneName) == PropsMapScene) {
        BuildTeleporter(row);
        BuildProps(row);
        BuildEnvironment(row);
    }
}

void AddMapPlayColliders(SceneObject& root, SceneObject& ctfCollider, Vector3 waterSize, Vector3 waterCenter) {
    // Live only once the vehicle is set up as the own one.
    ctfCollider.AddComponent<CtfTank>().SetEnabled(false);
    // This child copies the flag collider's layer, so that layer must be set before the call; a
    // later change there does not reach the water collider.
    SceneObject& water = Child(root, RiverTankDetector::TankWaterColliderName);
    // Out of the ground probes, like the flag trigger.
    water.SetLayer(ctfCollider.Layer());
    Box(water, waterSize, waterCenter).SetIsTrigger(true);
}

// Must run before anything looks these paths up; RegisterMapScenes calls it ahead of registering
// the map scenes.
void RegisterMapPlay() {
    Resources::Register(Teleport::ProbePath, &BuildProbe);
    Resources::Register(TeleporterTransferPath, [](SceneObject& root) { Effect(root, "Transfer", Vector3::zero()); });
    Resources::Register(BunkerShellShapePath, [](SceneObject& root) { root.GetTransform().SetLocalPosition({0, 0, 1.5f}); });
    Resources::RegisterAsset(ChurchBell::BellClipPath, std::make_shared<AudioClip>("single_bell", 4.0f));
}

} // namespace zv::content
