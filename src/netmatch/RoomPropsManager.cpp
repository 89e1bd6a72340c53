#include "netmatch/RoomPropsManager.h"

#include <algorithm>
#include <vector>

#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "netmatch/GameNetwork.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv {

namespace {
struct State {
    // Registration order; the lobby's manager and the map scene's live side by side while the map
    // loads additively, and the map's, registered later, is the one that counts.
    std::vector<engine::Ref<RoomPropsManager>> registered;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

RoomPropsManager* RoomPropsManager::Instance() {
    for (auto it = state.registered.rbegin(); it != state.registered.rend(); ++it)
        if (*it) return it->Get();
    engine::Log::Warning("RoomPropsManager.instance is null! Either bad RoomPropsManager.Instance call or "
                         "RoomPropsManager is not in the scene.");
    return nullptr;
}

void RoomPropsManager::Awake() {
    std::erase_if(state.registered, [](const engine::Ref<RoomPropsManager>& r) { return !r; });
    state.registered.emplace_back(this);
}

void RoomPropsManager::OnDestroy() {
    std::erase_if(state.registered, [this](const engine::Ref<RoomPropsManager>& r) { return !r || r.Get() == this; });
}

void RoomPropsManager::SetGameResultProperties(NetGameResultEnum result) {
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    if (!client || !client->InRoom()) {
        HVDebug::LogError("SetGameResultProperties - not joined in room", ToString(result));
        return;
    }
    const platform::ValueTable write{{GameResultKey, static_cast<std::int32_t>(result)}};
    if (result == NetGameResultEnum::InGame) {
        client->SetRoomProperties(write);
        return;
    }
    client->SetRoomProperties(write, {{GameResultKey, static_cast<std::int32_t>(NetGameResultEnum::InGame)}});
}

} // namespace zv
