#pragma once

#include "engine/Component.h"

namespace zv {

// The player-versus-player lobby's controller. Its rooms and its waiting come with the lobby;
// here is the bad-ping switch the match's ping dot asks for.
class LobbyManageruUI : public engine::Component {
public:
    // The lobby of the running scenes, none outside it.
    static LobbyManageruUI* Instance();
    bool IsBadPing() const { return isBadPing; }
    // Forgets the player count, leaves the room service, marks the lobby as bad-ping and asks
    // for a new connection with no room.
    void ConnectToBadPingServer();

    bool isBadPing = false;
    int playerCount = 0;
    bool isReconnectRequested = false;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace zv
