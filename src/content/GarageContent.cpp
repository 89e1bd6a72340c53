/*
 * Lays out the menu's garages and registers the models and camera paths that go with them, and
 * also builds the platinum indicator. A layout computed once from the vehicle catalogue decides
 * which vehicle stands in which garage and slot. The slots, their camera positions and the paths
 * between them are all derived from that layout by index, so its order must be the same wherever
 * it is used. Registration stores builders for later loading, while BuildGarage creates the
 * camera, ground, managers, garages and slots at once and links them to the menu.
 */
#include "content/GarageContent.h"

#include <algorithm>
#include <string>

#include "content/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Renderer.h"
#include "garage/CameraAspect.h"
#include "garage/CameraControler.h"
#include "garage/CameraPathRotator.h"
#include "garage/Garage.h"
#include "garage/GarageManager.h"
#include "garage/GaragePaths.h"
#include "garage/PathsManager.h"
#include "garage/PlatinumDigits.h"
#include "garage/PlatinumIndicator.h"
#include "garage/ShowRoomZoom.h"
#include "garage/TankIconuUI.h"
#include "garage/TankId.h"
#include "garage/TouchGestManager.h"
#include "menu/MenuManager.h"
#include "menu/TankViewerControlleruUI.h"
#include "platform/CameraPathAnimator.h"
#include "vehicles/TankManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// The garages stand in a row along x, their slots along z, the stands apart from them.
constexpr float kGarageSpacing = 200.0f;
// Neighbouring slots are 12 units apart, and the camera path between them moves by the same
// distance because the camera offset is constant.
constexpr float kSlotSpacing = 12.0f;
// The main stand is at x 0 and the show room at -400, while the first garage begins at 200. That
// keeps the two displayed vehicles clear of the garages' slots.
const Vector3 kMainStand{0, 30, 0};
const Vector3 kShowRoomStand{-400, 30, 0};
const Vector3 kCameraFromSlot{0, 3, -10};

// Per-vehicle camera values of the menu: the larger machines are seen from wider and higher.
struct CameraRow {
    // One row holds the values for a single vehicle id. The three Y values are absolute heights,
    // in a world where the vehicles stand at 30, so they have to be changed if the stands are
    // raised or lowered.
    int tankId;
    float fieldOfView, cameraPointInMainMenuY, mainMenuPathY, showRoomCenterY;
};
const CameraRow kCameraRows[] = {
    {10110, 50.0f, 32.5f, 34.0f, 32.8f}, {10210, 50.0f, 32.5f, 34.0f, 32.8f}, {10310, 50.0f, 32.5f, 34.0f, 32.8f},
    {10109, 47.0f, 32.0f, 33.5f, 32.4f}, {10209, 47.0f, 32.0f, 33.5f, 32.4f}, {10309, 47.0f, 32.0f, 33.5f, 32.4f},
    {10201, 40.0f, 31.5f, 32.5f, 31.8f}, {10303, 40.0f, 31.5f, 32.5f, 31.8f},
};

// Searches the table from the start and returns null for an id that is not listed. The caller then
// leaves the slot's camera values at their defaults, so a vehicle needs a row only when it differs
// from them.
const CameraRow* CameraRowOf(int tankId) {
    for (const CameraRow& row : kCameraRows)
        if (row.tankId == tankId) return &row;
    return nullptr;
}

// The catalogue's five regular lines, by the line digits of the id, into the five faction garages.
GarageEnum LineGarage(int tankId) {
    // Dropping the last two digits and keeping the next two gives the line: 10310 / 100 is 103,
    // and 103 % 100 is 3, which is Bad. Lines outside 1 to 5 give none, and such a vehicle gets no
    // slot.
    switch (tankId / 100 % 100) {
    case 1: return GarageEnum::Good;
    case 2: return GarageEnum::Neutral;
    case 3: return GarageEnum::Bad;
    case 4: return GarageEnum::Raider;
    case 5: return GarageEnum::Merc;
    default: return GarageEnum::none;
    }
}

// Used both for the resource path a set is registered under and for the name stored on the garage.
// Building both from one function keeps them equal; otherwise the garage would ask for a set that
// does not exist.
std::string SelectorPathName(GarageEnum garage) { return "Garage_" + GarageEnumName(garage) + "_path"; }

void BuildMenuModel(SceneObject& root) {
    // The garage's model is for looking at: no physics, no controller, just the body to show.
    Child(root, "Body").AddComponent<MeshRenderer>();
}

