/*
 * Decides which vehicle models stand in the menu scene and moves the camera paths and panels to
 * match. Three places can hold models: the main-menu stand, the showroom stand and the selected
 * garage's window; each switch clears the other two before changing the path. Opening a garage
 * runs in a fixed order, with old models removed, the garage selected and its slot chosen, and
 * then the paths placed from that slot's index. Per-vehicle camera values come from the garages'
 * markers, with a default wherever they give 0. References to other objects are tested before use,
 * so a missing panel or path skips its own step.
 */
#include "garage/GarageManager.h"

#include <exception>

#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/presentation/Camera.h"
#include "garage/CameraPathRotator.h"
#include "garage/Garage.h"
#include "garage/GaragePaths.h"
#include "garage/PathsManager.h"
#include "menu/MenuManager.h"
#include "menu/PanelSelectorInfouUI.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/TopPanelController.h"
#include "platform/CameraPathAnimator.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<GarageManager> instance;
};
State state;
// The comma expression makes the registration run while statics are initialised; the hook drops
// the cached instance on an engine reset.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void SetHeight(engine::Transform* t, float y) {
    if (!t) return;
    engine::Vector3 p = t->Position();
    p.y = y;
    t->SetPosition(p);
}
// Zero means "not set" here, so a marker can't ask for a height of exactly 0: it would get the
// fallback.
float OrDefault(float value, float fallback) { return value == 0.0f ? fallback : value; }
} // namespace

// A failed search isn't remembered, so the next call looks again; a found manager is cached until
// it is destroyed or the engine resets.
GarageManager* GarageManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    GarageManager* found = object ? object->GetComponent<GarageManager>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void GarageManager::Awake() { state.instance = this; }

void GarageManager::OnDestroy() {
    // The comparison keeps a manager that goes away late from clearing a newer one that has
    // registered itself in Awake.
    if (state.instance.Get() == this) state.instance = {};
}

PathEnum GarageManager::GetActivePath() const {
    const PathsManager* paths = pathsManager.Get();
    return paths ? paths->GetActivePath() : PathEnum::none;
}

void GarageManager::Setup() {
    SetSelectedTank(PropertiesManager::SelectedTankId());
    SetTank();
}

void GarageManager::SetSelectedTank(int id) { engine::Log::Info("selected tank id " + std::to_string(id)); }

// Shows the vehicle of the garage's selected slot, which can differ from the profile's after
// browsing; without a garage the panel gets id 0.
void GarageManager::SetTank() {
    if (PanelSelectorInfouUI* panel = PanelSelectorInfouUI::Instance()) panel->Setup(GetSelectedTankId());
}

int GarageManager::GetSelectedTankId() const {
    const Garage* garage = selectedGarage.Get();
    return garage ? garage->GetTankId() : 0;
}

int GarageManager::GetSelectedTankIndex() const {
    const Garage* garage = selectedGarage.Get();
    return garage ? garage->GetSelectedTankIndex() : 0;
}

// True without a selected garage as well, because the index then reads 0; the test for the last
// slot answers false in that case.
bool GarageManager::IsFirstTankInSelectedGarage() const { return GetSelectedTankIndex() == 0; }

bool GarageManager::IsLastTankInSelectedGarage() const {
    const Garage* garage = selectedGarage.Get();
    return garage && garage->GetSelectedTankIndex() == garage->SlotCount() - 1;
}

int GarageManager::GetPreviousTankId() const {
    const Garage* garage = selectedGarage.Get();
    return garage ? garage->GetPreviousTankId() : 0;
}

// The path is tested against the slot being left, since path s leads away from slot s. With 5
// slots and 3 paths, leaving slot 3 logs the warning but the step still happens; on slot 4, the
// last, there is no step and no warning.
void GarageManager::NextTank() {
    Garage* garage = selectedGarage.Get();
    PathsManager* paths = pathsManager.Get();
    if (!garage || garage->SlotCount() <= 1) return;
    if (paths && paths->IsPlayOtherPath()) return;
    const int s = garage->selectedTank;
    if (const GaragePaths* set = paths ? paths->selectedPath.Get() : nullptr;
        set && s < garage->SlotCount() - 1 && static_cast<int>(set->paths.size()) <= s)
        engine::Log::Warning("garage path set of " + GarageEnumName(garage->garageId) + " has no path from slot " +
                             std::to_string(s));
    if (paths) paths->NextTank();
    garage->NextTank();
    // Has to follow the garage's step, because the panel is filled from the newly selected slot.
    SetTank();
}

