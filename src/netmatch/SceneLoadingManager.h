#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv {

// The loading scene between a match and the menu: it asks whether the account is banned, marks a
// return from team play and puts the real-time client back into the chat's presence room under the
// plain nick, so that the menu opens with its presence connection in place. Every failure of the
// room service still ends in the target scene.
class SceneLoadingManager : public engine::Component, public platform::RealtimeListener {
public:
    // The scene this scene loads when its work is done; the main menu at process start.
    static std::string SceneToLoad();
    static void SceneToLoad(const std::string& scene);

    void Start() override;
    void OnDestroy() override;

    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnJoinedRoom() override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnConnectionLost(platform::DisconnectCause cause) override;
    void OnConnectFailed(platform::DisconnectCause cause) override;
    void OnDisconnected() override;

private:
    void JoinPresenceRoom();
    void LoadTarget(const std::string& why);
    platform::RealtimeClient* client_ = nullptr;
    bool loading_ = false;
};

} // namespace zv