// Every path set and path comes in switched off: the paths manager switches on the one kind it shows.
void BuildGaragePaths(SceneObject& root, int garageIndex) {
    root.SetActive(false);
    auto& set = root.AddComponent<GaragePaths>();
    const int slots = static_cast<int>(GarageLayouts()[static_cast<std::size_t>(garageIndex)].tankIds.size());
    // A garage with n slots gets n - 1 paths, and path i leads from slot i to slot i + 1. With one
    // slot or none the loop does not run and the set stays empty.
    for (int i = 0; i + 1 < slots; ++i) {
        SceneObject& pathObj = Child(root, "path_" + std::to_string(i));
        auto& path = pathObj.AddComponent<platform::CameraPathAnimator>();
        // For the first two slots of garage 0 the camera goes from (200, 33, -10) to (200, 33, 2).
        // The midpoint (200, 33, -4) is shifted to (200, 33.5, -6), so the path rises by half a
        // unit and pulls back by two.
        const Vector3 from = SlotCameraPosition(garageIndex, i);
        const Vector3 to = SlotCameraPosition(garageIndex, i + 1);
        // Swings back a little between the two slots so the camera passes clear of both models.
        path.points = {from, (from + to) * 0.5f + Vector3(0, 0.5f, -2), to};
        path.pathSpeedSeconds = 0.8f;
        pathObj.SetActive(false);
        set.paths.emplace_back(&path);
    }
}

void BuildMainMenuPath(SceneObject& root) {
    root.SetActive(false);
    // The points below are offsets around the stand, so the root has to be moved there. The garage
    // paths work the other way: their points are already world positions and their root is left
    // where it is.
    root.GetTransform().SetPosition(Vector3(kMainStand.x, GarageManager::DEFAULT_MMP, kMainStand.z));
    auto& path = root.AddComponent<platform::CameraPathAnimator>();
    path.points = {Vector3(-6, 0, -12), Vector3(0, 0, -11), Vector3(6, 0, -12)};
    path.pathSpeedSeconds = 20.0f;
}

void BuildShowRoomPath(SceneObject& root) {
    root.SetActive(false);
    // The orbit moves this object; the camera rides its single point.
    root.GetTransform().SetPosition(kShowRoomStand + Vector3(0, 3, -9));
    auto& path = root.AddComponent<platform::CameraPathAnimator>();
    path.points = {Vector3::zero()};
    // The rotator gets the path on its own object, so the turning and the camera's point move
    // together.
    root.AddComponent<CameraPathRotator>().orbitPath = &path;
}

// Makes a child that serves as a point to aim at or stand on. The position is set in world space
// after the child is attached, so callers pass world coordinates.
Transform& Target(SceneObject& parent, const std::string& name, Vector3 position) {
    SceneObject& obj = Child(parent, name);
    obj.GetTransform().SetPosition(position);
    return obj.GetTransform();
}
} // namespace

const std::vector<GarageLayout>& GarageLayouts() {
    // Computed on the first call and kept for the rest of the process, so the returned reference
    // stays valid. The six garages are listed in fixed order, and that order is the garage index
    // used elsewhere.
    static const std::vector<GarageLayout> layouts = [] {
        std::vector<GarageLayout> out = {{GarageEnum::Good, {}}, {GarageEnum::Neutral, {}}, {GarageEnum::Bad, {}},
                                         {GarageEnum::Raider, {}}, {GarageEnum::Merc, {}}, {GarageEnum::ACETanks, {}}};
        // A catalogue of its own: the layout is fixed for the process, whatever a test registers.
        TankManager catalogue;
        for (const auto& [id, tank] : catalogue.tankDict) {
            // Ace vehicles are sorted out before the line digits are looked at, so they go to
            // their own garage whatever their id says. A vehicle whose garage is none matches no
            // layout and is dropped.
            const GarageEnum garage = tank->IsAceTank() ? GarageEnum::ACETanks : LineGarage(id);
            for (GarageLayout& layout : out)
                if (layout.garageId == garage) layout.tankIds.push_back(id);
        }
        for (GarageLayout& layout : out)
            std::stable_sort(layout.tankIds.begin(), layout.tankIds.end(), [&catalogue](int a, int b) {
                // Orders by tier first and by id within a tier. With ids 10201 and 10202 on the
                // same tier, 10201 comes first. As ids are unique, no two entries tie and the slot
                // order is fully determined.
                const int ta = catalogue.ResolveTierById(a), tb = catalogue.ResolveTierById(b);
                return ta != tb ? ta < tb : a < b;
            });
        return out;
    }();
    return layouts;
}

