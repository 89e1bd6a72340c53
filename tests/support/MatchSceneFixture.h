#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/MatchRoomFixture.h"

namespace zv {
class GameNetManager;
class RoomPropsManager;
class VehicleController;
}

namespace zv::test {

// A match in a real map scene: the game's own client, with a signed-in player's authentication
// values and the game's network version, in a room of a real room server; its own vehicle spawned
// by the match network manager; raw peers for the other players. Scene loads are recorded, and the
// results scene is an empty one so that what the match leaves behind can be read.
class MatchSceneFixture : public MatchRoomFixture {
protected:
    void SetUp() override;

    static const std::string& OwnNick();
    // The room with the others on the starting list after the own player (id 1), the map, and the
    // own vehicle set up on the given side.
    void OpenMatch(bool teamA, const std::vector<std::string>& others);
    // The peer's vehicle as this client set it up; player ids follow the starting list.
    VehicleController* PeerTank(RoomPeer& peer, int playerId, const std::string& nick, bool teamA);
    // The battle starts now.
    void Start();
    static const platform::ValueTable& Room();
    // Waits with the match clock held where it stands: waiting on sockets runs frames far faster
    // than real time, and the match would otherwise end in a draw by its clock meanwhile.
    bool AwaitInMatch(const std::function<bool()>& predicate, double wallSeconds = 10.0);
    // Waits until the room result on this client's copy of the room is the given one.
    bool AwaitRoomResult(int result);

    // The map the match is played on; the first of the map list unless a test picks another.
    std::string mapScene;
    VehicleController* own = nullptr;
    GameNetManager* net = nullptr;
    RoomPropsManager* props = nullptr;
    std::vector<std::string> loaded;
};

} // namespace zv::test
