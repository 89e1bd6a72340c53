/*
 * Runs the stop between two scenes as a chain of callbacks that ends in LoadTarget. Start loads
 * the target at once, waits for a disconnect already under way, or makes sure of a connection; the
 * joined lobby then leads to JoinPresenceRoom, and the outcome of that join to the load. The
 * target name is kept in file-level state, outside the component, so it can be set before this
 * scene's Start reads it.
 */
#include "netmatch/SceneLoadingManager.h"

#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "core/AppConstant.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    std::string SceneToLoad = "Scene000_DynaUI";
};
State state;
// Registered once during static initialisation; an engine reset puts the default target name back.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

std::string SceneLoadingManager::SceneToLoad() { return state.SceneToLoad; }
void SceneLoadingManager::SceneToLoad(const std::string& scene) { state.SceneToLoad = scene; }

void SceneLoadingManager::Start() {
    // Answered on its own: a "YES" bans the account, which the menu's play button refuses.
    if (BackEndManager* backend = BackEndManager::Instance()) backend->IsUserBanned();
    client_ = &GameNetwork::Client();
    // Added before the early return below, because OnDisconnected is then the callback that
    // carries on.
    GameNetwork::AddListener(this);
    // The end of the disconnect loads the target scene.
    if (client_->State() == platform::RealtimeState::Disconnecting) return;
    if (TeamPlay::IsOpenTeamPlay() || TeamPlay::IsBrigadeWar()) TeamPlay::BackFromTeamGame(true);
    // The presence room matters only to the menu, so a different target is loaded without touching
    // the connection.
    if (SceneToLoad() != AppConstant::SceneMainMenu()) {
        LoadTarget("not the menu");
        return;
    }
    client_->SetPlayerName(PropertiesManager::PlayerName());
    HVDebug::Log(std::string("Is connected:") + (client_->IsConnected() ? "True" : "False") + " " +
                 platform::ToString(client_->State()));
    // No new connect is made here, so the join that OnJoinedLobby would start is started directly.
    if (client_->IsConnected()) {
        JoinPresenceRoom();
        return;
    }
    HVDebug::Log("Is connecting:", client_->IsConnected());
    HVDebug::Log(std::string("Version in Load sceene: ") + AppConstant::VersionCommCenter);
    // The presence room lives in Europe under the chat's version, for every pool of players.
    GameNetwork::ConnectToServerAndJoinLobby(platform::RealtimeRegion::Europe, AppConstant::VersionCommCenter);
    // A connect the client refused at once reports nothing later.
    if (!client_->IsConnecting() && !client_->IsConnected()) LoadTarget("the connection was refused");
}

void SceneLoadingManager::OnDestroy() {
    // A null client_ means Start never ran and there is no listener to remove.
    if (client_) GameNetwork::RemoveListener(this);
    client_ = nullptr;
}

void SceneLoadingManager::JoinPresenceRoom() {
    // A lobby callback that arrives after the load has begun must not start a join.
    if (!client_ || loading_) return;
    HVDebug::Log("On Joined Lobby", client_->RoomName());
    client_->SetPlayerName(PropertiesManager::PlayerName());
    if (client_->InRoom() && client_->RoomName() == ChatManager::allChatRoomName) {
        LoadTarget("already in the presence room");
        return;
    }
    // False means no join is under way, so no room callback can be counted on to finish the scene.
    if (!client_->JoinOrCreateRoom(ChatManager::allChatRoomName, platform::RealtimeRoomOptions{}))
        LoadTarget("the presence room was refused");
}

void SceneLoadingManager::LoadTarget(const std::string& why) {
    // Several callbacks can report one ending, such as a lost connection and then the disconnect.
    // The flag is set before LoadScene and not cleared, so the first reason is the one logged and
    // the scene is loaded once.
    if (loading_) return;
    loading_ = true;
    HVDebug::Log("SceneLoading: loading " + SceneToLoad() + " (" + why + ")");
    engine::SceneManager::LoadScene(SceneToLoad());
}

// Only a log line: the join waits for OnJoinedLobby.
void SceneLoadingManager::OnConnectedToMaster() { HVDebug::Log("OnConnectedToMaster"); }
void SceneLoadingManager::OnJoinedLobby() { JoinPresenceRoom(); }
void SceneLoadingManager::OnJoinedRoom() { LoadTarget("joined the presence room"); }
void SceneLoadingManager::OnCreateRoomFailed(int code, const std::string& message) {
    LoadTarget("creating a room failed: " + std::to_string(code) + " " + message);
}
void SceneLoadingManager::OnJoinRoomFailed(int code, const std::string& message) {
    LoadTarget("joining a room failed: " + std::to_string(code) + " " + message);
}
void SceneLoadingManager::OnJoinRandomFailed(int code, const std::string& message) {
    LoadTarget("a random join failed: " + std::to_string(code) + " " + message);
}
void SceneLoadingManager::OnConnectionLost(platform::DisconnectCause cause) {
    LoadTarget(std::string("the connection was lost: ") + platform::ToString(cause));
}
void SceneLoadingManager::OnConnectFailed(platform::DisconnectCause cause) {
    LoadTarget(std::string("connecting failed: ") + platform::ToString(cause));
}
void SceneLoadingManager::OnDisconnected() { LoadTarget("disconnected"); }

} // namespace zv