// Garage 1, slot 3 is at (400, 30, 36). Adding one to the garage index keeps garage 0 away from x
// 0, where the main stand is.
Vector3 SlotPosition(int garageIndex, int slot) {
    return Vector3(kGarageSpacing * static_cast<float>(garageIndex + 1), 30, kSlotSpacing * static_cast<float>(slot));
}

// The camera is 3 above its slot and 10 in front of it along negative z. Paths use this for both
// ends, so one path ends exactly where the next begins.
Vector3 SlotCameraPosition(int garageIndex, int slot) { return SlotPosition(garageIndex, slot) + kCameraFromSlot; }

void RegisterGarageTemplates() {
    TankManager catalogue;
    // Each vehicle in the catalogue gets an entry under its own icon path, though the builder is
    // the same for all of them. This includes vehicles that have no slot in a garage.
    for (const auto& [id, tank] : catalogue.tankDict)
        Resources::Register(catalogue.ResolveTankIconResourcePathById(id), &BuildMenuModel);
    Resources::Register(PathsManager::MainMenuPathResource, &BuildMainMenuPath);
    Resources::Register(PathsManager::ShowRoomPathResource, &BuildShowRoomPath);
    const auto& layouts = GarageLayouts();
    // The index is captured by value because the builder can run after this loop has ended. It
    // then looks up the layout again by that index, which works because the layouts do not change.
    for (int g = 0; g < static_cast<int>(layouts.size()); ++g)
        Resources::Register(PathsManager::PathFolder + SelectorPathName(layouts[static_cast<std::size_t>(g)].garageId),
                            [g](SceneObject& root) { BuildGaragePaths(root, g); });
}