void GarageManager::PreviousTank() {
    Garage* garage = selectedGarage.Get();
    PathsManager* paths = pathsManager.Get();
    if (!garage || garage->SlotCount() <= 1) return;
    if (paths && paths->IsPlayOtherPath()) return;
    if (paths) paths->PreviousTank();
    garage->PreviousTank();
    SetTank();
}

GarageEnum GarageManager::FindGarageOf(int tankId) const {
    GarageEnum candidate = GarageEnum::none;
    // The loop runs to the end on purpose of its result: a later match overwrites an earlier one.
    for (const auto& ref : garages)
        if (const Garage* garage = ref.Get(); garage && garage->GetTankIndexById(tankId) >= 0) candidate = garage->garageId;
    return candidate;
}

void GarageManager::SetGarageBySelectedTank() {
    const GarageEnum candidate = FindGarageOf(PropertiesManager::SelectedTankId());
    if (candidate == GarageEnum::none) return;
    SetGarage(candidate);
    // SetGarage has just chosen the slot, so the index read here belongs to the new garage; asked
    // earlier, it would be the old garage's.
    if (PathsManager* paths = pathsManager.Get()) paths->SetPaths(GetSelectedTankIndex());
}

void GarageManager::SetGarageByTankId(int tankId) {
    engine::Log::Info("Set garage by tankId:" + std::to_string(tankId));
    const GarageEnum candidate = FindGarageOf(tankId);
    if (candidate == GarageEnum::none) return;
    // Passing the id on makes the garage select this vehicle's slot instead of the profile's.
    SetGarage(candidate, tankId);
    if (PathsManager* paths = pathsManager.Get()) paths->SetPaths(GetSelectedTankIndex());
}

// The stand is hidden and the panel shown even when no garage holds the profile's vehicle; the
// garage selection then stays as it was.
void GarageManager::SetGarageById() {
    SetGarageBySelectedTank();
    if (engine::SceneObject* stand = tankInMenu.Get()) stand->SetActive(false);
    if (MenuManager* menu = MenuManager::Instance()) menu->ShowPanelSelectorInfo();
    if (PanelSelectorInfouUI* panel = PanelSelectorInfouUI::Instance()) panel->ShowArrowsDynamic();
}

void GarageManager::SwitchToShowRoomInMainMenu() {
    if (MenuManager* menu = MenuManager::Instance()) menu->ShowPanelSelectorInfo();
    if (PanelSelectorInfouUI* panel = PanelSelectorInfouUI::Instance()) panel->ShowArrowsDynamic();
}

std::string GarageManager::GetSelectorNameByGarageEnum(GarageEnum garage) const {
    for (const auto& ref : garages)
        if (const Garage* g = ref.Get(); g && g->garageId == garage) return g->SelectorPathName;
    return "";
}

void GarageManager::SetGarage(GarageEnum selectGarage) { SetGarage(selectGarage, nullptr); }

void GarageManager::SetGarage(GarageEnum selectGarage, int tankId) { SetGarage(selectGarage, &tankId); }

// A null tankId means the profile's vehicle. The value is passed by pointer so that 0 can still be
// given as an id.
void GarageManager::SetGarage(GarageEnum selectGarage, const int* tankId) {
    engine::Log::Info("SetGarage:" + GarageEnumName(selectGarage));
    DestroyTankInMainMenu();
    DestroyTankInShowRoom();
    // Must run before selectedGarage changes below: it clears the garage being left, and after the
    // loop it would remove the models just built.
    DestroyAllTankInSelectedGarage();
    if (PathsManager* paths = pathsManager.Get()) paths->SetCurrentSelectorName(GetSelectorNameByGarageEnum(selectGarage));
    for (const auto& ref : garages) {
        Garage* garage = ref.Get();
        if (!garage || garage->garageId != selectGarage) continue;
        selectedGarage = garage;
        // Setup adds models without removing any, so the garage is emptied first. There is no
        // break: if two garages share the id, both are set up and the later one stays selected.
        garage->DeActivateAllTank();
        if (tankId) garage->Setup(*tankId);
        else garage->Setup();
    }
}

// Changes the selector name alone; the selected garage and its models stay. A garage missing from
// the list gives an empty name.
void GarageManager::SetSelectorByGarage(GarageEnum garageE) {
    if (PathsManager* paths = pathsManager.Get()) paths->SetCurrentSelectorName(GetSelectorNameByGarageEnum(garageE));
}

