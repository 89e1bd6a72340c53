// The match manager's bookkeeping of the joined vehicles, the own vehicle and the player's controls.
#include "match/GameManager.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/JoyManager.h"
#include "match_hud/OtmManager.h"
#include "match_hud/PlayerCamera.h"
#include "menu/WindowManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
// Both the network-id and the player-id lookups report through here, so the number in the log does
// not tell which kind of id was missed.
void InvalidKey(int id) { engine::Log::Warning("Invalid tankTransformHash key: " + std::to_string(id)); }
} // namespace

// The four containers describe the same vehicles and must be emptied together, or a lookup by one
// key would find a vehicle that the others no longer know. The own-vehicle reference and the
// damage-zone records are not touched here.
void GameManager::ClearTankPools() {
    tankControllerList.clear();
    registered.clear();
    netId2Vehicle.clear();
    playerId2Vehicle.clear();
}

// Registers a vehicle once. A repeat call for the same transform returns before anything changes,
// and every refusal comes before the first insertion, so a refused vehicle leaves no trace in any
// of the containers.
void GameManager::AddTankToPools(VehicleController* vehicle) {
    if (!vehicle) {
        engine::Log::Error("tankController == null");
        return;
    }
    engine::Transform* transform = &vehicle->GetTransform();
    if (FindRegistered(transform)) return;
    TankNetwork* network = transform->GetComponent<TankNetwork>();
    const bool online = !GameNetwork::IsOfflineGame();
    // Network id 0 is a vehicle whose view the room has not given yet: nothing to key.
    const int netId = network ? network->NetId() : 0;
    // An id blocks a newcomer only while its first vehicle still exists. If player 7 rejoins after
    // the old object is gone, the new copy passes the check and takes over the key. count() is
    // asked before operator[] so that the test itself adds no empty entry.
    const int playerId = vehicle->PlayerId();
    // A second claim on a network id or a player id would take the first vehicle's hits, kill
    // marks and chat lines; the first registration stays.
    if (online && netId != 0 && netId2Vehicle.count(netId) && netId2Vehicle[netId]) {
        engine::Log::Warning("Refused a second vehicle with network id " + std::to_string(netId));
        return;
    }
    if (online && playerId != 0 && playerId2Vehicle.count(playerId) && playerId2Vehicle[playerId]) {
        engine::Log::Warning("Refused a second vehicle with player id " + std::to_string(playerId));
        return;
    }
    registered.push_back(Registered{vehicle, network, transform});
    tankControllerList.emplace_back(vehicle);
    // Offline the duplicate checks above are skipped, so this line decides: with two vehicles of
    // player id 0, the first keeps the key while the second is still in the list and can be found
    // by its transform.
    if (!playerId2Vehicle.count(playerId) || !playerId2Vehicle[playerId]) playerId2Vehicle[playerId] = vehicle;
    // A vehicle without a network component stays registered; it only lacks an entry under a
    // network id.
    if (!network) {
        engine::Log::Error("tankNetwork == null");
        return;
    }
    if (online && netId != 0) netId2Vehicle[netId] = vehicle;
}

// The result points into the vector of registrations, so it must not be kept past a call of
// AddTankToPools or ClearTankPools.
const GameManager::Registered* GameManager::FindRegistered(const engine::Transform* root) const {
    if (!root) return nullptr;
    // The pointer test first: resolving a hit walks every parent of the part against every
    // vehicle, and only the one that matches needs its liveness read.
    for (const Registered& entry : registered)
        if (entry.transform == root && entry.vehicle) return &entry;
    return nullptr;
}

// Two separate conditions: the object may be gone from the scene altogether, or still stand there
// as a wreck.
bool GameManager::IsLive(const engine::Ref<VehicleController>& joined) { return joined && !joined->IsDestroyed(); }

// Each call builds a new snapshot of raw pointers, meant to be used at once and not stored, since
// nothing in it notices a vehicle that disappears.
std::vector<VehicleController*> GameManager::GetLiveTank() {
    std::vector<VehicleController*> out;
    VisitLiveTanks([&](VehicleController* v) {
        out.push_back(v);
        return true;
    });
    return out;
}

std::vector<VehicleController*> GameManager::GetEnemyLiveTank() {
    std::vector<VehicleController*> out;
    for (auto& joined : tankControllerList)
        if (joined && joined->IsEnemy() && !joined->IsDestroyed()) out.push_back(joined.Get());
    return out;
}

// The own vehicle is taken even as a wreck, friends only while they live. Either kind is left out
// when it has no camera target.
std::vector<VehicleController*> GameManager::GetMyTankAndAllLiveFriends() {
    std::vector<VehicleController*> out;
    VehicleController* mine = GetMyTankController();
    for (auto& joined : tankControllerList) {
        if (!joined) continue;
        const bool take = joined.Get() == mine || (!joined->IsEnemy() && !joined->IsDestroyed());
        if (!take) continue;
        if (!joined->CameraTarget()) {
            engine::Log::Info("CamraTarget not found!!!");
            continue;
        }
        out.push_back(joined.Get());
    }
    return out;
}

