#pragma once

namespace zv {

// The match's network manager. Its player bookkeeping comes with the match networking; here is
// what a destroyed vehicle asks on a bot host.
class GameNetManager {
public:
    // Outside bot-host mode always true; on a bot host, true while the joined vehicles outnumber
    // the bots plus the players that disconnected.
    static bool IsAnyHumanPlayerInGame();
    // The match is rejoining its room after a lost connection.
    static bool IsReconnecting();
    static void IsReconnecting(bool value);
    static int DisconnectedPlayers();
    static void DisconnectedPlayers(int value);
};

} // namespace zv