// The garage is looked up before anything is touched, because SetGarage removes the current models
// before it searches.
void GarageManager::OpenGarage(GarageEnum garageE) {
    const Garage* found = nullptr;
    for (const auto& ref : garages)
        if (const Garage* g = ref.Get(); g && g->garageId == garageE) {
            found = g;
            break;
        }
    // A button whose garage the scene lacks, or one without vehicles, would leave the menu with
    // no vehicle to show: nothing changes.
    if (!found || found->SlotCount() == 0) {
        engine::Log::Warning("garage " + GarageEnumName(garageE) + (found ? " has no vehicles" : " is not in the scene"));
        return;
    }
    if (engine::SceneObject* stand = tankInMenu.Get()) stand->SetActive(false);
    SetGarage(garageE);
    // Comes after SetGarage, since it places the paths and fills the panel from the slot chosen
    // there.
    SetupGarage();
}

void GarageManager::SetupGarage() {
    if (PathsManager* paths = pathsManager.Get()) paths->SetPaths(GetSelectedTankIndex());
    if (MenuManager* menu = MenuManager::Instance()) menu->ShowPanelSelectorInfo();
    SetTank();
    if (PanelSelectorInfouUI* panel = PanelSelectorInfouUI::Instance()) panel->ShowArrowsDynamic();
    if (TopPanelController* top = TopPanelController::Instance()) top->HideCollider();
}

// Returns false when no model could be made. The old model is gone by then and held is empty, so
// callers stop before switching the view. Without a stand the new model keeps the pose it was
// created with.
bool GarageManager::PlaceOnStand(engine::Ref<engine::SceneObject>& held, const std::string& resourcePath,
                                 const engine::Ref<engine::Transform>& stand) {
    if (engine::SceneObject* old = held.Get()) engine::Destroy(old);
    held = {};
    engine::SceneObject* model = ObjectFactory::Instance().CreateGameObjectByPath(resourcePath);
    if (!model) return false;
    if (const engine::Transform* place = stand.Get())
        model->GetTransform().SetPositionAndRotation(place->Position(), place->Rotation());
    held = model;
    return true;
}

void GarageManager::SelectTankInMainMenu() {
    // Done ahead of the path lookup, so a vehicle with no resource path leaves the stand empty
    // instead of showing the previous one.
    DestroyTankInMainMenu();
    const std::string path = TankManager::Instance().ResolveTankIconResourcePathById(PropertiesManager::SelectedTankId());
    if (!path.empty()) SelectTankInMainMenu(path);
}

void GarageManager::SelectTankInMainMenu(const std::string& resourcePath) {
    if (!PlaceOnStand(mainTank, resourcePath, transformMainTank)) return;
    if (MenuManager* menu = MenuManager::Instance()) menu->RefreshVRLabel();
    // SwitchToMainMenu clears the garage window and the showroom but not mainTank, which is why
    // the model can be placed before the switch.
    if (GarageManager* shared = Instance()) shared->SwitchToMainMenu();
    ApplyMainMenuCamera();
}

// A vehicle without marker values gets a field of view of 43.3639 and heights of 31.75 and 33. An
// exception is logged and ends the work there; values already applied stay.
void GarageManager::ApplyMainMenuCamera() {
    try {
        const int id = PropertiesManager::SelectedTankId();
        MenuManager* menu = MenuManager::Instance();
        if (engine::Camera* camera = menu ? menu->Camera3D.Get() : nullptr)
            camera->fieldOfView = OrDefault(GetFieldOfView(id), DEFAULT_FOV);
        PathsManager* paths = pathsManager.Get();
        if (!paths) return;
        SetHeight(paths->mainTankQuads.Get(), OrDefault(GetCameraInMainMenuY(id), DEFAULT_CMM));
        if (platform::CameraPathAnimator* path = paths->mainMenuPath.Get())
            SetHeight(&path->GetTransform(), OrDefault(GetMainMenuPathY(id), DEFAULT_MMP));
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

// The rotator is restarted so the new model turns at once, without waiting out the pause of an
// earlier touch. SwitchToShowRoom leaves showRoomTank alone, so the model placed here survives it.
void GarageManager::SelectTankInShowRoom(const std::string& resourcePath) {
    if (!PlaceOnStand(showRoomTank, resourcePath, transformShowRoomTank)) return;
    if (CameraPathRotator* rotator = showRoomRotator.Get()) rotator->StartRotate();
    SwitchToShowRoom();
    ApplyShowRoomTarget();
}

void GarageManager::ApplyShowRoomTarget() {
    // The target follows the profile's vehicle even while another one is shown.
    PathsManager* paths = pathsManager.Get();
    if (!paths) return;
    SetHeight(paths->showRoomQuads.Get(), OrDefault(GetShowRoomQuad(PropertiesManager::SelectedTankId()), DEFAULT_SRP));
}

engine::Routine GarageManager::PostSetFOV() {
    co_await engine::WaitSeconds(0.1f);
    // The profile is read after the wait, so a vehicle selected during it is the one that counts.
    ApplyMainMenuCamera();
}

engine::Routine GarageManager::PostSetShowRoomSRP() {
    co_await engine::WaitSeconds(0.1f);
    ApplyShowRoomTarget();
}

void GarageManager::ShowRoomTankInMainMenu() {
    SelectTankInShowRoom(TankManager::Instance().ResolveTankIconResourcePathById(PropertiesManager::SelectedTankId()));
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance()) viewer->Setup();
    if (PathsManager* paths = pathsManager.Get()) paths->DeactivateMainMenuPath();
    // Already done by SwitchToShowRoom when the showroom model was made; if making it failed, this
    // is the call that clears the main-menu stand.
    DestroyTankInMainMenu();
}

// Leaves the main-menu model untouched and makes none itself; SelectTankInMainMenu puts it there
// beforehand.
void GarageManager::SwitchToMainMenu() {
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance()) viewer->DeactivateAplaus();
    DestroyAllTankInSelectedGarage();
    DestroyTankInShowRoom();
    if (MenuManager* menu = MenuManager::Instance()) menu->RefreshScreen();
    if (PathsManager* paths = pathsManager.Get()) paths->SwitchToBasicPath();
}