// Matches the root transform only. For a part such as a turret, ResolveTankTransformByChild has to
// find the root first.
VehicleController* GameManager::GetTankControllerkByTransform(engine::Transform* root) const {
    const Registered* entry = FindRegistered(root);
    return entry ? entry->vehicle.Get() : nullptr;
}

TankNetwork* GameManager::GetTankNetworkByTransform(engine::Transform* root) const {
    const Registered* entry = FindRegistered(root);
    return entry ? entry->network.Get() : nullptr;
}

// Starts with the given transform itself and climbs towards the scene root, so passing a vehicle's
// root returns that same root. Null comes back when no ancestor is registered.
engine::Transform* GameManager::ResolveTankTransformByChild(engine::Transform* child) const {
    for (engine::Transform* t = child; t; t = t->Parent())
        if (FindRegistered(t)) return t;
    return nullptr;
}

// An unknown id and an id whose vehicle is gone end the same way, with a logged warning and null.
// The methods built on this lookup log that warning too, so they are a noisy way to probe for an
// id.
engine::Transform* GameManager::GetTankTransformByNetId(int netId) const {
    VehicleController* vehicle = nullptr;
    if (auto it = netId2Vehicle.find(netId); it != netId2Vehicle.end()) vehicle = it->second.Get();
    if (!vehicle) {
        InvalidKey(netId);
        return nullptr;
    }
    return &vehicle->GetTransform();
}

engine::Transform* GameManager::GetTankTransformByPlayerId(int playerId) const {
    VehicleController* vehicle = nullptr;
    if (auto it = playerId2Vehicle.find(playerId); it != playerId2Vehicle.end()) vehicle = it->second.Get();
    if (!vehicle) {
        InvalidKey(playerId);
        return nullptr;
    }
    return &vehicle->GetTransform();
}

// Goes from id to transform and back through the registrations, so the vehicle has to be present
// in both.
VehicleController* GameManager::GetTankControllerByNetId(int netId) const {
    return GetTankControllerkByTransform(GetTankTransformByNetId(netId));
}

VehicleController* GameManager::GetTankControllerByPlayerId(int playerId) const {
    return GetTankControllerkByTransform(GetTankTransformByPlayerId(playerId));
}

// 0 stands for nobody, the same value that AddTankToPools leaves out of its duplicate check.
int GameManager::ResolvePlayerIdByNetId(int netId) const {
    VehicleController* vehicle = GetTankControllerByNetId(netId);
    return vehicle ? vehicle->PlayerId() : 0;
}

std::string GameManager::GetNickNameByPlayerId(int playerId) const {
    VehicleController* vehicle = GetTankControllerByPlayerId(playerId);
    return vehicle ? vehicle->NickName() : std::string();
}

// Reads the id from each component at the time of the call instead of using the map. It therefore
// also finds a vehicle that was registered with id 0 and was given its network id later. A miss is
// not logged.
TankNetwork* GameManager::GetTankNetwork(int netId) const {
    for (const Registered& entry : registered)
        if (entry.vehicle && entry.network && entry.network->NetId() == netId) return entry.network.Get();
    return nullptr;
}

bool GameManager::IsTankInMyTeam(VehicleController* vehicle) {
    return vehicle && vehicle->isTeamA == IsMyTankInTeamA();
}

// One responding vehicle other than the own is enough for false. With nobody else registered, or
// only vehicles without a network component, the answer is true.
bool GameManager::AreAllOtherTanksDisconnected() {
    VehicleController* own = GetMyTankController();
    for (const Registered& entry : registered)
        if (entry.vehicle && entry.vehicle.Get() != own && entry.network && entry.network->IsResponding()) return false;
    return true;
}

void GameManager::HideOTMInTeleport(VehicleController* vehicle) {
    if (!vehicle || !FindRegistered(&vehicle->GetTransform())) return;
    if (otmManager) otmManager->HideOTM(vehicle);
}

// ---- The own vehicle ----

VehicleController* GameManager::GetMyTankController() {
    // Only a successful search is remembered, so the next call after a miss searches again. This
    // path sets up neither camera, GUI nor side; GetMyTank does that.
    if (myTankController) return myTankController.Get();
    VehicleController* found = FindMyTankController();
    if (found) myTankController = found;
    return found;
}

// A bot can be marked as mine too, so a vehicle not driven by AI is preferred: with an own bot
// joined first and the player second, the player is returned.
VehicleController* GameManager::FindMyTankController() const {
    VehicleController* firstBot = nullptr;
    for (auto& joined : tankControllerList) {
        if (!joined || !joined->isMine) continue;
        if (!joined->IsAI()) return joined.Get();
        if (!firstBot) firstBot = joined.Get();
    }
    // Any own vehicle among the joined ones, even a bot, ends the search here. The scene is
    // scanned by tag only when the list holds none, which covers a vehicle that has not been
    // registered yet.
    if (firstBot) return firstBot;
    VehicleController* lastBot = nullptr;
    for (engine::SceneObject* object : engine::FindGameObjectsWithTag("Tank")) {
        VehicleController* vehicle = object->GetComponent<VehicleController>();
        if (!vehicle || !vehicle->isMine) continue;
        if (!vehicle->IsAI()) return vehicle;
        lastBot = vehicle;
    }
    return lastBot;
}

