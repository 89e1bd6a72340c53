/*
 * Builds vehicles for network views and finds them again by view id. Local spawns enter through
 * Instantiate and remote ones through the listener or ResumeDispatch; all of them pass through
 * Make, which checks the view, creates the object and records it in the shared map. The listener
 * uses that map to hand remote calls and ownership events to the right vehicle. While a map loads,
 * PauseDispatch comes first and ResumeDispatch after, so that held events meet vehicles that
 * already exist.
 */
#include "netmatch/TankInstantiation.h"

#include <cmath>
#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/StartingList.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {

// One listener serves all vehicles. A call or ownership event whose view id has no living vehicle
// is dropped.
class Listener : public platform::RealtimeListener {
public:
    void OnInstantiated(platform::NetworkView& view) override;
    void OnRemoteCall(const platform::RemoteCall& call) override {
        if (TankNetwork* network = TankInstantiation::FindByViewId(call.viewId)) network->OnRemoteCall(call);
    }
    void OnOwnershipRequested(platform::NetworkView& view, const platform::RealtimeMember& requester) override {
        if (TankNetwork* network = TankInstantiation::FindByViewId(view.Id())) network->OnOwnershipRequest(requester);
    }
    void OnOwnershipTransferred(platform::NetworkView& view, int previousOwner) override {
        if (TankNetwork* network = TankInstantiation::FindByViewId(view.Id()))
            network->OnOwnershipTransferred(previousOwner);
    }
    void OnLeftRoom() override;
};

// Entries are not removed one by one, so a reference has to be tested before use. listeningTo
// remembers which client already has the listener.
struct State {
    std::map<int, engine::Ref<TankNetwork>> vehicles;
    platform::RealtimeClient* listeningTo = nullptr;
};
State state;
Listener listener;
// A reset also forgets listeningTo, so the next Listen registers again.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Besides NaN and infinity this refuses a length of about 0.001 or less (squared, 1e-6), because
// such a quaternion has no usable direction to normalise.
bool IsFinite(engine::Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-6f;
}

// The vehicles belong to the match scene, not to the lobby that may still be loaded beside it.
engine::Scene* MatchScene() {
    engine::SceneObject* manager = engine::FindObject("GameManager");
    return manager ? manager->GetScene() : nullptr;
}

// Returns null after an error line when a view is refused. Path, pose and template are checked
// before anything is created, so those refusals leave no object behind.
TankNetwork* Make(const std::shared_ptr<platform::NetworkView>& view) {
    const std::string& path = view->TemplatePath();
    // For a remote view the path was chosen by another member, so it is checked before any
    // resource is loaded by it.
    if (!TankInstantiation::IsVehicleTemplate(path)) {
        engine::Log::Error("Refused instantiation of view " + std::to_string(view->Id()) + " by member " +
                           std::to_string(view->CreatorNumber()) + ": '" + path + "' is not a vehicle template");
        return nullptr;
    }
    if (!IsFinite(view->Position()) || !IsFinite(view->Rotation())) {
        engine::Log::Error("Refused instantiation of view " + std::to_string(view->Id()) + ": the pose is not a place");
        return nullptr;
    }
    engine::Ref<engine::SceneObject> original = engine::Resources::Load(path);
    if (!original) {
        engine::Log::Error("Refused instantiation of view " + std::to_string(view->Id()) + ": no template " + path);
        return nullptr;
    }
    // The match scene is active only while the object is created; the previous one is then
    // restored for the code that follows. Without a match scene the active scene is left as it is.
    engine::Scene* previous = engine::SceneManager::GetActiveScene();
    engine::Scene* match = MatchScene();
    if (match) engine::SceneManager::SetActiveScene(match);
    engine::SceneObject* object =
        engine::Instantiate(*original, view->Position(), engine::Quaternion::Normalize(view->Rotation()));
    if (match && previous) engine::SceneManager::SetActiveScene(previous);
    TankNetwork* network = object ? object->GetComponent<TankNetwork>() : nullptr;
    if (!network) {
        engine::Log::Error("Instantiated " + path + " has no network component");
        // Without its network component the object could not be reached through the map, so it is
        // removed again.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // Recorded before OnNetworkInstantiate, so a lookup by id during that call already finds the
    // vehicle.
    state.vehicles[view->Id()] = network;
    network->OnNetworkInstantiate(view);
    return network;
}

void Listener::OnInstantiated(platform::NetworkView& view) {
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    // Make needs shared ownership, which the reference does not give, so the view is fetched from
    // the client by id.
    std::shared_ptr<platform::NetworkView> shared = client ? client->FindView(view.Id()) : nullptr;
    if (!shared) return;
    // This client's own instantiations already have their object.
    TankNetwork* known = TankInstantiation::FindByViewId(view.Id());
    // The view is compared as well as the id: a different view under a known id still gets its own
    // vehicle.
    if (known && known->View() == shared) return;
    Make(shared);
}

// The entries stay in the map; DestroyAll is what clears it.
void Listener::OnLeftRoom() {
    for (auto& [id, network] : state.vehicles)
        if (network) network->OnLeftRoom();
}

} // namespace