// Expects the menu's 2D camera and vehicle viewer to be in the scene already, since both are
// searched for by name. If one is missing, only the part that links to it is skipped.
void BuildGarage(MenuManager& menu) {
    SceneObject& joint = SceneObject::Create("CameraJoint");
    SceneObject& cameraObj = Child(joint, "3DCamera");
    auto& camera = cameraObj.AddComponent<Camera>();
    camera.fieldOfView = GarageManager::DEFAULT_FOV;
    // The vehicle info panel's icon models are for its own camera.
    camera.cullingMask = ~LayerMask::GetMask({TankIconuUI::RenderLayer});
    cameraObj.AddComponent<CameraControler>().mainCameraJoint = &joint.GetTransform();
    menu.Camera3D = &camera;
    if (SceneObject* camera2d = FindObject("2DCamera")) {
        auto& aspect = cameraObj.AddComponent<CameraAspect>();
        aspect.camera2D = camera2d->GetComponent<Camera>();
        aspect.camera3D = &camera;
    }

    SceneObject& ground = SceneObject::Create("MenuGround");
    // The layer name comes from the camera controller, so the ground is on the layer that
    // controller refers to as terrain.
    ground.SetLayer(LayerMask::NameToLayer(CameraControler::TerrainLayer));
    ground.GetTransform().SetPosition(Vector3(0, 29, 0));
    // The long side runs along x to take in both the show room at -400 and the last garage at
    // 1200.
    Box(ground, Vector3(4000, 1, 400));

    SceneObject& root = SceneObject::Create(GarageManager::ObjectName);
    auto& paths = root.AddComponent<PathsManager>();
    paths.mainCamera = &cameraObj.GetTransform();
    // Only x and z come from the stand; the height is the garage manager's default for this
    // target, separate from the height the vehicle stands at. The show room target is set up in
    // the same way.
    paths.mainTankQuads = &Target(root, "MainTankQuads", Vector3(kMainStand.x, GarageManager::DEFAULT_CMM, kMainStand.z));
    paths.showRoomQuads = &Target(root, "ShowRoomQuads", Vector3(kShowRoomStand.x, GarageManager::DEFAULT_SRP, kShowRoomStand.z));
    paths.tankSelectorQuads = &Target(root, "TankSelectorQuads", SlotPosition(0, 0));
    auto& garage = root.AddComponent<GarageManager>();
    garage.pathsManager = &paths;
    garage.transformMainTank = &Target(root, "MainTankStand", kMainStand);
    garage.transformShowRoomTank = &Target(root, "ShowRoomTankStand", kShowRoomStand);
    SceneObject& stand = Child(root, "tankInMenu");
    stand.GetTransform().SetPosition(kMainStand);
    garage.tankInMenu = &stand;

    // Ids and their order come from the fixed layout, while prefab names are asked of the shared
    // catalogue. The shared one therefore has to know each id in the layout.
    TankManager& catalogue = TankManager::Instance();
    const auto& layouts = GarageLayouts();
    for (int g = 0; g < static_cast<int>(layouts.size()); ++g) {
        const GarageLayout& layout = layouts[static_cast<std::size_t>(g)];
        SceneObject& garageObj = Child(root, "Garage_" + GarageEnumName(layout.garageId));
        garageObj.GetTransform().SetPosition(SlotPosition(g, 0));
        auto& garageComp = garageObj.AddComponent<Garage>();
        garageComp.garageId = layout.garageId;
        garageComp.SelectorPathName = SelectorPathName(layout.garageId);
        for (int s = 0; s < static_cast<int>(layout.tankIds.size()); ++s) {
            const int id = layout.tankIds[static_cast<std::size_t>(s)];
            SceneObject& slot = Child(garageObj, catalogue.ResolvePrefabNameById(id) + Tank::prefabIconSuffix);
            slot.GetTransform().SetPosition(SlotPosition(g, s));
            auto& marker = slot.AddComponent<TankId>();
            marker.tankId = id;
            // Vehicles without a row keep the values a new TankId starts with.
            if (const CameraRow* row = CameraRowOf(id)) {
                marker.fieldOfView = row->fieldOfView;
                marker.CameraPointInMainMenuY = row->cameraPointInMainMenuY;
                marker.MainMenuPathY = row->mainMenuPathY;
                marker.ShowRoomCenterPointForCameraPathY = row->showRoomCenterY;
            }
            // Slots are added in layout order, so an index into this list is also the slot index
            // that the garage's paths were built with.
            garageComp.tankInGarage.emplace_back(&slot);
        }
        garage.garages.emplace_back(&garageComp);
    }
    // The first garage's set stands ready, so the menu's own paths can be made before any garage opens.
    paths.CurrentSelectorName = SelectorPathName(layouts.front().garageId);

    if (SceneObject* showroom = FindObject(TankViewerControlleruUI::ObjectName)) {
        auto& zoom = showroom->AddComponent<ShowRoomZoom>();
        if (auto* viewer = showroom->GetComponent<TankViewerControlleruUI>()) viewer->showRoomZoom = &zoom;
    }
    SceneObject& swipes = SceneObject::Create("TankSelectorGestures");
    auto& gestures = swipes.AddComponent<TouchGestManager>();
    gestures.garageManager = &garage;
}

// Adds the indicator with three digit places and a count label to the given object and returns it.
// The places start 30 units apart, at x -30, 0 and 30; the offset for two digits is stored for the
// indicator to use.
PlatinumIndicator& BuildPlatinumIndicator(SceneObject& obj) {
    auto& indicator = obj.AddComponent<PlatinumIndicator>();
    indicator.offset2Digit = 18;
    indicator.offset3Digit = 30;
    const char* places[] = {"PlaceDigit1", "PlaceDigit2", "PlaceDigit3"};
    Ref<PlatinumDigits>* fields[] = {&indicator.placeDigit1, &indicator.placeDigit2, &indicator.placeDigit3};
    for (int p = 0; p < 3; ++p) {
        SceneObject& place = Child(obj, places[p], Vector3(static_cast<float>(p - 1) * indicator.offset3Digit, 0, 0));
        auto& digits = place.AddComponent<PlatinumDigits>();
        // Entries 0 to 9 are the digits, so a digit's value is also its index, and entry 10 is the
        // hour sign. Changing the order would show wrong numbers. All eleven start hidden, and
        // they ignore touches so that they do not block what lies beneath.
        for (int d = 0; d <= 10; ++d) {
            SceneObject& sprite = Child(place, d < 10 ? "Digit" + std::to_string(d) : std::string("Hour"));
            sprite.AddComponent<Image>().raycastTarget = false;
            sprite.SetActive(false);
            digits.digits.emplace_back(&sprite);
        }
        *fields[p] = &digits;
    }
    SceneObject& label = Child(obj, "CountLabel");
    indicator.CountLabel = &label.AddComponent<Text>();
    return indicator;
}

} // namespace zv::content