// The vehicle and its side are stored together so that they cannot disagree; null clears the first
// and sets the second to false.
void GameManager::SetMyTank(VehicleController* vehicle) {
    myTankController = vehicle;
    isMyTankInTeamA = vehicle && vehicle->isTeamA;
}

// The own vehicle is stored first because the later steps depend on it: sides are judged against
// it, and the movement lock looks it up.
void GameManager::SetupMyTank(VehicleController* vehicle) {
    if (!vehicle) return;
    SetMyTank(vehicle);
    // Enemies that joined before the own vehicle get their aiming boxes now that sides are known.
    for (VehicleController* enemy : GetEnemyLiveTank()) enemy->SetAssistetTrigger();
    SetCameraTargetToTank(vehicle);
    ActivateShootingForTank(vehicle);
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->Setup(vehicle);
    // Has to come last, since it switches firing off again after the steps above have prepared it.
    // A vehicle set up while the match is already running keeps its controls.
    if (!isGameStarted) DeactivateMyTankMovement();
}

void GameManager::TryToFindAndSetupMyTank() {
    if (VehicleController* found = FindMyTankController()) SetupMyTank(found);
}

// Unlike GetMyTankController, a first call here runs the full setup, with camera, GUI and aiming
// boxes, and so has side effects.
engine::SceneObject* GameManager::GetMyTank() {
    if (!myTankController) TryToFindAndSetupMyTank();
    return myTankController ? &myTankController->GetGameObject() : nullptr;
}

TankNetwork* GameManager::GetMyTankNetwork() {
    VehicleController* mine = GetMyTankController();
    return mine ? mine->tankNetwork() : nullptr;
}

int GameManager::GetMyPlayerId() {
    VehicleController* mine = GetMyTankController();
    return mine ? mine->PlayerId() : 0;
}

void GameManager::RefreshAllCullCollider() {
    for (auto& joined : tankControllerList)
        if (joined) joined->RefreshCullCollider();
}

// ---- Controls ----

void GameManager::ActivateMyTankMovement() {
    // For a wreck this call leaves the controls off, yet the lines below still release its body.
    ActivateMyTankControll();
    if (VehicleController* mine = GetMyTankController())
        if (auto* body = mine->GetComponent<engine::Rigidbody>()) body->SetConstraints(engine::RigidbodyConstraintsNone);
}

// Height and rotation stay free so that the vehicle settles on the ground while it waits.
void GameManager::DeactivateMyTankMovement() {
    DeactivateMyTankControll();
    if (VehicleController* mine = GetMyTankController())
        if (auto* body = mine->GetComponent<engine::Rigidbody>())
            body->SetConstraints(engine::FreezePositionX | engine::FreezePositionZ);
}

// A wreck gets no controls back, whoever asks. Having no own vehicle yet does not stop the call.
void GameManager::ActivateMyTankControll() {
    VehicleController* mine = GetMyTankController();
    if (mine && mine->IsDestroyed()) return;
    engine::Log::Info("activate my tank controler");
    isEnabledMyTankControll = true;
    JoyManager::Instance().ActivateJoy();
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ActivateFireShooting();
}

// Needs no own vehicle, so it also works before one has joined or after it was destroyed.
void GameManager::DeactivateMyTankControll() {
    engine::Log::Info("deactivate my tank controler");
    isEnabledMyTankControll = false;
    JoyManager::Instance().DeActivateJoy();
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->DeActivateFireShooting();
}

bool GameManager::IsActiveWindowGameMenu() const { return WindowManager::IsActiveWindowGameMenuOrOptions(); }

void GameManager::ActivateWindowGameMenu() {
    engine::Cursor::LockState(engine::CursorLockMode::None);
    // Before the start the controls are already held back by SetupMyTank, so there is nothing to
    // take away.
    if (isGameStarted) DeactivateMyTankControll();
    WindowManager::ShowWindowOptions();
}

// The touch that closed the window must not be taken as a shot.
void GameManager::DeActivateWindowGameMenu() {
    StartRoutine(ReturnControlsSoon());
    engine::Cursor::LockState(engine::CursorLockMode::Locked);
}

engine::Routine GameManager::ReturnControlsSoon() {
    co_await engine::WaitSeconds(0.5f);
    // The flag is read after the wait, so the state at the end of the half second decides.
    // ActivateMyTankControll then still refuses if the vehicle was destroyed meanwhile.
    if (isGameStarted) ActivateMyTankControll();
}

} // namespace zv