void TankInstantiation::Listen() {
    platform::RealtimeClient& client = GameNetwork::Client();
    // Repeated calls for the same client do nothing, so every entry point can call this freely.
    if (state.listeningTo == &client) return;
    client.AddListener(&listener);
    state.listeningTo = &client;
}

engine::SceneObject* TankInstantiation::Instantiate(const std::string& templatePath, engine::Vector3 position,
                                                    engine::Quaternion rotation,
                                                    const std::vector<platform::RealtimeValue>& instantiationData) {
    Listen();
    std::shared_ptr<platform::NetworkView> view =
        GameNetwork::Client().Instantiate(templatePath, position, rotation, 0, instantiationData);
    // Null can mean that the client gave no view or that Make refused it.
    if (!view) return nullptr;
    TankNetwork* network = Make(view);
    return network ? &network->GetGameObject() : nullptr;
}

// Destroys the objects before clearing, since the map is what leads to them. The listener stays
// registered for later spawns.
void TankInstantiation::DestroyAll() {
    for (auto& [id, network] : state.vehicles)
        if (network) engine::Destroy(&network->GetGameObject());
    state.vehicles.clear();
}

// Goes from path to prefab name to id and back to a path, which must equal the input. A known
// prefab name under a different folder therefore fails, as does a name that resolves to id 0.
bool TankInstantiation::IsVehicleTemplate(const std::string& templatePath) {
    if (templatePath.rfind(VehicleTemplatePrefix, 0) != 0) return false;
    TankManager& tanks = TankManager::Instance();
    const int id = tanks.ResolveIdByPrefabName(TankManager::ResolvePrefabNameByPath(templatePath));
    return id != 0 && tanks.ResolveTankResourcePathById(id) == templatePath;
}

// Tells whether the starting list lets the view's creator act for this player id: the entry is the
// creator's own name, or a bot hosted by that member.
bool TankInstantiation::IsPlayerIdOfCreator(const platform::NetworkView& view, int playerId) {
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    const platform::RealtimeMember* creator = client ? client->FindMember(view.CreatorNumber()) : nullptr;
    // With no client or no such member there is nothing to compare with, and the id is accepted.
    if (!creator) return true;
    const std::vector<std::string> list = GameNetwork::GetRoomStartingList().startingList;
    if (playerId < 1 || playerId > static_cast<int>(list.size())) return false;
    const std::string& entry = list[static_cast<std::size_t>(playerId - 1)];
    if (entry == creator->name) return true;
    // A bot's strength key holds its host's member number: "<strength>_<host>.<random>".
    const std::string key = entry.substr(0, entry.find(GameNetwork::PlayerNameDelimiter));
    const std::size_t underscore = key.find('_');
    // The search starts at the underscore, so a dot inside the strength, as in "7.5_4.123", is not
    // taken for the one after the host.
    const std::size_t dot = key.find('.', underscore == std::string::npos ? 0 : underscore);
    if (underscore == std::string::npos || dot == std::string::npos) return false;
    // For "70_4.123" the underscore is at 2 and the dot at 4, so the host is "4" and three
    // characters follow. The whole number is compared: host 14 does not match member 4.
    return key.substr(underscore + 1, dot - underscore - 1) == std::to_string(view.CreatorNumber()) &&
           key.size() - dot - 1 == 3;
}

// Null both for an unknown id and for a vehicle that no longer exists.
TankNetwork* TankInstantiation::FindByViewId(int viewId) {
    auto it = state.vehicles.find(viewId);
    return it == state.vehicles.end() ? nullptr : it->second.Get();
}

void TankInstantiation::PauseDispatch() {
    Listen();
    GameNetwork::Client().PauseDispatch();
}

void TankInstantiation::ResumeDispatch() {
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    if (!client) return;
    Listen();
    // A member whose map loaded first may have spawned before this client listened for vehicles:
    // the client holds that view, but no vehicle was made for it.
    for (const std::shared_ptr<platform::NetworkView>& view : client->Views())
        if (view && !view->IsMine() && !FindByViewId(view->Id())) Make(view);
    // Must come after the loop: events held back during the pause look up their vehicle in the map
    // and would be dropped if it were not made yet.
    client->ResumeDispatch();
}

} // namespace zv