void GarageManager::SwitchToShowRoom() {
    DestroyAllTankInSelectedGarage();
    DestroyTankInMainMenu();
    if (PathsManager* paths = pathsManager.Get()) paths->SwitchToShowRoomPath();
}

// Setup goes back to the profile's vehicle, or slot 0 if this garage lacks it, so a slot reached
// by browsing is not kept. SetTank follows because it reads that selection.
void GarageManager::SwitchToGarage() {
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance()) viewer->DeactivateAplaus();
    DestroyTankInMainMenu();
    DestroyTankInShowRoom();
    if (Garage* garage = selectedGarage.Get()) garage->Setup();
    SetTank();
    if (PathsManager* paths = pathsManager.Get()) paths->SwitchToGaragePath();
    if (PanelSelectorInfouUI* panel = PanelSelectorInfouUI::Instance()) panel->ShowArrowsDynamic();
}

void GarageManager::DestroyTankInMainMenu() {
    if (engine::SceneObject* model = mainTank.Get()) engine::Destroy(model);
    // Clearing the reference makes a repeated call harmless, which matters because several
    // switches run this in a row.
    mainTank = {};
}

void GarageManager::DestroyTankInShowRoom() {
    engine::Log::Info("destroy tank in showroom");
    if (engine::SceneObject* model = showRoomTank.Get()) engine::Destroy(model);
    showRoomTank = {};
}

void GarageManager::DestroyAllTankInSelectedGarage() {
    if (Garage* garage = selectedGarage.Get()) garage->DeActivateAllTank();
}

// A non-zero field of view serves as the sign that a garage knows the vehicle, so a marker with
// other values but a field of view of 0 is passed over. The first match wins here, whereas
// FindGarageOf takes the last.
const Garage* GarageManager::FirstGarageWithFieldOfView(int tankId) const {
    for (const auto& ref : garages)
        if (const Garage* g = ref.Get(); g && g->GetFieldOfView(tankId) != 0.0f) return g;
    return nullptr;
}

float GarageManager::GetFieldOfView(int tankId) const {
    const Garage* g = FirstGarageWithFieldOfView(tankId);
    return g ? g->GetFieldOfView(tankId) : 0.0f;
}
// Reads from the garage that supplied the field of view, so the camera values of one vehicle come
// from one marker and aren't mixed across garages.
float GarageManager::GetCameraInMainMenuY(int tankId) const {
    const Garage* g = FirstGarageWithFieldOfView(tankId);
    return g ? g->GetCameraInMainMenuY(tankId) : 0.0f;
}
float GarageManager::GetMainMenuPathY(int tankId) const {
    const Garage* g = FirstGarageWithFieldOfView(tankId);
    return g ? g->GetMainMenuPathY(tankId) : 0.0f;
}
float GarageManager::GetShowRoomQuad(int tankId) const {
    const Garage* g = FirstGarageWithFieldOfView(tankId);
    return g ? g->GetShowRoomQuad(tankId) : 0.0f;
}

// The rotator is kept as a reference for SelectTankInShowRoom, which skips the restart while none
// is set.
void GarageManager::SetShowRoomRotator(CameraPathRotator* rotator) { showRoomRotator = rotator; }

void GarageManager::DeactivateMainMenuPath() {
    if (PathsManager* paths = pathsManager.Get()) paths->DeactivateMainMenuPath();
}

} // namespace zv
